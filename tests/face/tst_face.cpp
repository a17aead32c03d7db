/*
 * Drives a real MainFace window and checks what it shows and stores: settings, skin, painted
 * pixels, volume and shutdown. init() empties the config and skin folders, a test writes the skin
 * or config text it needs, and makeFace() then opens the face on them; later edits to the config
 * reach an open face through configSlot(). Results are read from screen pixels, from globals such
 * as volume and lrcfont, and through MainFaceTestAccess. cleanup() takes the face and the player
 * down after each test, so no state passes to the next one.
 */
#include "audiofixtures.h"
#include "engine.h"
#include "facetesting.h"
#include "faceglobals.h"
#include "kconfig.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"
#include "xmmsctrl.h"
#include "zapplication.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPainter>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

// Gives the tests a read-only look into a face: the accessors return copies, so a test that
// compares before and after has to call them again.
class MainFaceTestAccess
{
public:
    static QString skinName(MainFace* f) { return f->skinName; }
    static int lineHeight(MainFace* f) { return f->lineHeight; }
    // The order of the five colours is fixed here; a test that compares them one by one must list
    // its expected values in the same order.
    static QList<QColor> colors(MainFace* f)
    {
        return {f->lrcColor, f->lrcbColor, f->timeColor, f->buttonColor, f->posColor};
    }
    // timeText is static in MainFace, so the time format can be tested without opening a window.
    static QString timeText(int t, int length) { return MainFace::timeText(t, length); }
    static QRect timeRect(MainFace* f) { return f->face.timeRect; }
};

namespace {

QString configPath()
{
    return testfiles::home(QStringLiteral(".xmms/config"));
}

// Rewrites the file as its old content plus the text. Without a group header of its own, the text
// falls into the group that the file ends with.
void appendConfig(const QByteArray& text)
{
    testfiles::write(configPath(), testfiles::read(configPath()) + text);
}

}

class TestFace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultsWithoutConfig();
    void skinWithoutSkinsConfFallsBack();
    void lyricFontSetsLineHeightAtOnce();
    void timeReadOut_data();
    void timeReadOut();
    void paintsControlsRotated();
    void volumeKnob_data();
    void volumeKnob();
    void progressBar();
    void redLabelsFollowEngine();
    void volumeSurvivesRestart();
    void closeStopsEngine();
    void aboutBox();

private:
    // Uses QVERIFY, which returns from the helper alone: after a failure here the calling test
    // still runs on.
    void makeFace();

    // Kept while a test replaces its face, so a second makeFace() works with the same player.
    XMMSPlayer* player = nullptr;
    MainFace* face = nullptr;
};

// Settings and skins live on disk, so they would outlast a test: a saved volume or a selected skin
// would break defaultsWithoutConfig(). The config folder is made again because tests write into it
// directly.
void TestFace::init()
{
    QDir(testfiles::home(QStringLiteral(".xmms"))).removeRecursively();
    QDir(testfiles::home(QStringLiteral("skins"))).removeRecursively();
    QDir().mkpath(testfiles::home(QStringLiteral(".xmms")));
}

// makeFace() tests player for null, so neither pointer may keep a deleted object into the next
// test.
void TestFace::cleanup()
{
    closeFace(face, player);
}

void TestFace::makeFace()
{
    if (!player)
        player = new XMMSPlayer(nullptr, "");
    face = new MainFace(nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(face));
}

// init() has just emptied the config folder, so these values are the built-in ones. The five
// colours share one default, light grey 0xC8 in each channel.
void TestFace::defaultsWithoutConfig()
{
    makeFace();
    QCOMPARE(keycode_volume_up, 4154);
    QCOMPARE(keycode_volume_down, 4155);
    QCOMPARE(keycode_enter, 4101);
    QCOMPARE(keycode_up, 4115);
    QCOMPARE(keycode_down, 4117);
    QCOMPARE(keycode_lock, 4146);
    QCOMPARE(keycode_left, 4114);
    QCOMPARE(keycode_right, 4116);
    QCOMPARE(lrcfont, 18);
    QCOMPARE(sltfwd, false);
    QCOMPARE(textcodec, false);
    QCOMPARE(volume, 45);
    QCOMPARE(bass_booster, true);
    QCOMPARE(audio_3d, false);
    QCOMPARE(Blrc, false);
    QCOMPARE(MainFaceTestAccess::skinName(face), QStringLiteral("default"));
    QCOMPARE(MainFaceTestAccess::colors(face), QList<QColor>(5, QColor(0xC8, 0xC8, 0xC8)));
    QCOMPARE(face->geometry(), QRect(0, 0, 240, 320));
}

void TestFace::skinWithoutSkinsConfFallsBack()
{
    testskin::install(QStringLiteral("good"));
    // The broken skin is a folder that exists but holds no skins.conf, which is a different case
    // from a skin whose folder is missing.
    QDir().mkpath(testfiles::home(QStringLiteral("skins/broken")));
    testfiles::write(configPath(), "[tavarinskin]\nCurrentSkin=broken\n");
    makeFace();
    QCOMPARE(MainFaceTestAccess::skinName(face), QStringLiteral("default"));

    // Loading the good skin in between shows that the next fallback replaces a skin in use, and is
    // not just the name left over from the start.
    testfiles::write(configPath(), "[tavarinskin]\nCurrentSkin=good\n");
    face->configSlot();
    QCOMPARE(MainFaceTestAccess::skinName(face), QStringLiteral("good"));

    testfiles::write(configPath(), "[tavarinskin]\nCurrentSkin=broken\n");
    face->configSlot();
    QCOMPARE(MainFaceTestAccess::skinName(face), QStringLiteral("default"));
}

// The expected line height is the font's own height plus 5 pixels. It must be right as soon as
// configSlot() returns, so nothing here waits for a repaint or a timer.
void TestFace::lyricFontSetsLineHeightAtOnce()
{
    makeFace();
    QFont at18 = face->font();
    at18.setPixelSize(18);
    QCOMPARE(MainFaceTestAccess::lineHeight(face), QFontMetrics(at18).height() + 5);

    appendConfig("[tavarinskin]\nlrcfont=24\n");
    face->configSlot();
    QFont at24 = face->font();
    at24.setPixelSize(24);
    QCOMPARE(lrcfont, 24);
    QCOMPARE(face->font().pixelSize(), 24);
    QCOMPARE(MainFaceTestAccess::lineHeight(face), QFontMetrics(at24).height() + 5);
    // Guards against a font whose height is equal at both sizes, where the comparison above would
    // pass even with a stale line height.
    QVERIFY(MainFaceTestAccess::lineHeight(face) > QFontMetrics(at18).height() + 5);
}

void TestFace::timeReadOut_data()
{
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");

    // 187000 ms. Seconds are written without a leading zero, so this length reads 3:7.
    const int song = (3 * 60 + 7) * 1000;
    QTest::newRow("5 s into 3:07") << 5000 << song << "00:5/3:7";
    QTest::newRow("75 s into 3:07") << 75000 << song << "1:15/3:7";
    // Below one minute the minutes are written as 00, from one minute on as a plain number; 59999
    // ms still counts as 59 whole seconds. Hours are not split off, so three hours read 180:0.
    QTest::newRow("59 s keeps the 00: form") << 59999 << song << "00:59/3:7";
    QTest::newRow("60 s switches form") << 60000 << song << "1:0/3:7";
    QTest::newRow("stopped engine") << 0 << 0 << "00:0/0:0";
    QTest::newRow("long song") << 3 * 3600 * 1000 << 4 * 3600 * 1000 << "180:0/240:0";
}

void TestFace::timeReadOut()
{
    QFETCH(int, elapsed);
    QFETCH(int, length);
    QFETCH(QString, text);
    QCOMPARE(MainFaceTestAccess::timeText(elapsed, length), text);
}

void TestFace::paintsControlsRotated()
{
    // The skin has to be on disk and selected before the face is built.
    testskin::install();
    makeFace();
    const QImage screen = face->grab().toImage();
    QCOMPARE(screen.size(), QSize(240, 320));
    struct Corner { const char* image; int x; int y; };
    // Points in face coordinates, mostly corners of an image. The two play button entries are
    // opposite corners, (65, 190) and (106, 239), so they pin down both its place and its size of
    // 42 by 50.
    const Corner corners[] = {
        {"playbutton.png", 65, 190}, {"playbutton.png", 106, 239},
        {"stopbutton.png", 160, 190}, {"hide_button0.png", 240, 3},
        {"quitbutton.png", 280, 3}, {"volume.png", 230, 200},
    };
    for (const Corner& c : corners)
        QCOMPARE(facePixel(screen, c.x, c.y), testskin::image(c.image).color);
    // Left of the play button is background.
    QCOMPARE(facePixel(screen, 64, 190), testskin::image("mainbg.png").color);
    // Screen (10, 5) is face (314, 10), inside the quit button.
    QCOMPARE(screen.pixelColor(10, 5), testskin::image("quitbutton.png").color);
}

void TestFace::volumeKnob_data()
{
    QTest::addColumn<int>("faceVolume");
    // The knob has 70 pixels to travel from x = 230, and the fraction is dropped: volume 45 gives
    // 45 * 70 / 100 = 31, so 261, and 100 gives 300.
    QTest::addColumn<int>("knobX");
    QTest::newRow("0") << 0 << 230;
    QTest::newRow("45") << 45 << 261;
    QTest::newRow("100") << 100 << 300;
}

void TestFace::volumeKnob()
{
    QFETCH(int, faceVolume);
    QFETCH(int, knobX);
    testskin::install();
    makeFace();
    // Set after makeFace(), because building the face loads the volume from the config; grab()
    // then paints with the new value.
    volume = faceVolume;
    const QImage screen = face->grab().toImage();
    const QColor knob = testskin::image("volumepos.png").color;
    QCOMPARE(facePixel(screen, knobX, 207), knob);
    QCOMPARE(facePixel(screen, knobX + 3, 212), knob);
    // With the two checks above, these bound the knob to exactly four pixels, knobX to knobX + 3.
    QVERIFY(facePixel(screen, knobX - 1, 207) != knob);
    QVERIFY(facePixel(screen, knobX + 4, 207) != knob);
}

void TestFace::progressBar()
{
    testskin::install();
    // Has to follow install(): the line names no group and relies on the one the config ends with
    // by then.
    appendConfig("poscolor=#FF8000\n");
    makeFace();
    const QColor bar(0xFF, 0x80, 0x00);

    // Face-sized and not rotated, so the pixels below are plain face coordinates.
    QPixmap image(320, 240);
    image.fill(Qt::black);
    QPainter p(&image);
    face->drawProcessbar(&p, 0);
    p.end();
    QImage stopped = image.toImage();
    // A stopped engine has no length: the bar is full, inside its border.
    QCOMPARE(stopped.pixelColor(11, 181), bar);
    QCOMPARE(stopped.pixelColor(299, 185), bar);
    QCOMPARE(stopped.pixelColor(10, 183), QColor(Qt::black));
    QCOMPARE(stopped.pixelColor(300, 183), QColor(Qt::black));
    QCOMPARE(stopped.pixelColor(150, 180), QColor(Qt::black));
    QCOMPARE(stopped.pixelColor(150, 186), QColor(Qt::black));

    const QString song = audiofixtures::tone(testfiles::home(QStringLiteral("ten.wav")), 10, 440,
                                             audiofixtures::Format::Wav);
    engine::writePlaylist({song});
    QVERIFY(engine::start());
    player->playCurrent();
    // The length is known only once the engine has opened the song. Going on with 0 would repeat
    // the stopped case and divide by zero below.
    QTRY_VERIFY_WITH_TIMEOUT(player->getLength() > 0, 5000);
    const qint64 length = player->getLength();
    image.fill(Qt::black);
    p.begin(&image);
    face->drawProcessbar(&p, 4);
    p.end();
    const QImage midSong = image.toImage();
    // The bar starts at x = 11 and grows by up to 288 pixels, to 299. The second argument of
    // drawProcessbar() is in seconds, hence the 1000: for a length of 10000 ms, 4 seconds give
    // 288000 * 4 / 10000 = 115, so the last bar pixel is 126.
    const int end = 11 + int(288LL * 1000 * 4 / length);
    QCOMPARE(midSong.pixelColor(end, 183), bar);
    QCOMPARE(midSong.pixelColor(end + 1, 183), QColor(Qt::black));
}

void TestFace::redLabelsFollowEngine()
{
    testskin::install();
    QVERIFY(engine::start());
    makeFace();
    // Looks for pure red, which antialiased edges of a letter need not have; one such pixel within
    // the bounds, borders included, is enough.
    auto redIn = [](const QImage& screen, int left, int top, int right, int bottom) {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                if (facePixel(screen, x, y) == QColor(Qt::red))
                    return true;
        return false;
    };

    // Makes the face read the engine's state now, so the test need not wait for its next refresh.
    face->processRepaint();
    QImage screen = screenOf(face);
    QVERIFY(!redIn(screen, 117, 5, 149, 25));
    QVERIFY(!redIn(screen, 167, 5, 199, 25));

    player->setEqualizerActive(true);
    player->setShuffle(true);
    player->setRepeat(true);
    face->processRepaint();
    screen = screenOf(face);
    QVERIFY(redIn(screen, 117, 5, 149, 25));
    QVERIFY(redIn(screen, 167, 5, 199, 25));
    // This area stays free of red even with all three settings on.
    QVERIFY(!redIn(screen, 204, 5, 236, 25));
}

void TestFace::volumeSurvivesRestart()
{
    QVERIFY(engine::start());
    makeFace();
    volume = 70;
    // Deleting the face is what writes the volume to the config, so the file may be read only
    // after this.
    delete face;
    face = nullptr;
    {
        KConfig config(configPath(), true, false);
        config.setGroup(QStringLiteral("Winskin"));
        QCOMPARE(config.readNumEntry(QStringLiteral("Volume"), -1), 70);
    }

    // Puts the engine on another volume first, so that the 45 below can only come from the new
    // face handing over the stored value.
    xmms_remote_set_main_volume(0, 0);
    makeFace();
    // 70 on the face is 70 * 65 / 100 = 45 on the engine's scale.
    QCOMPARE(xmms_remote_get_main_volume(0), 45);
}

void TestFace::closeStopsEngine()
{
    QVERIFY(engine::start());
    makeFace();
    // close() leads to the face being deleted, though maybe not before it returns; the QPointer
    // turns null when that has happened.
    QPointer<MainFace> watched = face;
    face->close();
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 5000);
    // Must follow the wait: the face is gone by now, and cleanup() would otherwise be given a
    // dangling pointer.
    face = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(engine::pid(), qint64(0), 5000);
    QCOMPARE(xmms_remote_get_version(0), 0);
}

void TestFace::aboutBox()
{
    makeFace();
    QString text;
    QStringList buttons;
    // Queued before SltAbout(), because that call blocks in the box's own event loop until the box
    // is closed. The lambda runs inside that loop, collects the texts and closes the box; the
    // captured locals are still alive then.
    QTimer::singleShot(0, this, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        for (QLabel* label : box->findChildren<QLabel*>())
            text += label->text();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            buttons << button->text();
        box->close();
    });
    face->SltAbout();
    QVERIFY(text.startsWith(QStringLiteral("<qt>")));
    QTextDocument document;
    document.setHtml(text);
    const QString plain = document.toPlainText();
    QVERIFY2(plain.contains(QStringLiteral("Tavarin V0.21 测试版")), qPrintable(plain));
    QVERIFY(text.contains(QStringLiteral("For MOTO E680I/G\u3000A780")));
    // A leftover %2 would mean that a placeholder of the text was not filled in.
    QVERIFY(!plain.contains(QStringLiteral("%2")));
    QCOMPARE(plain.count(QLatin1Char('\n')), 9);
    QCOMPARE(buttons, QStringList{QStringLiteral("Close")});
}

int main(int argc, char** argv)
{
    // Built by hand because the face needs a ZApplication; QTEST_MAIN would create a plain Qt one.
    ZApplication app(argc, argv, ZApplication::GuiClient);
    TestFace test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_face.moc"
