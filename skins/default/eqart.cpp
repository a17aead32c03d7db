/*
 * Paints the equalizer window's three images: the background, the knob and the strip of track
 * behind a knob. equalizerImages draws the track once, stamps it into the background for the
 * eleven sliders and also hands it out by itself, so erasing a knob with it restores the same
 * pixels. The ticks, grid lines and dB scale all hang on zeroCentre, which keeps them level with
 * the knob's middle.
 */
#include "skinart.h"
#include "skinstyle.h"

#include <QFont>
#include <QPainterPath>

using namespace skinstyle;

namespace {

// The equalizer window is portrait, 240 x 320. A knob's top is drawn at
// y 52 - gain, so gains +20..-20 put its centre at 35.5..75.5; the track
// image is drawn at y 27 and must cover every knob it is used to erase.
constexpr int trackTop = 27;
// From y 27 this covers rows 27 to 82. The knob takes rows 32 to 38 at +20 and 72 to 78 at -20, so
// both ends stay inside.
constexpr QSize trackSize{14, 56};
constexpr QSize knobSize{10, 7};
// Comes to 55.5, the middle of row 55, so a line one pixel thick there fills a single row.
constexpr qreal zeroCentre = 52 + knobSize.height() / 2.0;
// Fills both the track image and the panel around it, so a stamped track shows no edge.
const QColor sliderPanel{0x15, 0x1A, 0x21};

// Slider 0 stands apart at x 2, leaving room for the dB scale. The others follow at steps of 18:
// slider 1 at 59, slider 10 at 221, which ends at 234 within the 240 pixels.
int trackX(int slider)
{
    return slider == 0 ? 2 : 59 + 18 * (slider - 1);
}

QImage track()
{
    // A format without alpha, so drawing the strip over an old knob replaces it completely.
    QImage image(trackSize, QImage::Format_RGB32);
    image.fill(sliderPanel);
    QPainter p(&image);
    prepare(p);
    const qreal cx = trackSize.width() / 2.0;
    // Turns the window position into one inside the strip: 55.5 - 27 = 28.5, with the ticks at
    // 8.5, 28.5 and 48.5.
    const qreal zero = zeroCentre - trackTop;
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (qreal y : {zero - 20, zero, zero + 20})
        p.drawLine(QPointF(1, y), QPointF(3, y));
    sunken(p, QRectF(cx - 1.5, 4, 3, trackSize.height() - 8), 1.5);
    return image;
}

QImage knob()
{
    QImage image = blank(knobSize.width(), knobSize.height());
    QPainter p(&image);
    prepare(p);
    // Inset by half a pixel so that the one-pixel outline lies wholly inside the 10 x 7 image.
    const QRectF r(0.5, 0.5, knobSize.width() - 1, knobSize.height() - 1);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(0xE4, 0xE8, 0xEC));
    fill.setColorAt(1, QColor(0x9A, 0xA3, 0xAD));
    p.setBrush(fill);
    p.setPen(QPen(QColor(0x2A, 0x30, 0x38), 1));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(QPen(accentDark, 1));
    // The mark sits at half the knob's height, the point that lines up with the scale.
    p.drawLine(QPointF(2, 3.5), QPointF(8, 3.5));
    return image;
}

QFont smallFont(qreal pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixel sizes are whole numbers: the 7.5 asked for the slider names becomes 8.
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void header(QPainter& p)
{
    QLinearGradient bar(0, 0, 0, 26);
    bar.setColorAt(0, QColor(0x22, 0x29, 0x33));
    bar.setColorAt(1, QColor(0x1B, 0x21, 0x29));
    p.fillRect(QRectF(0, 0, 240, 26), bar);
    p.fillRect(QRectF(0, 25, 240, 1), shadow);

    // On/off switch, touch zone x 1..14, y 6..24.
    plate(p, QRectF(1, 6, 14, 19), 4);
    const QPointF c(8, 15.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent, 1.4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. From 120
    // over 300 degrees leaves a gap between 60 and 120, at the top, where the stem enters.
    p.drawArc(QRectF(c.x() - 4, c.y() - 4, 8, 8), 120 * 16, 300 * 16);
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, -1));

    p.setFont(smallFont(11, true));
    p.setPen(glyph);
    QFont title = p.font();
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    p.drawText(QRectF(22, 6, 170, 19), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("EQUALIZER"));
}

void sliders(QPainter& p, const QImage& trackImage)
{
    p.fillRect(QRectF(0, 26, 240, 74), sliderPanel);
    // Grid lines at +20, 0 and -20 dB show between the tracks.
    for (qreal y : {zeroCentre - 20, zeroCentre, zeroCentre + 20}) {
        // Comparing doubles with == works here because y is an unchanged copy of zeroCentre; the
        // zero line is drawn stronger.
        p.setPen(QPen(QColor(255, 255, 255, y == zeroCentre ? 34 : 18), 1, Qt::DotLine));
        p.drawLine(QPointF(56, y), QPointF(236, y));
    }
    // Stamped after the grid, since the opaque strips have to cover the lines.
    for (int s = 0; s < 11; ++s)
        p.drawImage(trackX(s), trackTop, trackImage);

    p.setFont(smallFont(8, false));
    p.setPen(QColor(0x9A, 0xA3, 0xAD));
    const QList<QPair<qreal, QString>> scale = {
        {zeroCentre - 20, QStringLiteral("+20")},
        {zeroCentre, QStringLiteral("0 dB")},
        {zeroCentre + 20, QStringLiteral("-20")},
    };
    for (const auto& [y, text] : scale)
        p.drawText(QRectF(18, y - 6, 36, 12), Qt::AlignVCenter | Qt::AlignRight, text);

    // The order follows the slider index used by trackX, one name for each of the eleven sliders.
    const QStringList names = {QStringLiteral("PRE"), QStringLiteral("60"), QStringLiteral("170"),
                               QStringLiteral("310"), QStringLiteral("600"), QStringLiteral("1K"),
                               QStringLiteral("3K"), QStringLiteral("6K"), QStringLiteral("12K"),
                               QStringLiteral("14K"), QStringLiteral("16K")};
    p.setFont(smallFont(7.5, false));
    for (int s = 0; s < 11; ++s) {
        // Centres the name under its track: slider 1 gives 59 + 7 = 66, so its box runs from 56 to
        // 76.
        const qreal cx = trackX(s) + trackSize.width() / 2.0;
        p.setPen(s == 0 ? accent : QColor(0x9A, 0xA3, 0xAD));
        p.drawText(QRectF(cx - 10, 85, 20, 11), Qt::AlignCenter, names.at(s));
    }
    p.fillRect(QRectF(0, 99, 240, 1), shadow);
}

QImage background(const QImage& trackImage)
{
    QImage image(240, 320, QImage::Format_RGB32);
    QPainter p(&image);
    prepare(p);
    QLinearGradient fill(0, 0, 0, 320);
    fill.setColorAt(0, base);
    fill.setColorAt(1, deep);
    // A new QImage holds undefined pixels, so the gradient must cover it all before the parts are
    // drawn.
    p.fillRect(image.rect(), fill);
    header(p);
    sliders(p, trackImage);
    // Under the preset list, and the strip behind the OK and Save buttons.
    plate(p, QRectF(2, 298, 236, 21), 5);
    return image;
}

}

namespace skinart {

QList<Image> equalizerImages()
{
    const QImage trackImage = track();
    return {
        {QStringLiteral("EQ.png"), background(trackImage)},
        {QStringLiteral("EQpos.png"), knob()},
        {QStringLiteral("eqcontr.png"), trackImage},
    };
}

}
