/*
 * Synthesizes a score by adding each note into one mono buffer, melody first and then bass, and
 * then treats the whole mix: reverb, fade-out, peak normalization. The buffer is sized once from
 * the score's end plus a tail, and the note functions stop at its end rather than grow it.
 * Normalizing comes last, so the sums may exceed 1 on the way.
 */
#include "render.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// A plucked string: a few slightly stretched partials, the higher ones
// dying faster, damped when the note ends, with a late gentle vibrato.
void pluck(std::vector<float>& out, const Note& note, int rate)
{
    // The string rings 0.8 s past its written length, over the next note. By then damp is
    // exp(-7.2), below a thousandth, so the cut is not heard as a click.
    const double ring = note.length + 0.8;
    const long first = std::lround(note.start * rate);
    const long count = std::lround(ring * rate);
    constexpr int partials = 7;
    double phase[partials] = {};
    for (long i = 0; i < count && first + i < long(out.size()); ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.003);
        const double damp = t > note.length ? std::exp(-(t - note.length) * 9) : 1.0;
        const double vibratoDepth = std::clamp((t - 0.25) / 0.3, 0.0, 1.0) * 0.003;
        const double bend = 1.0 + vibratoDepth * std::sin(2 * pi * 5.2 * t);
        double sample = 0;
        for (int k = 0; k < partials; ++k) {
            const int n = k + 1;
            const double hz = n * note.frequency * std::sqrt(1 + 0.0002 * n * n) * bend;
            // Partials from half the sample rate up would alias. hz rises with k, so the higher
            // ones can be skipped too.
            if (hz >= rate / 2.0)
                break;
            // Phase is summed step by step because bend changes the frequency during the note;
            // multiplying the current hz by t would make the phase swing wider as t grows.
            phase[k] += 2 * pi * hz / rate;
            const double amplitude = std::abs(std::sin(pi * n * 0.23)) / std::pow(n, 1.2);
            sample += amplitude * std::exp(-t * (1.8 + 1.1 * k)) * std::sin(phase[k]);
        }
        out[first + i] += float(0.32 * attack * damp * sample);
    }
}

void bass(std::vector<float>& out, const Note& note, int rate)
{
    const double ring = note.length + 0.5;
    const long first = std::lround(note.start * rate);
    const long count = std::lround(ring * rate);
    for (long i = 0; i < count && first + i < long(out.size()); ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.015);
        const double damp = t > note.length ? std::exp(-(t - note.length) * 7) : 1.0;
        const double w = 2 * pi * note.frequency * t;
        const double sample = std::sin(w) + 0.3 * std::sin(2 * w) + 0.08 * std::sin(3 * w);
        out[first + i] += float(0.2 * attack * damp * std::exp(-t * 1.1) * sample);
    }
}

// Schroeder reverb: four combs in parallel, two all-passes in series.
void addRoom(std::vector<float>& samples, int rate)
{
    // The delays are sample counts at 44100 Hz. Scaling keeps their duration at other rates: 1557
    // becomes 778 at 22050 Hz.
    const double scale = rate / 44100.0;
    std::vector<float> wet(samples.size(), 0.0f);
    for (int delay : {1557, 1617, 1491, 1422}) {
        const size_t d = size_t(delay * scale);
        std::vector<float> line(d, 0.0f);
        size_t at = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // line is a ring of d samples. The slot at holds the oldest, so it is read before
            // being overwritten.
            const float y = line[at];
            line[at] = samples[i] + 0.8f * y;
            at = (at + 1) % d;
            wet[i] += y * 0.25f;
        }
    }
    for (int delay : {225, 556}) {
        const size_t d = size_t(delay * scale);
        std::vector<float> line(d, 0.0f);
        size_t at = 0;
        for (float& x : wet) {
            const float buffered = line[at];
            const float y = buffered - 0.5f * x;
            line[at] = x + 0.5f * buffered;
            at = (at + 1) % d;
            x = y;
        }
    }
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.85f * samples[i] + 0.22f * wet[i];
}

}

std::vector<float> renderSong(const Score& score, int rate)
{
    const double tail = 2.5;
    std::vector<float> samples(size_t((score.end + tail) * rate), 0.0f);
    for (const Note& note : score.melody)
        pluck(samples, note, rate);
    for (const Note& note : score.bass)
        bass(samples, note, rate);
    addRoom(samples, rate);

    const size_t fade = size_t(1.5 * rate);
    // Counts back from the end: the last sample is multiplied by 0, earlier ones by more.
    for (size_t i = 0; i < fade && i < samples.size(); ++i)
        samples[samples.size() - 1 - i] *= float(i) / fade;
    float peak = 0;
    for (float x : samples)
        peak = std::max(peak, std::abs(x));
    // A silent song has peak 0 and must not be divided by it.
    if (peak > 0)
        for (float& x : samples)
            x *= 0.89f / peak;
    return samples;
}
