/*
 * Checks what touches in the face's two panels hand on: a saved playlist goes to a restarted
 * engine, a sound option goes to the config. Each case gets a new engine and a new face, opens a
 * panel by touching its area and then touches a row. The outcome is read from three sides: the
 * files under .xmms, the engine through player, and globals such as volume and bass_booster.
 * Checks straight after a touch rely on the face having finished its work when touch() returns.
 */
#include "tst_faceinputsupport.h"

#include "kconfig.h"

#include <QPointer>

using namespace faceinput;

// The saved-playlist choice and the sound options, touched on the real face;
// the choice restarts the real engine.
class TestFaceHandover : public QObject
{
    Q_OBJECT

private:
    using Access = MainFaceTestAccess;

    // Saved playlists lie in the same folder as xmms.m3u, the list that a choice overwrites.
    static QString listFile(const QString& name) { return testfiles::home(QStringLiteral(".xmms/") + name); }

    // The screen point in the middle of list-panel row k or sound-panel row k.
    static QPoint listRow(int k) { return QPoint(36 + 20 * k, 200); }
    // The face is drawn rotated, so rows that lie below each other on it are 20 pixels apart along
    // the screen's x: row 0 at 36, row 1 at 56.
    static QPoint soundRow(int k) { return QPoint(36 + 20 * k, 190); }

    // flag refers to the face's own variable, so it is read after the touch has changed it. A
    // touch on the area of an open panel closes it, so the panel must be closed on entry.
    void openPanel(const QRect& faceRect, bool& flag)
    {
        touch(face, screenOf(faceRect.center()));
        QVERIFY(flag);
    }

    XMMSPlayer* player = nullptr;
    // Turns null if the face deletes itself, and deleting null in cleanup() does nothing.
    QPointer<MainFace> face;
    QStringList songs;

private slots:
    void initTestCase()
    {
        writeFullRangeVolume();
        installDisplayProgram();
        // The sound files are made once and shared by the cases, so a case must not leave changes
        // beside them.
        songs = makeSongs(4, 30);
        QCOMPARE(songs.size(), 4);
        player = new XMMSPlayer(this);
    }

    // Every case starts from a fresh engine playing list holding song 0.
    void init()
    {
        // The order matters: the old engine stops before its folder is removed, the volume setting
        // is written again because the removal took it away, and the list must be there before the
        // new engine reads it.
        engine::stop();
        QDir(testfiles::home(QStringLiteral(".xmms"))).removeRecursively();
        writeFullRangeVolume();
        engine::writePlaylist({songs.at(0)});
        QVERIFY(engine::start());
        face = new MainFace;
        QVERIFY(QTest::qWaitForWindowExposed(face));
    }

    void cleanup()
    {
        delete face.data();
        // An engine the face restarted is not the helper's to stop.
        if (engine::pid() == 0 && player->isPlayerRunning()) {
            // Here the helper knows of no engine while player still reaches one. It must be gone
            // before the next init(), whose new engine would otherwise meet the old one.
            player->stopPlayer();
            QTRY_VERIFY(!player->isPlayerRunning());
        }
    }

    void cleanupTestCase() { engine::stop(); }

    void choice_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("third");
        // In alphabetical order the names run alpha, Beta, delta, gamma, so row 2 holds delta.m3u
        // although the files are written in another order.
        QTest::newRow("plain names") << QStringList{"gamma.m3u", "Beta.m3u", "delta.m3u", "alpha.m3u"} << "delta.m3u";
        QTest::newRow("blanks and quotes")
            << QStringList{"a.m3u", "b.m3u", "c 'it''s' \"so\" $(touch x); `y`.m3u"}
            << "c 'it''s' \"so\" $(touch x); `y`.m3u";
    }

    void choice()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, third);
        // List i holds i + 1 songs (at most three), so the engine's list
        // length tells which file it read.
        for (int i = 0; i < names.size(); ++i)
            testfiles::write(listFile(names.at(i)), (songs.mid(1, qMin(i + 1, 3)).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        // Read before the touch, so the comparison below is with the file as it was when chosen.
        const QByteArray chosen = testfiles::read(listFile(third));
        // The new engine has to take over this volume from the face; nothing else in the case
        // passes it on.
        volume = 64;

        openPanel(Access::layout(face).listRect, Access::listPanel(face));
        QCOMPARE(Access::playlistFiles(face).value(2), third);
        touch(face, listRow(2));

        QCOMPARE(testfiles::read(listFile(QStringLiteral("xmms.m3u"))), chosen);
        QVERIFY(!Access::listPanel(face));
        QVERIFY(player->isPlayerRunning());
        QCOMPARE(player->volume(), 64);
        player->playlistUpdate();
        // Each song line ends in a newline, so the count is the number of songs: the third file,
        // written with i = 2, has 3, while the engine before had one.
        QCOMPARE(player->playlistLength(), int(chosen.count('\n')));
        player->playCurrent();
        QTRY_VERIFY(player->getTime() > 0);
        // Had a shell run part of the name, its touch command would have left a file called x.
        QVERIFY(!QFile::exists(QStringLiteral("/x")) && !QFile::exists(testfiles::home(QStringLiteral("x"))));
    }

    // The new engine starts at position 0, as the old one was: its song is
    // new all the same and gets its own lyric.
    void choiceLoadsTheNewSongsLyric()
    {
        // Drops the three letters of the extension but keeps the dot, so the lyric lies beside its
        // song under the same base name.
        const QString lyric = songs.at(1).chopped(3) + QStringLiteral("lrc");
        testfiles::write(lyric, "[00:00]new song\n");
        testfiles::write(listFile(QStringLiteral("with lyric.m3u")), (songs.at(1) + QLatin1Char('\n')).toUtf8());
        // Lets the face take note of song 0 at position 0, which has no lyric. Without this the
        // later load could pass as the face's first look at any song.
        face->processRepaint();
        QCOMPARE(player->playlistPos(), 0);
        QVERIFY(!Blrc);

        openPanel(Access::layout(face).listRect, Access::listPanel(face));
        touch(face, listRow(0));
        // The lyric has been read by now. Removing it before the check keeps it from reaching
        // other cases even if the check fails.
        QFile::remove(lyric);
        QVERIFY(Blrc);
    }

    void emptyRowDoesNothing()
    {
        testfiles::write(listFile(QStringLiteral("one.m3u")), (songs.at(1) + QLatin1Char('\n')).toUtf8());
        testfiles::write(listFile(QStringLiteral("two.m3u")), (songs.at(2) + QLatin1Char('\n')).toUtf8());
        const QByteArray before = testfiles::read(listFile(QStringLiteral("xmms.m3u")));
        // The engine is set playing so that a restart would show, as a stopped player or a new
        // process id.
        player->playPos(0);
        QTRY_VERIFY(!player->isStopped());
        const qint64 enginePid = engine::pid();

        openPanel(Access::layout(face).listRect, Access::listPanel(face));
        QCOMPARE(Access::playlistFiles(face).size(), 2);
        // Two files fill rows 0 and 1, so row 2 is the first empty one. The panel stays open after
        // it, unlike after a real choice.
        touch(face, listRow(2));

        QVERIFY(Access::listPanel(face));
        QCOMPARE(testfiles::read(listFile(QStringLiteral("xmms.m3u"))), before);
        QCOMPARE(engine::pid(), enginePid);
        QVERIFY(!player->isStopped());
    }

    void soundOption_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("key");
        QTest::newRow("bass booster") << 0 << "ezx_bass_booster";
        QTest::newRow("3D sound") << 1 << "ezx_audio_3d";
    }

    void soundOption()
    {
        QFETCH(int, row);
        QFETCH(QString, key);
        // References to the globals themselves, so each read below sees what the last touch did.
        bool& option = row == 0 ? bass_booster : audio_3d;
        const bool& other = row == 0 ? audio_3d : bass_booster;
        const bool otherBefore = other;
        const QString configPath = testfiles::home(QStringLiteral(".xmms/config"));

        // Both values are fixed before the first pass: an option that starts true is expected to
        // turn false and then true again, which also leaves it as it was found.
        for (const bool expected : {!option, option}) {
            openPanel(Access::layout(face).eqRect, Access::soundPanel(face));
            touch(face, soundRow(row));
            QCOMPARE(option, expected);
            QVERIFY(!Access::soundPanel(face));
            KConfig config(configPath, true, false);
            config.setGroup(QStringLiteral("OSS"));
            // The default is the opposite of the expected value, so a key that was not written
            // fails the check.
            QCOMPARE(config.readBoolEntry(key, !expected), expected);
        }
        QCOMPARE(other, otherBefore);
        // The rest of the file is left as it was.
        KConfig config(configPath, true, false);
        config.setGroup(QStringLiteral("Winskin"));
        QCOMPARE(config.readNumEntry(QStringLiteral("MaximumVolume")), 100);
    }

    void rowsNeedTheirPanel()
    {
        testfiles::write(listFile(QStringLiteral("one.m3u")), (songs.at(1) + QLatin1Char('\n')).toUtf8());
        const bool bass = bass_booster;
        openPanel(Access::layout(face).listRect, Access::listPanel(face));
        // The second touch on the list area closes the panel again, so the rows below are touched
        // with no panel open.
        touch(face, screenOf(Access::layout(face).listRect.center()));
        const QByteArray before = testfiles::read(listFile(QStringLiteral("xmms.m3u")));

        // The file written above would fill row 0, so only the closed panel keeps this touch from
        // choosing it.
        touch(face, listRow(0));
        touch(face, soundRow(0));
        QCOMPARE(testfiles::read(listFile(QStringLiteral("xmms.m3u"))), before);
        QCOMPARE(bass_booster, bass);
        QVERIFY(!Access::listPanel(face) && !Access::soundPanel(face));
    }
};

QTEST_MAIN(TestFaceHandover)
#include "tst_facehandover.moc"
