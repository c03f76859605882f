#include "platform/gdi/paintersurface.h"

#include "platform/gdi/dcmapping.h"
#include "platform/gdi/fontresolver.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace {

QColor toColor(COLORREF color)
{
    return ToQColor(color);
}

QPoint rounded(const QPointF &point)
{
    return QPoint(int(std::lround(point.x())), int(std::lround(point.y())));
}

} // namespace

QFont PainterSurface::deviceFont(const LOGFONT &font) const
{
    return FontResolver::toQFont(font, std::abs(mapping().scaleY()), geometry().dpiY);
}

FontMetrics PainterSurface::fontMetrics(const LOGFONT &font)
{
    const QFont qfont = deviceFont(font);
    const FontResolver::FaceMetrics face = FontResolver::faceMetrics(qfont);
    const double em = qfont.pixelSize();
    const double unitsY = 1 / std::abs(mapping().scaleY());
    const double unitsX = 1 / std::abs(mapping().scaleX());
    // Vertical metrics are whole device pixels, as GDI has them.
    FontMetrics metrics;
    metrics.ascent = std::round(face.ascent * em) * unitsY;
    metrics.descent = std::round(face.descent * em) * unitsY;
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internalLeading = std::max(0.0, metrics.height - em * unitsY);
    metrics.externalLeading = std::round(face.leading * em) * unitsY;
    metrics.aveCharWidth = face.averageWidth * em * unitsX;
    metrics.maxCharWidth = face.maxWidth * em * unitsX;
    return metrics;
}

double PainterSurface::textWidth(const LOGFONT &font, const QString &text)
{
    const QFontMetricsF device(deviceFont(font), this->device());
    return device.horizontalAdvance(text) / std::abs(mapping().scaleX());
}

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
        const QRegion rect(deviceRect(*clipRect));
        region = clipped ? region.intersected(rect) : rect;
        clipped = true;
    }
    if (clipped && region.isEmpty())
        return nullptr;
    p->save();
    p->resetTransform();
    p->setRenderHint(QPainter::Antialiasing, false);
    if (clipped)
        p->setClipRegion(region, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return p;
}

QRect PainterSurface::deviceRect(const CRect &rect) const
{
    const QPoint a = rounded(mapping().toDevice(QPointF(rect.left, rect.top)));
    const QPoint b = rounded(mapping().toDevice(QPointF(rect.right, rect.bottom)));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

double PainterSurface::devicePenWidth(const PenSpec &pen) const
{
    return std::max(1.0, std::round(pen.width * std::abs(mapping().scaleX())));
}

void PainterSurface::drawText(const TextCall &, const TextStyle &style, const QVector<TextRun> &runs,
                              const CRect *clipRect)
{
    QPainter *p = begin(clipRect);
    if (!p)
        return;
    const QFont font = deviceFont(style.font);
    const QFontMetricsF metrics(font, device());
    const FontResolver::FaceMetrics face = FontResolver::faceMetrics(font);
    const double ascent = std::round(face.ascent * font.pixelSize());
    const double cellHeight = ascent + std::round(face.descent * font.pixelSize());
    p->setFont(font);
    p->setPen(toColor(style.color));
    for (const TextRun &run : runs) {
        const QPointF topLeft = mapping().toDevice(run.topLeft);
        const QString &text = run.line.text;
        const QRectF cell(topLeft, QSizeF(metrics.horizontalAdvance(text), cellHeight));
        if (style.bkMode == OPAQUE)
            p->fillRect(cell, toColor(style.bkColor));
        const double baseline = topLeft.y() + ascent;
        p->drawText(QPointF(topLeft.x(), baseline), text);
        for (int index : run.line.underlined) {
            const double from = metrics.horizontalAdvance(text.left(index));
            const double to = metrics.horizontalAdvance(text.left(index + 1));
            p->fillRect(QRectF(topLeft.x() + from, baseline + metrics.underlinePos(), to - from,
                               std::max(1.0, metrics.lineWidth())),
                        toColor(style.color));
        }
    }
    p->restore();
}

void PainterSurface::drawLine(const CPoint &from, const CPoint &to, const PenSpec &spec)
{
    if (spec.style == PS_NULL)
        return;
    const QPoint start = rounded(mapping().toDevice(QPointF(from.x, from.y)));
    const QPoint end = rounded(mapping().toDevice(QPointF(to.x, to.y)));
    const double width = devicePenWidth(spec);
    QPainter *p = begin();
    if (!p)
        return;
    QPen pen(toColor(spec.color));
    pen.setWidthF(width);
    // A thin flat-capped line leaves out its last pixel, as GDI's lines do; wide pens end round.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    p->setPen(pen);
    p->drawLine(QPointF(start), QPointF(end));
    p->restore();
}

void PainterSurface::drawRectangle(const CRect &rect, const PenSpec &penSpec, const BrushSpec &brush)
{
    const QRect area = deviceRect(rect);
    QPainter *p = begin();
    if (!p)
        return;
    if (brush.style != BS_NULL)
        p->fillRect(area, toColor(brush.color));
    if (penSpec.style != PS_NULL && area.width() > 0 && area.height() > 0) {
        QPen pen(toColor(penSpec.color));
        pen.setWidthF(devicePenWidth(penSpec));
        pen.setJoinStyle(Qt::MiterJoin);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // The outline stays inside the right and bottom edges.
        p->drawRect(QRectF(area.left(), area.top(), area.width() - 1, area.height() - 1));
    }
    p->restore();
}

void PainterSurface::fillRect(const CRect &rect, COLORREF color)
{
    const QRect area = deviceRect(rect);
    QPainter *p = begin();
    if (!p)
        return;
    p->fillRect(area, toColor(color));
    p->restore();
}

void PainterSurface::drawImage(const ImageCall &call)
{
    if (call.image.isNull())
        return;
    const QRect area = deviceRect(call.rect);
    QPainter *p = begin();
    if (!p)
        return;
    p->setRenderHint(QPainter::SmoothPixmapTransform, call.smooth);
    p->drawImage(area, call.image.mirrored(call.mirrorX, call.mirrorY));
    p->restore();
}
