#include "util_listbox.h"

#include "ezxlook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Hands each row to the list's paintCell with the origin at the row.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(UTIL_ListBox* list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setClipRect(option.rect);
        painter->translate(option.rect.topLeft());
        painter->setFont(option.font);
        m_list->paintCell(painter, index.row(), index.column());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(m_list->viewport()->width(), m_list->rowHeight());
    }

private:
    UTIL_ListBox* m_list;
};

}

UTIL_ListBoxItem::UTIL_ListBoxItem(UTIL_ListBox* list, const QString& text, bool)
    : QListWidgetItem(text, list)
{
}

UTIL_ListBox::UTIL_ListBox(const QString& kindName, QWidget* parent, unsigned int flags)
    : QListWidget(parent)
{
    if (flags)
        setWindowFlags(Qt::WindowFlags::fromInt(flags));
    setProperty("kindName", kindName);
    setItemDelegate(new CellDelegate(this));
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
    // Rows are as wide as the list; there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ezxlook::base());
    pal.setColor(QPalette::Text, ezxlook::text());
    setPalette(pal);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (auto* row = dynamic_cast<UTIL_ListBoxItem*>(item))
            emit clicked(row);
    });
}

void UTIL_ListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_pressedOnNothing = viewport()->rect().contains(at) && !itemAt(at);
    QListWidget::mousePressEvent(event);
}

void UTIL_ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool onNothing = m_pressedOnNothing && viewport()->rect().contains(at) && !itemAt(at);
    m_pressedOnNothing = false;
    QListWidget::mouseReleaseEvent(event);
    // Callers take a tap on no row as "this folder again".
    if (onNothing)
        emit clicked(nullptr);
}

void UTIL_ListBox::insertItem(QListWidgetItem* item, int index)
{
    QListWidget::insertItem(index < 0 ? count() : index, item);
}

UTIL_ListBoxItem* UTIL_ListBox::item(int row) const
{
    return dynamic_cast<UTIL_ListBoxItem*>(QListWidget::item(row));
}

int UTIL_ListBox::index(const QListWidgetItem* item) const
{
    return item ? row(item) : -1;
}

bool UTIL_ListBox::itemVisible(int row) const
{
    const QListWidgetItem* it = QListWidget::item(row);
    return it && visualItemRect(it).intersects(viewport()->rect());
}

void UTIL_ListBox::updateItem(QListWidgetItem* item)
{
    if (item)
        viewport()->update(visualItemRect(item));
}

void UTIL_ListBox::updateItem(int row)
{
    updateItem(QListWidget::item(row));
}

int UTIL_ListBox::rowHeight() const
{
    return qMax(ezxlook::rowHeight, fontMetrics().height() + 6);
}

void UTIL_ListBox::paintCell(QPainter* painter, int row, int)
{
    const QListWidgetItem* it = QListWidget::item(row);
    const QRect r(0, 0, viewport()->width(), rowHeight());
    const bool selected = it && it->isSelected();
    if (selected) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, ezxlook::highlight().lighter(115));
        g.setColorAt(1, ezxlook::highlight());
        painter->fillRect(r, g);
    } else {
        painter->fillRect(r, ezxlook::base());
        painter->setPen(ezxlook::separator());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    painter->setPen(selected ? ezxlook::highlightedText() : ezxlook::text());
    if (!it)
        return;
    int x = 4;
    const QIcon icon = it->icon();
    if (!icon.isNull()) {
        const QPixmap pm = icon.pixmap(22, 22);
        painter->drawPixmap(1, (r.height() - pm.height()) / 2, pm);
        x = 26;
    }
    if (!it->text().isEmpty())
        painter->drawText(r.adjusted(x, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, it->text());
}
