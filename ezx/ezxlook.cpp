#include "ezxlook.h"

#include <QLinearGradient>
#include <QPainter>

namespace ezxlook {

QColor titleTop() { return QColor(0x2f, 0x5f, 0x98); }
QColor titleBottom() { return QColor(0x1b, 0x3b, 0x66); }
QColor keyTop() { return QColor(0x4a, 0x4f, 0x57); }
QColor keyBottom() { return QColor(0x1c, 0x1f, 0x24); }
QColor keyPressedTop() { return QColor(0x4f, 0x8f, 0xe0); }
QColor keyPressedBottom() { return QColor(0x23, 0x5a, 0xa8); }
QColor highlight() { return QColor(0x35, 0x74, 0xd0); }
QColor highlightedText() { return Qt::white; }
QColor text() { return QColor(0x1a, 0x1a, 0x1a); }
QColor base() { return Qt::white; }
QColor separator() { return QColor(0xe2, 0xe5, 0xea); }

void paintBar(QPainter* p, const QRect& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p->fillRect(r, g);
    p->setPen(top.lighter(135));
    p->drawLine(r.topLeft(), r.topRight());
}

}
