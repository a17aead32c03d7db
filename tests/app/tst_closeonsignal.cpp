/*
 * Raises each termination signal in the test's own process and checks that a shown window gets
 * exactly one close event, delivered later by the event loop.
 */
#include "closeonsignal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QtTest>

#include <csignal>

namespace {

class Window : public QWidget
{
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->accept();
    }
};

}

class TestCloseOnSignal : public QObject
{
    Q_OBJECT

private slots:
    void signalClosesTheWindow_data();
    void signalClosesTheWindow();
};

void TestCloseOnSignal::signalClosesTheWindow_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("TERM") << SIGTERM;
    QTest::newRow("INT") << SIGINT;
    QTest::newRow("HUP") << SIGHUP;
}

void TestCloseOnSignal::signalClosesTheWindow()
{
    QFETCH(int, signalNumber);
    Window window;
    window.show();
    // This has to come before the raise, because the default action of all three signals would end
    // the test process.
    closeOnSignals(&window);
    std::raise(signalNumber);
    // The close runs from the event loop, not inside the handler.
    QCOMPARE(window.closes, 0);
    QTRY_COMPARE(window.closes, 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestCloseOnSignal)
#include "tst_closeonsignal.moc"
