/*
 * Carries out text, line, rectangle and image calls with a QPainter working in device pixels. The
 * drawing functions map logical coordinates themselves, take a prepared painter from begin, draw,
 * and restore it. Measuring uses the same deviceFont as drawing and divides by the mapping's
 * scale, so layout in logical units agrees with what appears. A null from begin means nothing was
 * saved, so the caller must return without a restore.
 */
#include "platform/gdi/paintersurface.h"

#include "platform/gdi/dcmapping.h"
#include "platform/gdi/fontresolver.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

PainterSurface::DeviceFont PainterSurface::deviceFont(const LOGFONT &font) const
{
    DeviceFont made;
    made.font = FontResolver::toQFont(font, std::abs(mapping().scaleY()), geometry().dpiY);
    made.face = FontResolver::faceMetrics(made.font);
    const double em = made.font.pixelSize();
    // Whole-pixel ascent and descent keep baselines and cell edges on the pixel grid: 0.905 * 16 =
    // 14.48 becomes 14.
    made.ascent = std::round(made.face.ascent * em);
    made.descent = std::round(made.face.descent * em);
    return made;
}

FontMetrics PainterSurface::fontMetrics(const LOGFONT &font)
{
    const DeviceFont device = deviceFont(font);
    const double em = device.font.pixelSize();
    // Converts pixels back to logical units: at 2 pixels per unit, an ascent of 14 pixels is 7
    // units. The absolute value keeps sizes positive when an axis is flipped.
    const double unitsY = 1 / std::abs(mapping().scaleY());
    const double unitsX = 1 / std::abs(mapping().scaleX());
    FontMetrics metrics;
    metrics.ascent = device.ascent * unitsY;
    metrics.descent = device.descent * unitsY;
    metrics.height = metrics.ascent + metrics.descent;
    // The part of the cell beyond the em: 14 + 3 pixels with an em of 16 leaves 1. A cell smaller
    // than the em counts as 0.
    metrics.internalLeading = std::max(0.0, metrics.height - em * unitsY);
    metrics.externalLeading = std::round(device.face.leading * em) * unitsY;
    metrics.aveCharWidth = device.face.averageWidth * em * unitsX;
    metrics.maxCharWidth = device.face.maxWidth * em * unitsX;
    return metrics;
}

double PainterSurface::textWidth(const LOGFONT &font, const QString &text)
{
    const QFontMetricsF metrics(deviceFont(font).font, device());
    return metrics.horizontalAdvance(text) / std::abs(mapping().scaleX());
}

// Combines the context's clip with the optional logical rectangle and returns the painter with its
// state saved. It returns null when there is no active painter or the clip leaves nothing to draw;
// after any other result the caller must call restore.
QPainter *PainterSurface::begin(const CRect *clipRect)
{
    QPainter *p = painter();
    if (!p)
        return nullptr;
    QRegion region;
    bool clipped = false;
    if (const QRegion *contextClip = clip()) {
        region = *contextClip;
        clipped = true;
    }
    if (clipRect) {
        const QRegion rect(mapping().toDevice(*clipRect));
        region = clipped ? region.intersected(rect) : rect;
        clipped = true;
    }
    if (clipped && region.isEmpty())
        return nullptr;
    p->save();
    // Coordinates arrive already mapped to pixels, so a transform left on the painter would be
    // applied on top.
    p->resetTransform();
    p->setRenderHint(QPainter::Antialiasing, false);
    // A clip already on the painter, such as the one its owner set, is narrowed and not replaced.
    if (clipped)
        p->setClipRegion(region, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return p;
}

double PainterSurface::devicePenWidth(const PenSpec &pen) const
{
    // Scales the width and keeps it at one pixel or more: width 0 gives 1, width 3 at scale 2
    // gives 6, and width 1 at scale 0.2 gives 1.
    return std::max(1.0, std::round(pen.width * std::abs(mapping().scaleX())));
}

void PainterSurface::drawText(const TextCall &, const TextStyle &style, const QVector<TextRun> &runs,
                              const CRect *clipRect)
{
    QPainter *p = begin(clipRect);
    if (!p)
        return;
    const DeviceFont font = deviceFont(style.font);
    const QFontMetricsF metrics(font.font, device());
    p->setFont(font.font);
    p->setPen(ToQColor(style.color));
    for (const TextRun &run : runs) {
        const QPointF topLeft = mapping().toDevice(run.topLeft);
        const QString &text = run.line.text;
        // The cell is measured afresh in device pixels; the run's own width and height are logical
        // and are not used here.
        const QRectF cell(topLeft, QSizeF(metrics.horizontalAdvance(text), font.ascent + font.descent));
        // The background goes down before the glyphs, which it would otherwise cover.
        if (style.bkMode == OPAQUE)
            p->fillRect(cell, ToQColor(style.bkColor));
        // QPainter places text by its baseline, while a run carries the top of its cell.
        const double baseline = topLeft.y() + font.ascent;
        p->drawText(QPointF(topLeft.x(), baseline), text);
        for (int index : run.line.underlined) {
            // The widths of the text before and through the character bound its underline: for
            // index 0 it runs from 0 to the first character's advance. The bar is at least one
            // pixel thick.
            const double from = metrics.horizontalAdvance(text.left(index));
            const double to = metrics.horizontalAdvance(text.left(index + 1));
            p->fillRect(QRectF(topLeft.x() + from, baseline + metrics.underlinePos(), to - from,
                               std::max(1.0, metrics.lineWidth())),
                        ToQColor(style.color));
        }
    }
    p->restore();
}

void PainterSurface::drawLine(const CPoint &from, const CPoint &to, const PenSpec &spec)
{
    if (spec.style == PS_NULL)
        return;
    const CPoint start = mapping().toDevice(from);
    const CPoint end = mapping().toDevice(to);
    const double width = devicePenWidth(spec);
    QPainter *p = begin();
    if (!p)
        return;
    QPen pen(ToQColor(spec.color));
    pen.setWidthF(width);
    // A thin flat-capped line leaves out its last pixel, as GDI's lines do; wide pens end round.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    p->setPen(pen);
    p->drawLine(QPointF(start.x, start.y), QPointF(end.x, end.y));
    p->restore();
}

void PainterSurface::drawRectangle(const CRect &rect, const PenSpec &penSpec, const BrushSpec &brush)
{
    const QRect area = mapping().toDevice(rect);
    QPainter *p = begin();
    if (!p)
        return;
    // The fill covers the whole area and the outline is then drawn over its edge.
    if (brush.style != BS_NULL)
        p->fillRect(area, ToQColor(brush.color));
    // An empty area would give the outline a width or height of -1, so it is skipped.
    if (penSpec.style != PS_NULL && area.width() > 0 && area.height() > 0) {
        QPen pen(ToQColor(penSpec.color));
        pen.setWidthF(devicePenWidth(penSpec));
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        // The inside is already filled, and a brush set on the painter earlier must not paint over
        // it.
        p->setBrush(Qt::NoBrush);
        // The outline stays inside the right and bottom edges.
        p->drawRect(QRectF(area.left(), area.top(), area.width() - 1, area.height() - 1));
    }
    p->restore();
}

void PainterSurface::fillRect(const CRect &rect, COLORREF color)
{
    const QRect area = mapping().toDevice(rect);
    QPainter *p = begin();
    if (!p)
        return;
    p->fillRect(area, ToQColor(color));
    p->restore();
}

void PainterSurface::drawImage(const ImageCall &call)
{
    if (call.image.isNull())
        return;
    const QRect area = mapping().toDevice(call.rect);
    QPainter *p = begin();
    if (!p)
        return;
    // The hint is set for this call either way, and restore puts back the painter's earlier
    // setting.
    p->setRenderHint(QPainter::SmoothPixmapTransform, call.smooth);
    // Flips a copy of the source and stretches it to the area, so mirroring does not move the
    // target.
    p->drawImage(area, call.image.mirrored(call.mirrorX, call.mirrorY));
    p->restore();
}
