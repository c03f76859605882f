#pragma once

#include "platform/gdi/paintersurface.h"

#include <QPainter>

// An off-screen bitmap: draws into the bitmap selected into its context and lends its pixels to
// BitBlt. It reports the device it was made compatible with.
class MemorySurface : public PainterSurface
{
public:
    explicit MemorySurface(const DeviceGeometry &compatibleWith);
    ~MemorySurface() override;

    DeviceGeometry geometry() const override;
    QImage grab(const QRect &deviceRect) const override;
    bool selectBitmap(QImage *bitmap) override;

protected:
    QPainter *painter() override;
    QPaintDevice *device() const override;

private:
    DeviceGeometry m_geometry;
    QImage m_pixel;
    QImage *m_bitmap = nullptr;
    QPainter m_painter;
};
