/*
 * Gathers a scroll view's controls in one content widget and sizes that widget to hold them. A
 * control made directly on the view is noticed by childEvent() or at polish and moved by
 * adoptChildren(), while addChild() moves it at once. Arrival in the content widget makes
 * eventFilter() watch the control, so later moves, resizes and shows lead back to fitContent().
 */
#include "zscrollview.h"

#include <QChildEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

ZScrollView::ZScrollView(QWidget* parent, const char* name, unsigned int flags)
    : QScrollArea(parent)
    , m_content(new QWidget)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    if (flags)
        setWindowFlags(Qt::WindowFlags::fromInt(flags));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    m_content->setObjectName(QStringLiteral("ZScrollViewContent"));
    m_content->installEventFilter(this);
    setWidget(m_content);
    // Set last, so children added during construction do not start an adoption.
    m_ready = true;
}

void ZScrollView::enableClipper(bool)
{
}

void ZScrollView::addChild(QWidget* child, int x, int y)
{
    if (!child)
        return;
    adopt(child);
    child->move(x, y);
    fitContent();
}

QWidget* ZScrollView::contentWidget() const
{
    return m_content;
}

// A child is told about before it is fully built, so it moves over later.
void ZScrollView::childEvent(QChildEvent* event)
{
    QScrollArea::childEvent(event);
    if (m_ready && event->added() && event->child()->isWidgetType())
        QTimer::singleShot(0, this, &ZScrollView::adoptChildren);
}

bool ZScrollView::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        adoptChildren();
    return QScrollArea::event(event);
}

bool ZScrollView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::ChildAdded) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
        // Delayed because the new child may not have its final geometry yet.
        QTimer::singleShot(0, this, &ZScrollView::fitContent);
    } else if (watched != m_content && watched->parent() == m_content
               && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                   || event->type() == QEvent::Show)) {
        fitContent();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ZScrollView::adopt(QWidget* child)
{
    if (child->parentWidget() == m_content)
        return;
    // Read before setParent(), which hides the widget and resets its position; a control the
    // caller hid on purpose must stay hidden.
    const bool hiddenByCaller = child->testAttribute(Qt::WA_WState_ExplicitShowHide)
                                && child->testAttribute(Qt::WA_WState_Hidden);
    const QPoint pos = child->pos();
    child->setParent(m_content);
    child->move(pos);
    if (!hiddenByCaller)
        child->show();
}

void ZScrollView::adoptChildren()
{
    const QWidget* internals[] = {viewport(), horizontalScrollBar(), verticalScrollBar(), cornerWidget()};
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || std::find(std::begin(internals), std::end(internals), child) != std::end(internals))
            continue;
        // Qt's own scroll-bar containers.
        if (child->findChild<QScrollBar*>() || qobject_cast<QScrollBar*>(child))
            continue;
        adopt(child);
    }
    fitContent();
}

void ZScrollView::fitContent()
{
    QRect bounds;
    for (QObject* object : m_content->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Skips explicitly hidden children; one not shown yet because its parents are not visible
        // still counts.
        if (child && !(child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden()))
            bounds |= child->geometry();
    }
    // A child at (10, 10) of 50 by 20 pixels has right 59 and bottom 29, giving 64 by 34, with the
    // width raised to the viewport's if smaller. With no children the empty bounds end at -1, so
    // the height is 4.
    m_content->resize(qMax(bounds.right() + 5, viewport()->width()), bounds.bottom() + 5);
}
