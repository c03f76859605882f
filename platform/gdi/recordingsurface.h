#pragma once

#include "platform/gdi/dcsurface.h"
#include "platform/gdi/gdirecord.h"

#include <QVector>

// Logs what is drawn, in logical units, and measures text with fixed metrics so that layouts come
// out the same on every machine. For a character height h (a cell height c gives h = c - c/11):
// ascent 0.9 h, descent 0.2 h, cell 1.1 h, external leading 0.05 h; every character is h/2 wide.
// A font of height 0 has h = 12.
class RecordingSurface : public DcSurface
{
public:
    explicit RecordingSurface(const DeviceGeometry &geometry);

    const QVector<GdiRecord> &records() const { return m_records; }
    void clear();

    DeviceGeometry geometry() const override;
    FontMetrics fontMetrics(const LOGFONT &font) override;
    double textWidth(const LOGFONT &font, const QString &text) override;

    void drawText(const TextCall &call, const TextStyle &style, const QVector<TextRun> &runs,
                  const CRect *clipRect) override;
    void drawLine(const CPoint &from, const CPoint &to, const PenSpec &pen) override;
    void drawRectangle(const CRect &rect, const PenSpec &pen, const BrushSpec &brush) override;
    void fillRect(const CRect &rect, COLORREF color) override;
    void drawImage(const ImageCall &call) override;

    int startDoc(const QString &documentName) override;
    int startPage() override;
    int endPage() override;
    int endDoc() override;
    int abortDoc() override;

private:
    static double characterHeight(const LOGFONT &font);
    GdiRecord record(GdiRecord::Kind kind) const;

    DeviceGeometry m_geometry;
    QVector<GdiRecord> m_records;
    bool m_inDocument = false;
    int m_page = 0;
};
