/*
 * Paints the row background and the two check box states of the panels, each into a new image at
 * its final pixel size. The file names and sizes set here are the ones the first-run test looks
 * for, so they change together.
 */
#include "skinart.h"
#include "skinstyle.h"

using namespace skinstyle;

namespace {

// One row of the list and sound panels; rows stack at 20 px steps, so the
// image is opaque and carries its own separator line.
QImage panelRow()
{
    // The image starts with undefined pixels, so the first fill has to cover the whole rectangle.
    QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    prepare(p);
    QLinearGradient fill(0, 0, 0, 20);
    fill.setColorAt(0, raisedTop);
    fill.setColorAt(1, raised);
    p.fillRect(image.rect(), fill);
    p.fillRect(QRectF(0, 0, 100, 1), QColor(255, 255, 255, 26));
    p.fillRect(QRectF(0, 19, 100, 1), shadow);
    p.fillRect(QRectF(0, 0, 1, 20), rim);
    p.fillRect(QRectF(99, 0, 1, 20), shadow);
    p.fillRect(QRectF(1, 2, 2, 16), accentDark);
    return image;
}

QImage checkBox(bool ticked)
{
    QImage image = blank(18, 18);
    QPainter p(&image);
    prepare(p);
    // The groove's light copy sits one pixel lower and ends at 1.5 + 1 + 15 = 17.5, just inside
    // the 18 pixel image.
    sunken(p, QRectF(1.5, 1.5, 15, 15), 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rim, 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 15, 14.5), 3, 3);
    if (ticked) {
        p.setPen(QPen(accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(8, 12.5), QPointF(13.5, 5)}));
    }
    return image;
}

}

namespace skinart {

QList<Image> panelImages()
{
    return {
        {QStringLiteral("playlist.png"), panelRow()},
        {QStringLiteral("select_ok.png"), checkBox(true)},
        {QStringLiteral("select_no.png"), checkBox(false)},
    };
}

}
