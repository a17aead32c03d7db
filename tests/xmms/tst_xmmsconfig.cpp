/*
 * Runs the real engine against config and playlist files in the test's home folder. Each test
 * writes its files first, starts the engine, asks or changes things through the remote calls on
 * session 0, and ends the engine before it looks at what is on disk. That order matters because
 * the files are read at start and saved at quit. cleanup() then stops any engine left over and
 * removes the folder, so no test sees another's files.
 */
#include "engine.h"
#include "kconfig.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <signal.h>

namespace {

QString configPath()
{
    return testfiles::home(QStringLiteral(".xmms/config"));
}

QString playlistPath()
{
    return testfiles::home(QStringLiteral(".xmms/xmms.m3u"));
}

// The remote call hands over a string that the caller must free, so the bytes are copied before
// g_free(). A null string becomes an empty array.
QByteArray file(int pos)
{
    gchar* text = xmms_remote_get_playlist_file(0, pos);
    const QByteArray bytes(text);
    g_free(text);
    return bytes;
}

// Groups that are not the equalizer's and must come through a quit unchanged in value. The text
// ends in a newline so that a test can append its own [xmms] group.
const QByteArray otherGroups = "[tavarinskin]\n"
                               "MemoryRoot=/srv/music\n"
                               "CardRoot=/media/card\n"
                               "[Winskin]\n"
                               "MaximumVolume=80\n"
                               "[OSS]\n"
                               "ezx_bass_booster=0\n"
                               "ezx_audio_3d=1\n";

}

// What the engine reads at start and writes at quit, and nothing more.
class TestXmmsConfig : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void readsEqualizerAndPlaylistAtStart();
    void playlistReadingRules_data();
    void playlistReadingRules();
    void quitSavesOnlyTheEqualizer();
    void nonFiniteGainsCountAsZero();
    void playlistSavedOnlyWhenChanged_data();
    void playlistSavedOnlyWhenChanged();
    void terminatedEngineWritesNothing();
};

void TestXmmsConfig::cleanup()
{
    // The engine has to be gone before the folder is removed, as one that quits later could write
    // its files there again. Qt Test calls this after every test and data row, failed ones
    // included.
    engine::stop();
    QDir(testfiles::home(QStringLiteral(".xmms"))).removeRecursively();
}

void TestXmmsConfig::readsEqualizerAndPlaylistAtStart()
{
    // Only some bands are given: band 1 is left out and must read as 0.
    testfiles::write(configPath(), otherGroups + "[xmms]\n"
                                                 "equalizer_active=true\n"
                                                 "equalizer_preamp=-3.5\n"
                                                 "equalizer_band0=-19\n"
                                                 "equalizer_band3=2.75\n"
                                                 "equalizer_band9=11.9\n");
    // Three of these seven lines are entries. The two that start with #, the blank one and the
    // 5-character a.mp3 are dropped, spaces, tabs and carriage returns around a name are cut off,
    // and the last line counts without a newline. A relative path stays as written.
    testfiles::write(playlistPath(), "#EXTM3U\r\n"
                                     "  /music/one.mp3  \r\n"
                                     "\n"
                                     "a.mp3\n"
                                     "#EXTINF:12,Some title\n"
                                     "relative/two.ogg\n"
                                     "\t/music/three.flac");
    QVERIFY(engine::start());

    QVERIFY(xmms_remote_is_eq_active(0));
    QCOMPARE(xmms_remote_get_eq_preamp(0), -3.5f);
    QCOMPARE(xmms_remote_get_eq_band(0, 0), -19.0f);
    QCOMPARE(xmms_remote_get_eq_band(0, 1), 0.0f);
    QCOMPARE(xmms_remote_get_eq_band(0, 3), 2.75f);
    QCOMPARE(xmms_remote_get_eq_band(0, 9), 11.9f);

    QCOMPARE(xmms_remote_get_playlist_length(0), 3);
    QCOMPARE(file(0), QByteArray("/music/one.mp3"));
    QCOMPARE(file(1), QByteArray("relative/two.ogg"));
    QCOMPARE(file(2), QByteArray("/music/three.flac"));
    // Loading a list selects its first entry but does not start playback.
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);
    QVERIFY(!xmms_remote_is_playing(0));
}

// Each row pairs the raw bytes of a playlist with the entries expected from it. In the first row
// abcd plus a broken byte makes 5 characters and is dropped, while ab, a broken byte and cde make
// 6 and stay. The literal is split before cde because a hex escape would take those letters in as
// further digits.
void TestXmmsConfig::playlistReadingRules_data()
{
    const QByteArray ideographicSpace = "\xe3\x80\x80";
    QTest::addColumn<QByteArray>("m3u");
    QTest::addColumn<QByteArrayList>("entries");
    // A broken sequence counts as one character, wherever it stands.
    QTest::newRow("lines with invalid bytes")
        << QByteArray("/music/caf\xc3\nabcd\xc3\nab\xe6" "cde\n/music/next.mp3\xff\r\n")
        << QByteArrayList{"/music/caf\xc3", "ab\xe6" "cde", "/music/next.mp3\xff"};
    // U+3000 is cut from both ends like a space, and this happens before the check for #, so the
    // padded #EXTINF line is still a comment.
    QTest::newRow("line padded with U+3000")
        << ideographicSpace + "/music/song.mp3" + ideographicSpace + ideographicSpace + "\r\n"
               + ideographicSpace + "#EXTINF:12,Some title\n"
        << QByteArrayList{"/music/song.mp3"};
    // The limit counts characters after trimming, not bytes: abcde is dropped although its padding
    // makes it longer, and five ideographs are dropped although they take 15 bytes. Six characters
    // are enough in either script.
    QTest::newRow("5-character lines")
        << ideographicSpace + "abcde" + ideographicSpace + "\n12345\n\xe6\xad\x8c\xe6\x9b\xb2\xe6\xad\x8c\xe6\x9b\xb2\xe6\xad\x8c\n"
               "123456\n\xe6\xad\x8c\xe6\x9b\xb2\xe6\xad\x8c\xe6\x9b\xb2\xe6\xad\x8c\xe6\x9b\xb2\n"
        << QByteArrayList{"123456", "\xe6\xad\x8c\xe6\x9b\xb2\xe6\xad\x8c\xe6\x9b\xb2\xe6\xad\x8c\xe6\x9b\xb2"};
}

void TestXmmsConfig::playlistReadingRules()
{
    QFETCH(QByteArray, m3u);
    QFETCH(QByteArrayList, entries);
    testfiles::write(playlistPath(), m3u);
    QVERIFY(engine::start());
    // Comparing whole lists catches missing, extra and reordered entries alike.
    QByteArrayList got;
    for (int i = 0; i < xmms_remote_get_playlist_length(0); ++i)
        got << file(i);
    QCOMPARE(got, entries);
}

// Checks three things after a normal quit: the equalizer values set over the remote are in the
// file, the other groups and the skin key beside them keep their values, and config is the only
// file in the folder. The last also shows that a playlist nobody touched is not created.
void TestXmmsConfig::quitSavesOnlyTheEqualizer()
{
    testfiles::write(configPath(), otherGroups + "[xmms]\nequalizer_preamp=1\nskin=/usr/share/xmms/Skins/x\n");
    QVERIFY(engine::start());
    // The values differ from band to band, so a swapped or shifted index shows up. QCOMPARE allows
    // floats a tiny relative difference, which leaves room for the trip through text.
    gfloat bands[10] = {-19.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 13.25f};
    xmms_remote_set_eq(0, -6.6f, bands);
    // The file has no equalizer_active key and the equalizer starts off, so one toggle must save
    // it as true.
    xmms_remote_toggle_eq_active(0);
    // Saving happens during the quit, and stop() returns only after the process has ended, so the
    // file can be read from here on.
    engine::stop();

    KConfig config(configPath(), true);
    config.setGroup(QStringLiteral("xmms"));
    QVERIFY(config.readBoolEntry(QStringLiteral("equalizer_active")));
    QCOMPARE(config.readEntry(QStringLiteral("equalizer_preamp")).toFloat(), -6.6f);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(config.readEntry(QStringLiteral("equalizer_band%1").arg(i)).toFloat(), bands[i]);
    QCOMPARE(config.readEntry(QStringLiteral("skin")), QStringLiteral("/usr/share/xmms/Skins/x"));
    config.setGroup(QStringLiteral("tavarinskin"));
    QCOMPARE(config.readEntry(QStringLiteral("MemoryRoot")), QStringLiteral("/srv/music"));
    QCOMPARE(config.readEntry(QStringLiteral("CardRoot")), QStringLiteral("/media/card"));
    config.setGroup(QStringLiteral("Winskin"));
    QCOMPARE(config.readNumEntry(QStringLiteral("MaximumVolume")), 80);
    config.setGroup(QStringLiteral("OSS"));
    QCOMPARE(config.readEntry(QStringLiteral("ezx_bass_booster")), QStringLiteral("0"));
    QCOMPARE(config.readEntry(QStringLiteral("ezx_audio_3d")), QStringLiteral("1"));

    // The file was replaced whole: no temporary file stays beside it.
    QCOMPARE(QDir(testfiles::home(QStringLiteral(".xmms"))).entryList(QDir::Files),
             QStringList({QStringLiteral("config")}));
}

// Infinity and NaN can come in by two ways, from the file at start and over the remote while
// running. Both must end up as 0, while the ordinary 4.5 in band 2 passes through unchanged.
void TestXmmsConfig::nonFiniteGainsCountAsZero()
{
    testfiles::write(configPath(), "[xmms]\n"
                                   "equalizer_active=true\n"
                                   "equalizer_preamp=inf\n"
                                   "equalizer_band0=nan\n"
                                   "equalizer_band1=-inf\n"
                                   "equalizer_band2=4.5\n");
    QVERIFY(engine::start());
    QCOMPARE(xmms_remote_get_eq_preamp(0), 0.0f);
    QCOMPARE(xmms_remote_get_eq_band(0, 0), 0.0f);
    QCOMPARE(xmms_remote_get_eq_band(0, 1), 0.0f);
    QCOMPARE(xmms_remote_get_eq_band(0, 2), 4.5f);

    xmms_remote_set_eq_band(0, 3, float(qQNaN()));
    xmms_remote_set_eq_preamp(0, float(-qInf()));
    engine::stop();
    // Lower case makes one search cover spellings such as NaN and INF. No expected key or value
    // contains either word, so a hit can only be a bad number.
    const QByteArray saved = testfiles::read(configPath()).toLower();
    QVERIFY2(!saved.contains("nan") && !saved.contains("inf"), saved.constData());
    KConfig config(configPath(), true);
    config.setGroup(QStringLiteral("xmms"));
    // Compared as text, so the written form counts as well: 0 and not 0.0 or -0.
    QCOMPARE(config.readEntry(QStringLiteral("equalizer_preamp")), QStringLiteral("0"));
    QCOMPARE(config.readEntry(QStringLiteral("equalizer_band3")), QStringLiteral("0"));
    QCOMPARE(config.readEntry(QStringLiteral("equalizer_band2")), QStringLiteral("4.5"));
}

// An untouched list keeps its file byte for byte, with the header and the 5-character line that is
// not loaded. After an edit only the loaded entries are written, so both of those lines disappear.
// The cleared row expects no bytes, which read() also returns for a missing file.
void TestXmmsConfig::playlistSavedOnlyWhenChanged_data()
{
    const QByteArray original = "#EXTM3U\n/music/one.mp3\nshort\n/music/two.ogg\n";
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("untouched") << QByteArray() << original;
    QTest::newRow("added") << QByteArray("add") << QByteArray("/music/one.mp3\n/music/two.ogg\n/music/new.wav\n");
    QTest::newRow("deleted") << QByteArray("delete") << QByteArray("/music/two.ogg\n");
    QTest::newRow("cleared") << QByteArray("clear") << QByteArray();
}

void TestXmmsConfig::playlistSavedOnlyWhenChanged()
{
    QFETCH(QByteArray, edit);
    QFETCH(QByteArray, saved);
    testfiles::write(playlistPath(), "#EXTM3U\n/music/one.mp3\nshort\n/music/two.ogg\n");
    QVERIFY(engine::start());
    // Shows that the list was loaded before the edit, since deleting position 0 must leave
    // two.ogg. An empty edit matches no branch below and goes straight to the quit.
    QCOMPARE(xmms_remote_get_playlist_length(0), 2);
    if (edit == "add") {
        QByteArray entry("/music/new.wav");
        xmms_remote_playlist_add_url_string(0, entry.data());
    } else if (edit == "delete") {
        xmms_remote_playlist_delete(0, 0);
    } else if (edit == "clear") {
        xmms_remote_playlist_clear(0);
    }
    engine::stop();
    QCOMPARE(testfiles::read(playlistPath()), saved);
}

// SIGTERM ends the engine without the save that a quit request brings. Two settings are changed
// first, so that a save would show as a difference in the file.
void TestXmmsConfig::terminatedEngineWritesNothing()
{
    testfiles::write(configPath(), otherGroups);
    QVERIFY(engine::start());
    xmms_remote_toggle_eq_active(0);
    xmms_remote_set_eq_preamp(0, 9.0f);
    // start() must have succeeded by now: pid() is 0 without an engine, and kill() with 0 would
    // signal the test's own process group.
    QVERIFY(::kill(pid_t(engine::pid()), SIGTERM) == 0);
    // Waits with the event loop running, which lets QProcess see the exit and pid() drop to 0.
    QTRY_COMPARE(engine::pid(), qint64(0));

    QCOMPARE(testfiles::read(configPath()), otherGroups);
    // Although nothing is saved, the socket file must be gone, and version 0 shows that no one
    // answers on the session any more.
    QVERIFY(!QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/xmms.0")));
    QCOMPARE(xmms_remote_get_version(0), 0);
}

// Creates a QCoreApplication, enough for the event loop that QProcess and the waits rely on,
// without needing a display.
QTEST_GUILESS_MAIN(TestXmmsConfig)
#include "tst_xmmsconfig.moc"
