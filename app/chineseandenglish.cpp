#include "chineseandenglish.h"

#include <QTextCodec>

// Looked up during static initialisation, before main runs.
QTextCodec* gbk_codec = QTextCodec::codecForName("GB18030");

QString ChineseAndEnglish(const char* text)
{
    if (!gbk_codec)
        return QString::fromLatin1(text);
    return gbk_codec->toUnicode(text);
}
