/*
 * Sends key events to one face shared by all cases and checks volume, lyric lead time, song
 * control, the printed key line and the keypad lock. press() and release() deliver their event
 * directly, so the face has handled it when they return; only the engine's play state and position
 * are waited for. The globals sltfwd, volume, lrc_pos and keypad_locking outlast a case, so cases
 * set them, compare with the value before, or leave cleanup() to reset them.
 */
#include "tst_faceinputsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

using namespace faceinput;

// Phone keys sent as real key events to the face window, against the real
// engine.
class TestFaceInputKeys : public QObject
{
    Q_OBJECT

private:
    // sendEvent() goes straight to the window whether or not it has the focus, and does not take
    // ownership, so the event may live on the stack. autoRepeat marks it as coming from a held
    // key.
    void press(Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(face, &event);
    }

    void release(Qt::Key key)
    {
        // Built without the repeat flag, which is why the release lines expected in keyLine_data()
        // end in repeat:0.
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(face, &event);
    }

    // Qualified because this member hides the namespace function of the same name.
    void startIn(const QString& state) { faceinput::startIn(player, state); }

    XMMSPlayer* player = nullptr;
    QPointer<MainFace> face;

private slots:
    void initTestCase()
    {
        // With the full volume range, volumeKeys() can expect the same number from the engine and
        // from the face.
        writeFullRangeVolume();
        const QStringList songs = makeSongs(3, 30);
        QCOMPARE(songs.size(), 3);
        engine::writePlaylist(songs);
        QVERIFY(engine::start());
        player = new XMMSPlayer(this);
        // Opened once for the whole run, so its state carries over from case to case.
        face = new MainFace;
        QVERIFY(QTest::qWaitForWindowExposed(face));
    }

    void cleanup()
    {
        sltfwd = false;
        // A lock case that fails halfway leaves the keyboard grabbed by the face; the release
        // gives it back before the next case.
        if (keypad_locking)
            release(Qt::Key_F3);
    }

    void cleanupTestCase()
    {
        delete face.data();
        engine::stop();
    }

    void volumeKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("steps");
        // Each event moves the volume by 5 and stops at the limits: 88, 93, 98, then 100 in place
        // of 103, and 100 again.
        QTest::newRow("up, held to the top") << int(Qt::Key_F11) << 88 << QList<int>{93, 98, 100, 100};
        QTest::newRow("down, held to the bottom") << int(Qt::Key_F12) << 12 << QList<int>{7, 2, 0, 0};
    }

    void volumeKeys()
    {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(QList<int>, steps);
        // Engine and face start from the same value, so the steps come out alike whichever of the
        // two the face counts from.
        player->setVolume(start);
        volume = start;
        for (int i = 0; i < steps.size(); ++i) {
            // The first event is a fresh press and the later ones are repeats, as from a key held
            // down; the repeats must act as well.
            press(Qt::Key(key), i > 0);
            QCOMPARE(player->volume(), steps.at(i));
            QCOMPARE(volume, steps.at(i));
        }
        release(Qt::Key(key));
        // The release itself must not add another step.
        QCOMPARE(player->volume(), steps.last());
    }

    void leadTimeKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("change");
        QTest::newRow("up three times") << int(Qt::Key_Up) << 3 << 3;
        QTest::newRow("down twice") << int(Qt::Key_Down) << 2 << -2;
    }

    void leadTimeKeys()
    {
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, change);
        // lrc_pos keeps the changes of earlier rows, so only the difference is checked: one per
        // press, up or down.
        const int before = lrc_pos;
        for (int i = 0; i < presses; ++i) {
            press(Qt::Key(key));
            release(Qt::Key(key));
        }
        QCOMPARE(lrc_pos, before + change);
    }

    void transportKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("skipSetting");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("pos");
        const int enter = Qt::Key_Enter;
        QTest::newRow("enter plays from stop") << enter << false << "stopped" << false << false << 0;
        QTest::newRow("enter pauses") << enter << false << "playing" << false << true << 0;
        QTest::newRow("enter resumes") << enter << false << "paused" << false << false << 0;
        QTest::newRow("return counts as enter") << int(Qt::Key_Return) << false << "playing" << false << true << 0;
        QTest::newRow("right skips forward") << int(Qt::Key_Right) << false << "playing" << false << false << 1;
        QTest::newRow("left skips back") << int(Qt::Key_Left) << false << "second" << false << false << 0;
        // Qt::Key_F5 reaches the face as code 4148, as the line expected in keyLine_data() shows.
        // It skips only while sltfwd is set.
        QTest::newRow("4148 skips when allowed") << int(Qt::Key_F5) << true << "playing" << false << false << 1;
        QTest::newRow("4148 ignored by default") << int(Qt::Key_F5) << false << "playing" << false << false << 0;
    }

    void transportKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, skipSetting);
        QFETCH(QString, start);
        QFETCH(bool, stopped);
        QFETCH(bool, paused);
        QFETCH(int, pos);
        startIn(start);
        // Set for this row alone; cleanup() turns it off again.
        sltfwd = skipSetting;
        press(Qt::Key(key));
        release(Qt::Key(key));
        QTRY_COMPARE(player->isStopped(), stopped);
        QTRY_COMPARE(player->isPaused(), paused);
        QTRY_COMPARE(player->playlistPos(), pos);
    }

    void keyLine_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("ignored skip key") << int(Qt::Key_F5) << false
                                          << QStringList{"key:4148  pressed:1  repeat:0", "key:4148  pressed:0  repeat:0"};
        QTest::newRow("repeated volume key") << int(Qt::Key_F11) << true
                                             << QStringList{"key:4154  pressed:1  repeat:1", "key:4154  pressed:0  repeat:0"};
        // A key without a phone code is printed with its Qt value, which is 65 for Qt::Key_A.
        QTest::newRow("unknown key") << int(Qt::Key_A) << false
                                     << QStringList{"key:65  pressed:1  repeat:0", "key:65  pressed:0  repeat:0"};
    }

    void keyLine()
    {
        QFETCH(int, key);
        QFETCH(bool, autoRepeat);
        QFETCH(QStringList, lines);
        startIn(QStringLiteral("playing"));
        // Begun after startIn(), so that output from preparing the engine is not taken for a key
        // line.
        StdoutCapture capture;
        press(Qt::Key(key), autoRepeat);
        release(Qt::Key(key));
        QCOMPARE(capture.finish(), lines);
        // The key line is printed even for a key that does nothing; the song must stay where it
        // was.
        QCOMPARE(player->playlistPos(), 0);
    }

    void lock_data()
    {
        QTest::addColumn<bool>("byFocus");
        QTest::newRow("released with the key") << false;
        QTest::newRow("released when the window gains focus") << true;
    }

    void lock()
    {
        QFETCH(bool, byFocus);
        press(Qt::Key_F3);
        QCOMPARE(QWidget::keyboardGrabber(), face.data());
        QCOMPARE(keypad_locking, 1);
        // A held lock key sends repeats. They must not raise the count, or one release would not
        // be enough to unlock.
        press(Qt::Key_F3, true);
        QCOMPARE(keypad_locking, 1);

        if (byFocus) {
            QFocusEvent focusIn(QEvent::FocusIn);
            // In this row no key release is ever sent: gaining the focus has to give up the grab
            // and clear the lock by itself.
            QApplication::sendEvent(face, &focusIn);
        } else {
            release(Qt::Key_F3);
        }
        QCOMPARE(QWidget::keyboardGrabber(), nullptr);
        QCOMPARE(keypad_locking, 0);
    }
};

QTEST_MAIN(TestFaceInputKeys)
#include "tst_faceinputkeys.moc"
