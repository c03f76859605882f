#pragma once

#include "platform/gdi/paintersurface.h"

#include <QPainter>

#include <memory>

// A screen: a widget in its paint event, a pixmap or an image, at the device's logical resolution.
class DisplaySurface : public PainterSurface
{
public:
    // Draws through a painter the caller has begun and keeps.
    explicit DisplaySurface(QPainter *painter);
    // Begins a painter of its own on the device and ends it with itself.
    explicit DisplaySurface(QPaintDevice *device);
    ~DisplaySurface() override;

    // False when the painter could not begin on the device.
    bool isActive() const { return m_painter->isActive(); }
    DeviceGeometry geometry() const override;

protected:
    QPainter *painter() override;
    QPaintDevice *device() const override;

private:
    std::unique_ptr<QPainter> m_ownPainter;
    QPainter *m_painter;
};
