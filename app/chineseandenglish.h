#pragma once

#include <QString>

class QTextCodec;

// The codec every fixed label passes through. GB18030 rather than GBK: it
// reads every GBK byte string the same and also holds the characters GBK
// lacks, so no title the engine sends is lost.
extern QTextCodec* gbk_codec;

QString ChineseAndEnglish(const char* text);
