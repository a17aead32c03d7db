#include "skinart.h"
#include "skinstyle.h"

#include <QPainterPath>

using namespace skinstyle;

namespace {

// The 60 x 30 mini window: the restore button image is drawn at (30,0);
// x 26..46, y 0..19 restores the face and x 3..25 quits it.
const QRectF restoreShape(0, 0, 17, 20);
const QRectF quitShape(4, 2, 21, 17);

QImage restoreButton()
{
    QImage image = blank(17, 20);
    QPainter p(&image);
    prepare(p);
    QPainterPath body;
    body.addRoundedRect(restoreShape, 4, 4);
    QLinearGradient fill(0, 0, 0, 20);
    fill.setColorAt(0, raisedTop);
    fill.setColorAt(1, raised);
    p.fillPath(body, fill);
    p.setPen(QPen(rim, 1));
    p.drawRoundedRect(restoreShape.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // A window outline: back to the full face.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(4.2, 6.2, 8.6, 8.6));
    p.setPen(QPen(accent, 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(4.2, 6.8), QPointF(12.8, 6.8));
    return image;
}

// 1-bit mask of the mini window: black (set) pixels stay visible.
QImage miniMask()
{
    QImage canvas(60, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(restoreShape.translated(30, 0), 4, 4);
    p.drawRoundedRect(quitShape, 5, 5);
    p.end();
    QImage mask(canvas.size(), QImage::Format_Mono);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, qGray(canvas.pixel(x, y)) < 128 ? 1 : 0);
    return mask;
}

}

namespace skinart {

QList<Image> miniImages()
{
    return {
        {QStringLiteral("hide_button1.png"), restoreButton()},
        {QStringLiteral("mask.png"), miniMask()},
    };
}

}
