#pragma once

#include <QByteArray>
#include <QString>

// Turns the bytes of a lyric file into text. A byte-order mark or valid
// UTF-8 holding non-ASCII text wins; otherwise the file is Big5 when
// traditional is set and GBK (read as GB18030, its superset) when not.
QString decodeLyric(const QByteArray& bytes, bool traditional);
