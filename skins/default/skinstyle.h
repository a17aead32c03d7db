#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

// One palette for every image of the default skin: dark slate surfaces so
// that the face's light grey texts (#C8C8C8) read, one teal accent.
namespace skinstyle {

inline const QColor deep{0x10, 0x14, 0x1A};
inline const QColor base{0x19, 0x1F, 0x27};
inline const QColor raised{0x24, 0x2C, 0x37};
inline const QColor raisedTop{0x2D, 0x36, 0x43};
inline const QColor rim{0x3A, 0x46, 0x55};
inline const QColor shadow{0x08, 0x0A, 0x0E};
inline const QColor groove{0x0B, 0x0E, 0x12};
inline const QColor glyph{0xC8, 0xC8, 0xC8};
inline const QColor accent{0x4F, 0xC3, 0xB5};
inline const QColor accentDark{0x2A, 0x7F, 0x78};

QImage blank(int width, int height);
void prepare(QPainter& p);

// A raised rounded plate with a light top edge and a dark drop shadow.
void plate(QPainter& p, const QRectF& r, qreal radius);
// A sunken groove, darker than its surroundings, lit on its lower edge.
void sunken(QPainter& p, const QRectF& r, qreal radius);
// A round transport button face.
void roundButton(QPainter& p, const QPointF& centre, qreal radius);

}
