/*
 * Draws a rounded push button with a vertical gradient that changes while it is pressed. A width
 * or height above 0 given at construction fixes that dimension and feeds the size hint; otherwise
 * the hint follows the trimmed label.
 */
#include "zpushbutton.h"

#include "ezxlook.h"

#include <QPainter>

ZPushButton::ZPushButton(QWidget* parent, int, int width, int height)
    : QPushButton(parent)
    , m_fixed(width, height)
{
    if (width > 0)
        setFixedWidth(width);
    if (height > 0)
        setFixedHeight(height);
}

QSize ZPushButton::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, QPushButton::text().trimmed());
    // A label 30 pixels wide gets the minimum of 60; one of 70 gets 70 + 20 = 90.
    return QSize(m_fixed.width() > 0 ? m_fixed.width() : qMax(60, text.width() + 20),
                 m_fixed.height() > 0 ? m_fixed.height() : qMax(28, text.height() + 10));
}

void ZPushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    // The half pixel centres the 1 pixel border on a pixel row, keeping its straight edges sharp.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, down ? ezxlook::keyPressedTop() : QColor(0xf7, 0xf8, 0xfa));
    g.setColorAt(1, down ? ezxlook::keyPressedBottom() : QColor(0xd9, 0xdd, 0xe3));
    p.setPen(QPen(hasFocus() ? ezxlook::highlight() : QColor(0x8a, 0x90, 0x9a), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    p.setPen(down ? QColor(Qt::white) : (isEnabled() ? ezxlook::text() : QColor(0x9a, 0x9e, 0xa6)));
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text().trimmed());
}
