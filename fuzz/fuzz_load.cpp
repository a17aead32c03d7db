// libFuzzer target: any bytes as a lyric file, read in both encodings, then
// shown at a few times. Crashes, hangs and a broken list are failures.
#include "faceglobals.h"
#include "mainface.h"
#include "xmmsPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// MainFace declares this class a friend, which opens its private list and timer. lyrics() returns
// the live list, so clearing it changes the face itself.
class MainFaceTestAccess
{
public:
    static QList<MainFace::lyric_t>& lyrics(MainFace* f) { return f->lyrics; }
    static void stopRefresh(MainFace* f) { f->refreshTimer->stop(); }
};

namespace {

MainFace* face = nullptr;
QString lyricFile;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    new XMMSPlayer(nullptr, "");
    face = new MainFace(nullptr);
    MainFaceTestAccess::stopRefresh(face);
    lyricFile = QDir::homePath() + QStringLiteral("/fuzz.lrc");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        // The block closes the file, which flushes it before load() reads it back.
        QFile file(lyricFile);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }

    QList<MainFace::lyric_t>& lyrics = MainFaceTestAccess::lyrics(face);
    // The first byte picks the codec and stays part of the lyric: "[" is 0x5B, odd, and so selects
    // Big5.
    textcodec = size > 0 && (data[0] & 1);
    // load() merges into what is already there, so the last input's entries must go.
    lyrics.clear();
    check(face->load(lyricFile) == 0);
    // Even an empty file yields the entry at time 0 and the end sentinel.
    check(lyrics.size() >= 2);
    for (qsizetype i = 1; i < lyrics.size(); ++i)
        check(lyrics[i - 1].time <= lyrics[i].time);

    for (const int seconds : {-1000000, 100000, 0, 7})
        face->seekTo(seconds);
    QPixmap faceImage(320, 240);
    QPainter painter(&faceImage);
    // Ends the painter itself.
    face->paintLrc(&painter);
    return 0;
}
