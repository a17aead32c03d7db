/*
 * Checks the call, notification and battery values and the two media roots against files the tests
 * write themselves. init() runs before every test function and every data row; it points two
 * environment variables at paths in the test home and removes the old status file, power supplies
 * and config. Each test then writes the files for its case and calls the functions, which have to
 * pick up the state as it is at that moment.
 */
#include "mediaroots.h"
#include "testfiles.h"
#include "utilstatus.h"

#include <QDir>
#include <QtTest>

namespace {

// One fake power supply: <root>/<name>/{type,status,capacity,online}.
void writeSupply(const QString& root, const QString& name, const QMap<QString, QByteArray>& files)
{
    // Each map entry becomes one file. Supply "BAT0" with key "capacity" and value "5" gives
    // <root>/BAT0/capacity holding "5" and a line break, so the reader has to cope with the
    // trailing break.
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        testfiles::write(root + QLatin1Char('/') + name + QLatin1Char('/') + it.key(), it.value() + '\n');
}

}

class TestEzxStatus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void statusFile_data();
    void statusFile();
    void batteryFromSysfs_data();
    void batteryFromSysfs();
    void mediaRootsFromConfig_data();
    void mediaRootsFromConfig();
    void mediaRootsFallbacks();

private:
    // Both paths are set by init() and match what the environment variables say.
    QString m_statusFile;
    QString m_supplies;
};

void TestEzxStatus::init()
{
    m_statusFile = testfiles::home(QStringLiteral("status"));
    m_supplies = testfiles::home(QStringLiteral("supplies"));
    QFile::remove(m_statusFile);
    // Removed with its contents and made again, so a battery or mains supply from an earlier row
    // can't change the level in a later one.
    QDir(m_supplies).removeRecursively();
    QDir().mkpath(m_supplies);
    qputenv("EZX_STATUS_FILE", m_statusFile.toLocal8Bit());
    qputenv("EZX_POWER_SUPPLY_DIR", m_supplies.toLocal8Bit());
    QFile::remove(testfiles::home(QStringLiteral(".xmms/config")));
}

void TestEzxStatus::statusFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("notification");
    QTest::addColumn<int>("battery");
    // A default QByteArray is null, which tells statusFile() to write no file. With no power
    // supply either, the battery level has to be 4.
    QTest::newRow("no file: desktop values") << QByteArray() << 0 << 0 << 4;
    QTest::newRow("all three set") << QByteArray("incoming_call=1\nnotification=1\nbattery=2\n") << 1 << 1 << 2;
    // A key that is missing keeps its default, here notification 0 and battery 4.
    QTest::newRow("only a call") << QByteArray("incoming_call=1\n") << 1 << 0 << 4;
    // Spaces around key and value are ignored, so notification is 1. The value "x" is no number
    // and leaves the battery at 4; the line without a key and the one without "=" have no effect.
    QTest::newRow("spaces and garbage")
        << QByteArray("  notification = 1 \nbattery=x\n=3\nnonsense\n") << 0 << 1 << 4;
}

void TestEzxStatus::statusFile()
{
    QFETCH(QByteArray, content);
    // Tests for null and not for empty: null stands for no file, while an empty value would still
    // create one.
    if (!content.isNull())
        testfiles::write(m_statusFile, content);
    QFETCH(int, call);
    QFETCH(int, notification);
    QFETCH(int, battery);
    QCOMPARE(UTIL_GetIncomingCallStatus(), call);
    QCOMPARE(UTIL_GetNotificationStatus(), notification);
    QCOMPARE(UTIL_GetBatteryLevel(), battery);

    // Read afresh on every call: a changed file shows at once.
    testfiles::write(m_statusFile, "incoming_call=0\nbattery=2\n");
    QCOMPARE(UTIL_GetIncomingCallStatus(), 0);
    QCOMPARE(UTIL_GetBatteryLevel(), 2);
}

// Level 2 is expected where the battery is discharging, the mains are offline and the capacity is
// a number of at most 5. One condition missing gives 4, as the rows for 6%, charging, mains and
// "?" show.
void TestEzxStatus::batteryFromSysfs_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("capacity");
    QTest::addColumn<bool>("mainsOnline");
    QTest::addColumn<int>("level");
    QTest::newRow("discharging at 5%") << QByteArray("Discharging") << QByteArray("5") << false << 2;
    QTest::newRow("discharging at 1%") << QByteArray("Discharging") << QByteArray("1") << false << 2;
    QTest::newRow("discharging at 6%") << QByteArray("Discharging") << QByteArray("6") << false << 4;
    QTest::newRow("charging at 3%") << QByteArray("Charging") << QByteArray("3") << false << 4;
    // The online mains outweigh the battery's own "Discharging".
    QTest::newRow("on mains at 3%") << QByteArray("Discharging") << QByteArray("3") << true << 4;
    QTest::newRow("unreadable capacity") << QByteArray("Discharging") << QByteArray("?") << false << 4;
}

void TestEzxStatus::batteryFromSysfs()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, capacity);
    QFETCH(bool, mainsOnline);
    // init() has removed the status file, so the level can come only from the supplies written
    // here.
    writeSupply(m_supplies, QStringLiteral("BAT0"),
                {{QStringLiteral("type"), "Battery"}, {QStringLiteral("status"), status},
                 {QStringLiteral("capacity"), capacity}, {QStringLiteral("present"), "1"}});
    writeSupply(m_supplies, QStringLiteral("AC"),
                {{QStringLiteral("type"), "Mains"}, {QStringLiteral("online"), mainsOnline ? "1" : "0"}});
    QFETCH(int, level);
    QCOMPARE(UTIL_GetBatteryLevel(), level);
}

void TestEzxStatus::mediaRootsFromConfig_data()
{
    QTest::addColumn<QByteArray>("memory");
    QTest::addColumn<QByteArray>("card");
    QTest::addColumn<QString>("memoryRoot");
    QTest::addColumn<QString>("cardRoot");
    QTest::newRow("absolute") << QByteArray("/srv/music") << QByteArray("/srv/card") << "/srv/music" << "/srv/card";
    // The paths must come back cleaned: in "/srv//x/../card/." the double slash shrinks to one,
    // "x/.." cancels out and the final "." goes, which leaves "/srv/card".
    QTest::newRow("trailing slash and dots")
        << QByteArray("/srv/music/") << QByteArray("/srv//x/../card/.") << "/srv/music" << "/srv/card";
    // A path without a leading slash counts from the home folder, so "./media/card/" becomes
    // media/card under it.
    QTest::newRow("relative to home") << QByteArray("Music") << QByteArray("./media/card/")
                                      << testfiles::home(QStringLiteral("Music"))
                                      << testfiles::home(QStringLiteral("media/card"));
}

void TestEzxStatus::mediaRootsFromConfig()
{
    QFETCH(QByteArray, memory);
    QFETCH(QByteArray, card);
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")),
                     "[tavarinskin]\nMemoryRoot=" + memory + "\nCardRoot=" + card + "\n");
    QTEST(phoneMemoryRoot(), "memoryRoot");
    QTEST(memoryCardRoot(), "cardRoot");
}

void TestEzxStatus::mediaRootsFallbacks()
{
    // The values expected below hold only on a machine that has neither of these folders.
    if (QFileInfo(QStringLiteral("/diska")).isDir() || QFileInfo(QStringLiteral("/mmc/mmca1")).isDir())
        QSKIP("this machine has the phone's own media roots");
    // MemoryRoot is present but empty and CardRoot is missing altogether. Both have to count as
    // not set.
    testfiles::write(testfiles::home(QStringLiteral(".xmms/config")), "[tavarinskin]\nMemoryRoot=\n");
    qputenv("USER", "tavarin-no-such-user");

    // init() doesn't touch this folder, so it is removed here. The memory root is first the home
    // folder itself and, once Music exists, that folder, so the answer must not be kept from the
    // first call.
    QDir(testfiles::home(QStringLiteral("Music"))).removeRecursively();
    QCOMPARE(phoneMemoryRoot(), QDir::homePath());
    QDir().mkpath(testfiles::home(QStringLiteral("Music")));
    QCOMPARE(phoneMemoryRoot(), testfiles::home(QStringLiteral("Music")));
    QCOMPARE(memoryCardRoot(), QStringLiteral("/media"));
}

QTEST_MAIN(TestEzxStatus)
#include "tst_ezxstatus.moc"
