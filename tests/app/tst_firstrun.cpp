/*
 * Runs seedFirstRun on an emptied home folder and inspects what it leaves on disk: skin images,
 * equalizer presets, a playlist and a demo song with its lyric. Other cases place a file in the
 * way first, or run the seeding twice, to show that existing files survive and that one failure
 * does not stop the rest. The tests share the home folder and the message list, and both are reset
 * before every test.
 */
#include "firstrun.h"
#include "kconfig.h"
#include "testfiles.h"

#include <QtTest>

#include <QBitmap>
#include <QDirIterator>
#include <QImage>
#include <QRegion>
#include <QTextCodec>

#include <gst/pbutils/pbutils.h>

namespace {

// Filled only while collect is installed as the message handler.
QStringList messages;

// Qt takes a plain function pointer here, so the text has to go to a list outside the test class.
void collect(QtMsgType, const QMessageLogContext&, const QString& text)
{
    messages << text;
}

QString skinFile(const QString& name)
{
    return testfiles::home(QStringLiteral("skins/default/") + name);
}

// Read from the environment at each call. The folder has to lie below the test home, or a demo
// from an earlier test would survive init and break the "own playlist" case.
QString demoFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/tavarin/demo");
}

// Every file under the home folder with its bytes and modification time.
QMap<QString, QPair<QByteArray, QDateTime>> snapshot()
{
    // Two snapshots are equal only if paths, bytes and times all match, so even a rewrite with the
    // same content shows up by its time.
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    QDirIterator it(testfiles::home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, {testfiles::read(path), it.fileInfo().lastModified()});
    }
    return files;
}

// Returns whole seconds with the fraction dropped, so 45.9 s counts as 45, or -1 if the file
// cannot be examined.
qint64 durationSeconds(const QString& path)
{
    GError* error = nullptr;
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, &error);
    if (!discoverer)
        return -1;
    // The discoverer takes a URI, not a path, so special characters must be percent-encoded.
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), &error);
    qint64 seconds = -1;
    // An info object can come back even when discovery failed, so the result code has to be
    // checked as well.
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK)
        seconds = qint64(gst_discoverer_info_get_duration(info) / GST_SECOND);
    if (info)
        g_object_unref(info);
    g_clear_error(&error);
    g_object_unref(discoverer);
    return seconds;
}

}

class TestFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void writesTheSkin_data();
    void writesTheSkin();
    void miniMaskShowsRestoreAndQuit();
    void writesThePresets();
    void writesThePlayableDemoWithItsGbkLyric();
    void secondRunWritesNothing();
    void neverOverwrites_data();
    void neverOverwrites();
    void blockedFolderSkipsOnlyItsPart_data();
    void blockedFolderSkipsOnlyItsPart();
};

void TestFirstRun::initTestCase()
{
    gst_init(nullptr, nullptr);
}

// Runs before every data row too, not just once per test function, so each row seeds an empty
// home.
void TestFirstRun::init()
{
    QDir(testfiles::home()).removeRecursively();
    QDir().mkpath(testfiles::home());
    messages.clear();
}

void TestFirstRun::writesTheSkin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background") << "mainbg.png" << QSize(320, 240);
    QTest::newRow("play") << "playbutton.png" << QSize(42, 50);
    QTest::newRow("pause") << "pausebutton.png" << QSize(42, 50);
    QTest::newRow("stop") << "stopbutton.png" << QSize(45, 50);
    QTest::newRow("hide") << "hide_button0.png" << QSize(30, 22);
    QTest::newRow("restore") << "hide_button1.png" << QSize(17, 20);
    QTest::newRow("quit") << "quitbutton.png" << QSize(40, 22);
    QTest::newRow("volume bar") << "volume.png" << QSize(82, 30);
    QTest::newRow("volume knob") << "volumepos.png" << QSize(10, 16);
    QTest::newRow("mini mask") << "mask.png" << QSize(60, 30);
    QTest::newRow("panel row") << "playlist.png" << QSize(100, 20);
    QTest::newRow("ticked") << "select_ok.png" << QSize(18, 18);
    QTest::newRow("unticked") << "select_no.png" << QSize(18, 18);
    QTest::newRow("equalizer") << "EQ.png" << QSize(240, 320);
    QTest::newRow("slider knob") << "EQpos.png" << QSize(10, 7);
    QTest::newRow("slider track") << "eqcontr.png" << QSize(14, 56);
}

void TestFirstRun::writesTheSkin()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    seedFirstRun(testfiles::home());
    QVERIFY(QFileInfo::exists(skinFile(QStringLiteral("skins.conf"))));
    const QImage image(skinFile(name));
    // A null image means the file is missing or cannot be decoded.
    QVERIFY2(!image.isNull(), qPrintable(name));
    QCOMPARE(image.size(), size);
}

void TestFirstRun::miniMaskShowsRestoreAndQuit()
{
    seedFirstRun(testfiles::home());
    const QImage mask(skinFile(QStringLiteral("mask.png")));
    QCOMPARE(mask.depth(), 1);
    // A region made from a bitmap holds its black pixels, which are the parts of the mini window
    // that stay visible. The restore shape spans x 30 to 47 and the quit shape x 4 to 25, so the
    // first two points fall inside them and the last two outside both.
    const QRegion visible(QBitmap::fromImage(mask));
    QVERIFY(visible.contains(QPoint(38, 10)));
    QVERIFY(visible.contains(QPoint(14, 10)));
    QVERIFY(!visible.contains(QPoint(55, 25)));
    QVERIFY(!visible.contains(QPoint(0, 29)));
}

void TestFirstRun::writesThePresets()
{
    seedFirstRun(testfiles::home());
    // Opened read-only so that the check cannot rewrite the file it examines.
    KConfig presets(testfiles::home(QStringLiteral(".xmms/default.preset")), true);
    const QStringList names = presets.groupList();
    for (const char* expected : {"Flat", "Rock", "Pop", "Classical", "Jazz", "Dance", "Bass", "Treble",
                                 "Vocal", "Live", "Soft", "Loudness"})
        QVERIFY2(names.contains(QLatin1String(expected)), expected);
    // Eleven keys per preset: Preamp and Band0 to Band9.
    QStringList keys{QStringLiteral("Preamp")};
    for (int band = 0; band < 10; ++band)
        keys << QStringLiteral("Band%1").arg(band);
    for (const QString& name : names) {
        presets.setGroup(name);
        for (const QString& key : keys) {
            bool whole = false;
            // toInt returns 0 for text such as "3.5", which would pass the range check, so the
            // flag has to be tested too.
            const int gain = presets.readEntry(key).toInt(&whole);
            QVERIFY2(whole && gain >= -19 && gain <= 19, qPrintable(name + QLatin1Char('/') + key));
        }
    }
    presets.setGroup(QStringLiteral("Flat"));
    for (const QString& key : keys)
        QCOMPARE(presets.readEntry(key), QStringLiteral("0"));
}

void TestFirstRun::writesThePlayableDemoWithItsGbkLyric()
{
    seedFirstRun(testfiles::home());
    // One line with its line end splits into two parts, the second empty. A size of 2 therefore
    // means exactly one entry, properly terminated.
    const QList<QByteArray> lines = testfiles::read(testfiles::home(QStringLiteral(".xmms/xmms.m3u"))).split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).isEmpty());
    const QString song = QString::fromUtf8(lines.at(0));
    QVERIFY2(QDir::isAbsolutePath(song) && song.endsWith(QLatin1String(".ogg")), qPrintable(song));
    QCOMPARE(QFileInfo(song).absolutePath(), demoFolder());
    // Every Ogg page starts with these four bytes.
    QVERIFY(testfiles::read(song).startsWith("OggS"));
    const qint64 seconds = durationSeconds(song);
    // The lower bound also catches the -1 of a failed discovery.
    QVERIFY2(seconds >= 30 && seconds <= 45, qPrintable(QString::number(seconds)));

    // Dropping three characters keeps the dot, so "x.ogg" becomes "x.lrc" beside the song.
    const QByteArray lyric = testfiles::read(song.chopped(3) + QStringLiteral("lrc"));
    QVERIFY(!lyric.isEmpty());
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode works lazily: the conversion to QString does the decoding, and hasError means nothing
    // before it. The variable is needed although its text is not used.
    const QString asUtf8 = utf8.decode(lyric);
    QVERIFY2(utf8.hasError(), "the lyric must be GBK bytes, not UTF-8");
    // GB18030 extends GBK, so it decodes GBK bytes unchanged.
    const QString text = QTextCodec::codecForName("GB18030")->toUnicode(lyric);
    QVERIFY(text.contains(QStringLiteral("[00:01.00]好一朵美丽的茉莉花")));
    QVERIFY(text.contains(QStringLiteral("What a lovely jasmine flower")));
}

void TestFirstRun::secondRunWritesNothing()
{
    seedFirstRun(testfiles::home());
    const auto first = snapshot();
    // Guards against a pass by comparing two empty snapshots.
    QVERIFY(first.size() >= 20);
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    seedFirstRun(testfiles::home());
    qInstallMessageHandler(previous);
    QCOMPARE(snapshot(), first);
    // The second run has to be silent: a message of any level, debug included, fails here.
    QCOMPARE(messages, QStringList());
}

// Each row names a file that the user already has. The second column is a file that must still be
// written, or empty where the demo folder must not appear.
void TestFirstRun::neverOverwrites_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("alsoWritten");
    const QString demo = demoFolder() + QStringLiteral("/Jasmine-Flower.ogg");
    // An existing playlist means that no demo is wanted at all.
    QTest::newRow("own playlist") << testfiles::home(QStringLiteral(".xmms/xmms.m3u")) << QString();
    QTest::newRow("own presets") << testfiles::home(QStringLiteral(".xmms/default.preset"))
                                 << testfiles::home(QStringLiteral(".xmms/xmms.m3u"));
    QTest::newRow("modified background, no skins.conf") << skinFile(QStringLiteral("mainbg.png"))
                                                         << skinFile(QStringLiteral("skins.conf"));
    QTest::newRow("demo song already there") << demo << testfiles::home(QStringLiteral(".xmms/xmms.m3u"));
}

void TestFirstRun::neverOverwrites()
{
    QFETCH(QString, path);
    QFETCH(QString, alsoWritten);
    const QByteArray own = "the user's own file\n";
    testfiles::write(path, own);
    seedFirstRun(testfiles::home());
    QCOMPARE(testfiles::read(path), own);
    if (alsoWritten.isEmpty())
        QVERIFY(!QFileInfo::exists(demoFolder()));
    else
        QVERIFY(QFileInfo::exists(alsoWritten));
}

void TestFirstRun::blockedFolderSkipsOnlyItsPart_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("logLines");
    // One line for the skin; the presets and the playlist each say theirs.
    QTest::newRow("skins") << "skins" << ".xmms/default.preset" << 1;
    // Presets and playlist both live in this folder, hence two lines.
    QTest::newRow(".xmms") << ".xmms" << "skins/default/skins.conf" << 2;
}

void TestFirstRun::blockedFolderSkipsOnlyItsPart()
{
    QFETCH(QString, blocked);
    QFETCH(QString, written);
    QFETCH(int, logLines);
    // A plain file now stands where a folder is needed, so creating anything below it fails for
    // every user.
    testfiles::write(testfiles::home(blocked), "not a folder");
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    seedFirstRun(testfiles::home());
    qInstallMessageHandler(previous);
    QVERIFY(QFileInfo::exists(testfiles::home(written)));
    QCOMPARE(testfiles::read(testfiles::home(blocked)), QByteArray("not a folder"));
    // Looks for files named after the blocked one with a suffix, such as "skins.x", which a
    // replace or backup attempt would leave behind.
    const QStringList leftovers = QDir(testfiles::home()).entryList({blocked + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList());
    QCOMPARE(messages.filter(QStringLiteral("cannot")).size(), logLines);
}

QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
