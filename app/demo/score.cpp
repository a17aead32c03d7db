/*
 * Parses the notes file word by word into timed notes. A tempo sets the length of an eighth, a
 * voice name picks the list for the notes that follow and sets the clock back to the lead, and
 * each note or rest moves that clock on. So a tempo and a voice must come before the first note,
 * and the lead before the voice it delays. On an error the score keeps what was read so far.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Equal temperament, A4 = 440 Hz; names like C3, A4, C6 (no accidentals:
// the tune is pentatonic).
bool frequencyOf(const std::string& name, double& hz)
{
    static const std::map<char, int> semitone = {
        {'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
    if (name.size() != 2 || !semitone.count(name[0]) || name[1] < '0' || name[1] > '8')
        return false;
    const int octave = name[1] - '0';
    // C4 is -9 semitones from A4: 440 * 2^(-9/12), about 261.6 Hz.
    hz = 440.0 * std::pow(2.0, (semitone.at(name[0]) + 12 * (octave - 4)) / 12.0);
    return true;
}

}

bool readScore(const std::string& path, Score& score, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    double eighth = 0;
    double lead = 0;
    std::vector<Note>* voice = nullptr;
    double clock = 0;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
            if (word == "|")
                continue;
            if (word == "tempo" || word == "lead") {
                double value = 0;
                if (!(words >> value) || value <= 0) {
                    error = where + "bad " + word;
                    return false;
                }
                // Tempo counts quarter notes per minute: at 120 an eighth lasts 60 / 120 / 2 =
                // 0.25 s.
                if (word == "tempo")
                    eighth = 60.0 / value / 2;
                else
                    lead = value;
                continue;
            }
            if (word == "melody" || word == "bass") {
                voice = word == "melody" ? &score.melody : &score.bass;
                clock = lead;
                continue;
            }
            double eighths = 0;
            double hz = 0;
            if (!voice || eighth <= 0 || !(words >> eighths) || eighths <= 0 || (word != "r" && !frequencyOf(word, hz))) {
                error = where + "bad note " + word;
                return false;
            }
            const double length = eighths * eighth;
            // A rest leaves hz at 0: it is not stored, but still moves the clock and the score's
            // end.
            if (hz > 0)
                voice->push_back({clock, length, hz});
            clock += length;
            score.end = std::max(score.end, clock);
        }
    }
    return true;
}
