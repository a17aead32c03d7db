#pragma once

#include <QString>

// The built-in demo song, synthesized and encoded at build time, and its
// lyric in GBK. Both names share one base name, so the face finds the lyric
// beside the song.
namespace demosong {

QString songResource();
QString lyricResource();

}
