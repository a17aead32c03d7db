/*
 * Checks how the face finds the lyric for a song, picks the current line for a given time and
 * paints it with its neighbours. One player and one face serve the whole run; the refresh timer is
 * stopped, so the lyric state moves only when a test moves it, and init puts that state and its
 * globals back before each row. The lookup tests call drawlrc directly, while the seek, lead time
 * and paint tests load through loadLyric and then set a time or an index. The working directory
 * must be "/" whenever the display command is checked.
 */
#include "faceglobals.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"

#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QtTest>

// Gives the tests the lyric list and position by reference, so they can plant stale values before
// a call and read the result after it.
class MainFaceTestAccess
{
public:
    static QList<MainFace::lyric_t>& lyrics(MainFace* f) { return f->lyrics; }
    static int& lrcIndex(MainFace* f) { return f->lrcIndex; }
    static double& lrcOffset(MainFace* f) { return f->lrcOffset; }
    static double lrcTime(MainFace* f) { return f->lrcTime; }
    static int lineHeight(MainFace* f) { return f->lineHeight; }
    static void setColors(MainFace* f, const QColor& current, const QColor& others)
    {
        f->lrcColor = current;
        f->lrcbColor = others;
    }
    // A running timer would set the lyric time from the engine between a test's seek and its
    // checks.
    static void stopRefresh(MainFace* f) { f->refreshTimer->stop(); }
};

namespace {

using Access = MainFaceTestAccess;

// Pure red and pure blue share no channel, so a pixel blended with the black background at a
// glyph's edge cannot pass for the other colour.
const QColor currentColor(255, 0, 0);
const QColor otherColor(0, 0, 255);

// An empty name gives the music folder itself.
QString music(const QString& name)
{
    return testfiles::home(QStringLiteral("music/") + name);
}

QString commandLog()
{
    return testfiles::home(QStringLiteral("lcdsleep.log"));
}

// One entry per run of the script. The piece behind the last line end is empty and is skipped.
QStringList commandsRun()
{
    const QString text = QString::fromUtf8(testfiles::read(commandLog()));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Replaces the whole config. For false the key is left out, so this also covers the default.
void writeLight(bool light)
{
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")),
                     light ? "[tavarinskin]\nLight=true\n" : "[tavarinskin]\n");
}

// Whether any pixel of the rows [top, bottom) has exactly this colour.
bool rowsHold(const QImage& image, int top, int bottom, const QColor& color)
{
    // Clamped because a neighbour's band can reach outside the picture: rows -5 to 45 are searched
    // as 0 to 44.
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == color)
                return true;
        }
    }
    return false;
}

}

class TestLrcDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void lookup_data();
    void lookup();
    void lookupBesideCurrentFolder_data();
    void lookupBesideCurrentFolder();
    void seek_data();
    void seek();
    void leadTimeFollowsKeysUntilSongChange();
    void paint_data();
    void paint();

private:
    void loadLyric(const QByteArray& text);

    XMMSPlayer* player = nullptr;
    MainFace* face = nullptr;
};

void TestLrcDisplay::initTestCase()
{
    // The display command is "." + home + "/lcdsleep": from "/" that is the
    // test's own home.
    QVERIFY(QDir::setCurrent(QStringLiteral("/")));
    const QString script = testfiles::home(QStringLiteral("lcdsleep"));
    testfiles::write(script, "#!/bin/sh\necho \"$1\" >> \"$HOME/lcdsleep.log\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    player = new XMMSPlayer(nullptr, "");
    face = new MainFace(nullptr);
    // Stopped before the wait below, which runs the event loop and would let the timer fire.
    Access::stopRefresh(face);
    QVERIFY(QTest::qWaitForWindowExposed(face));
}

void TestLrcDisplay::cleanupTestCase()
{
    // The face goes first, in reverse order of creation.
    delete face;
    delete player;
}

void TestLrcDisplay::init()
{
    // The whole folder goes, since a lyric left by one row could be found by the next under
    // another ending.
    QDir(music(QString())).removeRecursively();
    QFile::remove(commandLog());
    writeLight(false);
    textcodec = false;
    Access::lyrics(face).clear();
    Access::lrcIndex(face) = 0;
    Access::lrcOffset(face) = 0.0;
    Blrc = false;
    lrc_pos = 2;
}

// Only the lyric is written; song.mp3 need not exist, as the lookup works on its name. drawlrc
// also resets index, offset and lead time, so a test sets its own values after this call.
void TestLrcDisplay::loadLyric(const QByteArray& text)
{
    testfiles::write(music(QStringLiteral("song.lrc")), text);
    face->drawlrc(music(QStringLiteral("song.mp3")));
    QVERIFY(Blrc);
}

void TestLrcDisplay::lookup_data()
{
    QTest::addColumn<QString>("song");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("light");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("command");

    QTest::newRow("lower case beside the song") << "a.mp3" << QStringList{"a.lrc"} << false << "a.lrc" << "0";
    QTest::newRow("only a.LRC, found at the second try") << "a.mp3" << QStringList{"a.LRC"} << false << "a.LRC"
                                                          << "0";
    // All three files exist at once, which needs a file system that tells upper from lower case.
    QTest::newRow("first ending in the order wins") << "a.mp3" << QStringList{"a.lRc", "a.Lrc", "a.LRC"} << false
                                                     << "a.LRC" << "0";
    QTest::newRow("last ending still tried") << "a.mp3" << QStringList{"a.lRc"} << false << "a.lRc" << "0";
    // The lookup cuts three characters off the song's name and adds the ending. "a.mp3" leaves
    // "a." and gives "a.lrc", but "b.flac" leaves "b.f" and gives "b.flrc".
    QTest::newRow("b.flac looks for b.flrc") << "b.flac" << QStringList{"b.flrc"} << false << "b.flrc" << "0";
    QTest::newRow("b.flac does not find b.lrc") << "b.flac" << QStringList{"b.lrc"} << false << "" << "-r";
    QTest::newRow("no lyric runs the release command") << "c.mp3" << QStringList{} << false << "" << "-r";
    QTest::newRow("Light releases even with a lyric") << "a.mp3" << QStringList{"a.lrc"} << true << "a.lrc" << "-r";
    // The trailing slash makes the test create a folder of that name: it is there, but cannot be
    // read as a lyric.
    QTest::newRow("unreadable lyric counts as none") << "a.mp3" << QStringList{"a.lrc/"} << false << "" << "-r";
}

void TestLrcDisplay::lookup()
{
    QFETCH(QString, song);
    QFETCH(QStringList, present);
    QFETCH(bool, light);
    QFETCH(QString, loaded);
    QFETCH(QString, command);

    for (const QString& name : present) {
        if (name.endsWith(QLatin1Char('/')))
            QDir().mkpath(music(name));
        else
            testfiles::write(music(name), "[00:01]" + name.toUtf8() + "\n");
    }
    writeLight(light);
    // Left from a previous, longer lyric.
    lrc_pos = 7;
    Access::lrcIndex(face) = 40;
    Access::lrcOffset(face) = -12.0;
    // Whatever the lookup finds, this old entry has to be gone afterwards.
    Access::lyrics(face) = {{1.0, QStringLiteral("old")}};

    face->drawlrc(music(song));

    QCOMPARE(Blrc, !loaded.isEmpty());
    const QList<MainFace::lyric_t>& lyrics = Access::lyrics(face);
    if (loaded.isEmpty()) {
        QVERIFY(lyrics.isEmpty());
    } else {
        // Start sentinel, the one line, end sentinel. The line's text is the name of its own file,
        // so it tells which ending was picked.
        QCOMPARE(lyrics.size(), 3);
        QCOMPARE(lyrics[1].text, loaded);
    }
    QCOMPARE(lrc_pos, 2);
    QCOMPARE(Access::lrcIndex(face), 0);
    QCOMPARE(Access::lrcOffset(face), 0.0);
    // Retried because the script may write its line after drawlrc has returned. The log was
    // removed in init, so one entry means one run.
    QTRY_COMPARE(commandsRun(), QStringList{command});
}

void TestLrcDisplay::lookupBesideCurrentFolder_data()
{
    QTest::addColumn<QString>("song");
    QTest::addColumn<QString>("file");

    // With nothing in front, the ending itself is the file name, looked up in the current folder.
    QTest::newRow("empty path looks for bare lrc") << "" << "lrc";
    QTest::newRow("empty path tries every ending") << "" << "lRc";
    // Two characters are too few to cut three from, so "ab" stays whole and gives "abLRC". "abc"
    // in the next row loses all three and leaves just the ending.
    QTest::newRow("path shorter than three characters used whole") << "ab" << "abLRC";
    QTest::newRow("three characters leave no base") << "abc" << "Lrc";
}

void TestLrcDisplay::lookupBesideCurrentFolder()
{
    QFETCH(QString, song);
    QFETCH(QString, file);

    testfiles::write(music(file), "[00:01]here\n");
    // The songs have no folder, so the lookup depends on the current one. It is set back before
    // the checks, so that a failed check cannot leave the later tests in the wrong place.
    QVERIFY(QDir::setCurrent(music(QString())));
    face->drawlrc(song);
    QVERIFY(QDir::setCurrent(QStringLiteral("/")));

    QVERIFY(Blrc);
    QCOMPARE(Access::lyrics(face).size(), 3);
    QCOMPARE(Access::lyrics(face)[1].text, QStringLiteral("here"));
}

void TestLrcDisplay::seek_data()
{
    QTest::addColumn<QByteArray>("lyric");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // lrcOffset as a share of lineHeight
    QTest::addColumn<double>("share");

    // In the loaded list the start sentinel is entry 0, these lines are 1 to 4 and the end
    // sentinel is 5.
    const QByteArray song("[00:10]ten\n[00:14]fourteen\n[00:14]fourteen again\n[00:20]twenty\n");
    QTest::newRow("before the first line the start sentinel is current") << song << 0 << 0 << "" << -0.0;
    QTest::newRow("at a line's time stamp, offset 0") << song << 10 << 1 << "ten" << 0.0;
    // The share is time passed over time to the next entry, taken as negative: (11 - 10) / (14 -
    // 10) = 0.25, so the text has moved up a quarter of a line height.
    QTest::newRow("a four second line moves a quarter a second") << song << 11 << 1 << "ten" << -0.25;
    QTest::newRow("equal times: the later one is current") << song << 14 << 3 << "fourteen again" << 0.0;
    // The end sentinel at 268435455 is the next entry, so the share is (1000 - 20) / (268435455 -
    // 20), too small to see.
    QTest::newRow("past the last line it stays current") << song << 1000 << 4 << "twenty" << -980.0 / 268435435.0;
    // Both lines are at -60, ahead of the start sentinel, and the time sought is earlier still.
    // The span from entry 0 to entry 1 is 0, and the offset must come out as 0, not as a division
    // by it.
    QTest::newRow("equal first times before them give offset 0")
        << QByteArray("[-1:00]a\n[-1:00]b\n") << -100 << 0 << "a" << 0.0;
}

void TestLrcDisplay::seek()
{
    QFETCH(QByteArray, lyric);
    QFETCH(int, seconds);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(double, share);

    loadLyric(lyric);
    face->seekTo(seconds);

    QCOMPARE(Access::lrcTime(face), double(seconds));
    QCOMPARE(Access::lrcIndex(face), index);
    QCOMPARE(Access::lyrics(face)[index].text, text);
    QCOMPARE(Access::lrcOffset(face), share * Access::lineHeight(face));
}

void TestLrcDisplay::leadTimeFollowsKeysUntilSongChange()
{
    const QByteArray song("[00:00]start\n[00:10]ten\n");
    // What the refresh passes: the engine's whole seconds plus the lead time.
    const auto showsTenAt = [this](int engineSeconds) {
        face->seekTo(engineSeconds + lrc_pos);
        return Access::lyrics(face)[Access::lrcIndex(face)].text == QStringLiteral("ten");
    };

    loadLyric(song);
    QVERIFY(!showsTenAt(7));
    QVERIFY(showsTenAt(8));

    face->activateWindow();
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(face, Qt::Key_Up);
    // Three presses add one second each to the default of 2, so the line now appears at engine
    // second 5.
    QCOMPARE(lrc_pos, 5);
    QVERIFY(!showsTenAt(4));
    QVERIFY(showsTenAt(5));

    // Loading a lyric, even the same one, brings the lead time back to 2.
    loadLyric(song);
    QCOMPARE(lrc_pos, 2);
    QVERIFY(!showsTenAt(7));
    QVERIFY(showsTenAt(8));
}

void TestLrcDisplay::paint_data()
{
    QTest::addColumn<QByteArray>("lyric");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("below");

    // Full blocks give pixels of the exact pen colour.
    const QByteArray blocks("\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88");
    const QByteArray three = "[00:01]" + blocks + "\n[00:02]" + blocks + "\n[00:03]" + blocks + "\n";
    QTest::newRow("middle line with both neighbours") << three << 2 << true << true << true;
    // The sentinel's text is empty, so nothing appears in the middle box.
    QTest::newRow("start sentinel current: first line below only") << three << 0 << false << false << true;
    // The line at -60 sorts before the start sentinel and becomes entry 0, which leaves the
    // sentinel as entry 1. Entry 0 has text, yet nothing may appear above.
    QTest::newRow("first entry is never drawn above")
        << QByteArray("[-1:00]" + blocks + "\n[00:01]" + blocks + "\n") << 1 << false << false << true;
    // The list has five entries. An index of 40 must paint as if the end sentinel were current:
    // empty middle, the third line above, nothing below.
    QTest::newRow("index beyond a shorter list") << three << 40 << false << true << false;
    QTest::newRow("empty lyric draws nothing") << QByteArray() << 3 << false << false << false;
}

void TestLrcDisplay::paint()
{
    QFETCH(QByteArray, lyric);
    QFETCH(int, index);
    QFETCH(bool, current);
    QFETCH(bool, above);
    QFETCH(bool, below);

    // Cleared directly, because loading an empty file would still put the two sentinels in the
    // list.
    if (lyric.isEmpty()) {
        Access::lyrics(face).clear();
    } else {
        loadLyric(lyric);
    }
    Access::lrcIndex(face) = index;
    Access::lrcOffset(face) = 0.0;
    Access::setColors(face, currentColor, otherColor);

    QPixmap faceImage(320, 240);
    faceImage.fill(Qt::black);
    QPainter painter(&faceImage);
    face->paintLrc(&painter);
    // paintLrc ends the painter it is given, so callers cannot go on drawing with it; the pixmap
    // can be read straight away.
    QVERIFY(!painter.isActive());

    const QImage image = faceImage.toImage();
    const int line = Access::lineHeight(face);
    // Middles of the boxes: each box is 50 high, its text centred.
    const int middle = 105 + 25;
    // Ten rows around the middle, 125 to 134, are enough to hit a full block. With offset 0 the
    // neighbours lie exactly one line height away.
    QCOMPARE(rowsHold(image, middle - 5, middle + 5, currentColor), current);
    QCOMPARE(rowsHold(image, middle - line - 5, middle - line + 5, otherColor), above);
    QCOMPARE(rowsHold(image, middle + line - 5, middle + line + 5, otherColor), below);
    // Boxes above start below y 45.
    QVERIFY(!rowsHold(image, 0, 45, otherColor));
    // Where no current line is expected, its colour may not appear anywhere in the picture.
    QVERIFY(!rowsHold(image, 0, 240, currentColor) || current);
}

QTEST_MAIN(TestLrcDisplay)

#include "tst_lrcdisplay.moc"
