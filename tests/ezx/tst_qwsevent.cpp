/*
 * Checks how key and focus events of Qt 6 reach a handler as QWS events with Qt 2 key codes. Face
 * puts a translator on itself and records what the handler gets, while its own event overrides
 * count what still reaches the widget. For keys, the handler's return value decides: true keeps
 * the event from the widget, false passes it on. The tests send keys to the native window, so they
 * travel through Qt's normal delivery.
 */
#include "qwsevent.h"

#include <QLineEdit>
#include <QtTest>

namespace {

struct Seen
{
    int keycode;
    bool press;
    bool repeat;
};

// A face-like window that records what its qwsEvent handler receives.
class Face : public QWidget
{
public:
    explicit Face(bool consume = true)
    {
        setFocusPolicy(Qt::StrongFocus);
        new QWSEventTranslator(this, [this, consume](QWSEvent* e) {
            if (e->type == QWSEvent::Focus) {
                // Only a focus gain adds 1; a loss adds 0. Returning false lets the widget have
                // the event as well, whatever consume says.
                focusIns += static_cast<QWSFocusEvent*>(e)->simpleData.get_focus;
                return false;
            }
            // Everything that isn't a focus event is read as a key event.
            const auto& d = static_cast<QWSKeyEvent*>(e)->simpleData;
            keys.append({d.keycode, d.is_press, d.is_auto_repeat});
            return consume;
        });
    }
    QList<Seen> keys;
    int focusIns = 0;
    // Counts presses only, as there is no override for releases. A full click that is passed on
    // therefore adds 1.
    int widgetKeys = 0;
    int widgetFocusIns = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++widgetKeys; }
    void focusInEvent(QFocusEvent*) override { ++widgetFocusIns; }
};

}

class TestQWSEvent : public QObject
{
    Q_OBJECT

private slots:
    void keyTable_data();
    void keyTable();
    void pressReleaseRepeat();
    void consumedOnlyWhenHandled_data();
    void consumedOnlyWhenHandled();
    void focusInReachesHandlerAndWidget();
    void grabRedirectsWindowKeys();
};

void TestQWSEvent::keyTable_data()
{
    QTest::addColumn<int>("qt6");
    QTest::addColumn<int>("qt2");
    QTest::newRow("F11 volume up") << int(Qt::Key_F11) << 4154;
    QTest::newRow("F12 volume down") << int(Qt::Key_F12) << 4155;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 4101;
    // Both Enter keys share one code, so a handler can't tell them apart.
    QTest::newRow("Return counts as Enter") << int(Qt::Key_Return) << 4101;
    QTest::newRow("Up") << int(Qt::Key_Up) << 4115;
    QTest::newRow("Down") << int(Qt::Key_Down) << 4117;
    QTest::newRow("Left") << int(Qt::Key_Left) << 4114;
    QTest::newRow("Right") << int(Qt::Key_Right) << 4116;
    QTest::newRow("F3 lock") << int(Qt::Key_F3) << 4146;
    QTest::newRow("F5") << int(Qt::Key_F5) << 4148;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 4096;
    // Printable keys keep their value, 65 for A, while the special keys around them get different
    // numbers.
    QTest::newRow("printable A") << int(Qt::Key_A) << 65;
    QTest::newRow("space") << int(Qt::Key_Space) << 32;
    // A key with no counterpart gives 0xffff.
    QTest::newRow("no Qt 2 key") << int(Qt::Key_MediaPlay) << 0xffff;
}

void TestQWSEvent::keyTable()
{
    QFETCH(int, qt6);
    QFETCH(int, qt2);
    QCOMPARE(qt2KeyCode(qt6), qt2);
}

void TestQWSEvent::pressReleaseRepeat()
{
    Face face;
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    QWindow* window = face.windowHandle();
    QTest::simulateEvent(window, true, Qt::Key_F11, Qt::NoModifier, QString(), false);
    // The last argument marks this press as an auto-repeat.
    QTest::simulateEvent(window, true, Qt::Key_F11, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(window, false, Qt::Key_F11, Qt::NoModifier, QString(), false);
    QTest::keyClick(window, Qt::Key_Return);
    // Three simulated events plus the press and the release of the Return click make five.
    QCOMPARE(face.keys.size(), 5);
    QCOMPARE(face.keys[0].keycode, 4154);
    QVERIFY(face.keys[0].press && !face.keys[0].repeat);
    QVERIFY(face.keys[1].press && face.keys[1].repeat);
    QVERIFY(!face.keys[2].press && !face.keys[2].repeat);
    QCOMPARE(face.keys[3].keycode, 4101);
    QVERIFY(face.keys[3].press);
    QVERIFY(!face.keys[4].press);
}

void TestQWSEvent::consumedOnlyWhenHandled_data()
{
    QTest::addColumn<bool>("consume");
    QTest::newRow("handled") << true;
    QTest::newRow("passed on") << false;
}

void TestQWSEvent::consumedOnlyWhenHandled()
{
    QFETCH(bool, consume);
    Face face(consume);
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    QTest::keyClick(face.windowHandle(), Qt::Key_Up);
    // The handler sees both press and release in either case. Its answer only changes what the
    // widget gets.
    QCOMPARE(face.keys.size(), 2);
    QCOMPARE(face.widgetKeys, consume ? 0 : 1);
}

void TestQWSEvent::focusInReachesHandlerAndWidget()
{
    Face face;
    face.show();
    face.activateWindow();
    // Focus events come only to an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&face));
    face.setFocus();
    // Any number above zero will do, since activation and setFocus() may each bring a focus event.
    QTRY_VERIFY(face.focusIns > 0);
    QTRY_VERIFY(face.widgetFocusIns > 0);
}

void TestQWSEvent::grabRedirectsWindowKeys()
{
    Face face;
    face.show();
    QLineEdit other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.setFocus();

    face.grabKeyboard();
    // Sent to the other window on purpose: while the grab lasts, press and release must both end
    // up at the face and the line edit must stay empty.
    QTest::keyClick(other.windowHandle(), Qt::Key_X);
    QCOMPARE(face.keys.size(), 2);
    QCOMPARE(face.keys[0].keycode, int(Qt::Key_X));
    QVERIFY(other.text().isEmpty());

    face.releaseKeyboard();
    QTest::keyClick(other.windowHandle(), Qt::Key_X, Qt::NoModifier);
    // Still the two events from before, so the second click went to the line edit alone.
    QCOMPARE(face.keys.size(), 2);
    QCOMPARE(other.text(), QStringLiteral("x"));
}

QTEST_MAIN(TestQWSEvent)
#include "tst_qwsevent.moc"
