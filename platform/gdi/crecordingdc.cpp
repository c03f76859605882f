/*
 * Sets up a device context on a surface that logs drawing calls, and answers queries from that
 * log. The context owns the surface; this class keeps a plain pointer to it, which is good only
 * while the attached context lives.
 */
#include "platform/gdi/crecordingdc.h"

#include "platform/gdi/devicecontext.h"
#include "platform/gdi/recordingsurface.h"

RecordingDevice RecordingDevice::printerA4()
{
    RecordingDevice device;
    device.printing = true;
    device.geometry.dpiX = 600;
    device.geometry.dpiY = 600;
    // 210 x 297 mm at 600 dpi: 210 / 25.4 * 600 rounds to 4961, and 297 gives 7016.
    device.geometry.physicalPixels = QSize(4961, 7016);
    device.geometry.physicalOffset = QPoint(100, 100);
    device.geometry.pixels = QSize(4961 - 200, 7016 - 200);
    return device;
}

RecordingDevice RecordingDevice::screen()
{
    RecordingDevice device;
    device.printing = false;
    device.geometry.dpiX = 96;
    device.geometry.dpiY = 96;
    device.geometry.pixels = QSize(1280, 1024);
    return device;
}

CRecordingDC::CRecordingDC(const RecordingDevice &device)
{
    auto surface = std::make_unique<RecordingSurface>(device.geometry);
    // The pointer is taken before the move, which leaves the local variable empty.
    m_surface = surface.get();
    Attach(new DeviceContext(std::move(surface), device.printing));
}

const QVector<GdiRecord> &CRecordingDC::records() const
{
    return m_surface->records();
}

QVector<GdiRecord> CRecordingDC::records(GdiRecord::Kind kind) const
{
    QVector<GdiRecord> matching;
    for (const GdiRecord &record : records()) {
        if (record.kind == kind)
            matching.append(record);
    }
    return matching;
}

QStringList CRecordingDC::texts() const
{
    QStringList result;
    for (const GdiRecord &record : records(GdiRecord::Text))
        result.append(record.text);
    return result;
}

const GdiRecord *CRecordingDC::findText(const QString &text) const
{
    // Walks the log itself, not a filtered copy, because the returned pointer must outlive this
    // call; clearing or adding records can invalidate it.
    for (const GdiRecord &record : records()) {
        if (record.kind == GdiRecord::Text && record.text == text)
            return &record;
    }
    return nullptr;
}

void CRecordingDC::clearRecords()
{
    m_surface->clear();
}
