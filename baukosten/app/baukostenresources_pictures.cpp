/*
 * Draws the program's pictures with QPainter at run time instead of loading image files. One group
 * of functions paints motifs into a 16 by 15 cell, and toolbarStrip() sets these cells side by
 * side; another paints a single motif at a requested square size on a transparent ground. Bitmap()
 * and Icon() pick the result by resource id.
 */
#include "baukosten/app/baukostenresources.h"

#include "baukosten/resource.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <iterator>

namespace {

const QColor ink(0, 0, 0);
const QColor red(153, 0, 0);
const QColor face(240, 240, 240);

// One cell of the toolbar strip. ToolBars() states the same 16 by 15 for its images, and the two
// must agree.
constexpr int imageWidth = 16;
constexpr int imageHeight = 15;

// A sheet of paper with a folded corner.
void paper(QPainter &painter)
{
    painter.setPen(ink);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
    painter.drawLine(10, 1, 10, 4);
    painter.drawLine(10, 4, 13, 4);
}

void folder(QPainter &painter)
{
    painter.setPen(ink);
    painter.setBrush(QColor(255, 220, 100));
    painter.drawPolygon(QPolygon({{1, 4}, {5, 4}, {6, 5}, {14, 5}, {14, 13}, {1, 13}}));
}

void disk(QPainter &painter)
{
    painter.setPen(ink);
    painter.setBrush(QColor(60, 60, 140));
    // With a one pixel pen drawRect() covers one pixel more than its size, so 13 from 1 reaches
    // 14, the cell's last row. fillRect() paints exactly the size given.
    painter.drawRect(1, 1, 13, 13);
    painter.fillRect(4, 2, 8, 5, Qt::white);
    painter.fillRect(5, 10, 6, 4, QColor(200, 200, 200));
}

void magnifier(QPainter &painter, const QRectF &glass)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, glass.width() / 6));
    // The handle is drawn first so that the filled glass covers its inner end. For the toolbar's
    // glass (1, 1, 9, 9) the centre is 5.5, so the handle runs from 8.5 to 10 + 3 = 13 in both
    // directions.
    painter.drawLine(glass.center() + QPointF(glass.width() / 3, glass.height() / 3),
                     glass.bottomRight() + QPointF(glass.width() / 3, glass.height() / 3));
    painter.setPen(QPen(ink, glass.width() / 10));
    painter.setBrush(QColor(210, 235, 255));
    painter.drawEllipse(glass);
}

void printer(QPainter &painter)
{
    painter.setPen(ink);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 7, 5);
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(1, 6, 13, 6);
}

// The letter of the calculator a report button belongs to: S quick, D detail.
void letter(QPainter &painter, const QString &text)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(8);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(red);
    // The letter takes the lower right 8 by 8 pixels of the cell, on top of what is already there,
    // so it has to be drawn after its motif.
    painter.drawText(QRect(8, 7, 8, 8), Qt::AlignCenter, text);
}

void settings(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 2));
    for (int y : {3, 7, 11})
        painter.drawLine(2, y, 13, y);
    // The knobs sit on the three lines at 3, 7 and 11 and are drawn after them, so that they hide
    // the line beneath.
    painter.setBrush(red);
    painter.setPen(ink);
    painter.drawEllipse(QPoint(5, 3), 2, 2);
    painter.drawEllipse(QPoint(10, 7), 2, 2);
    painter.drawEllipse(QPoint(7, 11), 2, 2);
}

void question(QPainter &painter)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 200));
    painter.drawText(QRect(0, 0, imageWidth, imageHeight), Qt::AlignCenter, QStringLiteral("?"));
}

// The images of the toolbar's buttons in their order.
QPixmap toolbarStrip()
{
    // std::function lets plain functions and lambdas stand in one array. The strip's width follows
    // from the number of entries: nine give 144 by 15 pixels.
    const std::function<void(QPainter &)> images[] = {
        paper,
        folder,
        disk,
        [](QPainter &p) { magnifier(p, QRectF(1, 1, 9, 9)); letter(p, QStringLiteral("S")); },
        [](QPainter &p) { printer(p); letter(p, QStringLiteral("S")); },
        [](QPainter &p) { magnifier(p, QRectF(1, 1, 9, 9)); letter(p, QStringLiteral("D")); },
        [](QPainter &p) { printer(p); letter(p, QStringLiteral("D")); },
        settings,
        question,
    };
    QPixmap strip(imageWidth * int(std::size(images)), imageHeight);
    strip.fill(face);
    QPainter painter(&strip);
    for (const auto &draw : images) {
        // Each image may change pen, brush, font and antialiasing; restoring keeps that from
        // reaching the next one. The shift to the next cell comes after restore(), which would
        // undo it otherwise, and so adds up to 16, 32, 48 and on.
        painter.save();
        draw(painter);
        painter.restore();
        painter.translate(imageWidth, 0);
    }
    return strip;
}

QPixmap magnifierPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The fractions leave room for the handle. At size 32 the glass runs from 3.2 to 20.8 and the
    // handle ends near 26.7, inside the picture.
    magnifier(painter, QRectF(size * 0.1, size * 0.1, size * 0.55, size * 0.55));
    return pixmap;
}

// A pie of shares, the trade key.
QPixmap tradeKeyPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pie(size * 0.1, size * 0.1, size * 0.8, size * 0.8);
    painter.setPen(QPen(ink, size / 32.0));
    const QColor colours[] = {red, QColor(255, 220, 100), QColor(60, 60, 140)};
    // The spans must add up to a full circle: 188 + 114 + 58 = 360. Another sum leaves a gap or
    // lets slices overlap.
    const int spans[] = {188, 114, 58};  // Rohbau, Ausbau, Technik in degrees
    int start = 90;
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(colours[i]);
        // drawPie() counts in sixteenths of a degree, counter-clockwise from three o'clock, so a
        // start of 90 is the top. The slices begin at 90, 278 and 392, and the last one ends at
        // 450, the top again.
        painter.drawPie(pie, start * 16, spans[i] * 16);
        start += spans[i];
    }
    return pixmap;
}

// A light bulb, the plausibility report.
QPixmap bulbPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes below are laid out on a 32 by 32 grid. Scaling fits the grid to the requested
    // size, pen included: at 64 the 1.5 pen becomes 3 pixels wide.
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(QColor(255, 240, 120));
    painter.drawEllipse(QRectF(8, 3, 16, 16));
    painter.setBrush(QColor(170, 170, 170));
    painter.drawRect(QRectF(12, 19, 8, 8));
    for (int y : {21, 24})
        painter.drawLine(QPointF(12, y), QPointF(20, y));
    return pixmap;
}

} // namespace

QPixmap BaukostenResources::ProgramPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(QColor(255, 250, 230));
    painter.drawRect(QRectF(7, 14, 18, 15));
    painter.setBrush(red);
    // The walls begin at 14 while the roof's base lies at 16, so the roof is drawn after them to
    // cover their upper edge.
    painter.drawPolygon(QPolygonF({{3, 16}, {16, 3}, {29, 16}}));
    painter.setBrush(QColor(120, 80, 40));
    painter.drawRect(QRectF(14, 21, 5, 8));
    return pixmap;
}

// An id other than IDR_MAINFRAME gives a null pixmap. The strip is painted anew on each call.
QPixmap BaukostenResources::Bitmap(UINT id)
{
    return id == IDR_MAINFRAME ? toolbarStrip() : QPixmap();
}

// Each call draws the icon again at 32 pixels; an unknown id gives a null icon.
QIcon BaukostenResources::Icon(UINT id)
{
    switch (id) {
    case IDR_MAINFRAME:
        return QIcon(ProgramPicture(32));
    case IDI_LUPE:
        return QIcon(magnifierPicture(32));
    case IDI_GEWERKE:
        return QIcon(tradeKeyPicture(32));
    case IDI_PRUEFUNG:
        return QIcon(bulbPicture(32));
    default:
        return QIcon();
    }
}
