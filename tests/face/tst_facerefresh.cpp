/*
 * Runs a real player and face, in most tests with the engine playing a short song, and checks what
 * one refresh leaves on the screen and in the player. A test prepares files, globals or panel
 * flags, calls processRepaint itself, then samples pixels, compares the screen with text drawn by
 * hand, or asks the player for its state. The screen shows the face turned by a quarter, so face
 * coordinates are mapped before pictures are compared. The order matters: skin, config and
 * playlist come first, then the engine, then the face.
 */
#include "audiofixtures.h"
#include "chineseandenglish.h"
#include "engine.h"
#include "facetesting.h"
#include "faceglobals.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"
#include "zapplication.h"

#include <QPainter>
#include <functional>
#include <QtTest>

// Reaches into MainFace for the tests. The panel flags come back by reference, so a test switches
// a panel by plain assignment and the next refresh acts on it; the font, colours and rotated
// picture are copies. The other face tests define this class name with other members, so two of
// the definitions cannot be included together.
class MainFaceTestAccess
{
public:
    static QStringList& playlistFiles(MainFace* f) { return f->playlistFiles; }
    static bool& listPanel(MainFace* f) { return f->listPanel; }
    static bool& soundPanel(MainFace* f) { return f->soundPanel; }
    static bool& miniMode(MainFace* f) { return f->miniMode; }
    static QFont labelFont(MainFace* f) { return f->labelFont; }
    static QColor buttonColor(MainFace* f) { return f->buttonColor; }
    static QColor timeColor(MainFace* f) { return f->timeColor; }
    static QPixmap rotated(MainFace* f, const QPixmap& image) { return f->rotated(image); }
};

using Access = MainFaceTestAccess;

namespace {

// The screen rectangle showing face rectangle r.
QRect onScreen(const QRect& r)
{
    // Face point (x, y) sits at screen (y, 319 - x), so the right edge of the face rectangle
    // becomes the top edge on screen. Face corners (60, 146) and (159, 165) give screen corners
    // (146, 160) and (165, 259).
    return QRect(QPoint(r.top(), 319 - r.right()), QPoint(r.bottom(), 319 - r.left()));
}

// Draws text the way the face should have, on the test skin's background
// with the given rows drawn first, and compares that part of the screen.
bool showsText(MainFace* face, const QImage& screen, const QRect& faceArea, const QColor& pen,
               const std::function<void(QPainter&)>& draw)
{
    QPixmap expected(320, 240);
    expected.fill(testskin::image("mainbg.png").color);
    QPainter p(&expected);
    p.setFont(Access::labelFont(face));
    p.setPen(pen);
    draw(p);
    // The painter has to let go of the pixmap before it is turned and read.
    p.end();
    const QRect area = onScreen(faceArea);
    // The hand-drawn picture goes through the face's own rotated(), so both sides are turned
    // alike. Only the given area is compared; the rest of the face may show anything.
    return screen.copy(area) == Access::rotated(face, expected).toImage().copy(area);
}

}

class TestFaceRefresh : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listPanelShowsSevenSavedLists();
    void soundPanelMarksFollowOptions();
    void informationPanelShowsStream();
    void titleAndKnobFollowEngine();
    void repaintKeepsTheRefreshPicture();
    void phoneStatusStopsPlayback_data();
    void phoneStatusStopsPlayback();

private:
    void makeFace();
    void playFixture();

    XMMSPlayer* player = nullptr;
    MainFace* face = nullptr;
};

// Deleting the folder comes before installing the skin, so saved lists and config of an earlier
// test are gone and nothing the installation writes is lost.
void TestFaceRefresh::init()
{
    QDir(testfiles::home(QStringLiteral(".xmms"))).removeRecursively();
    qunsetenv("EZX_STATUS_FILE");
    testskin::install();
}

// QtTest calls this after each test and data row, failed ones too, so a status file set by one row
// cannot stop playback in the next.
void TestFaceRefresh::cleanup()
{
    closeFace(face, player);
    qunsetenv("EZX_STATUS_FILE");
}

// Called only once the files a test needs are in place. It waits for the window to be exposed
// because the tests read pixels back from it.
void TestFaceRefresh::makeFace()
{
    player = new XMMSPlayer(nullptr, "");
    face = new MainFace(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(face));
}

// The playlist is written before the engine starts, and the face is made once the engine runs.
void TestFaceRefresh::playFixture()
{
    audiofixtures::Tone format;
    format.rate = 22050;
    format.channels = 2;
    format.kbps = 64;
    const QString song = audiofixtures::tone(testfiles::home(QStringLiteral("music/tone.mp3")), 20, 440,
                                             audiofixtures::Format::Mp3, format);
    QVERIFY(!song.isEmpty());
    engine::writePlaylist({song});
    QVERIFY(engine::start());
    makeFace();
    player->playCurrent();
    // A time above zero shows that sound is really being played, not merely that the command was
    // sent.
    QTRY_VERIFY_WITH_TIMEOUT(player->getTime() > 0, 5000);
}

void TestFaceRefresh::listPanelShowsSevenSavedLists()
{
    // Mixed case and out of order on purpose. Sorted without regard to case the names begin A, b,
    // c, D, e, F, g, so g.m3u is the seventh; a case-sensitive sort would put A, D and F in front.
    const char* names[] = {"b.m3u", "A.m3u", "rock.live.m3u", "c.m3u", "D.m3u",
                           "e.m3u", "F.m3u", "g.m3u", "h.m3u", "xmms.m3u", "s.m3u"};
    for (const char* name : names)
        testfiles::write(testfiles::home(QStringLiteral(".xmms/") + QLatin1String(name)), "/music/song.mp3\n");
    testfiles::write(testfiles::home(QStringLiteral(".xmms/notes.txt")), "not a list");
    makeFace();
    Access::listPanel(face) = true;
    face->processRepaint();
    QCOMPARE(Access::playlistFiles(face),
             (QStringList{"A.m3u", "b.m3u", "c.m3u", "D.m3u", "e.m3u", "F.m3u", "g.m3u"}));
    QImage screen = screenOf(face);
    const QColor row = testskin::image("playlist.png").color;
    // Rows are 20 high and start at y 26, so the seventh (k = 6) starts at 146. At 166, where an
    // eighth would start, the row colour must be missing.
    for (int k = 0; k < 7; ++k)
        QCOMPARE(facePixel(screen, 159, 26 + 20 * k), row);
    QVERIFY(facePixel(screen, 159, 26 + 20 * 7) != row);

    // Rows show base names: rock.live.m3u is "rock".
    QFile::remove(testfiles::home(QStringLiteral(".xmms/g.m3u")));
    // With g and h gone, rock.live.m3u moves up to seventh place, the row at y 146.
    QFile::remove(testfiles::home(QStringLiteral(".xmms/h.m3u")));
    face->processRepaint();
    QCOMPARE(Access::playlistFiles(face).last(), QStringLiteral("rock.live.m3u"));
    QVERIFY(showsText(face, screenOf(face), QRect(QPoint(60, 146), QPoint(159, 165)), Access::buttonColor(face),
                      [](QPainter& p) {
                          // The text lies on the row picture, not on the bare background, so a
                          // plain image of the same size and colour goes underneath first.
                          p.drawPixmap(60, 146, QPixmap::fromImage([] {
                              QImage rowImage(testskin::image("playlist.png").size, QImage::Format_RGB32);
                              rowImage.fill(testskin::image("playlist.png").color);
                              return rowImage;
                          }()));
                          p.drawText(62, 163, QStringLiteral("rock"));
                      }));
    testfiles::write(testfiles::home(QStringLiteral(".xmms/g.m3u")), "/music/song.mp3\n");
    testfiles::write(testfiles::home(QStringLiteral(".xmms/h.m3u")), "/music/song.mp3\n");

    // The folder is read again at each refresh: two lists vanish, a new one sorts to the front
    // because digits come before letters, and g and h fill the places left at the end.
    QFile::remove(testfiles::home(QStringLiteral(".xmms/A.m3u")));
    QFile::remove(testfiles::home(QStringLiteral(".xmms/b.m3u")));
    testfiles::write(testfiles::home(QStringLiteral(".xmms/0new.m3u")), "/music/song.mp3\n");
    face->processRepaint();
    QCOMPARE(Access::playlistFiles(face),
             (QStringList{"0new.m3u", "c.m3u", "D.m3u", "e.m3u", "F.m3u", "g.m3u", "h.m3u"}));

    // A missing folder must empty the list, not leave the old names standing.
    QDir(testfiles::home(QStringLiteral(".xmms"))).removeRecursively();
    face->processRepaint();
    QVERIFY(Access::playlistFiles(face).isEmpty());
}

void TestFaceRefresh::soundPanelMarksFollowOptions()
{
    makeFace();
    Access::soundPanel(face) = true;
    const QColor ok = testskin::image("select_ok.png").color;
    const QColor no = testskin::image("select_no.png").color;
    struct Case { bool bass; bool threeD; };
    // The two cases are opposites, so the second pass succeeds only if both marks are drawn again
    // from the globals.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        bass_booster = c.bass;
        audio_3d = c.threeD;
        face->processRepaint();
        const QImage screen = screenOf(face);
        QCOMPARE(facePixel(screen, 83, 28), c.bass ? ok : no);
        QCOMPARE(facePixel(screen, 83, 48), c.threeD ? ok : no);
        // The third row carries neither mark, just the plain row colour.
        QCOMPARE(facePixel(screen, 83, 68), testskin::image("playlist.png").color);
    }
}

void TestFaceRefresh::informationPanelShowsStream()
{
    playFixture();
    int rate = 0;
    int freq = 0;
    int nch = 0;
    // The comma expression asks the engine anew at each try and then tests the rate, which may
    // still be 0 shortly after the start.
    QTRY_VERIFY_WITH_TIMEOUT((player->currentInfo(&rate, &freq, &nch), rate > 0), 5000);
    QCOMPARE(freq, 22050);
    QCOMPARE(nch, 2);
    face->processRepaint();
    const QImage screen = screenOf(face);

    // The same texts drawn by hand, in the panel's font and colour.
    QPixmap expected(320, 240);
    expected.fill(testskin::image("mainbg.png").color);
    QPainter p(&expected);
    p.setFont(Access::labelFont(face));
    p.setPen(Access::buttonColor(face));
    // Whole-number division drops the remainder: a rate of 64000 reads 64, just as 22050 Hz reads
    // 22 in the next line.
    p.drawText(40, 70, QStringLiteral("Kbps:") + QString::number(rate / 1000));
    p.drawText(40, 100, QStringLiteral("Sample:22"));
    p.drawText(40, 130, QStringLiteral("CH  :2"));
    p.end();
    const QImage reference = Access::rotated(face, expected).toImage();
    for (int y : {70, 100, 130}) {
        // Each band runs from 18 above the baseline to 4 below it. For baseline 70 that is 52 to
        // 74, clear of the next band, which starts at 82.
        const QRect faceBand(QPoint(40, y - 18), QPoint(200, y + 4));
        const QRect screenBand(QPoint(faceBand.top(), 319 - faceBand.right()),
                               QPoint(faceBand.bottom(), 319 - faceBand.left()));
        QCOMPARE(screen.copy(screenBand), reference.copy(screenBand));
    }
}

void TestFaceRefresh::titleAndKnobFollowEngine()
{
    // The section is added behind the present config text, so settings already there are kept.
    // With a maximum of 100, engine volume and face volume are the same number.
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")),
                     testfiles::read(testfiles::home(QStringLiteral(".xmms/config"))) + "[Winskin]\nMaximumVolume=100\n");
    playFixture();
    player->setVolume(50);
    face->processRepaint();
    const QImage screen = screenOf(face);
    // The refresh's knob follows the engine: 50 puts it at x 265.
    const QColor knob = testskin::image("volumepos.png").color;
    // Pixel 264 must not have the knob colour, which pins 265 as the knob's left edge instead of
    // some point inside it.
    QCOMPARE(facePixel(screen, 265, 207), knob);
    QVERIFY(facePixel(screen, 264, 207) != knob);
    // The title is the file name alone, in the time colour.
    QVERIFY(showsText(face, screen, QRect(QPoint(10, 30), QPoint(219, 50)), Access::timeColor(face),
                      [](QPainter& p) { p.drawText(QRect(QPoint(10, 30), QPoint(220, 50)), 0, QStringLiteral("tone.mp3")); }));
}

void TestFaceRefresh::repaintKeepsTheRefreshPicture()
{
    // Lies beside tone.mp3 under the same base name, so the first refresh finds it and sets Blrc.
    // A loaded lyric is the condition under which the panel has to hold its place.
    testfiles::write(testfiles::home(QStringLiteral("music/tone.lrc")), "[00:00]one\n[00:10]two\n");
    playFixture();
    face->processRepaint();
    QVERIFY(Blrc);
    Access::soundPanel(face) = true;
    face->processRepaint();
    // Whatever repaints the window before the next refresh, the panel stays.
    face->update();
    // Lets the event loop deliver the paint event that update() only queued.
    QTest::qWait(100);
    // This test does not set bass_booster, so the expected mark follows whatever value the flag
    // has now.
    QCOMPARE(facePixel(screenOf(face), 83, 28), testskin::image(bass_booster ? "select_ok.png" : "select_no.png").color);
}

void TestFaceRefresh::phoneStatusStopsPlayback_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("mini");
    QTest::newRow("incoming call") << QByteArray("incoming_call=1\n") << false;
    QTest::newRow("incoming call in mini mode") << QByteArray("incoming_call=1\n") << true;
    QTest::newRow("notification") << QByteArray("notification=1\n") << false;
    QTest::newRow("battery level 2") << QByteArray("battery=2\n") << false;
}

void TestFaceRefresh::phoneStatusStopsPlayback()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, mini);

    const QString log = testfiles::home(QStringLiteral("lcdsleep.log"));
    // Stands in for the display program and appends its first argument to the log, so the log
    // tells how often it ran and with what.
    testfiles::write(testfiles::home(QStringLiteral("lcdsleep")), "#!/bin/sh\necho \"$1\" >> \"$HOME/lcdsleep.log\"\n");
    QFile::setPermissions(testfiles::home(QStringLiteral("lcdsleep")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(log);
    QDir::setCurrent(QStringLiteral("/"));

    playFixture();
    // The first refresh takes the song as new and signals the display
    // itself; only what the status checks do counts below.
    face->processRepaint();
    QFile::remove(log);
    Access::miniMode(face) = mini;
    const QString statusFile = testfiles::home(QStringLiteral("status"));
    testfiles::write(statusFile, status);
    // Set only after the first refresh, so that one runs without any phone condition.
    qputenv("EZX_STATUS_FILE", statusFile.toLocal8Bit());

    face->processRepaint();
    QVERIFY(player->isStopped());
    // Exactly one line: a stop releases the display once. The log is read without waiting, so the
    // program must have finished when processRepaint returns.
    QCOMPARE(testfiles::read(log), QByteArray("-r\n"));

    // As long as the condition lasts, every refresh stops again.
    player->playCurrent();
    // Playback has to be seen running again first; otherwise the stop from the earlier refresh
    // would satisfy the check below.
    QTRY_VERIFY_WITH_TIMEOUT(!player->isStopped(), 5000);
    face->processRepaint();
    QVERIFY(player->isStopped());
    QCOMPARE(testfiles::read(log), QByteArray("-r\n-r\n"));
}

// Written by hand in place of QTEST_MAIN so that the application object is a ZApplication. It is
// created before the test object because widgets need an application.
int main(int argc, char** argv)
{
    ZApplication app(argc, argv, ZApplication::GuiClient);
    TestFaceRefresh test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_facerefresh.moc"
