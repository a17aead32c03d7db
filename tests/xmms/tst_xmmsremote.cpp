/*
 * Checks how the remote calls and the engine's socket behave when things go wrong: no engine, a
 * frozen or killed one, a second one, another user on either end, and malformed frames. Most tests
 * start a real engine, disturb it with signals, permissions or raw bytes, and then ask for its
 * version to see whether it still serves. A fake engine stands in where a foreign owner or a slow
 * reply is needed. Tests that change the environment or folder modes put them back, because later
 * tests share the same runtime folder.
 */
#include "engine.h"
#include "fakeengine.h"
#include "rawpeer.h"
#include "testfiles.h"
#include "xmmsctrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Used as user id and as group id; the tests below write the same number out in their system
// calls.
constexpr unsigned nobody = 65534;

// Root of this user namespace that can also act as user "nobody": real root.
// A normal user's test runs as root of a namespace that maps only its own
// user id, and "nobody" does not exist there.
bool canBeNobody()
{
    if (getuid() != 0)
        return false;
    QFile map(QStringLiteral("/proc/self/uid_map"));
    if (!map.open(QIODevice::ReadOnly))
        return false;
    // Each line holds the first id inside, the first id outside and a count. "0 0 4294967295"
    // covers 65534, while "0 1000 1" covers only id 0. The empty piece after the last newline has
    // no three fields and is passed over.
    for (const QByteArray& line : map.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The sum is taken in 64 bits, since a start plus a count may not fit in 32.
        if (fields.size() == 3 && fields[0].toULongLong() <= nobody
            && nobody < fields[0].toULongLong() + fields[2].toULongLong())
            return true;
    }
    return false;
}

// Opcodes of the wire protocol, as xmmswire.h numbers them.
constexpr quint8 getVersionOp = 1;
// Takes one 32-bit argument, which makes it useful for frames cut short.
constexpr quint8 setPlaylistPosOp = 8;

// The fifteen calls of a face refresh; all must come back without an engine.
int refreshCalls()
{
    int answers = xmms_remote_get_version(0) + xmms_remote_is_playing(0) + xmms_remote_is_paused(0)
        + xmms_remote_get_output_time(0) + xmms_remote_get_playlist_pos(0) + xmms_remote_get_playlist_length(0)
        + xmms_remote_get_playlist_time(0, 0) + xmms_remote_is_shuffle(0) + xmms_remote_is_repeat(0)
        + xmms_remote_get_main_volume(0) + xmms_remote_is_eq_active(0);
    gchar* title = xmms_remote_get_playlist_title(0, 0);
    gchar* file = xmms_remote_get_playlist_file(0, 0);
    answers += (title != nullptr) + (file != nullptr);
    g_free(title);
    g_free(file);
    // Starts at -1 so that the call has to write zeros itself; untouched values would bring the
    // sum to -3.
    gint rate = -1, freq = -1, nch = -1;
    xmms_remote_get_info(0, &rate, &freq, &nch);
    answers += rate + freq + nch;
    answers += int(xmms_remote_get_eq_preamp(0) != 0.0f);
    return answers;
}

}

// The remote calls with no engine, a hung one, a dead one, and a socket
// fed what no client should send.
class TestXmmsRemote : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void absentEngineAnswersNothing();
    void socketIsTheUsersAlone();
    void socketFolderWithoutRuntimeDir_data();
    void socketFolderWithoutRuntimeDir();
    void runtimeDirOnlyWhenPrivate_data();
    void runtimeDirOnlyWhenPrivate();
    void otherUsersAreRefused();
    void engineOfAnotherUserIsNotCalled();
    void secondEngineExits();
    void quitGivesUpTheSessionAtOnce();
    void quitWaitsForTheSavedState();
    void badFramesDropOnlyThatPeer_data();
    void badFramesDropOnlyThatPeer();
    void halfSentFrameBlocksNobody();
    void hungEngineFailsFastThenRecovers();
    void killedEngineWhileCalling();
};

// Each test begins with an empty playlist, so length and position read 0 from a fresh engine.
void TestXmmsRemote::init()
{
    engine::writePlaylist({});
}

void TestXmmsRemote::cleanup()
{
    engine::stop();
}

void TestXmmsRemote::absentEngineAnswersNothing()
{
    QCOMPARE(refreshCalls(), 0);
    // Both outputs start with values that must not survive: without an engine the call has to
    // write 0 and null, or a caller would go on to use or free a wild pointer.
    gfloat preamp = 5.0f;
    gfloat* bands = reinterpret_cast<gfloat*>(this);
    xmms_remote_get_eq(0, &preamp, &bands);
    QCOMPARE(preamp, 0.0f);
    QVERIFY(bands == nullptr);
    // Calls that return nothing must simply come back, even with a null string.
    xmms_remote_play(0);
    xmms_remote_quit(0);
    xmms_remote_playlist_add_url_string(0, nullptr);
    // Another session number, with no engine behind it either.
    QCOMPARE(xmms_remote_get_version(7), 0);
}

void TestXmmsRemote::socketIsTheUsersAlone()
{
    QVERIFY(engine::start());
    const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/xmms.0");
    const QFileInfo socket(path);
    QVERIFY(socket.exists());
    // The mask keeps only the group and other bits, and none of them may be set.
    QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
}

void TestXmmsRemote::socketFolderWithoutRuntimeDir_data()
{
    // When the folder does not exist, the mode column is unused and the engine has to create the
    // folder itself.
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("served");
    QTest::newRow("made private") << false << 0 << true;
    QTest::newRow("kept when private") << true << 0700 << true;
    // Mode 0755 lets others read the folder, which is enough for the engine to refuse it here.
    QTest::newRow("refused when open to others") << true << 0755 << false;
}

// Without XDG_RUNTIME_DIR the socket belongs in a folder named after the user id under TMPDIR. The
// engine may create that folder or use a private one, but must not start on one open to others.
void TestXmmsRemote::socketFolderWithoutRuntimeDir()
{
    QFETCH(bool, folderExists);
    QFETCH(int, folderMode);
    QFETCH(bool, served);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString tmp = testfiles::home(QStringLiteral("tmp"));
    const QString folder = tmp + QStringLiteral("/xmms-%1").arg(getuid());
    QDir(folder).removeRecursively();
    // The parent is made in either case, so that a failure to start can only come from the folder
    // itself.
    QDir().mkpath(folderExists ? folder : tmp);
    if (folderExists)
        QVERIFY(chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    // Where a refusal is expected the full wait would only waste time, so two seconds have to do.
    const bool started = engine::start(served ? 10000 : 2000);
    // Looked up before the engine stops, as the socket need not outlast it.
    const bool socketThere = QFileInfo::exists(folder + QStringLiteral("/xmms.0"));
    const QFileInfo made(folder);
    engine::stop();
    // The environment is restored ahead of the checks, because a failing QCOMPARE returns at once
    // and would leave later tests with the wrong folder.
    qputenv("XDG_RUNTIME_DIR", runtime);
    qunsetenv("TMPDIR");

    QCOMPARE(started, served);
    QCOMPARE(socketThere, served);
    // With the owner's bits masked out nothing may remain. Qt reports owner and current user
    // separately, so both sets are removed.
    if (served)
        QCOMPARE(made.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                        | QFile::WriteUser | QFile::ExeUser),
                 QFile::Permissions());
}

void TestXmmsRemote::runtimeDirOnlyWhenPrivate_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("othersFolder");
    QTest::addColumn<bool>("used");
    QTest::newRow("private") << 0700 << false << true;
    // Reading by others is accepted for the runtime folder; writing by group or others, or a
    // foreign owner, is not.
    QTest::newRow("readable by others") << 0755 << false << true;
    QTest::newRow("writable by all") << 0777 << false << false;
    QTest::newRow("writable by the group") << 0770 << false << false;
    QTest::newRow("another user's") << 0700 << true << false;
}

// The engine must start in each row. What changes is where the socket appears: in the runtime
// folder if that is private enough, otherwise in the fallback folder under TMPDIR.
void TestXmmsRemote::runtimeDirOnlyWhenPrivate()
{
    QFETCH(int, folderMode);
    QFETCH(bool, othersFolder);
    QFETCH(bool, used);
    if (othersFolder && !canBeNobody())
        QSKIP("needs root to give a folder to another user");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = testfiles::home(QStringLiteral("runtime"));
    const QString tmp = testfiles::home(QStringLiteral("tmp"));
    // Both folders are cleared, so that a socket left by an earlier row cannot be mistaken for
    // this one's.
    QDir(folder).removeRecursively();
    QDir(tmp).removeRecursively();
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(tmp));
    const QByteArray folderName = QFile::encodeName(folder);
    // Set explicitly, because the mode from mkpath depends on the umask.
    QVERIFY(chmod(folderName.constData(), mode_t(folderMode)) == 0);
    if (othersFolder)
        QVERIFY(chown(folderName.constData(), 65534, 65534) == 0);
    qputenv("XDG_RUNTIME_DIR", folderName);
    qputenv("TMPDIR", QFile::encodeName(tmp));
    const bool started = engine::start();
    const bool inRuntime = QFileInfo::exists(folder + QStringLiteral("/xmms.0"));
    const bool inTmp = QFileInfo::exists(tmp + QStringLiteral("/xmms-%1/xmms.0").arg(getuid()));
    engine::stop();
    qputenv("XDG_RUNTIME_DIR", runtime);
    qunsetenv("TMPDIR");

    QVERIFY(started);
    // The two places exclude each other, so exactly one of them must hold the socket.
    QCOMPARE(inRuntime, used);
    QCOMPARE(inTmp, !used);
}

void TestXmmsRemote::otherUsersAreRefused()
{
    if (!canBeNobody())
        QSKIP("needs root to become another user");
    QVERIFY(engine::start());
    // Open the files up, so that only the engine's own check stands.
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    // The parent of the runtime folder, which the other user has to pass through as well.
    const QByteArray testFolder = QFileInfo(QString::fromLocal8Bit(folder)).absolutePath().toLocal8Bit();
    // Mode 0711 lets others pass through a folder without listing it.
    QVERIFY(chmod(testFolder.constData(), 0711) == 0);
    QVERIFY(chmod(folder.constData(), 0711) == 0);
    QVERIFY(chmod((folder + "/xmms.0").constData(), 0666) == 0);
    // The child gives up root for good, so this has to happen in a process of its own. It leaves
    // with _exit, which skips the exit handlers inherited from the test program.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(2);
        // The exit code tells the parent what happened: 2 for not becoming the other user, 3 for
        // no connection, 1 for an answer received, 0 for none.
        RawPeer peer;
        if (!peer.isConnected())
            _exit(3);
        peer.send(RawPeer::frame(1, getVersionOp));
        _exit(peer.receive(2000).isEmpty() ? 0 : 1);
    }
    int status = -1;
    QCOMPARE(waitpid(child, &status, 0), child);
    // Both folders are closed again before the result is checked, so a failure does not leave them
    // open.
    QVERIFY(chmod(folder.constData(), 0700) == 0);
    QVERIFY(chmod(testFolder.constData(), 0700) == 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // Turning the other user away must not cost the engine's own user the service.
    QVERIFY(xmms_remote_get_version(0) != 0);
}

void TestXmmsRemote::engineOfAnotherUserIsNotCalled()
{
    if (!canBeNobody())
        QSKIP("needs root to listen as another user");
    // Listens as user 65534 and would reply without delay, so a missing reply can only mean that
    // the caller did not ask.
    FakeEngine foreign(65534, 0);
    QVERIFY(foreign.listening(5000));
    QCOMPARE(xmms_remote_get_version(0), 0);
    QVERIFY(!foreign.replied());
}

void TestXmmsRemote::secondEngineExits()
{
    QVERIFY(engine::start());
    QProcess second;
    // Merged, so that the message is found whichever output stream carries it.
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QStringLiteral("xmms"), QStringList());
    QVERIFY(second.waitForFinished(10000));
    QVERIFY(second.exitCode() != 0);
    QVERIFY(second.readAll().contains("already runs"));
    // The first engine must go on serving, with its socket left in place by the one that gave up.
    QVERIFY(xmms_remote_get_version(0) != 0);
    QVERIFY(engine::pid() != 0);
}

void TestXmmsRemote::quitGivesUpTheSessionAtOnce()
{
    // The player restarts the engine right after quit returns; the old one
    // may still be shutting down then. Freeze it there to make sure.
    QVERIFY(engine::start());
    // Read before quitting, since the process may be gone afterwards.
    const pid_t old = pid_t(engine::pid());
    xmms_remote_quit(0);
    kill(old, SIGSTOP);

    QProcess next;
    next.setProcessChannelMode(QProcess::ForwardedChannels);
    next.start(QStringLiteral("xmms"), QStringList());
    QVERIFY(next.waitForStarted());
    // The old engine is frozen and cannot answer, so a version can only come from the new one.
    QTRY_VERIFY_WITH_TIMEOUT(xmms_remote_get_version(0) != 0, 10000);
    QCOMPARE(next.state(), QProcess::Running);

    kill(old, SIGCONT);
    QTRY_COMPARE_WITH_TIMEOUT(engine::pid(), qint64(0), 10000);
    // The old engine has now finished exiting, and its cleanup must not have taken away the socket
    // of the new one.
    QVERIFY(xmms_remote_get_version(0) != 0);
    // This engine was started here by hand, so it is also ended here.
    xmms_remote_quit(0);
    QVERIFY(next.waitForFinished(10000));
}

void TestXmmsRemote::quitWaitsForTheSavedState()
{
    // An engine that takes a second to save: longer than any other call may
    // wait, but the caller rewrites the engine's files once quit returns.
    FakeEngine slow(getuid(), 1000);
    QVERIFY(slow.listening(5000));
    xmms_remote_quit(0);
    // True only if quit was still waiting when the reply came after its one-second delay.
    QVERIFY(slow.replied());
}

// Each row breaks a frame in one way only, so a failure names the check that let it through.
void TestXmmsRemote::badFramesDropOnlyThatPeer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("random bytes") << QByteArray("\x13\x37\xde\xad\xbe\xef garbage \xff\xff", 19);
    // Announces 64 MiB and sends 64 bytes. The engine has to refuse on the length alone and not
    // wait for the rest.
    QTest::newRow("oversized length") << RawPeer::i32(64 * 1024 * 1024) + QByteArray(64, 'x');
    QTest::newRow("empty frame") << RawPeer::i32(0);
    QTest::newRow("unknown version") << RawPeer::frame(9, getVersionOp);
    QTest::newRow("unknown opcode") << RawPeer::frame(1, 200);
    // Two bytes where the opcode needs a four-byte argument.
    QTest::newRow("truncated argument") << RawPeer::frame(1, setPlaylistPosOp, QByteArray(2, '\0'));
    QTest::newRow("trailing bytes") << RawPeer::frame(1, getVersionOp, QByteArray("extra"));
    // The inner length claims 1000 bytes while only five follow, although the frame itself is well
    // formed.
    QTest::newRow("string longer than its frame")
        << RawPeer::frame(1, 33, RawPeer::i32(1000) + QByteArray("short"));
}

void TestXmmsRemote::badFramesDropOnlyThatPeer()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(engine::start());
    // Connected before the bad peer and used again after it, to show that one connection is
    // dropped and not all of them.
    RawPeer good;
    QVERIFY(good.send(RawPeer::frame(1, getVersionOp)));
    QVERIFY(!good.receive(500).isEmpty());

    RawPeer bad;
    QVERIFY(bad.send(bytes));
    QVERIFY(bad.closedByEngine(5000));

    QVERIFY(good.send(RawPeer::frame(1, getVersionOp)));
    QCOMPARE(good.receive(500).size(), 10);
    QVERIFY(xmms_remote_get_version(0) != 0);
    // No bad frame may have been carried out, so the position is still 0.
    QCOMPARE(xmms_remote_get_playlist_pos(0), 0);
}

void TestXmmsRemote::halfSentFrameBlocksNobody()
{
    QVERIFY(engine::start());
    RawPeer stalled;
    const QByteArray frame = RawPeer::frame(1, setPlaylistPosOp, RawPeer::i32(0));
    // Five bytes now and the rest later, so the engine must keep the beginning per connection
    // while it serves others.
    QVERIFY(stalled.send(frame.left(5)));
    QVERIFY(xmms_remote_get_version(0) != 0);
    {
        // This peer goes out of scope in the middle of its frame, so the engine is left with a
        // beginning that will never be completed.
        RawPeer gone;
        QVERIFY(gone.send(frame.left(7)));
    }
    QVERIFY(xmms_remote_get_version(0) != 0);
    // Sends what follows the first five bytes. The reply shows that both parts were joined despite
    // the calls in between.
    QVERIFY(stalled.send(frame.mid(5)));
    QCOMPARE(stalled.receive(500).size(), 6);
}

void TestXmmsRemote::hungEngineFailsFastThenRecovers()
{
    QVERIFY(engine::start());
    const auto pid = pid_t(engine::pid());
    // A stopped process keeps its socket, so connecting may still work while no reply comes. That
    // is the case that would block a caller without a time limit.
    QVERIFY(::kill(pid, SIGSTOP) == 0);

    std::atomic<int> rounds{0};
    std::atomic<int> answers{0};
    // Runs in its own thread so that the test can time it from outside. The counters are atomic
    // because both threads use them.
    std::thread refresher([&] {
        for (int i = 0; i < 20; ++i) {
            answers += refreshCalls();
            ++rounds;
        }
    });
    // Twenty refreshes against a frozen engine still come back, empty.
    QTRY_COMPARE_WITH_TIMEOUT(rounds.load(), 20, 20000);
    refresher.join();
    QCOMPARE(answers.load(), 0);

    QVERIFY(::kill(pid, SIGCONT) == 0);
    // Polled, since the engine first has to wake up and the caller to reach it again.
    QTRY_VERIFY_WITH_TIMEOUT(xmms_remote_get_version(0) != 0, 10000);
    QCOMPARE(xmms_remote_get_playlist_length(0), 0);
}

void TestXmmsRemote::killedEngineWhileCalling()
{
    QVERIFY(engine::start());
    std::atomic<bool> running{true};
    // Keeps calls in flight, so that the kill is likely to hit one halfway through. The caller
    // must get an empty answer and not crash or hang.
    std::thread caller([&] {
        while (running)
            refreshCalls();
    });
    QTest::qWait(100);
    // SIGKILL leaves the engine no chance to clean up, so its socket file may stay behind for the
    // next one to deal with.
    QVERIFY(::kill(pid_t(engine::pid()), SIGKILL) == 0);
    QTRY_COMPARE(xmms_remote_get_version(0), 0);
    // Cleared before the join, which would otherwise wait forever.
    running = false;
    caller.join();
    engine::stop();

    // A new engine on the same socket path is reached again.
    QVERIFY(engine::start());
    QVERIFY(xmms_remote_get_version(0) != 0);
}

QTEST_GUILESS_MAIN(TestXmmsRemote)
#include "tst_xmmsremote.moc"
