/*
 * Checks windows, soft keys, text input, named pixmaps, scrolling, message boxes and dialogs on a
 * 240 by 320 screen. The tests share the one ZApplication built in main(), which takes the place
 * of QTEST_MAIN. Most of them show a window, wait until it is exposed, and then measure it, click
 * in it or grab its pixels. Where the window system may answer late, they poll with the QTRY
 * macros. Each _data function supplies the rows for the test of the same name.
 */
#include "res_icon_reader.h"
#include "util_cst.h"
#include "util_pushbutton.h"
#include "zapplication.h"
#include "zbasedialog.h"
#include "zmainwidget.h"
#include "zmessagebox.h"
#include "zmultilineedit.h"
#include "zscrollview.h"
#include "zskin.h"

#include <QBitmap>
#include <QClipboard>
#include <QPainter>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

// Qt Test runs the slots in the order they are declared, so the test that runs the application's
// own exec() to its end comes after the others.
class TestEzxWidgets : public QObject
{
    Q_OBJECT

private slots:
    void windowStates_data();
    void windowStates();
    void miniWindowAndMask();
    void mainWidgetPlacesRows();
    void softKeysClick_data();
    void softKeysClick();
    void filterRefusesTypedAndPasted_data();
    void filterRefusesTypedAndPasted();
    void filterSeesBreaksAndWholeCharacters_data();
    void filterSeesBreaksAndWholeCharacters();
    void pixmapsByName_data();
    void pixmapsByName();
    void scrollViewTakesItsChildren();
    void messageBoxShowsRichTextAndReturnsButton();
    void dialogFillsPhoneScreen();
    void execEndsWithMainWidget();
};

void TestEzxWidgets::windowStates_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("maximized") << false;
    QTest::newRow("full screen") << true;
}

void TestEzxWidgets::windowStates()
{
    QFETCH(bool, fullScreen);
    QWidget w;
    if (fullScreen)
        w.showFullScreen();
    else
        w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Maximized and full screen must both cover the whole screen. The geometry may settle after
    // the first expose, so it is polled.
    QTRY_COMPARE(w.geometry(), QRect(0, 0, 240, 320));
}

void TestEzxWidgets::miniWindowAndMask()
{
    QWidget w;
    w.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showFullScreen();
    // The window is still in the full-screen state here, and the small size must hold all the
    // same.
    w.setGeometry(0, 0, 60, 30);
    QTRY_COMPARE(w.geometry(), QRect(0, 0, 60, 30));
    QBitmap mask(60, 30);
    mask.fill(Qt::color0);
    // The temporary painter is gone at the end of this statement, so the bitmap is no longer being
    // painted on when setMask() reads it. Only the color1 half, x 30 to 59, belongs to the mask.
    QPainter(&mask).fillRect(30, 0, 30, 30, Qt::color1);
    w.setMask(mask);
    QCOMPARE(w.mask(), QRegion(30, 0, 30, 30));
    w.clearMask();
    // An empty region means that no mask is set, not that the whole window is hidden.
    QVERIFY(w.mask().isEmpty());
    // Restore from the mini window.
    w.showNormal();
    // Going through the normal state first ends full screen. Maximizing then has to bring the
    // window from 60 by 30 back to the whole screen.
    w.showMaximized();
    QTRY_COMPARE(w.geometry(), QRect(0, 0, 240, 320));
}

void TestEzxWidgets::mainWidgetPlacesRows()
{
    ZMainWidget window(QString(), true, nullptr, "config", 0);
    // The trailing spaces matter: the title has to come back with them, untrimmed.
    window.getTitleBarWidget()->setText(QStringLiteral("Setting   "));
    // The text is for the middle key. The two names after it are the pixmaps of the left and the
    // right key.
    auto* cst = new UTIL_CST(&window, QStringLiteral("Save"), QStringLiteral("CST_Menu"), QStringLiteral("CST_Exit"));
    window.setCSTWidget(cst);
    // Made without a parent. setContentWidget() has to bring it into the window, or its geometry
    // could not be compared with that of its neighbours.
    auto* content = new QLabel(QStringLiteral("content"));
    window.setContentWidget(content);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.geometry(), QRect(0, 0, 240, 320));

    const QRect title = window.getTitleBarWidget()->geometry();
    const QRect middle = content->geometry();
    const QRect keys = cst->geometry();
    QCOMPARE(title.top(), 0);
    QVERIFY(title.height() > 0 && middle.height() > 100 && keys.height() > 0);
    // QRect::bottom() is the last pixel inside, top + height - 1. A title 25 high ends at 24, so
    // the content has to start at 25, with no gap and no overlap. In the same way the keys end at
    // 319 on a screen 320 high.
    QCOMPARE(middle.top(), title.bottom() + 1);
    QCOMPARE(keys.top(), middle.bottom() + 1);
    QCOMPARE(keys.bottom(), 319);
    for (const QRect& r : {title, middle, keys})
        QCOMPARE(r.width(), 240);
    QCOMPARE(window.getTitleBarWidget()->text(), QStringLiteral("Setting   "));

    // The outer keys show their pixmaps, the middle one its text.
    QCOMPARE(cst->getLeftBtn()->pixmapName(), QStringLiteral("CST_Menu"));
    QCOMPARE(cst->getRightBtn()->pixmapName(), QStringLiteral("CST_Exit"));
    QVERIFY(cst->getLeftBtn()->text().isEmpty());
    QCOMPARE(cst->getMidBtn()->text(), QStringLiteral("Save"));
    QVERIFY(cst->getLeftBtn()->geometry().right() < cst->getMidBtn()->geometry().left());
    QVERIFY(cst->getMidBtn()->geometry().right() < cst->getRightBtn()->geometry().left());

    // Real pixels: the title bar is the dark blue bar, the content white.
    const QImage shot = window.grab().toImage();
    // Comparing blue with red accepts any clearly blue shade and so doesn't tie the test to one
    // exact colour. The content is sampled at x 200, clear of the short label text.
    QVERIFY(qBlue(shot.pixel(5, 12)) > qRed(shot.pixel(5, 12)) + 40);
    QCOMPARE(QColor(shot.pixel(200, 150)), QColor(Qt::white));
}

void TestEzxWidgets::softKeysClick_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("left") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("right") << 2;
}

void TestEzxWidgets::softKeysClick()
{
    QFETCH(int, key);
    ZMainWidget window(QStringLiteral("t"));
    auto* cst = new UTIL_CST(&window, QStringLiteral("Save"), QStringLiteral("CST_Menu"), QStringLiteral("CST_Exit"));
    window.setCSTWidget(cst);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    UTIL_PushButton* keys[] = {cst->getLeftBtn(), cst->getMidBtn(), cst->getRightBtn()};
    int clicks[3] = {0, 0, 0};
    // Each connection keeps its own copy of i and shares the counters, so a click is counted for
    // the key that emitted it.
    for (int i = 0; i < 3; ++i)
        connect(keys[i], &QPushButton::clicked, this, [&clicks, i] { ++clicks[i]; });
    // Through the window, where a finger would touch.
    const QPoint at = keys[key]->mapTo(&window, keys[key]->rect().center());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    // All three counters are checked, so a click that reaches the wrong key, or two keys at once,
    // fails.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(clicks[i], i == key ? 1 : 0);
}

void TestEzxWidgets::filterRefusesTypedAndPasted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    // A null pasted text makes the test skip the clipboard step. An empty typed text simply sends
    // no keys.
    QTest::newRow("name with spaces") << QStringLiteral("my list 2") << QString() << QStringLiteral("my list 2");
    QTest::newRow("slash and star typed") << QStringLiteral("a/b*c") << QString() << QStringLiteral("abc");
    QTest::newRow("all refused typed") << QStringLiteral("?/<>\\:\"*") << QString() << QString();
    // The slash, the star and the line break are dropped one by one while the rest of the paste is
    // kept: "x/y* z", break, "w" turns into "xy zw".
    QTest::newRow("pasted") << QString() << QStringLiteral("x/y* z\nw") << QStringLiteral("xy zw");
}

void TestEzxWidgets::filterRefusesTypedAndPasted()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QWidget dialog;
    auto* edit = new ZMultiLineEdit(&dialog);
    // The pattern describes a single allowed character. As a negated class it lists the refused
    // ones, and the space is not among them.
    edit->setFilter(QRegularExpression(QStringLiteral("[^\\n\\r?/<>\\\\:\"*]")), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    // Pressed in every row, though no expected result has a line break, so Return must be refused
    // too.
    QTest::keyClick(edit, Qt::Key_Return);
    if (!pasted.isNull()) {
        QGuiApplication::clipboard()->setText(pasted);
        edit->paste();
    }
    QTEST(edit->text(), "result");
}

// The "how" column picks the way the text gets in: "paste", "compose", or a single key press for
// everything else.
void TestEzxWidgets::filterSeesBreaksAndWholeCharacters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    const QString names = QStringLiteral("[^\\n\\r?/<>\\\\:\"*]");
    // This character and the next one lie beyond U+FFFF, so a QString stores each as two code
    // units. A filter that looks at single units would see halves and not characters.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString extB = QStringLiteral("\U00020000");
    QTest::newRow("pasted line separator") << names << "paste" << QStringLiteral("a\u2028b") << "ab";
    QTest::newRow("pasted paragraph separator") << names << "paste" << QStringLiteral("a\u2029b") << "ab";
    // Qt's text documents use these two code points internally to mark where a frame begins and
    // ends, so they must not get in as text although the pattern lets them through.
    QTest::newRow("composed frame marks") << names << "compose" << QStringLiteral("a\uFDD0b\uFDD1c") << "abc";
    QTest::newRow("typed paragraph separator") << names << "key" << QStringLiteral("\u2029") << "";
    QTest::newRow("pasted emoji and extension B") << names << "paste" << "a" + emoji + extB + "b"
                                                  << "a" + emoji + extB + "b";
    QTest::newRow("composed extension B") << names << "compose" << extB << extB;
    QTest::newRow("typed emoji") << names << "key" << emoji << emoji;
    // The emoji is refused as a whole. Neither of its two halves may stay behind.
    QTest::newRow("typed emoji, letters only") << QStringLiteral("[a-z]") << "key" << emoji << "";
}

void TestEzxWidgets::filterSeesBreaksAndWholeCharacters()
{
    QFETCH(QString, filter);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QWidget dialog;
    auto* edit = new ZMultiLineEdit(&dialog);
    edit->setFilter(QRegularExpression(filter), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(text);
        edit->paste();
    } else if (how == QLatin1String("compose")) {
        // An input method commits its text without key presses, so this way in needs the filter as
        // well.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(edit, &commit);
    } else {
        // The key code is 0 and the text carries the input, so one press can deliver an emoji
        // whole. sendEvent() returns after the event has been handled, and the result can be read
        // at once.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &press);
    }
    QTEST(edit->text(), "result");
}

void TestEzxWidgets::pixmapsByName_data()
{
    QTest::addColumn<QString>("name");
    // Chooses the loader: true asks RES_ICON_Reader, false asks the skin.
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QSize>("size");
    const QSize row(22, 22);
    QTest::newRow("menu") << QStringLiteral("CST_Menu") << false << QSize(24, 20);
    QTest::newRow("back") << QStringLiteral("CST_Back") << false << QSize(24, 20);
    QTest::newRow("folder") << QStringLiteral("FMMS_Personal_Folder_S.g") << false << row;
    QTest::newRow("file") << QStringLiteral("FMMS_Personal_File_S.g") << false << row;
    QTest::newRow("audio") << QStringLiteral("FMMS_File_Audio_S.g") << false << row;
    QTest::newRow("card") << QStringLiteral("FMMS_Personal_MMC_SD.g") << false << row;
    QTest::newRow("ticked") << QStringLiteral("General_Selecte_Box_Selected.g") << false << QSize(18, 18);
    QTest::newRow("unticked") << QStringLiteral("General_Selecte_Box_Unselected.g") << false << QSize(18, 18);
    QTest::newRow("folder icon") << QStringLiteral("FMMS_Personal_Folder_S.gif") << true << row;
    QTest::newRow("file icon") << QStringLiteral("FMMS_Personal_File_S.gif") << true << row;
    // A default QSize is invalid, which marks a name that must give a null pixmap.
    QTest::newRow("unknown") << QStringLiteral("No_Such_Icon.g") << false << QSize();
    QTest::newRow("unknown icon") << QStringLiteral("No_Such_Icon.gif") << true << QSize();
}

void TestEzxWidgets::pixmapsByName()
{
    QFETCH(QString, name);
    QFETCH(bool, icon);
    QFETCH(QSize, size);
    const QPixmap pm = icon ? RES_ICON_Reader().getIcon(name) : ZSkin::skin()->getPixmap(name);
    // The test ends here for unknown names, as a null pixmap has no pixels to look at.
    if (!size.isValid()) {
        QVERIFY(pm.isNull());
        return;
    }
    QCOMPARE(pm.size(), size);
    // Drawn, not blank: some pixels are opaque, the corners stay clear.
    const QImage img = pm.toImage();
    int opaque = 0;
    // Adds 1 for each pixel with an alpha above 200. More than 20 of them are needed, which a
    // fully transparent pixmap of the right size would not reach.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            opaque += qAlpha(img.pixel(x, y)) > 200;
    QVERIFY2(opaque > 20, qPrintable(QString::number(opaque)));
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
}

void TestEzxWidgets::scrollViewTakesItsChildren()
{
    ZMainWidget window(QStringLiteral("scroll"));
    auto* view = new ZScrollView(&window);
    view->enableClipper(true);
    // Created with the view as its parent and never handed to addChild(). The view has to move it
    // to its content widget by itself and keep its position.
    auto* made = new QLabel(QStringLiteral("made as a child"), view);
    // y 330 is below the 320 pixel screen, so the label can be seen only after scrolling.
    made->move(4, 330);
    auto* added = new QLabel(QStringLiteral("added"));
    view->addChild(added, 4, 30);
    window.setContentWidget(view);
    window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Polled, because the view may take over the child some time after it was made.
    QTRY_COMPARE(made->parentWidget(), view->contentWidget());
    QCOMPARE(made->pos(), QPoint(4, 330));
    QCOMPARE(added->parentWidget(), view->contentWidget());
    QCOMPARE(added->pos(), QPoint(4, 30));
    // Qt hides a widget when it gets a new parent, so the view has to show the label again.
    QVERIFY(made->isVisible());
    QTRY_VERIFY(view->contentWidget()->height() > 330);
    QVERIFY(view->verticalScrollBar()->maximum() > 0);
    view->ensureWidgetVisible(made);
    // visibleRegion() leaves out what the viewport cuts off, so it has some height only once the
    // view has really scrolled to the label.
    QTRY_VERIFY(made->visibleRegion().boundingRect().height() > 0);
}

void TestEzxWidgets::messageBoxShowsRichTextAndReturnsButton()
{
    QWidget face;
    face.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    QString seenText;
    QStringList seenButtons;
    QRect seenGeometry;
    // Set up before the box opens, because information() blocks until the box is closed. The timer
    // then fires inside the box's own event loop, where the box is the active modal widget.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<ZMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Copied into locals of the test, so the values can be compared after information() has
        // returned.
        seenText = box->text();
        seenButtons = box->buttonTexts();
        seenGeometry = box->geometry();
        auto* close = box->findChild<QPushButton*>(QStringLiteral("button0"));
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
    });
    const QString body = QStringLiteral("<qt><font size=2><b>Tavarin V0.21</b></font><br>line</qt>");
    const int pressed = ZMessageBox::information(&face, QPixmap(), body, QStringLiteral("Close"), QString(), QString(), 1);
    // The result is the index of the pressed button, counted from 0. The empty second and third
    // texts must not make buttons.
    QCOMPARE(pressed, 0);
    QCOMPARE(seenText, body);
    QCOMPARE(seenButtons, QStringList{QStringLiteral("Close")});
    QVERIFY(QRect(0, 0, 240, 320).contains(seenGeometry));

    // Escape closes the box without a button, which is reported as -1 and so can't be mistaken for
    // button 0.
    QTimer::singleShot(0, this, [] {
        if (auto* box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(ZMessageBox::information(&face, QPixmap(), body, QStringLiteral("A"), QStringLiteral("B")), -1);
}

void TestEzxWidgets::dialogFillsPhoneScreen()
{
    QWidget face;
    face.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    ZBaseDialog dialog(&face, "playlist", true, 0);
    auto* key = new UTIL_PushButton(QStringLiteral("CST_Back"), QString(), &dialog, 0, UTIL_PushButton::defaultWidth,
                                    UTIL_PushButton::defaultHeight - 2);
    // The key is 2 pixels shorter than the default and starts 2 pixels lower, so it ends exactly
    // at the screen's lower right corner: left + width = 240 and top + height = 320, which makes
    // (239, 319) its last pixel.
    key->move(240 - UTIL_PushButton::defaultWidth, 320 - UTIL_PushButton::defaultHeight + 2);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(dialog.geometry(), QRect(0, 0, 240, 320));
    QCOMPARE(key->geometry().bottomRight(), QPoint(239, 319));
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.objectName(), QStringLiteral("playlist"));
}

void TestEzxWidgets::execEndsWithMainWidget()
{
    auto* app = qobject_cast<ZApplication*>(QCoreApplication::instance());
    QVERIFY(app);
    // On the heap, because deleteLater() is going to delete it.
    auto* face = new QWidget;
    app->setMainWidget(face);
    face->show();
    // Fires once exec() is running. Deleting the main widget has to end the loop with 0; otherwise
    // exec() would not return here.
    QTimer::singleShot(0, face, &QObject::deleteLater);
    QCOMPARE(app->exec(), 0);
    // The application must have let go of the deleted widget and not keep a stale pointer.
    QVERIFY(!app->mainWidget());
}

// The application object has to exist before any widget is made, and it has to be a ZApplication,
// which execEndsWithMainWidget() looks for.
int main(int argc, char** argv)
{
    ZApplication app(argc, argv, ZApplication::GuiClient);
    TestEzxWidgets test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ezxwidgets.moc"
