#pragma once

#include "platform/gdi/paintersurface.h"

#include <QPainter>

class QPagedPaintDevice;

// Paper: a printer, a PDF file or the pages of a print preview. Device pixels count from the top
// left corner of the printable area; drawing happens between StartDoc and EndDoc.
class PrinterSurface : public PainterSurface
{
public:
    explicit PrinterSurface(QPagedPaintDevice *device);
    ~PrinterSurface() override;

    DeviceGeometry geometry() const override;

    int startDoc(const QString &documentName) override;
    int startPage() override;
    int endPage() override;
    int endDoc() override;
    int abortDoc() override;

protected:
    QPainter *painter() override;
    QPaintDevice *device() const override;

private:
    QPagedPaintDevice *m_device;
    QPainter m_painter;
    int m_pagesStarted = 0;
};
