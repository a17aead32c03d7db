#pragma once

#include <string>
#include <vector>

// A melody and its bass, read from the plain-text notes file.
struct Note {
    double start;     // seconds from the start of the song
    double length;    // seconds
    double frequency; // Hz; 0 for a rest
};

struct Score {
    std::vector<Note> melody;
    std::vector<Note> bass;
    double end = 0; // seconds, the end of the last note
};

// Parses the notes file; on a malformed token, returns false with a message.
bool readScore(const std::string& path, Score& score, std::string& error);
