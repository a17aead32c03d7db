/*
 * Drives the list box with real painting and simulated mouse input, checking which rows are
 * painted, how the current row's highlight looks under a subclass's own drawing, what clicked()
 * reports, and how rows are inserted, found, updated and cleared. RowList notes each row it
 * paints, so a test can compare painting with visibility. ClickedRows wraps a RowList with five
 * rows and collects what clicked() sends. The list has to be shown and exposed before a test grabs
 * pixels or sends taps.
 */
#include "util_listbox.h"
#include "zskin.h"

#include <QPainter>
#include <QtTest>

namespace {

// Paints like the playlist: base row first, then an icon and a text.
class RowList : public UTIL_ListBox
{
public:
    RowList()
        : UTIL_ListBox(QStringLiteral("ezx_util_list"), nullptr, 0)
        , audio(ZSkin::skin()->getPixmap(QStringLiteral("FMMS_File_Audio_S.g")))
    {
    }

    void paintCell(QPainter* p, int row, int column) override
    {
        UTIL_ListBox::paintCell(p, row, column);
        // A row is noted each time it is painted, so the list can hold repeats and follows paint
        // order. Tests clear it just before the paint they want to watch.
        painted << row;
        // Coordinates are relative to the cell, so x 1, y 0 is the row's own top-left corner
        // whatever the row number.
        p->drawPixmap(1, 0, audio);
        p->drawText(26, 18, QStringLiteral("%1.song.mp3").arg(row + 1));
    }

    QList<int> painted;
    QPixmap audio;
};

// Five blank rows on screen, and every item clicked() has named.
struct ClickedRows
{
    RowList list;
    // Entries can be null: a tap on the empty area below the rows is reported with no item.
    QList<UTIL_ListBoxItem*> seen;

    ClickedRows()
    {
        list.resize(240, 260);
        // Passing the list as parent already puts the item into it, so no insertItem() follows.
        for (int i = 0; i < 5; ++i)
            new UTIL_ListBoxItem(&list, QString(), false);
        // The lambda keeps a pointer to this struct, so the struct must stay where it was built
        // for as long as the list can emit.
        QObject::connect(&list, &UTIL_ListBox::clicked, &list, [this](UTIL_ListBoxItem* item) { seen << item; });
    }

    bool shown()
    {
        list.show();
        return QTest::qWaitForWindowExposed(&list);
    }
};

}

class TestEzxListBox : public QObject
{
    Q_OBJECT

private slots:
    void paintCellForEachVisibleRow_data();
    void paintCellForEachVisibleRow();
    void highlightUnderSubclassPaint();
    void clickedNamesTheItem();
    void tapBelowLastRow_data();
    void tapBelowLastRow();
    void rowOperations();
};

void TestEzxListBox::paintCellForEachVisibleRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("fewer than fit") << 3;
    QTest::newRow("more than fit") << 40;
    QTest::newRow("none") << 0;
}

void TestEzxListBox::paintCellForEachVisibleRow()
{
    QFETCH(int, rows);
    RowList list;
    // Without a frame the rows start at y 0 of the grabbed image and the full 260 pixels belong to
    // them. The pixel positions below count on that.
    list.setFrameStyle(0);
    list.setGeometry(0, 25, 240, 260);
    // These items start without a list and are appended by position -1, the other way in besides
    // naming the list as parent.
    for (int i = 0; i < rows; ++i)
        list.insertItem(new UTIL_ListBoxItem(nullptr, QString(), false), -1);
    QCOMPARE(list.count(), rows);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Showing the list has painted rows already. Clearing here leaves only those painted by the
    // grab.
    list.painted.clear();
    const QImage shot = list.grab().toImage();

    QList<int> visible;
    for (int i = 0; i < rows; ++i) {
        if (list.itemVisible(i))
            visible << i;
    }
    // Rounded up, because a row cut off by the bottom edge still counts as visible. With a row
    // height of 25 this gives 284 / 25 = 11: ten whole rows and part of one more.
    const int fit = (260 + list.rowHeight() - 1) / list.rowHeight();
    QCOMPARE(visible.size(), qMin(rows, fit));
    QList<int> painted = list.painted;
    // Paint order and repeats don't matter here. std::unique drops only equal neighbours, so the
    // sort has to come first.
    std::sort(painted.begin(), painted.end());
    painted.erase(std::unique(painted.begin(), painted.end()), painted.end());
    QCOMPARE(painted, visible);

    // The icon lands at the row's own top-left, in every painted row.
    for (int row : visible) {
        const int y = row * list.rowHeight();
        // The last row may be cut off above the sampled line. With a row height of 25, row 10
        // starts at 250 and its sample at 262 would lie outside the image.
        if (y + 12 >= 260)
            continue;
        const QRgb note = shot.pixel(9, y + 12);
        QVERIFY2(qBlue(note) > qRed(note) + 60, qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

void TestEzxListBox::highlightUnderSubclassPaint()
{
    RowList list;
    list.setFrameStyle(0);
    list.resize(240, 260);
    for (int i = 0; i < 5; ++i)
        new UTIL_ListBoxItem(&list, QString(), false);
    list.setCurrentRow(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.grab().toImage();
    const int h = list.rowHeight();
    // x 200 is to the right of the icon and the short song name, so the sample shows the row's
    // background and not its contents.
    const QColor selected = shot.pixel(200, 2 * h + h / 2);
    const QColor plain = shot.pixel(200, 1 * h + h / 2);
    QCOMPARE(plain, QColor(Qt::white));
    QVERIFY(selected.blue() > selected.red() + 60);
}

void TestEzxListBox::clickedNamesTheItem()
{
    ClickedRows rows;
    QVERIFY(rows.shown());
    RowList& list = rows.list;
    const QList<UTIL_ListBoxItem*>& seen = rows.seen;
    // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    const QRect third = list.visualItemRect(list.item(3));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, third.center());
    // A failed QCOMPARE leaves the function, so seen[0] is read only when there is an entry.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0], list.item(3));
    QCOMPARE(list.index(seen[0]), 3);
}

void TestEzxListBox::tapBelowLastRow_data()
{
    QTest::addColumn<int>("pressRow");
    QTest::addColumn<int>("releaseRow");
    QTest::addColumn<int>("clicks");
    // Row 7 is below the five rows.
    QTest::newRow("press and release below") << 7 << 7 << 1;
    // Press and release have to agree. If just one of them is on a row, no click may be reported
    // at all.
    QTest::newRow("pressed on a row, released below") << 1 << 7 << 0;
    QTest::newRow("pressed below, released on a row") << 7 << 1 << 0;
}

void TestEzxListBox::tapBelowLastRow()
{
    QFETCH(int, pressRow);
    QFETCH(int, releaseRow);
    ClickedRows rows;
    QVERIFY(rows.shown());
    RowList& list = rows.list;
    const QList<UTIL_ListBoxItem*>& seen = rows.seen;
    // Gives the middle of a row by number, even where no row exists. With a row height of 25, row
    // 7 gives y 175 + 12 = 187, still inside the 260 pixel high list.
    const auto at = [&list](int row) { return QPoint(120, row * list.rowHeight() + list.rowHeight() / 2); };
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, at(pressRow));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at(releaseRow));
    // QTEST needs the same type as the data column, hence the cast of the size to int.
    QTEST(int(seen.size()), "clicks");
    for (UTIL_ListBoxItem* item : seen)
        QCOMPARE(item, nullptr);
}

void TestEzxListBox::rowOperations()
{
    RowList list;
    list.resize(240, 100);
    auto* first = new UTIL_ListBoxItem(&list, QStringLiteral("a"), false);
    auto* loose = new UTIL_ListBoxItem(nullptr, QStringLiteral("b"), false);
    list.insertItem(loose, -1);
    // The item is already in the list. Inserting it again must neither add a second entry nor move
    // it to the end, so the count stays 2 and it keeps row 0.
    list.insertItem(first, -1);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0), first);
    QCOMPARE(list.item(1), loose);
    // A row past the end gives null, and looking up null gives -1.
    QCOMPARE(list.item(7), nullptr);
    QCOMPARE(list.index(nullptr), -1);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // From here on, row 1 can get into the record only through a new paint.
    list.painted.clear();
    list.updateItem(loose);
    // The repaint may arrive later through the event loop, so this polls instead of checking once.
    QTRY_VERIFY(list.painted.contains(1));
    list.clear();
    QCOMPARE(list.count(), 0);
    // Asking about a row that is gone must answer false.
    QVERIFY(!list.itemVisible(0));
}

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TestEzxListBox)
#include "tst_ezxlistbox.moc"
