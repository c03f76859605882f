#pragma once

#include "diary/scriptprint/print/backend/backendinterface.h"

#include <QFont>
#include <QHash>
#include <QRect>

#include <map>
#include <memory>

class QPaintDevice;
class QPainter;

namespace print {
namespace helper {
class Position;
}

namespace backend {

// Measures and paints with QPainter on one device at a time, a printer or a picture. The page is an A4
// sheet in portrait addressed in hundredths of a millimetre: printers get that window, pictures record the
// coordinates as they are and whoever replays them maps 21000 × 29700 onto the page.
class PrintQTBackend : public BackendInterface
{
public:
    static constexpr int pageWidth = 21000;
    static constexpr int pageHeight = 29700;

    // The device is the host's; painting on it starts in begin.
    explicit PrintQTBackend(QPaintDevice &device);
    ~PrintQTBackend() override;

    // Ends painting on the current device, then begins on this one.
    void setPaintDevice(QPaintDevice &device);

    bool begin(PrintManager &manager) override;
    bool end(PrintManager &manager) override;
    bool beginPass(PrintManager &manager) override;
    bool endPass(PrintManager &manager) override;
    helper::Unit deviceUnit(PrintManager &manager) override;
    bool pageSize(PrintManager &manager, helper::Scale &width, helper::Scale &height) override;
    // Pixel size = the size in device units × 0.88, truncated.
    bool registerFont(PrintManager &manager, const helper::Font &font) override;
    bool fitText(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                 const helper::Scale &width, int &count) override;
    bool textWidth(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                   helper::Scale &width) override;
    // Ascent + descent + 1 on the current device.
    bool lineHeight(PrintManager &manager, const output::common::TextItem &item, helper::Scale &height) override;
    // A colour with no black component (one of red, green, blue at 255) fills the box and writes black.
    bool drawText(PrintManager &manager, const output::fixed::FixedTextItem &item) override;
    // In UNIT_PIXEL; the file is loaded at every call.
    bool imageSize(PrintManager &manager, const output::common::ImageItem &item, helper::Scale &width,
                   helper::Scale &height) override;
    bool drawImage(PrintManager &manager, const output::fixed::FixedImageItem &item) override;
    // A hairline from the top-left to the bottom-right corner, whatever the thickness.
    bool drawLine(PrintManager &manager, const output::fixed::FixedLineItem &item) override;
    void reserved(PrintManager &manager, int value) override;

    // The font registered under the name, or null.
    const QFont *font(const QString &name) const;

private:
    // The edges converted to device units.
    static helper::Position inDevice(const PrintManager &manager, const helper::Position &pos);
    // The rectangle with the manager's print offset added.
    static QRect onPage(const PrintManager &manager, const helper::Position &device);
    // Width of the text as one line in the selected font.
    int measure(const QString &text, int width, int height) const;
    // How many leading characters of the first line fit into the width: the candidates the line is cut to
    // grow with their length, so the longest one that fits is searched instead of tried from the longest.
    int fittingLength(const QString &line, int width, int height, QHash<QChar, qreal> &advances) const;
    // How many leading characters the sum of their advances in the selected font keeps within the width.
    int estimatedLength(const QString &line, int width, QHash<QChar, qreal> &advances) const;
    int fontHeight(const QFont &font) const;
    // The registered font selected into the painter; null when the name is unknown or nothing paints.
    const QFont *select(const QString &name);

    QPaintDevice *m_device;
    std::unique_ptr<QPainter> m_painter;
    std::map<QString, QFont> m_fonts;
    // The advance of each character met so far, per registered font on the current device.
    std::map<QString, QHash<QChar, qreal>> m_advances;
};

} // namespace backend
} // namespace print
