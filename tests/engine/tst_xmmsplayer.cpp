#include "audiofixtures.h"
#include "engine.h"
#include "testfiles.h"
#include "xmmsPlayer.h"
#include "xmmsctrl.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>
#include <QtTest>

namespace {

QString fixture(const QString& name, int seconds)
{
    audiofixtures::Tone small;
    small.rate = 8000;
    small.channels = 1;
    const QString path = audiofixtures::tone(testfiles::home(QStringLiteral("music/") + name), seconds, 330,
                                             audiofixtures::Format::Wav, small);
    if (path.isEmpty())
        qFatal("no fixture %s", qPrintable(name));
    return path;
}

int timersOf(QObject* object)
{
    return int(QAbstractEventDispatcher::instance()->registeredTimers(object).size());
}

// Collects the adapter's debug lines.
QStringList logLines;
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logLines << message;
}

}

class TestXMMSPlayer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void volumeScaling_data();
    void volumeScaling();
    void maximumVolumeFromConfig_data();
    void maximumVolumeFromConfig();
    void setMaximumVolumeGuards();
    void startPlayerWithEngineRunning();
    void startPlayerWithoutEngine();
    void absentEngineReadsAsStopped();
    void pauseResumeAndEnd();
    void playlistCache();
    void playlistTotalTime_data();
    void playlistTotalTime();
    void equalizerValues();

private:
    XMMSPlayer* player = nullptr;
};

void TestXMMSPlayer::init()
{
    QFile::remove(testfiles::home(QStringLiteral(".xmms/config")));
    logLines.clear();
}

void TestXMMSPlayer::cleanup()
{
    delete player;
    player = nullptr;
    engine::stop();
}

void TestXMMSPlayer::volumeScaling_data()
{
    QTest::addColumn<int>("faceVolume");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("engineVolume");
    QTest::addColumn<int>("readBack");

    // Maximum 65, the default.
    QTest::newRow("above 100 sends the maximum") << 150 << 65 << 65 << 100;
    QTest::newRow("below 0 sends 0") << -5 << 0 << 0 << 0;
    QTest::newRow("45 truncates to 29, reads 44") << 45 << 29 << 29 << 44;
    QTest::newRow("engine above the maximum reads 100") << 100 << 65 << 80 << 100;
}

void TestXMMSPlayer::volumeScaling()
{
    QFETCH(int, faceVolume);
    QFETCH(int, sent);
    QFETCH(int, engineVolume);
    QFETCH(int, readBack);

    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");
    player->setVolume(faceVolume);
    QCOMPARE(xmms_remote_get_main_volume(0), sent);
    xmms_remote_set_main_volume(0, engineVolume);
    QCOMPARE(player->volume(), readBack);
}

void TestXMMSPlayer::maximumVolumeFromConfig_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<int>("maximum");
    QTest::newRow("100") << QByteArray("MaximumVolume=100") << 100;
    QTest::newRow("40") << QByteArray("MaximumVolume=40") << 40;
    QTest::newRow("0 falls back to 65") << QByteArray("MaximumVolume=0") << 65;
    QTest::newRow("negative falls back to 65") << QByteArray("MaximumVolume=-10") << 65;
    QTest::newRow("not a number reads 0, falls back to 65") << QByteArray("MaximumVolume=loud") << 65;
}

void TestXMMSPlayer::maximumVolumeFromConfig()
{
    QFETCH(QByteArray, setting);
    QFETCH(int, maximum);

    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")), "[Winskin]\n" + setting + "\n");
    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");
    player->setVolume(100);
    QCOMPARE(xmms_remote_get_main_volume(0), maximum);
    player->setVolume(45);
    QCOMPARE(xmms_remote_get_main_volume(0), 45 * maximum / 100);
    QCOMPARE(player->volume(), 45 * maximum / 100 * 100 / maximum);
}

void TestXMMSPlayer::setMaximumVolumeGuards()
{
    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");
    player->setMaximumVolume(0);
    player->setVolume(100);
    QCOMPARE(xmms_remote_get_main_volume(0), 65);
    QCOMPARE(player->volume(), 100);

    // A hand-made huge maximum must not overflow on the way: 30 × 10^8
    // wraps negative in 32 bits and would send 0 instead of the engine's top.
    player->setMaximumVolume(100000000);
    player->setVolume(30);
    QCOMPARE(xmms_remote_get_main_volume(0), 100);
}

void TestXMMSPlayer::startPlayerWithEngineRunning()
{
    QVERIFY(engine::start());
    const qint64 running = engine::pid();
    player = new XMMSPlayer(nullptr, "");
    QCOMPARE(timersOf(player), 1);

    const QtMessageHandler previous = qInstallMessageHandler(collect);
    player->startPlayer();
    qInstallMessageHandler(previous);
    QVERIFY(!logLines.contains(QStringLiteral("XMMSPlayer: launching xmms")));
    QCOMPARE(timersOf(player), 1);
    QCOMPARE(engine::pid(), running);

    // Stopping kills every timer; starting again gives exactly one back.
    player->stopPlayer();
    QCOMPARE(timersOf(player), 0);
    QTRY_COMPARE_WITH_TIMEOUT(engine::pid(), qint64(0), 10000);
    QVERIFY(!player->isPlayerRunning());
}

void TestXMMSPlayer::startPlayerWithoutEngine()
{
    const QByteArray path = qgetenv("PATH");
    QDir().mkpath(testfiles::home(QStringLiteral("empty-bin")));
    qputenv("PATH", testfiles::home(QStringLiteral("empty-bin")).toLocal8Bit());
    player = new XMMSPlayer(nullptr, "");
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    player->startPlayer();
    qInstallMessageHandler(previous);
    qputenv("PATH", path);

    QCOMPARE(logLines, QStringList{QStringLiteral("XMMSPlayer: launching xmms")});
    QVERIFY(!player->isPlayerRunning());
    QCOMPARE(timersOf(player), 0);
}

void TestXMMSPlayer::absentEngineReadsAsStopped()
{
    player = new XMMSPlayer(nullptr, "");
    QVERIFY(!player->isPlayerRunning());
    QVERIFY(player->isStopped());
    QVERIFY(!player->isPaused());
    QCOMPARE(player->getTime(), 0);
    QCOMPARE(player->getLength(), 0);
    QCOMPARE(player->volume(), 0);
    QVERIFY(player->playlistCurrentTitle().isEmpty());
    QVERIFY(player->playlist_file(0).isEmpty());
    QVERIFY(!player->playlistCurrent());
    int rate = -1, freq = -1, nch = -1;
    player->currentInfo(&rate, &freq, &nch);
    QCOMPARE(rate, 0);
    QCOMPARE(freq, 0);
    QCOMPARE(nch, 0);
    player->playlistUpdate();
    QCOMPARE(player->playlistLength(), 0);
    QCOMPARE(player->playlistTotalTime(), QStringLiteral("0:00"));
}

void TestXMMSPlayer::pauseResumeAndEnd()
{
    engine::writePlaylist({fixture(QStringLiteral("four.wav"), 4)});
    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");
    QSignalSpy playing(player, &XMMSPlayer::playing);
    QSignalSpy paused(player, &XMMSPlayer::paused);
    QSignalSpy stopped(player, &XMMSPlayer::stopped);
    QSignalSpy timeout(player, &XMMSPlayer::timeout);
    QStringList order;
    connect(player, &XMMSPlayer::playing, this, [&] { order << QStringLiteral("playing"); });
    connect(player, &XMMSPlayer::paused, this, [&] { order << QStringLiteral("paused"); });
    connect(player, &XMMSPlayer::stopped, this, [&] { order << QStringLiteral("stopped"); });

    player->playCurrent();
    QTRY_COMPARE_WITH_TIMEOUT(playing.count(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(timeout.count() >= 1, 5000);

    player->playpause();
    QTRY_COMPARE_WITH_TIMEOUT(paused.count(), 1, 5000);
    QVERIFY(player->isPaused());
    const int ticks = timeout.count();
    QTest::qWait(2500);
    QCOMPARE(timeout.count(), ticks);

    player->playpause();
    QTRY_COMPARE_WITH_TIMEOUT(playing.count(), 2, 5000);
    QCOMPARE(paused.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(timeout.count() > ticks, 5000);

    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 15000);
    QCOMPARE(order, (QStringList{"playing", "paused", "paused", "playing", "stopped"}));
    const int atEnd = timeout.count();
    QTest::qWait(1500);
    QCOMPARE(timeout.count(), atEnd);
}

void TestXMMSPlayer::playlistCache()
{
    const QString one = fixture(QStringLiteral("one.wav"), 1);
    const QString two = fixture(QStringLiteral("two.wav"), 2);
    const QString three = fixture(QStringLiteral("three.wav"), 3);
    engine::writePlaylist({one, two, three});
    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");

    // Lengths of entries not playing are found in the background.
    QTRY_VERIFY_WITH_TIMEOUT((player->playlistUpdate(), player->playlistTotalTime() == QStringLiteral("0:06")), 10000);
    QCOMPARE(player->playlistLength(), 3);
    const QString files[] = {one, two, three};
    for (int i = 0; i < 3; ++i) {
        const XMMSPlayer::t_songInfo info = (*player)[unsigned(i)];
        QCOMPARE(info.pos, i);
        QCOMPARE(QString::fromUtf8(info.file), files[i]);
        QCOMPARE(info.length, (i + 1) * 1000);
        QCOMPARE(info.rate, 0);
    }
    QCOMPARE((*player)[7].file, QByteArray());

    player->playPos(1);
    QTRY_VERIFY_WITH_TIMEOUT(player->getTime() > 0, 5000);
    player->playlistUpdateInfo(1);
    QCOMPARE((*player)[1].freq, 8000);
    QCOMPARE((*player)[1].nch, 1);
    QVERIFY((*player)[1].rate > 0);
    QCOMPARE(QString::fromUtf8((*player)[1].file), two);
}

void TestXMMSPlayer::playlistTotalTime_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59 s") << 0 << 59 << "0:59";
    QTest::newRow("3600 s stays in minutes") << 60 << 0 << "60:00";
    QTest::newRow("3601 s shows hours") << 60 << 1 << "1:00:01";
}

void TestXMMSPlayer::playlistTotalTime()
{
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, text);

    QStringList entries(minutes, fixture(QStringLiteral("minute.wav"), 60));
    if (seconds > 0)
        entries << fixture(QStringLiteral("rest.wav"), seconds);
    engine::writePlaylist(entries);
    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");
    QTRY_VERIFY_WITH_TIMEOUT((player->playlistUpdate(), player->playlistTotalTime() == text), 20000);
    QCOMPARE(player->playlistLength(), int(entries.size()));
}

void TestXMMSPlayer::equalizerValues()
{
    QVERIFY(engine::start());
    player = new XMMSPlayer(nullptr, "");
    float values[11] = {3.5f, -12.f, -6.f, 0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 12.f};
    player->setEqualizer(values);
    const XMMSPlayer::EqualizerValues read = player->equalizer();
    for (int i = 0; i < 11; ++i)
        QCOMPARE(read[size_t(i)], values[i]);
    QCOMPARE(player->equalizerPreamp(), 3.5f);
    player->setEqualizerBand(4, -7.25f);
    QCOMPARE(player->equalizerBand(4), -7.25f);

    player->setEqualizerActive(true);
    QVERIFY(player->equalizerActive());
    player->setEqualizerActive(true);
    QVERIFY(player->equalizerActive());
    player->setEqualizerActive(false);
    QVERIFY(!player->equalizerActive());
}

QTEST_GUILESS_MAIN(TestXMMSPlayer)
#include "tst_xmmsplayer.moc"
