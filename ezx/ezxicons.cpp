/*
 * Draws a fixed set of icons with QPainter, so no image files are needed. A table maps icon names
 * to a canvas size and a drawing function; pixmap looks the name up, runs the function on a
 * transparent canvas and caches the result for later calls. The shapes use pixel coordinates of
 * their own canvas and nothing scales them, so a size in the table and its drawing must change
 * together.
 */
#include "ezxicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace ezxicons {
namespace {

using Draw = std::function<void(QPainter&)>;

struct Icon
{
    QSize size;
    Draw draw;
};

void menu(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Bars at y 4.5, 9.5 and 14.5; the radius of 1.3 is half the height of 2.6, which makes the
    // ends fully round.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(4, 4.5 + 5 * i, 16, 2.6), 1.3, 1.3);
}

void back(QPainter& p)
{
    QPainterPath path;
    path.moveTo(19, 16);
    path.cubicTo(19, 8, 14, 6.5, 8, 6.5);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    // With a brush, drawPath would also fill the area between the open curve and the straight line
    // joining its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The arrowhead comes last and covers the round end of the curve at (8, 6.5).
    p.drawPolygon(QPolygonF({QPointF(3, 6.5), QPointF(9.5, 1.5), QPointF(9.5, 11.5)}));
}

void exitCross(QPainter& p)
{
    p.setPen(QPen(Qt::white, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3.5, 1.5, 17, 17));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8.5, 6.5), QPointF(15.5, 13.5));
    p.drawLine(QPointF(15.5, 6.5), QPointF(8.5, 13.5));
}

void folder(QPainter& p)
{
    const QColor edge(0xa8, 0x76, 0x1a);
    p.setPen(QPen(edge, 1));
    p.setBrush(QColor(0xe0, 0xa8, 0x30));
    QPainterPath tab;
    // Half-pixel coordinates centre the 1 pixel pen on a pixel row or column, so straight edges
    // stay sharp under antialiasing. The page, the card and the check box outlines do the same.
    tab.moveTo(2.5, 5.5);
    tab.lineTo(8.5, 5.5);
    tab.lineTo(10.5, 7.5);
    tab.lineTo(19.5, 7.5);
    tab.lineTo(19.5, 18.5);
    tab.lineTo(2.5, 18.5);
    tab.closeSubpath();
    p.drawPath(tab);
    // The gradient is given in canvas coordinates and spans the front panel, which covers the
    // lower part of the shape drawn before and keeps its edge pen.
    QLinearGradient g(0, 9, 0, 19);
    g.setColorAt(0, QColor(0xff, 0xd8, 0x6b));
    g.setColorAt(1, QColor(0xf2, 0xb8, 0x3c));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2.5, 9.5, 17, 9), 1, 1);
}

void file(QPainter& p)
{
    QPainterPath page;
    page.moveTo(5.5, 2.5);
    page.lineTo(13.5, 2.5);
    page.lineTo(17.5, 6.5);
    page.lineTo(17.5, 19.5);
    page.lineTo(5.5, 19.5);
    page.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x86, 0x90), 1));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(0xd8, 0xdc, 0xe2));
    // The folded corner, whose long side lies on the page's slanted edge from (13.5, 2.5) to
    // (17.5, 6.5).
    p.drawPolygon(QPolygonF({QPointF(13.5, 2.5), QPointF(13.5, 6.5), QPointF(17.5, 6.5)}));
    p.setPen(QPen(QColor(0xa8, 0xae, 0xb8), 1));
    for (int y = 9; y <= 16; y += 3)
        p.drawLine(QPointF(8, y + 0.5), QPointF(15, y + 0.5));
}

void audio(QPainter& p)
{
    const QColor blue(0x2a, 0x68, 0xc8);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QRectF(3, 14, 6.5, 5));
    p.drawEllipse(QRectF(12, 12, 6.5, 5));
    // The stems line up with the right edge of their note heads: 7.8 + 1.7 = 3 + 6.5 = 9.5, and
    // 16.8 + 1.7 = 12 + 6.5 = 18.5.
    p.drawRect(QRectF(7.8, 4, 1.7, 13));
    p.drawRect(QRectF(16.8, 2, 1.7, 13));
    QPainterPath beam;
    beam.moveTo(7.8, 4);
    beam.lineTo(18.5, 2);
    beam.lineTo(18.5, 5);
    beam.lineTo(7.8, 7);
    beam.closeSubpath();
    p.drawPath(beam);
}

void card(QPainter& p)
{
    QPainterPath body;
    body.moveTo(4.5, 1.5);
    body.lineTo(14.5, 1.5);
    body.lineTo(18.5, 5.5);
    body.lineTo(18.5, 20.5);
    body.lineTo(4.5, 20.5);
    body.closeSubpath();
    p.setPen(QPen(QColor(0x14, 0x26, 0x45), 1));
    p.setBrush(QColor(0x2b, 0x4c, 0x80));
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xc0, 0x4a));
    // Contacts start at x 6.5, 9, 11.5 and 14. The last ends at 15.5, just inside the cut corner,
    // which is at x 16 at their top edge.
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(6.5 + 2.5 * i, 3, 1.5, 4));
    QFont f;
    // Set in pixels rather than points, so the text keeps its size on the canvas whatever the
    // screen's resolution.
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4.5, 10, 14, 9), Qt::AlignCenter, QStringLiteral("SD"));
}

void box(QPainter& p, bool ticked)
{
    // Both states share this outline, so the box does not shift when it is ticked.
    const QRectF r(1.5, 1.5, 15, 15);
    if (ticked) {
        p.setPen(QPen(QColor(0x1f, 0x55, 0xa8), 1));
        p.setBrush(QColor(0x35, 0x74, 0xd0));
        p.drawRoundedRect(r, 3, 3);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(8, 12), QPointF(13.5, 5.5)}));
    } else {
        p.setPen(QPen(QColor(0x8a, 0x90, 0x9a), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 3, 3);
    }
}

const QHash<QString, Icon>& icons()
{
    // Built on the first call and kept. Names are matched exactly, which is why an icon wanted
    // under both the .g and .gif endings has two entries.
    static const QHash<QString, Icon> table = {
        {QStringLiteral("CST_Menu"), {QSize(24, 20), menu}},
        {QStringLiteral("CST_Back"), {QSize(24, 20), back}},
        {QStringLiteral("CST_Exit"), {QSize(24, 20), exitCross}},
        {QStringLiteral("FMMS_Personal_Folder_S.g"), {QSize(22, 22), folder}},
        {QStringLiteral("FMMS_Personal_Folder_S.gif"), {QSize(22, 22), folder}},
        {QStringLiteral("FMMS_Personal_File_S.g"), {QSize(22, 22), file}},
        {QStringLiteral("FMMS_Personal_File_S.gif"), {QSize(22, 22), file}},
        {QStringLiteral("FMMS_File_Audio_S.g"), {QSize(22, 22), audio}},
        {QStringLiteral("FMMS_File_Audio_S.gif"), {QSize(22, 22), audio}},
        {QStringLiteral("FMMS_Personal_MMC_SD.g"), {QSize(22, 22), card}},
        {QStringLiteral("FMMS_Personal_MMC_SD.gif"), {QSize(22, 22), card}},
        {QStringLiteral("General_Selecte_Box_Selected.g"), {QSize(18, 18), [](QPainter& p) { box(p, true); }}},
        {QStringLiteral("General_Selecte_Box_Unselected.g"), {QSize(18, 18), [](QPainter& p) { box(p, false); }}},
    };
    return table;
}

}

bool has(const QString& name)
{
    return icons().contains(name);
}

QPixmap pixmap(const QString& name)
{
    // Shared by all calls without a lock; like QPixmap itself, it belongs to the GUI thread.
    static QHash<QString, QPixmap> cache;
    if (const auto it = cache.constFind(name); it != cache.cend())
        return *it;
    const auto it = icons().constFind(name);
    // An unknown name gives a null pixmap and is not cached; has tells beforehand whether a name
    // is known.
    if (it == icons().cend())
        return QPixmap();
    QPixmap pm(it->size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    it->draw(p);
    // Painting must end before pm is copied into the cache, because copies of a QPixmap share
    // their data.
    p.end();
    cache.insert(name, pm);
    return pm;
}

}
