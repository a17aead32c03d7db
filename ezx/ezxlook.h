#pragma once

#include <QColor>
#include <QSize>

class QPainter;
class QRect;

// The phone look shared by the stand-in widgets.
namespace ezxlook {

inline constexpr QSize phoneScreen(240, 320);
inline constexpr int titleHeight = 25;
inline constexpr int rowHeight = 24;

QColor titleTop();
QColor titleBottom();
QColor keyTop();
QColor keyBottom();
QColor keyPressedTop();
QColor keyPressedBottom();
QColor highlight();
QColor highlightedText();
QColor text();
QColor base();
QColor separator();

// A soft-key or title face: a vertical gradient with a light top edge.
void paintBar(QPainter* p, const QRect& r, const QColor& top, const QColor& bottom);

}
