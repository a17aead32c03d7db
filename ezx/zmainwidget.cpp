#include "zmainwidget.h"

#include "ezxlook.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class TitleBar : public QLabel
{
public:
    TitleBar(const QString& text, QWidget* parent)
        : QLabel(text, parent)
    {
        setFixedHeight(ezxlook::titleHeight);
        setContentsMargins(6, 0, 6, 0);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Qt::white);
        setPalette(pal);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter p(this);
            ezxlook::paintBar(&p, rect(), ezxlook::titleTop(), ezxlook::titleBottom());
        }
        QLabel::paintEvent(event);
    }
};

}

ZMainWidget::ZMainWidget(const QString& title, bool, QWidget* parent, const char* name, unsigned int flags)
    : QWidget(parent, Qt::WindowFlags::fromInt(flags) | Qt::Window)
    , m_layout(new QVBoxLayout(this))
    , m_title(new TitleBar(title, this))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ezxlook::base());
    setPalette(pal);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_title);
    m_layout->addStretch(1);
    resize(ezxlook::phoneScreen);
}

QLabel* ZMainWidget::getTitleBarWidget() const
{
    return m_title;
}

void ZMainWidget::setCSTWidget(QWidget* cst)
{
    place(m_cst, cst, -1);
}

void ZMainWidget::setContentWidget(QWidget* content)
{
    place(m_content, content, 1);
}

QWidget* ZMainWidget::getCSTWidget() const
{
    return m_cst;
}

QWidget* ZMainWidget::getContentWidget() const
{
    return m_content;
}

// Layout rows: title, content (or the stretch standing in for it), keys.
void ZMainWidget::place(QPointer<QWidget>& slot, QWidget* widget, int position)
{
    if (slot == widget)
        return;
    if (slot) {
        m_layout->removeWidget(slot);
        slot->hide();
    }
    const bool content = position == 1;
    if (content && !m_content && m_layout->count() > 1 && m_layout->itemAt(1)->spacerItem())
        delete m_layout->takeAt(1);
    slot = widget;
    if (!widget) {
        if (content)
            m_layout->insertStretch(1, 1);
        return;
    }
    widget->setParent(this);
    if (content)
        m_layout->insertWidget(1, widget, 1);
    else
        m_layout->addWidget(widget);
    widget->show();
}
