/*
 * Checks how a lyric file becomes a list of timed lines, sorted by time and framed by two empty
 * sentinels, and how its metadata tags are picked out. Most tests pass bytes to loadBytes, which
 * writes them to a file, runs load and collects the debug output; entries() then flattens the list
 * to strings for comparison. insertData, getSection and getItem are also tested on their own, and
 * their rules explain many of the grammar rows. load adds to the list it finds, so init has to
 * empty the list and tags before each row.
 */
#include "faceglobals.h"
#include "mainface.h"
#include "testfiles.h"
#include "xmmsPlayer.h"

#include <QTimer>
#include <QtTest>

class MainFaceTestAccess
{
public:
    static QList<MainFace::lyric_t>& lyrics(MainFace* f) { return f->lyrics; }
    // Title, artist, album, by: the tag lists in the grammar table use the same order.
    static QStringList tags(MainFace* f) { return {f->lrcTitle, f->lrcArtist, f->lrcAlbum, f->lrcBy}; }
    static void clearTags(MainFace* f)
    {
        f->lrcTitle.clear();
        f->lrcArtist.clear();
        f->lrcAlbum.clear();
        f->lrcBy.clear();
    }
    // Keeps a refresh from touching the lyric list while a test works on it.
    static void stopRefresh(MainFace* f) { f->refreshTimer->stop(); }
};

namespace {

using Access = MainFaceTestAccess;

// "time|text" per entry, sentinels included, so a table row reads like the list.
QStringList entries(MainFace* face)
{
    QStringList out;
    // Fifteen digits keep the end sentinel readable as 268435455; the default of six would print
    // it in exponent form. Larger values such as 6e+21 still use the exponent.
    for (const MainFace::lyric_t& entry : Access::lyrics(face))
        out << QString::number(entry.time, 'g', 15) + QLatin1Char('|') + entry.text;
    return out;
}

// For files whose times lie between the sentinels. Rows with a time below 0 or beyond 268435455
// spell out their whole list instead.
QStringList withSentinels(const QStringList& middle)
{
    return QStringList{QStringLiteral("0|")} + middle + QStringList{QStringLiteral("268435455|")};
}

// Global because a Qt message handler is a plain function and has no object to keep results in.
QStringList capturedDebug;

void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Messages of other types are dropped while this handler is installed.
    if (type == QtDebugMsg)
        capturedDebug << message;
}

}

class TestLrcParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void grammar_data();
    void grammar();
    void encodings_data();
    void encodings();
    void unopenableFile();
    void insertDataKeepsEqualTimesInOrder();
    void loadKeepsEarlierEntries();
    void manyLines();
    void getSection_data();
    void getSection();
    void getItem_data();
    void getItem();

private:
    int loadBytes(const QByteArray& bytes);

    XMMSPlayer* player = nullptr;
    MainFace* face = nullptr;
};

void TestLrcParser::initTestCase()
{
    player = new XMMSPlayer(nullptr, "");
    face = new MainFace(nullptr);
    Access::stopRefresh(face);
}

void TestLrcParser::cleanupTestCase()
{
    // The face goes before the player, in reverse order of creation.
    delete face;
    delete player;
}

void TestLrcParser::init()
{
    Access::lyrics(face).clear();
    Access::clearTags(face);
    textcodec = false;
}

// Returns what load returns: 0 on success. The handler is swapped just around that call and put
// back before any check, so QtTest's own messages do not end up in capturedDebug.
int TestLrcParser::loadBytes(const QByteArray& bytes)
{
    const QString path = testfiles::home(QStringLiteral("music/song.lrc"));
    testfiles::write(path, bytes);
    capturedDebug.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    const int result = face->load(path);
    qInstallMessageHandler(previous);
    return result;
}

void TestLrcParser::grammar_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QStringList>("logged");

    const QStringList noTags{QString(), QString(), QString(), QString()};
    const QStringList none;

    QTest::newRow("empty file") << QByteArray() << withSentinels({}) << noTags << none;
    QTest::newRow("blank lines only") << QByteArray("\n   \n\t\r\n") << withSentinels({}) << noTags << none;
    QTest::newRow("metadata only line")
        << QByteArray("[ti:Song][ar:Singer]\n") << withSentinels({})
        << QStringList{"Song", "Singer", QString(), QString()} << none;
    // A repeated key overwrites the earlier value, so "Old" gives way to "T".
    QTest::newRow("all four metadata keys, last one wins")
        << QByteArray("[ti:Old]\n[ti:T]\n[ar:A]\n[al:B]\n[by:C]\n") << withSentinels({})
        << QStringList{"T", "A", "B", "C"} << none;
    // A time without words still makes an entry, with empty text.
    QTest::newRow("time tag with no text")
        << QByteArray("[00:05.00]\n") << withSentinels({"5|"}) << noTags << none;
    // Each time gets its own entry with the same text; 01:40 is 1 * 60 + 40 = 100.
    QTest::newRow("two times on one line")
        << QByteArray("[00:12.50][01:40.00]Some words\n") << withSentinels({"12.5|Some words", "100|Some words"})
        << noTags << none;
    // The start sentinel is already in the list at time 0, so a line at 0 lands behind it.
    QTest::newRow("equal times stay in file order, zero after the start sentinel")
        << QByteArray("[00:03]first\n[00:03]second\n[00:00]zero\n")
        << withSentinels({"0|zero", "3|first", "3|second"}) << noTags << none;
    QTest::newRow("lines sort by time")
        << QByteArray("[00:20]late\n[00:10]early\n") << withSentinels({"10|early", "20|late"}) << noTags << none;
    // Field 0 is "01" and field 1 is "23", giving 60 + 23 = 83; the "45" is never read.
    QTest::newRow("second colon ends the seconds")
        << QByteArray("[01:23:45]x\n") << withSentinels({"83|x"}) << noTags << none;
    QTest::newRow("one digit fields") << QByteArray("[1:2]x\n") << withSentinels({"62|x"}) << noTags << none;
    QTest::newRow("blanks around the numbers are read as the toolkit reads them")
        << QByteArray("[ 01: 05 ]x\n") << withSentinels({"65|x"}) << noTags << none;
    QTest::newRow("long fraction") << QByteArray("[00:01.125]x\n") << withSentinels({"1.125|x"}) << noTags << none;
    QTest::newRow("no range check on seconds")
        << QByteArray("[00:75]x\n") << withSentinels({"75|x"}) << noTags << none;
    // -1 * 60 + 30 = -30: the sign belongs to the minutes only. Entry 0 is therefore not always
    // the start sentinel.
    QTest::newRow("negative minutes sort before the start sentinel")
        << QByteArray("[-1:30]x\n") << QStringList{"-30|x", "0|", "268435455|"} << noTags << none;
    // The minutes times 60 give 6e21, more than the end sentinel's 268435455, so the last entry is
    // not always that sentinel either.
    QTest::newRow("huge minutes sort after the end sentinel")
        << QByteArray("[99999999999999999999:00]far\n")
        << QStringList{"0|", "268435455|", "6e+21|far"} << noTags << none;
    // The logged message carries its own line end, which the expected text has to repeat.
    QTest::newRow("offset tag is logged and ignored")
        << QByteArray("[offset:+500]\n[00:01]a\n") << withSentinels({"1|a"}) << noTags
        << QStringList{"unKnown section: offset -- +500\n"};
    QTest::newRow("metadata keys are case-sensitive")
        << QByteArray("[TI:Song]\n") << withSentinels({}) << noTags << QStringList{"unKnown section: TI -- Song\n"};
    // Fields that are not numbers are logged and skipped, and the scan goes on with the next tag.
    QTest::newRow("bad tag is dropped, the rest of the line still counts")
        << QByteArray("[00:xx][00:04]a\n") << withSentinels({"4|a"}) << noTags
        << QStringList{"unKnown section: 00 -- xx\n"};
    // Qt's number conversion accepts "nan" and "inf", so they need a refusal of their own. A NaN
    // compares false with every time and would upset the sorting.
    QTest::newRow("seconds that are not a number are refused")
        << QByteArray("[00:nan]a\n[00:inf]b\n") << withSentinels({}) << noTags
        << QStringList{"unKnown section: 00 -- nan\n", "unKnown section: 00 -- inf\n"};
    // After the first tag the rest starts with a blank, not a bracket, so all of it, second tag
    // included, is the text of the first time.
    QTest::newRow("a blank between tags ends the scan")
        << QByteArray("[00:01.00] [00:02.00]Hi\n") << withSentinels({"1| [00:02.00]Hi"}) << noTags << none;
    // getItem returns the whole string for either field when there is no separator, so "12" counts
    // twice: 12 * 60 + 12 = 732.
    QTest::newRow("tag without a colon is minutes and seconds alike")
        << QByteArray("[12]x\n") << withSentinels({"732|x"}) << noTags << none;
    QTest::newRow("text without a leading bracket is ignored")
        << QByteArray("Just words [00:01]\n") << withSentinels({}) << noTags << none;
    // Blanks at both ends of the line go before the scan, which lets the tag be seen at all.
    // Blanks behind the tag are part of the text.
    QTest::newRow("text kept exactly, ends stripped")
        << QByteArray("  [00:01]  two  spaces [00:02] \t\n") << withSentinels({"1|  two  spaces [00:02]"}) << noTags
        << none;
    QTest::newRow("CRLF line ends")
        << QByteArray("[00:01]a\r\n[00:02]b\r\n") << withSentinels({"1|a", "2|b"}) << noTags << none;
    // getSection throws away the rest of a line whose bracket is not closed. The time already read
    // keeps its entry, but with empty text.
    QTest::newRow("missing bracket drops the rest of its line")
        << QByteArray("[00:01][00:02 no close\n[00:03]next\n") << withSentinels({"1|", "3|next"}) << noTags << none;
    // An empty tag looks the same to the caller as no tag, so the scan stops before any time has
    // been read and the line leaves no entry.
    QTest::newRow("empty tag ends the scan")
        << QByteArray("[][00:01]x\n") << withSentinels({}) << noTags << none;
}

void TestLrcParser::grammar()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, tags);
    QFETCH(QStringList, logged);

    QCOMPARE(loadBytes(file), 0);
    QCOMPARE(entries(face), expected);
    QCOMPARE(Access::tags(face), tags);
    // Rows that expect no output also fail if load logs anything.
    QCOMPARE(capturedDebug, logged);
}

void TestLrcParser::encodings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("traditional");
    QTest::addColumn<QString>("text");

    const QString niHao = QStringLiteral("Hello \u4F60\u597D");
    QTest::newRow("GBK") << QByteArray("[00:01]Hello \xC4\xE3\xBA\xC3\n") << false << niHao;
    QTest::newRow("Big5 with the switch on") << QByteArray("[00:01]Hello \xA7\x41\xA6\x6E\n") << true << niHao;
    QTest::newRow("UTF-8") << QByteArray("[00:01]Hello \xE4\xBD\xA0\xE5\xA5\xBD\n") << false << niHao;
    // Text that is valid UTF-8 is taken as such; the switch matters only for bytes that are not.
    QTest::newRow("UTF-8 wins over the switch")
        << QByteArray("[00:01]Hello \xE4\xBD\xA0\xE5\xA5\xBD\n") << true << niHao;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[00:01]Hello \xE4\xBD\xA0\xE5\xA5\xBD\n") << false
                                    << niHao;
    // Built byte by byte, because each ASCII character brings a zero byte that would end a string
    // literal. The low byte goes first: 0x4F60 is stored as 60 4F.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QStringLiteral("[00:01]") + niHao + QLatin1Char('\n')) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16LE with BOM") << utf16 << false << niHao;
    // U+20000 does not fit in one QChar, so it is made with fromUcs4, which yields a surrogate
    // pair.
    QTest::newRow("GB18030 four-byte character outside GBK")
        << QByteArray("[00:01]\x82\x35\x87\x39 \x95\x32\x82\x36\n") << false
        << QStringLiteral("\u4DB6 ") + QString::fromUcs4(U"\U00020000");
    QTest::newRow("ASCII with the switch on") << QByteArray("[00:01]Hello\n") << true << QStringLiteral("Hello");
}

void TestLrcParser::encodings()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, traditional);
    QFETCH(QString, text);

    textcodec = traditional;
    QCOMPARE(loadBytes(file), 0);
    QCOMPARE(entries(face), withSentinels({QStringLiteral("1|") + text}));
}

void TestLrcParser::unopenableFile()
{
    const QString missing = testfiles::home(QStringLiteral("nowhere/song.lrc"));
    // load is called directly here, since the handler in loadBytes would swallow the message.
    // ignoreMessage also makes the test fail if the message does not come.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Can't open %1\n").arg(missing)));
    QCOMPARE(face->load(missing), -1);
    // Not even the sentinels are added when the file cannot be opened.
    QVERIFY(Access::lyrics(face).isEmpty());

    // A folder exists under its name but cannot be opened as a file, so it has to fail the same
    // way as a missing one.
    const QString folder = testfiles::home(QStringLiteral("folder.lrc"));
    QDir().mkpath(folder);
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Can't open %1\n").arg(folder)));
    QCOMPARE(face->load(folder), -1);
    QVERIFY(Access::lyrics(face).isEmpty());
}

void TestLrcParser::insertDataKeepsEqualTimesInOrder()
{
    face->insertData(1.0, QStringLiteral("a"));
    face->insertData(1.0, QStringLiteral("b"));
    face->insertData(0.5, QStringLiteral("c"));
    face->insertData(2.0, QStringLiteral("d"));
    // Arrives after the entry at 2 but goes in front of it, behind the two entries already at 1.
    // No sentinels appear, because insertData does not add them.
    face->insertData(1.0, QStringLiteral("e"));
    QCOMPARE(entries(face), (QStringList{"0.5|c", "1|a", "1|b", "1|e", "2|d"}));
}

void TestLrcParser::loadKeepsEarlierEntries()
{
    // Already in the list before the load, so it stays ahead of the file's line with the same
    // time.
    face->insertData(3.0, QStringLiteral("before"));
    QCOMPARE(loadBytes("[00:03]file\n[00:01]one\n"), 0);
    QCOMPARE(entries(face), withSentinels({"1|one", "3|before", "3|file"}));
}

void TestLrcParser::manyLines()
{
    // Newest first, each time twice: the sort must keep file order among
    // equal times across the whole file.
    QByteArray file;
    for (int second = 2499; second >= 0; --second) {
        // Second 2499 becomes [41:39], as 41 * 60 + 39 = 2499.
        const QByteArray tag = QStringLiteral("[%1:%2]").arg(second / 60).arg(second % 60).toLatin1();
        file += tag + "first " + QByteArray::number(second) + "\n";
        file += tag + "second " + QByteArray::number(second) + "\n";
    }
    QCOMPARE(loadBytes(file), 0);

    const QList<MainFace::lyric_t>& lyrics = Access::lyrics(face);
    // 2500 seconds with two lines each, plus the two sentinels.
    QCOMPARE(lyrics.size(), 5002);
    for (int second = 0; second < 2500; ++second) {
        // Entry 0 is the start sentinel, so second 0 has entries 1 and 2, and second 2499 has 4999
        // and 5000.
        const MainFace::lyric_t& first = lyrics[1 + 2 * second];
        const MainFace::lyric_t& next = lyrics[2 + 2 * second];
        QCOMPARE(first.time, double(second));
        QCOMPARE(first.text, QStringLiteral("first %1").arg(second));
        QCOMPARE(next.time, double(second));
        QCOMPARE(next.text, QStringLiteral("second %1").arg(second));
    }
}

void TestLrcParser::getSection_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("rest");

    QTest::newRow("tag taken off") << "[00:01]text" << "00:01" << "text";
    QTest::newRow("first closing bracket") << "[a]b]c" << "a" << "b]c";
    // Without a bracket in first place the line stays as it was and the returned tag is empty.
    QTest::newRow("not at the start") << "x[00:01]" << "" << "x[00:01]";
    // The returned tag is empty here too, but the brackets have been taken off; the result alone
    // does not tell the two cases apart.
    QTest::newRow("empty tag") << "[]rest" << "" << "rest";
    QTest::newRow("no closing bracket drops the rest") << "[00:01 words" << "" << "";
}

void TestLrcParser::getSection()
{
    QFETCH(QString, line);
    QFETCH(QString, tag);
    QFETCH(QString, rest);

    // getSection works on the caller's string: it returns the tag and leaves only what follows it
    // in line, which is checked next.
    QCOMPARE(face->getSection(line), tag);
    QCOMPARE(line, rest);
}

void TestLrcParser::getItem_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("item");

    QTest::newRow("field 0") << "a:b:c" << 0 << "a";
    QTest::newRow("field 1 ends at the next separator") << "a:b:c" << 1 << "b";
    QTest::newRow("last field runs to the end") << "a:b:c" << 2 << "c";
    // The search for a separator starts behind the first character, so a leading one counts as
    // part of field 0.
    QTest::newRow("separator in first place does not count, 0") << ":a:b" << 0 << ":a";
    QTest::newRow("separator in first place does not count, 1") << ":a:b" << 1 << "b";
    QTest::newRow("no separator, field 0 is all") << "abc" << 0 << "abc";
    // Not an empty result: this is what turns a tag such as [12] into minutes and seconds alike.
    QTest::newRow("no separator, field 1 is all") << "abc" << 1 << "abc";
    // Neighbouring separators are not merged; there is an empty field between them.
    QTest::newRow("empty field") << "a::b" << 1 << "";
}

void TestLrcParser::getItem()
{
    QFETCH(QString, s);
    QFETCH(int, n);
    QFETCH(QString, item);

    QCOMPARE(face->getItem(s, ':', n), item);
}

QTEST_MAIN(TestLrcParser)

#include "tst_lrcparser.moc"
