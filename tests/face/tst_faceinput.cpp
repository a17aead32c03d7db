/*
 * Sends presses, drags and releases at screen points to the face and checks the view it changes to
 * and what the engine does. The engine and its three songs are shared by the cases, while init()
 * opens a new face for each and starts the engine again if a case has ended it. Screen points come
 * from face points through screenOf(). The display command writes its arguments to displayLog, so
 * a case empties that file first and then reads which calls its own touch made.
 */
#include "tst_faceinputsupport.h"

#include <QPointer>

using namespace faceinput;

// Touches on the real face, against the real engine playing real files.
class TestFaceInput : public QObject
{
    Q_OBJECT

private:
    using Access = MainFaceTestAccess;

    // A point for each kind of touch, on the screen.
    QPoint touchPoint(const QString& name) const
    {
        // The first three points follow the layout; "restore" and "mini idle" are fixed points
        // inside the 60 by 30 mini window. Any other name, "idle" among them, gives the last
        // point, which lies outside every touch area.
        const faceEnum& layout = Access::layout(face);
        if (name == QLatin1String("list"))
            return screenOf(layout.listRect.center());
        if (name == QLatin1String("eq"))
            return screenOf(layout.eqRect.center());
        if (name == QLatin1String("hide"))
            return screenOf(layout.hideRect.center());
        if (name == QLatin1String("restore"))
            return QPoint(36, 10);
        if (name == QLatin1String("mini idle"))
            return QPoint(50, 20);
        return QPoint(120, 100);
    }

    // The member hides the namespace function of the same name, so the call has to be qualified or
    // it would not find the version that takes a player.
    void startIn(const QString& state) { faceinput::startIn(player, state); }

    XMMSPlayer* player = nullptr;
    QPointer<MainFace> face;
    QString displayLog;

private slots:
    void initTestCase()
    {
        // Written before the engine and the face exist. With the full range in force a face volume
        // equals the engine's, which lets the cases compare both with one number.
        writeFullRangeVolume();
        displayLog = installDisplayProgram();
        const QStringList songs = makeSongs(3, 60);
        QCOMPARE(songs.size(), 3);
        engine::writePlaylist(songs);
        QVERIFY(engine::start());
        player = new XMMSPlayer(this);
    }

    void init()
    {
        // quit() ends the shared engine, so the case after it needs a new one.
        if (!player->isPlayerRunning())
            QVERIFY(engine::start());
        QFile::remove(displayLog);
        face = new MainFace;
        QVERIFY(QTest::qWaitForWindowExposed(face));
        QTRY_COMPARE(face->geometry(), QRect(0, 0, 240, 320));
        // The first refresh runs the display command for the song it finds;
        // from then on only the touches do.
        QTRY_VERIFY(Access::lastPlaylistPos(face) == player->playlistPos());
        QFile::remove(displayLog);
    }

    // After quit() the pointer is already null, and deleting null does nothing.
    void cleanup() { delete face.data(); }

    void cleanupTestCase() { engine::stop(); }

    void mapping_data()
    {
        QTest::addColumn<QPoint>("screen");
        QTest::addColumn<QPoint>("facePoint");
        // Face x is 319 minus screen y, and face y is screen x: (10, 5) gives (314, 10). The way
        // back is screen x = face y and screen y = 319 - face x, so the two functions undo each
        // other at the corners too.
        QTest::newRow("near the quit corner") << QPoint(10, 5) << QPoint(314, 10);
        QTest::newRow("screen origin") << QPoint(0, 0) << QPoint(319, 0);
        QTest::newRow("far screen corner") << QPoint(239, 319) << QPoint(0, 239);
        QTest::newRow("inside") << QPoint(100, 200) << QPoint(119, 100);
    }

    void mapping()
    {
        QFETCH(QPoint, screen);
        QFETCH(QPoint, facePoint);
        QCOMPARE(face->mapFromRotate(screen), facePoint);
        QCOMPARE(face->mapToRotate(facePoint), screen);
    }

    void views_data()
    {
        QTest::addColumn<QStringList>("touches");
        QTest::addColumn<bool>("listPanel");
        QTest::addColumn<bool>("soundPanel");
        QTest::addColumn<bool>("miniMode");
        QTest::newRow("normal to list") << QStringList{"list"} << true << false << false;
        QTest::newRow("normal to sound") << QStringList{"eq"} << false << true << false;
        QTest::newRow("list back to normal") << QStringList{"list", "list"} << false << false << false;
        QTest::newRow("list to sound") << QStringList{"list", "eq"} << false << true << false;
        QTest::newRow("sound back to normal") << QStringList{"eq", "eq"} << false << false << false;
        QTest::newRow("sound to list") << QStringList{"eq", "list"} << true << false << false;
        // The panel flags and mini mode are independent: shrinking leaves the panel flag set,
        // which is how restoring can show the same panel again.
        QTest::newRow("shrinking keeps the panel") << QStringList{"list", "hide"} << true << false << true;
        // The second touch falls on a point that means "hide" on the full face; in mini mode it
        // must not act.
        QTest::newRow("hide in mini mode") << QStringList{"hide", "hide"} << false << false << true;
        QTest::newRow("restore shows the panel") << QStringList{"list", "hide", "restore"} << true << false << false;
        QTest::newRow("restore outside mini mode") << QStringList{"restore"} << false << false << false;
        QTest::newRow("idle part of the mini window") << QStringList{"hide", "mini idle"} << false << false << true;
        QTest::newRow("outside every area") << QStringList{"idle"} << false << false << false;
    }

    void views()
    {
        QFETCH(QStringList, touches);
        QFETCH(bool, listPanel);
        QFETCH(bool, soundPanel);
        QFETCH(bool, miniMode);
        for (const QString& name : touches)
            touch(face, touchPoint(name));
        // The QPointer would be null had one of the touches closed the face.
        QVERIFY(face);
        QCOMPARE(Access::listPanel(face), listPanel);
        QCOMPARE(Access::soundPanel(face), soundPanel);
        QCOMPARE(Access::miniMode(face), miniMode);
        // Changing the view must not run the display command.
        QCOMPARE(testfiles::read(displayLog), QByteArray());
        // The offscreen platform leaves a window that was made full screen
        // at its size, so a restored face is known by its state alone.
        if (miniMode)
            QCOMPARE(face->geometry(), QRect(0, 0, 60, 30));
        else if (touches.contains(QLatin1String("hide")))
            QVERIFY(face->windowState() & Qt::WindowMaximized);
        else
            QCOMPARE(face->geometry(), QRect(0, 0, 240, 320));
    }

    void pressAndReleaseAreLogged()
    {
        // Starts just before the touch, so the two lines must be the whole output, in this order.
        StdoutCapture capture;
        touch(face, touchPoint(QStringLiteral("idle")));
        QCOMPARE(capture.finish(), (QStringList{"mouse pressed", "mouse released"}));
    }

    void transport_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QPoint>("facePoint");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("engineVolume");
        QTest::addColumn<bool>("display");
        // Points on the face, inside the buttons. Those at y = 192 also lie in the band where a
        // drag seeks.
        const QPoint play(86, 215);
        const QPoint stop(182, 215);
        // The test sets the engine to 20 and the face to 70. Only play from stop sends the face's
        // volume, so that row expects 70; the others leave the engine at 20.
        QTest::newRow("play from stop") << "stopped" << play << false << false << 0 << 70 << false;
        QTest::newRow("pause") << "playing" << play << false << true << 0 << 20 << false;
        QTest::newRow("resume") << "paused" << play << false << false << 0 << 20 << false;
        QTest::newRow("stop") << "playing" << stop << true << false << 0 << 20 << true;
        QTest::newRow("next") << "playing" << QPoint(124, 215) << false << false << 1 << 20 << false;
        QTest::newRow("previous") << "second" << QPoint(37, 215) << false << false << 0 << 20 << false;
        QTest::newRow("play wins over the seek band") << "stopped" << QPoint(86, 192) << false << false << 0 << 70 << false;
        QTest::newRow("stop wins over the seek band") << "playing" << QPoint(182, 192) << true << false << 0 << 20 << true;
    }

    void transport()
    {
        QFETCH(QString, start);
        QFETCH(QPoint, facePoint);
        QFETCH(bool, stopped);
        QFETCH(bool, paused);
        QFETCH(int, pos);
        QFETCH(int, engineVolume);
        QFETCH(bool, display);
        // Comes before the settings below, since bringing the engine into its start state may
        // change them and may write to the display log.
        startIn(start);
        player->setVolume(20);
        volume = 70;
        // A seek from here would jump to half the song.
        Access::dragY(face) = 165;
        QFile::remove(displayLog);

        // Touches act at once, with no refresh in between.
        touch(face, screenOf(facePoint));
        // Read without waiting: the command has to be finished when the touch returns. Only the
        // stop rows expect a call.
        QCOMPARE(testfiles::read(displayLog), display ? QByteArray("-r\n") : QByteArray());
        QTRY_COMPARE(player->isStopped(), stopped);
        QTRY_COMPARE(player->isPaused(), paused);
        QTRY_COMPARE(player->playlistPos(), pos);
        QCOMPARE(player->volume(), engineVolume);
        // A seek to half of the sixty-second song would show 30000 ms or more.
        QVERIFY2(player->getTime() < 25000, "the touch sought instead of acting on the button");
    }

    void shuffleFlips()
    {
        const QPoint shuffle = screenOf(Access::layout(face).shufRect.center());
        const bool before = player->shuffle();
        touch(face, shuffle);
        // Waits for the engine to report the change; a second touch sent earlier could still act
        // on the old state.
        QTRY_COMPARE(player->shuffle(), !before);
        touch(face, shuffle);
        QTRY_COMPARE(player->shuffle(), before);
    }

    void seek_data()
    {
        QTest::addColumn<QPoint>("lift");
        QTest::newRow("lift where the drag ended") << QPoint(180, 165);
        // If the lift point counted, 20 and 295 would lead close to the two ends of the song and
        // miss the window checked below.
        QTest::newRow("lift near the top of the band") << QPoint(175, 20);
        QTest::newRow("lift near the bottom of the band") << QPoint(190, 295);
    }

    void seek()
    {
        QFETCH(QPoint, lift);
        startIn(QStringLiteral("playing"));
        QTest::mousePress(face, Qt::LeftButton, Qt::NoModifier, QPoint(180, 250));
        QTest::mouseMove(face, QPoint(180, 165));
        // The move alone stores the position; the release then uses this stored value and not its
        // own y.
        QCOMPARE(Access::dragY(face), 165);
        QTest::mouseRelease(face, Qt::LeftButton, Qt::NoModifier, lift);
        // Half of the sixty-second song, wherever the finger was lifted.
        QTRY_VERIFY2(player->getTime() >= 30000 && player->getTime() < 45000,
                     qPrintable(QString::number(player->getTime())));
    }

    void volumeDrag_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        // The rows fit (90 - y) * 100 / 70 with the fraction dropped: 55 gives 50, 21 gives 98 and
        // 89 gives 1. Volume grows towards smaller y because the face is rotated.
        QTest::newRow("middle") << 55 << 50;
        QTest::newRow("top end") << 21 << 98;
        QTest::newRow("bottom end") << 89 << 1;
    }

    void volumeDrag()
    {
        QFETCH(int, y);
        QFETCH(int, expected);
        // Differs from every expected value, so the drag must really reach the engine.
        player->setVolume(20);
        QTest::mousePress(face, Qt::LeftButton, Qt::NoModifier, QPoint(215, 85));
        QTest::mouseMove(face, QPoint(215, y));
        QCOMPARE(volume, expected);
        // The engine follows during the move, before the finger is lifted; the release must leave
        // that volume alone.
        QCOMPARE(player->volume(), expected);
        QTest::mouseRelease(face, Qt::LeftButton, Qt::NoModifier, QPoint(215, y));
        QCOMPARE(player->volume(), expected);
    }

    void quit_data()
    {
        QTest::addColumn<bool>("fromMini");
        QTest::addColumn<QPoint>("screen");
        QTest::newRow("full face") << false << QPoint(10, 5);
        // (14, 10) maps to face point (309, 14), so it is inside the quit area and also inside the
        // 60 by 30 mini window.
        QTest::newRow("mini window") << true << QPoint(14, 10);
    }

    void quit()
    {
        QFETCH(bool, fromMini);
        QFETCH(QPoint, screen);
        // A guard on the test data: were the point outside the area, the failure should show here
        // and not as a timeout.
        QVERIFY(Access::layout(face).quitRect.contains(face->mapFromRotate(screen)));
        if (fromMini) {
            touch(face, touchPoint(QStringLiteral("hide")));
            QVERIFY(Access::miniMode(face));
        }
        QFile::remove(displayLog);
        touch(face, screen);
        QCOMPARE(testfiles::read(displayLog), QByteArray("-r\n"));
        // The face may be deleted only after the touch has returned, and the engine needs time to
        // end, so both are waited for.
        QTRY_VERIFY(face.isNull());
        QTRY_VERIFY(!player->isPlayerRunning());
    }
};

QTEST_MAIN(TestFaceInput)
#include "tst_faceinput.moc"
