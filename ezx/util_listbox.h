#pragma once

#include <QListWidget>

class UTIL_ListBox;

// One row of a UTIL_ListBox. Made with a list, it appends itself to it.
// The bool is the platform's row style; one look serves here.
class UTIL_ListBoxItem : public QListWidgetItem
{
public:
    explicit UTIL_ListBoxItem(UTIL_ListBox* list = nullptr, const QString& text = QString(), bool style = false);
};

// The phone's list box. A subclass paints its rows itself in paintCell(),
// with the painter's origin at the row's top-left; the base paintCell paints
// the row's background and highlight (and the item's own text, if any) and
// leaves the pen in the row's text colour.
class UTIL_ListBox : public QListWidget
{
    Q_OBJECT

public:
    // kindName is the platform's list style; flags are Qt window flags.
    explicit UTIL_ListBox(const QString& kindName = QString(), QWidget* parent = nullptr, unsigned int flags = 0);

    void insertItem(QListWidgetItem* item, int index = -1);
    UTIL_ListBoxItem* item(int row) const;
    int index(const QListWidgetItem* item) const;
    bool itemVisible(int row) const;
    void updateItem(QListWidgetItem* item);
    void updateItem(int row);
    int rowHeight() const;

    virtual void paintCell(QPainter* painter, int row, int column);

signals:
    // A tap on a row, or nullptr for a tap below the last row; hides
    // QAbstractItemView::clicked(QModelIndex).
    void clicked(UTIL_ListBoxItem* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressedOnNothing = false;
};
