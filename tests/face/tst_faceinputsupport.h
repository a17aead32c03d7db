#pragma once

#include "audiofixtures.h"
#include "engine.h"
#include "faceglobals.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

class MainFaceTestAccess
{
public:
    static bool& listPanel(MainFace* f) { return f->listPanel; }
    static bool& soundPanel(MainFace* f) { return f->soundPanel; }
    static bool& miniMode(MainFace* f) { return f->miniMode; }
    static int& dragY(MainFace* f) { return f->dragY; }
    static const QStringList& playlistFiles(MainFace* f) { return f->playlistFiles; }
    static const faceEnum& layout(MainFace* f) { return f->face; }
    static int lastPlaylistPos(MainFace* f) { return f->lastPlaylistPos; }
};

namespace faceinput {

// Where face point (x, y) is on the portrait screen.
inline QPoint screenOf(const QPoint& facePoint)
{
    return QPoint(facePoint.y(), 319 - facePoint.x());
}

inline void touch(QWidget* face, const QPoint& screenPoint)
{
    QTest::mousePress(face, Qt::LeftButton, Qt::NoModifier, screenPoint);
    QTest::mouseRelease(face, Qt::LeftButton, Qt::NoModifier, screenPoint);
}

// Quiet tones, small enough to make in a moment: 8 kHz mono WAV.
inline QStringList makeSongs(int count, int seconds)
{
    QStringList paths;
    audiofixtures::Tone small;
    small.rate = 8000;
    small.channels = 1;
    for (int i = 0; i < count; ++i) {
        const QString path = testfiles::home(QStringLiteral("music/song%1.wav").arg(i));
        if (!QFile::exists(path) && audiofixtures::tone(path, seconds, 440 + 110 * i, audiofixtures::Format::Wav, small).isEmpty())
            return {};
        paths << path;
    }
    return paths;
}

// A full-range volume makes the face volume and the engine volume the same
// number, so read-backs compare exactly.
inline void writeFullRangeVolume()
{
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")), "[Winskin]\nMaximumVolume=100\n");
}

// The display program in the home folder, logging each argument it gets;
// run from "/" so that "." + home + "/lcdsleep" finds it.
inline QString installDisplayProgram()
{
    const QString log = testfiles::home(QStringLiteral("lcdsleep.log"));
    const QString program = testfiles::home(QStringLiteral("lcdsleep"));
    testfiles::write(program, "#!/bin/sh\necho \"$1\" >> \"$HOME/lcdsleep.log\"\n");
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir::setCurrent(QStringLiteral("/"));
    return log;
}

// Sends what the program writes on standard output to a file while it lives.
class StdoutCapture
{
public:
    StdoutCapture()
        : m_path(testfiles::home(QStringLiteral("stdout.txt")))
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StdoutCapture() { finish(); }
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Restores standard output and returns the lines written meanwhile.
    QStringList finish()
    {
        if (m_saved >= 0) {
            std::fflush(stdout);
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
        return QString::fromUtf8(testfiles::read(m_path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_path;
    int m_saved = -1;
};

// Brings the engine into a transport state: "playing", "second" (playing
// the second entry), "paused" or "stopped".
inline void startIn(XMMSPlayer* player, const QString& state)
{
    const int pos = state == QLatin1String("second") ? 1 : 0;
    player->playPos(pos);
    QTRY_VERIFY(!player->isStopped());
    QTRY_COMPARE(player->playlistPos(), pos);
    if (state == QLatin1String("paused")) {
        player->playpause();
        QTRY_VERIFY(player->isPaused());
    } else if (state == QLatin1String("stopped")) {
        player->stop();
        QTRY_VERIFY(player->isStopped());
    }
}

}
