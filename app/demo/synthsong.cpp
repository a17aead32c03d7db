// Renders the notes file into a 16-bit mono WAV file:
//   synthsong <notes file> <wav file>
#include "render.h"
#include "score.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

// Low byte first whatever the host's byte order, as WAV requires.
void put16(std::ofstream& out, uint16_t v)
{
    const char bytes[2] = {char(v & 0xff), char(v >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t v)
{
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

// The header's sizes are computed from the sample count beforehand, so nothing has to be patched
// in after the samples.
bool writeWav(const char* path, const std::vector<float>& samples, int rate)
{
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // This size counts what follows the field: 36 more header bytes and the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, uint32_t(rate));
    // Bytes per second: 2-byte mono frames at 44100 Hz make 88200.
    put32(out, uint32_t(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    // Samples must lie within -1..1 to fit int16_t; renderSong scales its peak to 0.89.
    for (float x : samples)
        put16(out, uint16_t(int16_t(std::lround(x * 32767))));
    // A failed open also shows up here, since the stream stays in its failed state.
    return bool(out);
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: synthsong <notes file> <wav file>\n");
        return 2;
    }
    Score score;
    std::string error;
    if (!readScore(argv[1], score, error)) {
        std::fprintf(stderr, "synthsong: %s\n", error.c_str());
        return 1;
    }
    constexpr int rate = 44100;
    if (!writeWav(argv[2], renderSong(score, rate), rate)) {
        std::fprintf(stderr, "synthsong: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
