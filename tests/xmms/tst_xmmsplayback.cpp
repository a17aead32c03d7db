/*
 * Runs a live engine against short generated songs and checks playback from the outside, through
 * the remote calls alone. A test first writes the playlist, then starts the engine, then drives
 * it. Results that arrive in the background, such as stream facts, titles and song changes, are
 * polled with the QTRY macros, while effects expected by the time a call returns are compared
 * directly. The songs differ in sample rate, so the reported rate tells which one is sounding.
 * They are made once and shared, and the engine is stopped after each test so that no playback
 * state carries over.
 */
#include "audiofixtures.h"
#include "engine.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QTest>

#include <algorithm>
#include <numeric>
#include <set>

using audiofixtures::Format;

namespace {

// The call hands back an allocated string, so it is copied and then released with g_free. A null
// result gives an empty array, so a missing title compares as "" instead of crashing the test.
QByteArray title(int pos)
{
    gchar* text = xmms_remote_get_playlist_title(0, pos);
    const QByteArray bytes(text);
    g_free(text);
    return bytes;
}

// Same ownership as title(): copy, free, and turn null into an empty array.
QByteArray file(int pos)
{
    gchar* text = xmms_remote_get_playlist_file(0, pos);
    const QByteArray bytes(text);
    g_free(text);
    return bytes;
}

struct Info
{
    int rate = 0;
    int freq = 0;
    int nch = 0;
};

// Starts from zeros, so fields the call leaves alone read as "nothing playing". Tests poll this
// until freq turns nonzero.
Info info()
{
    Info i;
    xmms_remote_get_info(0, &i.rate, &i.freq, &i.nch);
    return i;
}

}

// The real engine playing real files, in real time, to a null sink.
class TestXmmsPlayback : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the first test and cleanup() after each test
    // function, or after each row where a _data slot supplies rows.
    void initTestCase();
    void cleanup();

    void streamFacts_data();
    void streamFacts();
    void titles();
    void transport();
    void endOfListStops();
    void repeatWraps();
    void shuffleVisitsEveryEntryOnce();
    void shufflePlaysEverySongOnce_data();
    void shufflePlaysEverySongOnce();
    void seek();
    void missingFilesAreSkipped();
    void playlistEdits();
    void volumeAndEqualizerReadBack();

private:
    // Absolute paths of the generated songs, set in initTestCase() and only read afterwards.
    QString m_mp3;
    QString m_ogg;
    QString m_flac;
    QString m_wav;
    QString m_short;
};

// Makes the songs once, since encoding them for each test would be slow. The tests rely on the
// differences chosen here: 22050 Hz means the Ogg file, 48000 Hz the FLAC file, and only the MP3
// has both artist and title.
void TestXmmsPlayback::initTestCase()
{
    audiofixtures::Tone mp3;
    mp3.artist = QStringLiteral("Tone Band");
    mp3.title = QStringLiteral("Four Forty");
    m_mp3 = audiofixtures::tone(testfiles::home(QStringLiteral("music/a.mp3")), 3, 440, Format::Mp3, mp3);
    audiofixtures::Tone ogg;
    ogg.rate = 22050;
    ogg.channels = 1;
    ogg.kbps = 64;
    ogg.title = QStringLiteral("Only A Title");
    m_ogg = audiofixtures::tone(testfiles::home(QStringLiteral("music/b.ogg")), 3, 330, Format::Ogg, ogg);
    // Left without tags on purpose, and named with two dots, so that titles() can check the
    // fallback to the file name.
    audiofixtures::Tone flac;
    flac.rate = 48000;
    m_flac = audiofixtures::tone(testfiles::home(QStringLiteral("music/c.song.flac")), 2, 220, Format::Flac, flac);
    audiofixtures::Tone wav;
    wav.channels = 1;
    m_wav = audiofixtures::tone(testfiles::home(QStringLiteral("music/d.wav")), 2, 550, Format::Wav, wav);
    // One second long, for the tests that wait for songs to end by themselves.
    m_short = audiofixtures::tone(testfiles::home(QStringLiteral("music/short.wav")), 1, 440, Format::Wav);
    // tone() reports failure with an empty path; stopping here keeps later tests from failing for
    // an unrelated reason.
    QVERIFY(!m_mp3.isEmpty() && !m_ogg.isEmpty() && !m_flac.isEmpty() && !m_wav.isEmpty() && !m_short.isEmpty());
}

void TestXmmsPlayback::cleanup()
{
    engine::stop();
}

void TestXmmsPlayback::streamFacts_data()
{
    // Index into the playlist that streamFacts() writes, so the rows and that list must keep the
    // same order.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("lengthMs");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("nch");
    QTest::newRow("mp3 128 kb/s, 44.1 kHz stereo") << 0 << 3000 << 128000 << 44100 << 2;
    QTest::newRow("vorbis 64 kb/s, 22.05 kHz mono") << 1 << 3000 << 64000 << 22050 << 1;
    // Bitrate 0 means no fixed value is expected, which selects the range check in streamFacts().
    QTest::newRow("flac 48 kHz stereo") << 2 << 2000 << 0 << 48000 << 2;
    // Uncompressed, so the rate is exact: 44100 samples x 16 bits x 1 channel = 705600 bits per
    // second.
    QTest::newRow("wav 44.1 kHz mono") << 3 << 2000 << 705600 << 44100 << 1;
}

void TestXmmsPlayback::streamFacts()
{
    QFETCH(int, which);
    QFETCH(int, lengthMs);
    QFETCH(int, bitrate);
    QFETCH(int, freq);
    QFETCH(int, nch);
    engine::writePlaylist({m_mp3, m_ogg, m_flac, m_wav});
    QVERIFY(engine::start());

    // Nothing has been played yet, so no stream facts may be reported, even though the lengths are
    // being looked up.
    QCOMPARE(info().freq, 0);
    // Found in the background before the song is ever played.
    QTRY_VERIFY(xmms_remote_get_playlist_time(0, which) > 0);
    // The tolerance is in milliseconds: a 3000 ms song may be reported as 2940 to 3060.
    QVERIFY(qAbs(xmms_remote_get_playlist_time(0, which) - lengthMs) <= 60);

    xmms_remote_set_playlist_pos(0, which);
    xmms_remote_play(0);
    // Frequency and bitrate are awaited one after the other because they need not become known
    // together. The snapshot is taken only once both are there.
    QTRY_VERIFY(info().freq != 0);
    QTRY_VERIFY(info().rate != 0);
    const Info now = info();
    QCOMPARE(now.freq, freq);
    QCOMPARE(now.nch, nch);
    // A known bitrate may be off by a twentieth: 128000 allows 121600 to 134400. For FLAC it only
    // has to be positive and below the uncompressed stereo rate, 48000 x 16 x 2 = 1536000.
    if (bitrate)
        QVERIFY2(qAbs(now.rate - bitrate) <= bitrate / 20, qPrintable(QString::number(now.rate)));
    else
        QVERIFY(now.rate > 0 && now.rate < freq * 16 * 2);
    // Checked again because the length known during playback must agree with the one found
    // beforehand.
    QVERIFY(qAbs(xmms_remote_get_playlist_time(0, which) - lengthMs) <= 60);

    xmms_remote_stop(0);
    const Info stopped = info();
    // After a stop the facts must be cleared, not kept from the last song.
    QCOMPARE(stopped.rate + stopped.freq + stopped.nch, 0);
}

// Covers the forms a title can take: artist and title, title alone, file name without its last
// suffix, and text outside ASCII, which comes back as GB18030 instead of UTF-8.
void TestXmmsPlayback::titles()
{
    const QString chinese = testfiles::home(QStringLiteral("music/cn.ogg"));
    audiofixtures::Tone tags;
    tags.artist = QStringLiteral("王菲");
    tags.title = QStringLiteral("月亮");
    QVERIFY(!audiofixtures::tone(chinese, 1, 440, Format::Ogg, tags).isEmpty());
    engine::writePlaylist({m_mp3, m_ogg, m_flac, chinese});
    QVERIFY(engine::start());

    // Tags are read in the background, so the title may change from a placeholder first; hence the
    // polling.
    QTRY_COMPARE(title(0), QByteArray("Tone Band - Four Forty"));
    QTRY_COMPARE(title(1), QByteArray("Only A Title"));
    // Only the last suffix goes: "c.song.flac" becomes "c.song". With no tags to wait for, this
    // holds without polling.
    QCOMPARE(title(2), QByteArray("c.song"));
    // GB18030 bytes of "王菲 - 月亮".
    QTRY_COMPARE(title(3), QByteArray("\xcd\xf5\xb7\xc6 - \xd4\xc2\xc1\xc1"));
    // Paths, unlike titles, come back as UTF-8.
    QCOMPARE(file(2), m_flac.toUtf8());
    // Valid positions are 0 to 3 here. One past the end and a negative one must both give null.
    QVERIFY(xmms_remote_get_playlist_title(0, 4) == nullptr);
    QVERIFY(xmms_remote_get_playlist_file(0, -1) == nullptr);
}

// One long walk through the transport states. The steps build on each other, so each block starts
// from the position and state the one before it left.
void TestXmmsPlayback::transport()
{
    engine::writePlaylist({m_mp3, m_ogg, m_flac});
    QVERIFY(engine::start());
    QCOMPARE(xmms_remote_get_playlist_length(0), 3);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);
    QVERIFY(!xmms_remote_is_playing(0));
    QCOMPARE(xmms_remote_get_output_time(0), 0);

    // Pausing while stopped must do nothing, neither start playback nor leave a pause waiting for
    // the next play.
    xmms_remote_pause(0);
    QVERIFY(!xmms_remote_is_playing(0));
    QVERIFY(!xmms_remote_is_paused(0));

    xmms_remote_play(0);
    QVERIFY(xmms_remote_is_playing(0));
    QTRY_VERIFY(xmms_remote_get_output_time(0) > 0);
    // A second play during playback must neither stop it nor move to another entry.
    xmms_remote_play(0);
    QVERIFY(xmms_remote_is_playing(0));
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);

    xmms_remote_pause(0);
    // A paused song still counts as playing; the two flags are not opposites.
    QVERIFY(xmms_remote_is_playing(0));
    QVERIFY(xmms_remote_is_paused(0));
    const int pausedAt = xmms_remote_get_output_time(0);
    QTest::qWait(300);
    // The clock may settle a little after the pause, but under 50 ms over a 300 ms wait shows that
    // it stands still.
    QVERIFY(qAbs(xmms_remote_get_output_time(0) - pausedAt) < 50);
    xmms_remote_pause(0);
    QVERIFY(!xmms_remote_is_paused(0));
    QTRY_VERIFY(xmms_remote_get_output_time(0) > pausedAt + 50);

    xmms_remote_stop(0);
    QVERIFY(!xmms_remote_is_playing(0));
    QCOMPARE(xmms_remote_get_output_time(0), 0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);

    // While stopped, choosing an entry only moves the position; it takes a play to start it.
    xmms_remote_set_playlist_pos(0, 2);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 2);
    QVERIFY(!xmms_remote_is_playing(0));
    xmms_remote_play(0);
    QTRY_COMPARE(info().freq, 48000);
    QTRY_VERIFY(xmms_remote_get_output_time(0) > 0);
    xmms_remote_stop(0);
    QVERIFY(!xmms_remote_is_playing(0));
    QCOMPARE(xmms_remote_get_output_time(0), 0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 2);
    // Stop keeps the position, so this starts entry 2 again and not the head of the list.
    xmms_remote_play(0);
    QTRY_COMPARE(info().freq, 48000);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 2);

    // During playback the same call switches songs at once, shown by the rate changing to that of
    // the Ogg file.
    xmms_remote_set_playlist_pos(0, 1);
    QVERIFY(xmms_remote_is_playing(0));
    QTRY_COMPARE(info().freq, 22050);
    // The list has three entries, so 7 is out of range and the position stays at 1.
    xmms_remote_set_playlist_pos(0, 7);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 1);

    xmms_remote_playlist_next(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 2);
    QVERIFY(xmms_remote_is_playing(0));
    // Already at the last entry with repeat off, so next stays put.
    xmms_remote_playlist_next(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 2);
    // From 2 the three steps give 1, 0 and 0: going back stops at the first entry.
    xmms_remote_playlist_prev(0);
    xmms_remote_playlist_prev(0);
    xmms_remote_playlist_prev(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);
    QTRY_COMPARE(info().freq, 44100);
}

void TestXmmsPlayback::endOfListStops()
{
    engine::writePlaylist({m_short, m_short});
    QVERIFY(engine::start());
    xmms_remote_play(0);
    // No call moves the position here; the first song has to run out by itself.
    QTRY_COMPARE(xmms_remote_get_playlist_pos(0), 1);
    QVERIFY(xmms_remote_is_playing(0));
    QTRY_VERIFY(!xmms_remote_is_playing(0));
    // The position rests on the last entry and does not return to the start.
    QCOMPARE(xmms_remote_get_playlist_pos(0), 1);
}

void TestXmmsPlayback::repeatWraps()
{
    engine::writePlaylist({m_short, m_mp3});
    QVERIFY(engine::start());
    QVERIFY(!xmms_remote_is_repeat(0));
    xmms_remote_toggle_repeat(0);
    QVERIFY(xmms_remote_is_repeat(0));

    // The engine is still stopped, so this checks the wrap of the position alone, in both
    // directions, before playback comes into it.
    xmms_remote_set_playlist_pos(0, 1);
    xmms_remote_playlist_next(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);
    xmms_remote_playlist_prev(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 1);

    xmms_remote_set_playlist_pos(0, 0);
    xmms_remote_play(0);
    QTRY_COMPARE(xmms_remote_get_playlist_pos(0), 1);
    // Skips to the last half second of the three-second song, so the wrap at its end comes soon.
    xmms_remote_jump_to_time(0, 2500);
    QTRY_COMPARE_WITH_TIMEOUT(xmms_remote_get_playlist_pos(0), 0, 10000);
    QVERIFY(xmms_remote_is_playing(0));
}

// Eight entries of the same file are enough, because entries are told apart by position, not by
// path.
void TestXmmsPlayback::shuffleVisitsEveryEntryOnce()
{
    QStringList entries;
    for (int i = 0; i < 8; ++i)
        entries << m_mp3;
    engine::writePlaylist(entries);
    QVERIFY(engine::start());
    xmms_remote_toggle_shuffle(0);
    QVERIFY(xmms_remote_is_shuffle(0));

    // Walk back to the start of the shuffled order, then forward through it.
    for (int i = 0; i < 8; ++i)
        xmms_remote_playlist_prev(0);
    // The starting position plus seven steps must give eight different positions. A repeat would
    // leave the set smaller.
    std::set<int> seen{xmms_remote_get_playlist_pos(0)};
    for (int i = 0; i < 7; ++i) {
        xmms_remote_playlist_next(0);
        seen.insert(xmms_remote_get_playlist_pos(0));
    }
    QCOMPARE(int(seen.size()), 8);
    // With repeat off, the shuffled order has an end as well, and next stays on it.
    const int last = xmms_remote_get_playlist_pos(0);
    xmms_remote_playlist_next(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), last);

    xmms_remote_toggle_shuffle(0);
    QVERIFY(!xmms_remote_is_shuffle(0));
    // With shuffle off, next follows list order again, from 3 to 4.
    xmms_remote_set_playlist_pos(0, 3);
    xmms_remote_playlist_next(0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 4);
}

void TestXmmsPlayback::shufflePlaysEverySongOnce_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("addedWhilePlaying");
    QTest::newRow("shuffle turned on at position 3") << 5 << 0;
    // Two songs join the four listed ones, so positions 0 to 5 must all be played.
    QTest::newRow("songs added with shuffle on") << 4 << 2;
}

void TestXmmsPlayback::shufflePlaysEverySongOnce()
{
    QFETCH(int, listed);
    QFETCH(int, addedWhilePlaying);
    QStringList entries;
    for (int i = 0; i < listed; ++i)
        entries << m_short;
    engine::writePlaylist(entries);
    QVERIFY(engine::start());
    // Both rows list at least four songs, so position 3 exists. Shuffle is turned on only after
    // the move, so the order has to be built around the current song.
    xmms_remote_set_playlist_pos(0, 3);
    xmms_remote_toggle_shuffle(0);
    xmms_remote_play(0);
    for (int i = 0; i < addedWhilePlaying; ++i) {
        // The call takes a mutable string, hence a local copy whose data() may be passed.
        QByteArray entry = m_short.toUtf8();
        xmms_remote_playlist_add_url_string(0, entry.data());
    }

    // Repeat is off: the list plays out once, then stops.
    QList<int> played{xmms_remote_get_playlist_pos(0)};
    // The macro evaluates the lambda again on each poll, so it both records position changes and
    // tells whether playback has ended. Each song lasts a second, which leaves time for several
    // polls.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const int pos = xmms_remote_get_playlist_pos(0);
            if (pos != played.last())
                played << pos;
            return !xmms_remote_is_playing(0);
        }(),
        20000);
    // Turning shuffle on must keep the chosen song as the first one played.
    QCOMPARE(played.first(), 3);
    QList<int> sorted = played;
    std::sort(sorted.begin(), sorted.end());
    // Becomes 0, 1, 2 and so on up to the last position. Comparing it with the sorted record
    // catches songs left out as well as songs played twice.
    QList<int> every(listed + addedWhilePlaying);
    std::iota(every.begin(), every.end(), 0);
    QCOMPARE(sorted, every);
}

void TestXmmsPlayback::seek()
{
    engine::writePlaylist({m_mp3});
    QVERIFY(engine::start());
    // Without a song playing there is nothing to seek in, so the time stays 0.
    xmms_remote_jump_to_time(0, 1000);
    QCOMPARE(xmms_remote_get_output_time(0), 0);

    xmms_remote_play(0);
    // Sent straight after play, when the song may not have produced any sound yet; the jump must
    // not get lost.
    xmms_remote_jump_to_time(0, 2000);
    QTRY_VERIFY(xmms_remote_get_output_time(0) >= 2000);
    QVERIFY(xmms_remote_get_output_time(0) < 3000);

    xmms_remote_pause(0);
    // A seek during a pause must move the time and leave the pause in place.
    xmms_remote_jump_to_time(0, 500);
    QTRY_VERIFY(qAbs(xmms_remote_get_output_time(0) - 500) < 100);
    QVERIFY(xmms_remote_is_paused(0));
}

void TestXmmsPlayback::missingFilesAreSkipped()
{
    const QString missing = testfiles::home(QStringLiteral("music/missing.mp3"));
    const QString broken = testfiles::home(QStringLiteral("music/broken.ogg"));
    // Begins like an Ogg file but holds no stream, so it fails while being decoded and not while
    // being opened.
    testfiles::write(broken, QByteArray("OggS this is no audio at all"));
    engine::writePlaylist({missing, broken, m_short, missing});
    QVERIFY(engine::start());
    QCOMPARE(xmms_remote_get_playlist_length(0), 4);

    xmms_remote_play(0);
    // Entries 0 and 1 cannot be played, so playback moves on to 2 by itself. Entry 3 is missing
    // too, so after the short song the engine stops.
    QTRY_COMPARE(xmms_remote_get_playlist_pos(0), 2);
    QTRY_VERIFY(!xmms_remote_is_playing(0));

    xmms_remote_toggle_repeat(0);
    xmms_remote_set_playlist_pos(0, 0);
    // Takes out the only playable song, leaving three bad entries that repeat could otherwise
    // cycle through forever.
    xmms_remote_playlist_delete(0, 2);
    xmms_remote_play(0);
    // With nothing playable, even with repeat on, playback gives up.
    QTRY_VERIFY(!xmms_remote_is_playing(0));
    // The engine must still answer after giving up.
    QCOMPARE(xmms_remote_get_version(0) != 0, true);
}

void TestXmmsPlayback::playlistEdits()
{
    engine::writePlaylist({m_mp3, m_ogg});
    QVERIFY(engine::start());
    // Two paths in one string, parted by CR LF, must become two entries without stray line-end
    // characters.
    QByteArray added = (m_flac + QStringLiteral("\r\n") + m_wav).toUtf8();
    xmms_remote_playlist_add_url_string(0, added.data());
    QCOMPARE(xmms_remote_get_playlist_length(0), 4);
    QCOMPARE(file(2), m_flac.toUtf8());
    QCOMPARE(file(3), m_wav.toUtf8());

    xmms_remote_set_playlist_pos(0, 2);
    xmms_remote_play(0);
    // Removing an entry ahead of the current one shifts the position from 2 to 1, and the same
    // song plays on.
    xmms_remote_playlist_delete(0, 0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 1);
    QCOMPARE(file(1), m_flac.toUtf8());
    QVERIFY(xmms_remote_is_playing(0));

    // Removing the playing entry stops playback. What remains is Ogg and WAV, and the position
    // falls on the WAV file that followed.
    xmms_remote_playlist_delete(0, 1);
    QVERIFY(!xmms_remote_is_playing(0));
    QCOMPARE(xmms_remote_get_playlist_length(0), 2);
    QCOMPARE(file(xmms_remote_get_playlist_pos(0)), m_wav.toUtf8());

    xmms_remote_playlist_clear(0);
    QCOMPARE(xmms_remote_get_playlist_length(0), 0);
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);
    // Play on an empty list must leave the engine stopped.
    xmms_remote_play(0);
    QVERIFY(!xmms_remote_is_playing(0));
}

void TestXmmsPlayback::volumeAndEqualizerReadBack()
{
    engine::writePlaylist({m_mp3});
    QVERIFY(engine::start());
    xmms_remote_set_main_volume(0, 37);
    QCOMPARE(xmms_remote_get_main_volume(0), 37);
    // Volumes are held to 0 to 100, so 150 reads back as 100 and -5 as 0.
    xmms_remote_set_main_volume(0, 150);
    QCOMPARE(xmms_remote_get_main_volume(0), 100);
    xmms_remote_set_main_volume(0, -5);
    QCOMPARE(xmms_remote_get_main_volume(0), 0);

    // Beyond what the filters take, still read back as set.
    gfloat bands[10] = {-19.5f, 3.3f, 0.1f, -30.0f, 12.7f, 1e-3f, -0.25f, 7.0f, 20.0f, -11.1f};
    xmms_remote_set_eq(0, -7.7f, bands);
    gfloat preamp = 0;
    // The call allocates the ten gains and the caller frees them with g_free.
    gfloat* got = nullptr;
    xmms_remote_get_eq(0, &preamp, &got);
    QVERIFY(got);
    QCOMPARE(preamp, -7.7f);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(got[i], bands[i]);
    g_free(got);

    xmms_remote_set_eq_band(0, 4, 2.5f);
    QCOMPARE(xmms_remote_get_eq_band(0, 4), 2.5f);
    // Bands run from 0 to 9. Setting band 10 is ignored and reading it gives 0.
    xmms_remote_set_eq_band(0, 10, 5.0f);
    QCOMPARE(xmms_remote_get_eq_band(0, 10), 0.0f);
    xmms_remote_set_eq_preamp(0, 4.25f);
    QCOMPARE(xmms_remote_get_eq_preamp(0), 4.25f);

    QVERIFY(!xmms_remote_is_eq_active(0));
    xmms_remote_toggle_eq_active(0);
    QVERIFY(xmms_remote_is_eq_active(0));
    // Playback must still get going with the equalizer on and gains this far out.
    xmms_remote_play(0);
    QTRY_VERIFY(xmms_remote_get_output_time(0) > 200);
}

// Needs no display, only a core application. The moc output is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestXmmsPlayback)
#include "tst_xmmsplayback.moc"
