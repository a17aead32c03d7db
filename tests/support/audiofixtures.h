#pragma once

#include <QString>

// Small real audio files made at test time with GStreamer's command-line
// tool: a sine tone, encoded in one of the formats the engine must play.
namespace audiofixtures {

enum class Format { Wav, Mp3, Ogg, Flac };

struct Tone
{
    int rate = 44100;
    int channels = 2;
    // Kilobits per second, for MP3 (constant rate) and Ogg Vorbis (nominal).
    int kbps = 128;
    QString artist;
    QString title;
};

// Writes a tone of `seconds` at `hz` to path; returns path, or an empty
// string (with one warning) when GStreamer could not make it.
QString tone(const QString& path, int seconds, int hz, Format format, const Tone& tone = Tone());

}
