/*
 * Supplies the drawing steps that the skin images share: a transparent canvas, the render hints
 * and three shaded shapes. Each shape paints from back to front, shadow or light first, and
 * restores the painter's pen and brush afterwards, so callers set their own.
 */
#include "skinstyle.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace skinstyle {

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before partial painting.
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

void plate(QPainter& p, const QRectF& r, qreal radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    // Only the lowest strip of this copy stays visible, and it needs one free pixel below r.
    p.drawRoundedRect(r.translated(0, 1), radius, radius);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, raisedTop);
    fill.setColorAt(1, raised);
    p.setBrush(fill);
    p.setPen(QPen(rim, 1));
    // Half a pixel of inset keeps the 1 px pen inside r: a left edge at 0 is stroked from 0 to 1.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
    p.restore();
}

void sunken(QPainter& p, const QRectF& r, qreal radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 20));
    p.drawRoundedRect(r.translated(0, 1), radius, radius);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, shadow);
    fill.setColorAt(1, groove);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

void roundButton(QPainter& p, const QPointF& centre, qreal radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(centre + QPointF(0, 1.5), radius + 0.5, radius + 0.5);
    QRadialGradient fill(centre - QPointF(0, radius * 0.6), radius * 1.6);
    fill.setColorAt(0, raisedTop.lighter(120));
    fill.setColorAt(1, raised.darker(115));
    p.setBrush(fill);
    p.setPen(QPen(rim, 1));
    p.drawEllipse(centre, radius - 0.5, radius - 0.5);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree: the highlight runs from 40 to 140 degrees, across
    // the top.
    p.drawArc(QRectF(centre.x() - radius + 2, centre.y() - radius + 2, 2 * radius - 4, 2 * radius - 4), 40 * 16, 100 * 16);
    p.restore();
}

}
