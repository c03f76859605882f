/*
 * Lets a paged Qt device act as a drawing surface whose document calls follow the GDI pattern of
 * positive for success and -1 for failure. One QPainter spans the whole document: startDoc()
 * begins it, endDoc() or abortDoc() ends it, and its active state is what the other calls test.
 * The device is not owned and must outlive the surface.
 */
#include "platform/gdi/printersurface.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>

PrinterSurface::PrinterSurface(QPagedPaintDevice *device) : m_device(device) {}

PrinterSurface::~PrinterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

DeviceGeometry PrinterSurface::geometry() const
{
    DeviceGeometry geometry;
    geometry.dpiX = m_device->logicalDpiX();
    geometry.dpiY = m_device->logicalDpiY();
    QRect page;
    QRect paper;
    // QPrinter reports its rectangles in device pixels itself; for other devices they are computed
    // from the page layout at the logical resolution.
    if (auto *printer = dynamic_cast<QPrinter *>(m_device)) {
        page = printer->pageRect(QPrinter::DevicePixel).toRect();
        paper = printer->paperRect(QPrinter::DevicePixel).toRect();
    } else {
        const QPageLayout layout = m_device->pageLayout();
        page = layout.paintRectPixels(m_device->logicalDpiX());
        paper = layout.fullRectPixels(m_device->logicalDpiX());
    }
    geometry.pixels = page.size();
    geometry.physicalPixels = paper.size();
    // The distance from the paper's corner to the printable area's corner, which is where drawing
    // coordinates start.
    geometry.physicalOffset = page.topLeft() - paper.topLeft();
    return geometry;
}

int PrinterSurface::startDoc(const QString &documentName)
{
    if (m_painter.isActive())
        return -1;
    if (auto *printer = dynamic_cast<QPrinter *>(m_device))
        printer->setDocName(documentName);
    else if (auto *writer = dynamic_cast<QPdfWriter *>(m_device))
        writer->setTitle(documentName);
    m_pagesStarted = 0;
    return m_painter.begin(m_device) ? 1 : -1;
}

int PrinterSurface::startPage()
{
    if (!m_painter.isActive())
        return -1;
    // The first page comes with the document.
    if (m_pagesStarted > 0 && !m_device->newPage())
        return -1;
    ++m_pagesStarted;
    return 1;
}

int PrinterSurface::endPage()
{
    return m_painter.isActive() ? 1 : -1;
}

int PrinterSurface::endDoc()
{
    if (!m_painter.isActive())
        return -1;
    return m_painter.end() ? 1 : -1;
}

int PrinterSurface::abortDoc()
{
    // The abort comes before the painter ends, because ending the painter normally completes the
    // print job.
    if (auto *printer = dynamic_cast<QPrinter *>(m_device))
        printer->abort();
    if (m_painter.isActive())
        m_painter.end();
    return 1;
}

QPainter *PrinterSurface::painter()
{
    return m_painter.isActive() ? &m_painter : nullptr;
}

QPaintDevice *PrinterSurface::device() const
{
    return m_device;
}
