/*
 * Pins down the configuration file format and the behaviour of KConfig and its file backend. The
 * parse and deleteGroup tests drive the backend directly; the others go through KConfig, whose
 * destructor saves a writable store. That is why many tests hold the object in an inner block and
 * look at the file only after the block ends. They share one path in the test home, which is
 * cleared before each run.
 */
#include "kconfig.h"
#include "kconfigfilebackend.h"
#include "testfiles.h"

#include <QColor>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// The whole store as one line: "[group]key=value,key=value [group]...".
QString dump(KConfigFileBackend& backend)
{
    // A group without entries still shows as its bare brackets, so "[g]" differs from a store with
    // no group at all.
    QStringList out;
    for (const QString& group : backend.groupList()) {
        QStringList entries;
        const auto map = backend.entryMap(group);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            entries << it.key() + QLatin1Char('=') + it.value();
        out << QLatin1Char('[') + group + QLatin1Char(']') + entries.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
}

QString configPath()
{
    return testfiles::home(QStringLiteral("test.conf"));
}

}

class TestKConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void parse_data();
    void parse();
    void reading_data();
    void reading();
    void unusedReads();
    void savesCanonicalForm();
    void readOnlyNeverWrites();
    void writableRewritesAfterReadsOnly();
    void relativeNameLandsInHome();
    void writeWithoutGroupIsDropped();
    void failedSaveKeepsOldFile();
    void deleteGroup();
};

// Both files must go before each test: failedSaveKeepsOldFile expects test.conf to be the only
// file in the home folder, and a foo.conf left from relativeNameLandsInHome would break it.
void TestKConfig::init()
{
    QFile::remove(configPath());
    QFile::remove(testfiles::home(QStringLiteral("foo.conf")));
}

// Each row gives the file text, the store as dump prints it, and the group that is current after
// loading, which is the one whose header was read last.
void TestKConfig::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("current");

    QTest::newRow("entries before the first header go to <default>")
        << QByteArray("a=1\n[g]\nb=2\n") << "[<default>]a=1 [g]b=2" << "g";
    QTest::newRow("header with trailing text makes the group, no entry")
        << QByteArray("[g]k=v\n") << "[g]" << "g";
    QTest::newRow("header without ] is skipped")
        << QByteArray("[g]\n[broken\nk=v\n") << "[g]k=v" << "g";
    QTest::newRow("blanks inside brackets stay in the name")
        << QByteArray("[ g ]\nk=v\n") << "[ g ]k=v" << " g ";
    // The line splits at the first "=", so the key is "k" and the value "=v".
    QTest::newRow("k==v keeps the second = in the value")
        << QByteArray("[g]\nk==v\n") << "[g]k==v" << "g";
    QTest::newRow("=v stores the empty key")
        << QByteArray("[g]\n=v\n") << "[g]=v" << "g";
    QTest::newRow("k= stores an empty value")
        << QByteArray("[g]\nk=\n") << "[g]k=" << "g";
    // The key here is "Volume " with its trailing blank and the value is " 45", so a lookup of
    // "Volume" would not find it.
    QTest::newRow("blanks around = are kept")
        << QByteArray("[g]\nVolume = 45\n") << "[g]Volume = 45" << "g";
    QTest::newRow("a repeated key replaces the earlier value")
        << QByteArray("[g]\nk=1\nk=2\n") << "[g]k=2" << "g";
    QTest::newRow("a repeated header continues its group")
        << QByteArray("[g]\na=1\n[h]\nb=2\n[g]\nc=3\n") << "[g]a=1,c=3 [h]b=2" << "g";
    QTest::newRow("comments, blank lines and lines without = are skipped")
        << QByteArray("# c\n\n   \n[g]\n#k=v\nnoequals\nk=v\n") << "[g]k=v" << "g";
    QTest::newRow("CRLF line ends")
        << QByteArray("[g]\r\nk=v\r\n") << "[g]k=v" << "g";
    // Trimming applies to the ends of the whole line, before it is split, unlike the blanks around
    // "=".
    QTest::newRow("surrounding white space is trimmed")
        << QByteArray("  [g]  \n\tk=v \n") << "[g]k=v" << "g";
    // QCOMPARE treats null and empty strings as equal, so this row does not tell which of the two
    // the group is.
    QTest::newRow("an empty file has no group")
        << QByteArray("") << "" << QString();
    // Capitals come before small letters, so B precedes b and A precedes z. The current group is B
    // because it was read last, not because it sorts first.
    QTest::newRow("groups and keys sort case-sensitively")
        << QByteArray("[b]\nz=1\nA=2\n[B]\nk=v\n") << "[B]k=v [b]A=2,z=1" << "B";
}

void TestKConfig::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, store);
    QFETCH(QString, current);

    testfiles::write(configPath(), text);
    KConfigFileBackend backend(configPath());
    // Has to be announced before load. The test also fails if the message never comes.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("parsing %1").arg(configPath())));
    backend.load();
    QCOMPARE(dump(backend), store);
    QCOMPARE(backend.group(), current);
}

// One line of text is read as text, number and boolean. A default applies to a missing key, and
// for numbers and booleans also to an empty value, but not to text that fails to convert.
void TestKConfig::reading_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("boolean");

    // Defaults used below: readEntry "def", readNumEntry 7, readBoolEntry true.
    QTest::newRow("absent key gives every default") << QByteArray("") << "def" << 7 << true;
    QTest::newRow("empty value: empty text, numeric and bool defaults") << QByteArray("k=\n") << "" << 7 << true;
    QTest::newRow("number") << QByteArray("k=42\n") << "42" << 42 << true;
    QTest::newRow("abc reads 0 and false, not the defaults") << QByteArray("k=abc\n") << "abc" << 0 << false;
    // The same value can differ by type: "ON" is true as a boolean yet 0 as a number.
    QTest::newRow("ON is true") << QByteArray("k=ON\n") << "ON" << 0 << true;
    QTest::newRow("off is false") << QByteArray("k=off\n") << "off" << 0 << false;
    QTest::newRow("False is false") << QByteArray("k=False\n") << "False" << 0 << false;
    QTest::newRow("yes is false") << QByteArray("k=yes\n") << "yes" << 0 << false;
    // Any number other than 0 counts as true, as the -5 row shows too.
    QTest::newRow("2 is true") << QByteArray("k=2\n") << "2" << 2 << true;
    QTest::newRow("0 is false") << QByteArray("k=0\n") << "0" << 0 << false;
    QTest::newRow("negative number") << QByteArray("k=-5\n") << "-5" << -5 << true;
}

void TestKConfig::reading()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, entry);
    QFETCH(int, number);
    QFETCH(bool, boolean);

    // For the absent key row the line is empty, so the file holds just the header.
    testfiles::write(configPath(), "[g]\n" + line);
    // The second argument opens the store read-only.
    KConfig config(configPath(), true, false);
    config.setGroup(QStringLiteral("g"));
    QCOMPARE(config.readEntry(QStringLiteral("k"), QStringLiteral("def")), entry);
    QCOMPARE(config.readNumEntry(QStringLiteral("k"), 7), number);
    QCOMPARE(config.readBoolEntry(QStringLiteral("k"), true), boolean);
}

void TestKConfig::unusedReads()
{
    {
        KConfig config(configPath(), false, false);
        config.setGroup(QStringLiteral("g"));
        config.writeEntry(QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("b c")}, ';');
        config.writeEntry(QStringLiteral("when"), QDateTime(QDate(2026, 12, 20), QTime(21, 4, 5)));
        config.writeEntry(QStringLiteral("colour"), "#102030");
        // Above the signed 32-bit maximum of 2147483647, so it reads back correctly only as
        // unsigned.
        config.writeEntry(QStringLiteral("big"), "4000000000");
        config.writeEntry(QStringLiteral("holes"), ";a;;b;");
    }
    // A second object reads from disk, so the values have passed through saving and parsing.
    KConfig config(configPath(), true, false);
    config.setGroup(QStringLiteral("g"));
    QCOMPARE(config.readEntry(QStringLiteral("list")), QStringLiteral("a;b c"));
    QCOMPARE(config.readListEntry(QStringLiteral("list"), ';'), (QStringList{"a", "b c"}));
    // Empty items are dropped at both ends and in the middle.
    QCOMPARE(config.readListEntry(QStringLiteral("holes"), ';'), (QStringList{"a", "b"}));
    QVERIFY(config.readListEntry(QStringLiteral("absent")).isEmpty());
    QCOMPARE(config.readEntry(QStringLiteral("when")), QStringLiteral("2026,12,20,21,4,5"));
    QCOMPARE(config.readDateTimeEntry(QStringLiteral("when")), QDateTime(QDate(2026, 12, 20), QTime(21, 4, 5)));
    // The value "a;b c" is no date, so the read falls back to the present time. The second of
    // slack keeps the comparison clear of clock rounding.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(config.readDateTimeEntry(QStringLiteral("list")) >= before);
    QCOMPARE(config.readColorEntry(QStringLiteral("colour")), QColor(0x10, 0x20, 0x30));
    const QColor fallback(Qt::green);
    QCOMPARE(config.readColorEntry(QStringLiteral("list"), &fallback), fallback);
    // Without a fallback, a missing colour comes back as an invalid QColor.
    QVERIFY(!config.readColorEntry(QStringLiteral("absent")).isValid());
    QCOMPARE(config.readUnsignedNumEntry(QStringLiteral("big"), 1), 4000000000u);
    QCOMPARE(config.readUnsignedNumEntry(QStringLiteral("absent"), 9), 9u);
}

void TestKConfig::savesCanonicalForm()
{
    testfiles::write(configPath(), "# comment\n[xmms]\nb=2\na=1\n\n[Winskin]\nVolume=45\n[OSS]\nezx_audio_3d=false\n[empty]\n");
    {
        KConfig config(configPath(), false, false);
        // Selecting a group does not create it in the file. The "[empty]" header of the input
        // disappears on saving as well.
        config.setGroup(QStringLiteral("never written"));
        config.setGroup(QStringLiteral("xmms"));
        config.writeEntry(QStringLiteral("Z"), 3);
        config.writeEntry(QStringLiteral("flag"), true);
    }
    // Groups and keys come out sorted by case, so Z stands before a, and comments and blank lines
    // are gone.
    QCOMPARE(testfiles::read(configPath()),
             QByteArray("[OSS]\nezx_audio_3d=false\n[Winskin]\nVolume=45\n[xmms]\nZ=3\na=1\nb=2\nflag=true\n"));
}

void TestKConfig::readOnlyNeverWrites()
{
    const QByteArray original("# kept\n[g]\nk = v\n");
    testfiles::write(configPath(), original);
    {
        KConfig config(configPath(), true, false);
        config.setGroup(QStringLiteral("g"));
        config.writeEntry(QStringLiteral("k"), "changed");
        // Even an explicit sync must leave a read-only file alone, as must the destructor.
        config.sync();
    }
    QCOMPARE(testfiles::read(configPath()), original);

    // A missing file must not be created by opening it read-only.
    const QString absent = testfiles::home(QStringLiteral("absent.conf"));
    { KConfig config(absent, true, false); }
    QVERIFY(!QFile::exists(absent));
}

void TestKConfig::writableRewritesAfterReadsOnly()
{
    testfiles::write(configPath(), "# gone\n[g]\nk = v\n");
    {
        KConfig config(configPath(), false, false);
        config.setGroup(QStringLiteral("g"));
        // The blanks belong to key and value, which is why "k = v" is written back unchanged
        // although the comment above it is lost.
        QCOMPARE(config.readEntry(QStringLiteral("k ")), QStringLiteral(" v"));
    }
    QCOMPARE(testfiles::read(configPath()), QByteArray("[g]\nk = v\n"));
}

void TestKConfig::relativeNameLandsInHome()
{
    // Moves the working directory away from home, so a name resolved against it would end up in
    // the wrong place and the test would notice.
    QDir::setCurrent(QDir::tempPath());
    {
        KConfig config(QStringLiteral("foo.conf"), false, false);
        config.setGroup(QStringLiteral("g"));
        config.writeEntry(QStringLiteral("k"), 1);
        // Set inside the block because the destructor emits this message when it saves.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("writing to %1/foo.conf").arg(QDir::homePath())));
    }
    QCOMPARE(testfiles::read(testfiles::home(QStringLiteral("foo.conf"))), QByteArray("[g]\nk=1\n"));
}

void TestKConfig::writeWithoutGroupIsDropped()
{
    {
        KConfig config(configPath(), false, false);
        QTest::ignoreMessage(QtDebugMsg, "writeEntry without previous setGroup!");
        config.writeEntry(QStringLiteral("k"), 1);
        QVERIFY(config.group().isNull());
    }
    QCOMPARE(testfiles::read(configPath()), QByteArray());
}

void TestKConfig::failedSaveKeepsOldFile()
{
    const QByteArray original("[g]\nk=old\n");
    testfiles::write(configPath(), original);

    // A file-size limit makes the write fail for any user, root included,
    // the way a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the
    // process. The old limit is kept to be put back.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Only the soft limit drops, so the process may raise it again. Four bytes already run out
    // after "[g]" and its line end.
    tiny.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &tiny);
    {
        // The block has to end before the limit is restored, because the save under test happens
        // in the destructor.
        KConfig config(configPath(), false, false);
        config.setGroup(QStringLiteral("g"));
        config.writeEntry(QStringLiteral("k"), "a value far longer than the limit");
    }
    setrlimit(RLIMIT_FSIZE, &saved);

    QCOMPARE(testfiles::read(configPath()), original);
    const QStringList leftovers = QDir(testfiles::home()).entryList(QDir::Files | QDir::Hidden);
    // Nothing but the old file may remain, so a partly written temporary file has to be removed as
    // well.
    QCOMPARE(leftovers, QStringList{QStringLiteral("test.conf")});
}

void TestKConfig::deleteGroup()
{
    testfiles::write(configPath(), "[a]\nk=1\n[b]\nk=2\n");
    KConfigFileBackend backend(configPath());
    backend.load();
    backend.setGroup(QStringLiteral("a"));
    // Deleting an unknown group must not disturb the current one.
    backend.deleteGroup(QStringLiteral("missing"));
    QCOMPARE(backend.group(), QStringLiteral("a"));
    // Deleting the current group leaves none selected, so the key lookup below finds nothing
    // rather than falling through to group b.
    backend.deleteGroup(QStringLiteral("a"));
    QVERIFY(backend.group().isNull());
    QVERIFY(!backend.hasGroup(QStringLiteral("a")));
    QVERIFY(!backend.hasKey(QStringLiteral("k")));
    QCOMPARE(dump(backend), QStringLiteral("[b]k=2"));
    // A null name selects the default group, which is different from having no group after a
    // deletion.
    backend.setGroup(QString());
    QCOMPARE(backend.group(), QStringLiteral("<default>"));
}

QTEST_GUILESS_MAIN(TestKConfig)
#include "tst_kconfig.moc"
