/*
 * Chooses an encoding for the raw bytes of a lyric and decodes them in falling order of certainty:
 * a byte-order mark, then a UTF-8 pass without errors, then the older codec the flag selects, with
 * Latin-1 as the last resort.
 */
#include "lrcdecode.h"

#include <QStringDecoder>
#include <QTextCodec>

namespace {

bool hasMultiByte(const QByteArray& bytes)
{
    for (const char c : bytes) {
        // Plain char may be signed, which would make 0xE4 negative and the test false; the cast
        // keeps it at 228.
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

QString decodeWith(QStringDecoder::Encoding encoding, const QByteArray& bytes, qsizetype skip)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes).sliced(skip));
}

}

QString decodeLyric(const QByteArray& bytes, bool traditional)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeWith(QStringDecoder::Utf8, bytes, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeWith(QStringDecoder::Utf16LE, bytes, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeWith(QStringDecoder::Utf16BE, bytes, 2);
    // GBK and Big5 text almost never forms valid UTF-8, so this tells
    // today's UTF-8 files apart without a setting.
    if (hasMultiByte(bytes)) {
        // Stateless makes a character cut off at the end count as an error instead of being held
        // for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }

    const char* name = traditional ? "Big5" : "GB18030";
    // Looked up on the first call that gets this far, then kept; null when Qt lacks the codec.
    static QTextCodec* const big5 = QTextCodec::codecForName("Big5");
    static QTextCodec* const gb18030 = QTextCodec::codecForName("GB18030");
    QTextCodec* codec = traditional ? big5 : gb18030;
    if (!codec) {
        qDebug("lyric codec %s is missing, reading the lyric as Latin-1", name);
        return QString::fromLatin1(bytes);
    }
    return codec->toUnicode(bytes);
}
