// The real program with its real engine on a virtual X server, touched the
// way a user touches it: the demo song from the first run plays, the face
// follows it, the volume knob and the volume key reach the engine and the
// quit button ends both processes with the volume saved.
#include "kconfig.h"
#include "testfiles.h"
#include "xmmsctrl.h"
#include "xvfbserver.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <cstdio>

namespace {

// The face is composed landscape 320x240; face point (x, y) shows at screen
// point (y, 319 - x).
QRect screenRectOf(const QRect& faceRect)
{
    return QRect(QPoint(faceRect.top(), 319 - faceRect.right()), QPoint(faceRect.bottom(), 319 - faceRect.left()))
        .intersected(QRect(0, 0, 240, 320));
}

const QRect timeRegion = screenRectOf(QRect(QPoint(220, 30), QPoint(319, 49)));
const QRect progressRegion = screenRectOf(QRect(QPoint(10, 180), QPoint(299, 185)));
const QRect playRegion = screenRectOf(QRect(QPoint(65, 190), QPoint(106, 239)));
const QPoint playPoint = QPoint(215, 233);
const QPoint quitPoint = QPoint(14, 19);
// The face's volume 50 at the default "MaximumVolume" of 65, in the engine's
// scale and read back into the face's.
const int engineVolume = 50 * 65 / 100;
const int dragVolume = engineVolume * 100 / 65;
// F11 raises the face's volume by 5 from there.
const int keyEngineVolume = (dragVolume + 5) * 65 / 100;
const int savedVolume = keyEngineVolume * 100 / 65;

QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

int changedPixels(const QImage& a, const QImage& b, const QRect& region)
{
    int changed = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// A skinned, anti-aliased face has hundreds of colours; an empty X screen
// has one.
bool faceShows(const QImage& image)
{
    return image.size() == QSize(240, 320) && colourCount(image) > 100;
}

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool touch(const QPoint& p)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool drag(const QPoint& from, const QPoint& to)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                    QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                    QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
                    QStringLiteral("1")});
}

// Engines alive in this test's PID namespace (a zombie has ended).
int liveEngines()
{
    int live = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid)
            continue;
        const QByteArray stat = testfiles::read(QStringLiteral("/proc/%1/stat").arg(entry));
        const qsizetype close = stat.lastIndexOf(')');
        if (close > 0 && stat.mid(stat.indexOf('(') + 1, close - stat.indexOf('(') - 1) == "xmms"
            && stat.mid(close + 2, 1) != "Z")
            ++live;
    }
    return live;
}

}

class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faceShowsDemoSong();
    void touchOnPlayMovesTimeAndProgress();
    void volumeDragReachesEngine();
    void volumeKeyReachesEngine();
    void quitButtonStopsEngineAndSavesVolume();
    void cleanup();
    void cleanupTestCase();

private:
    void saveShot(const QImage& image, const QString& name);

    QProcess program;
    QByteArray programOutput;
    QImage beforePlay;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY2(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) == 0,
             "xdotool is missing (scripts/packages)");
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setWorkingDirectory(testfiles::home());
    connect(&program, &QProcess::readyRead, this, [this] { programOutput += program.readAll(); });
    program.start(qEnvironmentVariable("TAVARIN_BIN_DIR") + QStringLiteral("/tavarin"), {});
    QVERIFY(program.waitForStarted());
}

void TestEndToEnd::faceShowsDemoSong()
{
    // The face comes up once main has waited for the engine.
    QTRY_VERIFY_WITH_TIMEOUT(faceShows(screenShot()), 60000);
    QVERIFY(xmms_remote_get_version(0) != 0);
    QCOMPARE(xmms_remote_get_playlist_length(0), 1);
    QVERIFY(QFile::exists(testfiles::home(QStringLiteral("skins/default/skins.conf"))));
    // A first full refresh after the window system's first paint.
    QTest::qWait(2000);
    beforePlay = screenShot();
    QVERIFY(!xmms_remote_is_playing(0));
    saveShot(beforePlay, QStringLiteral("stopped.png"));
}

void TestEndToEnd::touchOnPlayMovesTimeAndProgress()
{
    QVERIFY(touch(playPoint));
    QTRY_VERIFY_WITH_TIMEOUT(xmms_remote_is_playing(0), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(changedPixels(beforePlay, screenShot(), timeRegion) > 0, 20000);
    const QImage first = screenShot();
    QVERIFY2(changedPixels(beforePlay, first, playRegion) > 0, "the play button did not turn into pause");
    QTest::qWait(3000);
    QImage second;
    QTRY_VERIFY_WITH_TIMEOUT((second = screenShot(), changedPixels(first, second, timeRegion) > 0
                                                         && changedPixels(first, second, progressRegion) > 0),
                             30000);
    QVERIFY(faceShows(second));
    QVERIFY(xmms_remote_get_output_time(0) > 0);
    saveShot(first, QStringLiteral("playing-1.png"));
    saveShot(second, QStringLiteral("playing-2.png"));
}

void TestEndToEnd::volumeDragReachesEngine()
{
    // The volume band maps screen y 90..20 onto 0..100.
    QVERIFY(drag(QPoint(215, 40), QPoint(215, 55)));
    QTRY_COMPARE_WITH_TIMEOUT(xmms_remote_get_main_volume(0), engineVolume, 10000);
}

void TestEndToEnd::volumeKeyReachesEngine()
{
    // With no window manager the keyboard follows the pointer, which the
    // touches left on the face.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("F11")}));
    QTRY_COMPARE_WITH_TIMEOUT(xmms_remote_get_main_volume(0), keyEngineVolume, 10000);
}

void TestEndToEnd::quitButtonStopsEngineAndSavesVolume()
{
    QVERIFY(touch(quitPoint));
    QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 30000);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(liveEngines(), 0, 10000);
    QCOMPARE(xmms_remote_get_version(0), 0);
    KConfig config(testfiles::home(QStringLiteral(".xmms/config")), true);
    config.setGroup(QStringLiteral("Winskin"));
    QCOMPARE(config.readNumEntry(QStringLiteral("Volume"), -1), savedVolume);
}

void TestEndToEnd::cleanup()
{
    if (QTest::currentTestFailed())
        std::fprintf(stderr, "tavarin output so far:\n%s\n", programOutput.constData());
}

void TestEndToEnd::cleanupTestCase()
{
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
    }
}

void TestEndToEnd::saveShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TAVARIN_E2E_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(folder + QLatin1Char('/') + name);
}

int main(int argc, char** argv)
{
    // The program inherits the display: it shows on this server, not the
    // test screen.
    XvfbServer server;
    if (!server.startAndUse())
        return 1;
    QGuiApplication app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e.moc"
