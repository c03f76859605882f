#pragma once

#include "platform/gdi/cdc.h"
#include "platform/gdi/dcsurface.h"
#include "platform/gdi/gdirecord.h"

#include <QStringList>
#include <QVector>

class RecordingSurface;

// The device a recording context pretends to be: what GetDeviceCaps reports and IsPrinting.
struct RecordingDevice {
    bool printing = true;
    DeviceGeometry geometry;

    // An A4 page at 600 dpi with a printable area 100 pixels in from every edge.
    static RecordingDevice printerA4();
    // A 1280 x 1024 screen at 96 dpi.
    static RecordingDevice screen();
};

// A device context that logs what is drawn, in logical units and with fixed font metrics (see
// RecordingSurface), so that layout tests compare exact coordinates.
class CRecordingDC : public CDC
{
public:
    explicit CRecordingDC(const RecordingDevice &device = RecordingDevice::printerA4());

    const QVector<GdiRecord> &records() const;
    QVector<GdiRecord> records(GdiRecord::Kind kind) const;
    // The texts drawn, in drawing order (a DrawText of several lines gives several).
    QStringList texts() const;
    // The first text record with exactly this text, or null.
    const GdiRecord *findText(const QString &text) const;
    void clearRecords();

private:
    RecordingSurface *m_surface;
};
