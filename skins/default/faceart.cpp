/*
 * Paints the images of the landscape main face: the background and the buttons, volume bar and
 * volume knob that go with it. faceImages pairs each file name with the function that draws it.
 * transportButton and stripButton draw a button's body and then call a glyph function passed as a
 * pointer, so buttons of one kind differ just in size, place and glyph. Positions here have to
 * agree with the rectangles the main window sets in getConfig, or the pictures and the touch areas
 * drift apart.
 */
#include "skinart.h"
#include "skinstyle.h"

#include <QPainterPath>
#include <QRadialGradient>

using namespace skinstyle;

namespace {

// Centres of the transport buttons in face coordinates; the play and stop
// images are drawn at (65,190) and (160,190), prev and next live in the
// background inside their touch rectangles.
constexpr QPointF prevCentre{37, 215};
// Less playOrigin this is (21, 25), the middle of the 42 x 50 play image.
constexpr QPointF playCentre{86, 215};
constexpr QPointF nextCentre{124, 215};
constexpr QPointF stopCentre{182, 215};
constexpr QPointF playOrigin{65, 190};
constexpr QPointF stopOrigin{160, 190};

// The tip is the fixed point and the flat side lies behind it: a tip at x 7 with width 6 pointing
// right has its back at x 1. Pen and brush are the caller's.
void triangle(QPainter& p, const QPointF& tip, qreal width, qreal height, bool right)
{
    const qreal back = right ? tip.x() - width : tip.x() + width;
    QPainterPath path;
    path.moveTo(tip);
    path.lineTo(back, tip.y() - height / 2);
    path.lineTo(back, tip.y() + height / 2);
    path.closeSubpath();
    p.drawPath(path);
}

// Skip glyph: a bar and two triangles, pointing left or right.
void skipGlyph(QPainter& p, const QPointF& c, bool right)
{
    // Mirrors the horizontal offsets for the left-pointing glyph.
    const qreal s = right ? 1 : -1;
    p.setPen(Qt::NoPen);
    p.setBrush(glyph);
    triangle(p, c + QPointF(s * 1, 0), 6, 10, right);
    triangle(p, c + QPointF(s * 7, 0), 6, 10, right);
    // Pointing right, the triangles span -5 to 1 and 1 to 7 and the bar 7.5 to 9.5. A rectangle
    // grows rightwards from its corner, so the mirrored bar needs the extra 2 to span -9.5 to
    // -7.5.
    p.drawRoundedRect(QRectF(c.x() + s * 7.5 - (right ? 0 : 2), c.y() - 5, 2, 10), 0.5, 0.5);
}

void topStrip(QPainter& p)
{
    QLinearGradient bar(0, 0, 0, 28);
    bar.setColorAt(0, QColor(0x22, 0x29, 0x33));
    bar.setColorAt(1, QColor(0x1B, 0x21, 0x29));
    p.fillRect(QRectF(0, 0, 320, 28), bar);
    p.fillRect(QRectF(0, 28, 320, 1), shadow);

    // One segmented strip under the six labels, split between neighbours.
    plate(p, QRectF(2, 2, 236, 25), 5);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    // Each line falls in the gap between two neighbouring label rectangles: the first ends at x 37
    // and the next starts at 42, which puts the split at 39.5.
    for (qreal x : {39.5, 77.5, 114.5, 158.5, 201.5})
        p.drawLine(QPointF(x, 7), QPointF(x, 23));
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // The same lines one pixel to the right in faint white, giving each dark split a lit edge so
    // it looks engraved.
    for (qreal x : {40.5, 78.5, 115.5, 159.5, 202.5})
        p.drawLine(QPointF(x, 7), QPointF(x, 23));
}

void readoutStrip(QPainter& p)
{
    // Title and time are drawn from y 30 down to y 50.
    sunken(p, QRectF(5, 29.5, 311, 22.5), 4);
    p.setPen(QPen(QColor(255, 255, 255, 16), 1));
    // Divides title from time just left of x 220, where the time rectangle begins.
    p.drawLine(QPointF(217.5, 33), QPointF(217.5, 49));
}

// The lyric band stays nearly flat: a soft glow where the current line sits
// and hairlines that fade out towards the sides.
void lyricBand(QPainter& p)
{
    // With no scroll offset the current line is drawn in a box from y 105 to 155, so its middle,
    // 130, lies close to the centre of the glow.
    QRadialGradient glow(QPointF(160, 128), 150);
    glow.setColorAt(0, QColor(0x4F, 0xC3, 0xB5, 16));
    glow.setColorAt(1, QColor(0x4F, 0xC3, 0xB5, 0));
    p.fillRect(QRectF(0, 56, 320, 118), glow);
    // The half pixels put the hairlines on rows 56 and 173, the first and last rows of the glow.
    for (qreal y : {56.5, 173.5}) {
        QLinearGradient line(0, 0, 320, 0);
        line.setColorAt(0, QColor(255, 255, 255, 0));
        line.setColorAt(0.5, QColor(255, 255, 255, 20));
        line.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(QPen(QBrush(line), 1));
        p.drawLine(QPointF(10, y), QPointF(310, y));
    }
}

void deck(QPainter& p)
{
    // Progress groove: the bar fills x 11..299, y 181..185 inside it.
    sunken(p, QRectF(10, 180, 291, 7), 2);
    // Goes down before the buttons and the speaker, which are painted on top of it.
    plate(p, QRectF(4, 192, 312, 46), 8);
    // Radius 14 around y 215 spans 201 to 229, just within the touch rectangle's 200 to 230.
    roundButton(p, prevCentre, 14);
    roundButton(p, nextCentre, 14);
    skipGlyph(p, prevCentre, false);
    skipGlyph(p, nextCentre, true);

    // Speaker beside the volume bar.
    p.setPen(Qt::NoPen);
    p.setBrush(glyph);
    QPainterPath speaker;
    // The outline is symmetric about y 215, the line the transport buttons are centred on.
    speaker.moveTo(212, 212);
    speaker.lineTo(215, 212);
    speaker.lineTo(220, 207.5);
    speaker.lineTo(220, 222.5);
    speaker.lineTo(215, 218);
    speaker.lineTo(212, 218);
    speaker.closeSubpath();
    p.drawPath(speaker);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(glyph, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Both arcs run from -50 to +50 degrees, so they bulge to the right, and both are centred on y
    // 215. The wider one ends at x 228, short of the volume bar's image at 230.
    p.drawArc(QRectF(218, 211, 6, 8), -50 * 16, 100 * 16);
    p.drawArc(QRectF(218, 208, 10, 14), -50 * 16, 100 * 16);
}

QImage background()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    prepare(p);
    QLinearGradient fill(0, 0, 0, 240);
    fill.setColorAt(0, base);
    fill.setColorAt(0.55, QColor(0x15, 0x1A, 0x21));
    fill.setColorAt(1, deep);
    p.fillRect(image.rect(), fill);
    topStrip(p);
    readoutStrip(p);
    lyricBand(p);
    deck(p);
    return image;
}

// Takes the centre in face coordinates, and the origin at which the finished image will be drawn.
// The glyph function is called last, on top of the button.
QImage transportButton(const QPointF& origin, const QPointF& centre, qreal radius, QSize size,
                       void (*drawGlyph)(QPainter&, const QPointF&))
{
    QImage image = blank(size.width(), size.height());
    QPainter p(&image);
    prepare(p);
    // From face to image coordinates: for stop, (182, 215) less (160, 190) is (22, 25).
    const QPointF c = centre - origin;
    roundButton(p, c, radius);
    p.setPen(QPen(QColor(0x4F, 0xC3, 0xB5, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius - 2.5, radius - 2.5);
    // The play, pause and stop glyphs set neither pen nor brush, so they depend on the state left
    // here.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    drawGlyph(p, c);
    return image;
}

void playGlyph(QPainter& p, const QPointF& c)
{
    QPainterPath path;
    // The box around the triangle leans to the right, from -5 to 9, but its centre of mass is at
    // (-5 - 5 + 9) / 3, about -0.3, so it looks centred.
    path.moveTo(c + QPointF(-5, -9));
    path.lineTo(c + QPointF(9, 0));
    path.lineTo(c + QPointF(-5, 9));
    path.closeSubpath();
    p.drawPath(path);
}

void pauseGlyph(QPainter& p, const QPointF& c)
{
    // The two bars span -7 to -2 and 2 to 7, which leaves a gap of 4 around the centre.
    p.drawRoundedRect(QRectF(c.x() - 7, c.y() - 8, 5, 16), 1, 1);
    p.drawRoundedRect(QRectF(c.x() + 2, c.y() - 8, 5, 16), 1, 1);
}

void stopGlyph(QPainter& p, const QPointF& c)
{
    p.drawRoundedRect(QRectF(c.x() - 6.5, c.y() - 6.5, 13, 13), 1.5, 1.5);
}

// Small plate buttons of the top strip; the image is the whole touch area.
QImage stripButton(QSize size, void (*drawGlyph)(QPainter&, const QRectF&))
{
    QImage image = blank(size.width(), size.height());
    QPainter p(&image);
    prepare(p);
    // The plate is narrower than the image, 1 to 28 for a width of 30, so a margin stays at both
    // sides. The glyph centres itself on the plate, not on the image.
    const QRectF r(1, 0, size.width() - 3, size.height());
    plate(p, r, 5);
    drawGlyph(p, r);
    return image;
}

void hideGlyph(QPainter& p, const QRectF& r)
{
    // Strip glyphs choose their own pens, unlike the transport ones.
    p.setPen(QPen(glyph, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = r.center();
    p.drawLine(c + QPointF(-6, 5), c + QPointF(6, 5));
    p.setPen(QPen(glyph, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({c + QPointF(-4, -3), c + QPointF(0, 1), c + QPointF(4, -3)}));
}

void quitGlyph(QPainter& p, const QRectF& r)
{
    const QPointF c = r.center() + QPointF(0, 0.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(glyph, 1.8, Qt::SolidLine, Qt::RoundCap));
    // A ring open by 60 degrees at the top, from 60 to 120, with the stem below passing through
    // the gap.
    p.drawArc(QRectF(c.x() - 6, c.y() - 6, 12, 12), 120 * 16, 300 * 16);
    p.drawLine(c + QPointF(0, -7.5), c + QPointF(0, -1));
}

// Bar and knob: the knob's left edge sits at 230 + volume * 70 / 100, so its
// centre runs over x 235..305, that is 5..75 inside the bar image.
QImage volumeBar()
{
    QImage image = blank(82, 30);
    QPainter p(&image);
    prepare(p);
    QPainterPath wedge;
    // The wedge spans x 5 to 75, the travel of the knob's centre, and grows from 1.5 pixels high
    // to 10. At volume 50 the knob's centre is at 40, halfway along.
    wedge.moveTo(5, 17);
    wedge.lineTo(75, 10);
    wedge.lineTo(75, 20);
    wedge.lineTo(5, 18.5);
    wedge.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    // A faint copy one pixel lower, drawn first so that just its lower rim shows under the wedge.
    p.drawPath(wedge.translated(0, 1));
    QLinearGradient fill(5, 0, 75, 0);
    fill.setColorAt(0, accentDark.darker(150));
    fill.setColorAt(1, accentDark);
    p.setBrush(fill);
    p.drawPath(wedge);
    return image;
}

QImage volumeKnob()
{
    QImage image = blank(10, 16);
    QPainter p(&image);
    prepare(p);
    const QRectF r(0.5, 0.5, 9, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRoundedRect(r.translated(0, 0.5), 3, 3);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(0xE4, 0xE8, 0xEC));
    fill.setColorAt(1, QColor(0x9A, 0xA3, 0xAD));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x2A, 0x30, 0x38), 1));
    // Half a pixel shorter than the shadow drawn before it, which therefore shows along the bottom
    // edge.
    p.drawRoundedRect(r.adjusted(0, 0, 0, -0.5), 3, 3);
    p.setPen(QPen(accentDark, 1));
    p.drawLine(QPointF(5, 4), QPointF(5, 11));
    return image;
}

}

namespace skinart {

QList<Image> faceImages()
{
    // Button sizes are right minus left and bottom minus top of the matching rectangles in
    // getConfig: play from (65, 190) to (107, 240) gives 42 x 50. Play and pause share origin,
    // centre, radius and size, so swapping one image for the other changes nothing but the glyph.
    return {
        {QStringLiteral("mainbg.png"), background()},
        {QStringLiteral("playbutton.png"), transportButton(playOrigin, playCentre, 19, {42, 50}, playGlyph)},
        {QStringLiteral("pausebutton.png"), transportButton(playOrigin, playCentre, 19, {42, 50}, pauseGlyph)},
        {QStringLiteral("stopbutton.png"), transportButton(stopOrigin, stopCentre, 16, {45, 50}, stopGlyph)},
        {QStringLiteral("hide_button0.png"), stripButton({30, 22}, hideGlyph)},
        {QStringLiteral("quitbutton.png"), stripButton({40, 22}, quitGlyph)},
        {QStringLiteral("volume.png"), volumeBar()},
        {QStringLiteral("volumepos.png"), volumeKnob()},
    };
}

}
