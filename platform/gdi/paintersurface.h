#pragma once

#include "platform/gdi/dcsurface.h"
#include "platform/gdi/fontresolver.h"

#include <QFont>

class QPaintDevice;
class QPainter;

// Draws through a QPainter in device pixels (the painter's transform is set aside), measuring text
// with the fonts of the device.
class PainterSurface : public DcSurface
{
public:
    FontMetrics fontMetrics(const LOGFONT &font) override;
    double textWidth(const LOGFONT &font, const QString &text) override;

    void drawText(const TextCall &call, const TextStyle &style, const QVector<TextRun> &runs,
                  const CRect *clipRect) override;
    void drawLine(const CPoint &from, const CPoint &to, const PenSpec &pen) override;
    void drawRectangle(const CRect &rect, const PenSpec &pen, const BrushSpec &brush) override;
    void fillRect(const CRect &rect, COLORREF color) override;
    void drawImage(const ImageCall &call) override;

protected:
    // Null while nothing can be drawn (a printer outside StartDoc/EndDoc).
    virtual QPainter *painter() = 0;
    // The device whose fonts measure text.
    virtual QPaintDevice *device() const = 0;

private:
    // The font drawn for a LOGFONT, its ascent and descent in whole device pixels as GDI has them.
    struct DeviceFont {
        QFont font;
        FontResolver::FaceMetrics face;
        double ascent = 0;
        double descent = 0;
    };

    DeviceFont deviceFont(const LOGFONT &font) const;
    // Saves the painter, resets its transform and applies the clip; null when there is no painter
    // or nothing of the clip is left.
    QPainter *begin(const CRect *clipRect = nullptr);
    double devicePenWidth(const PenSpec &pen) const;
};
