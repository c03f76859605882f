#pragma once

#include "diary/scriptprint/print/helper/enums.h"

#include <QString>

namespace print {
class PrintManager;

namespace helper {
class Font;
class Scale;
}
namespace output {
namespace common {
struct ImageItem;
struct TextItem;
}
namespace fixed {
class FixedImageItem;
class FixedLineItem;
class FixedTextItem;
}
}

namespace backend {

// Everything that depends on a paint device: the device unit, the page size, fonts and their metrics,
// image sizes and drawing. Every operation gets the calling manager first; false means failure. Lengths
// are in the device unit unless a Scale says otherwise.
class BackendInterface
{
public:
    virtual ~BackendInterface();

    // Once, from the manager's constructor after deviceUnit; the result is not looked at.
    virtual bool begin(PrintManager &manager) = 0;
    // Once, from the manager's destructor before it frees its objects.
    virtual bool end(PrintManager &manager) = 0;
    // Around prepare and each renderPage; endPass's result is theirs.
    virtual bool beginPass(PrintManager &manager) = 0;
    virtual bool endPass(PrintManager &manager) = 0;
    virtual helper::Unit deviceUnit(PrintManager &manager) = 0;
    virtual bool pageSize(PrintManager &manager, helper::Scale &width, helper::Scale &height) = 0;
    // Called for every font at each prepare, in name order; a name registered again replaces its font.
    virtual bool registerFont(PrintManager &manager, const helper::Font &font) = 0;
    // How many leading characters of the text go on one line of the width in the item's font: at least 1
    // for a non-empty text, including a terminating line feed and the blanks after the break.
    virtual bool fitText(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                         const helper::Scale &width, int &count) = 0;
    virtual bool textWidth(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                           helper::Scale &width) = 0;
    virtual bool lineHeight(PrintManager &manager, const output::common::TextItem &item, helper::Scale &height) = 0;
    virtual bool drawText(PrintManager &manager, const output::fixed::FixedTextItem &item) = 0;
    // The natural size of the image file; the engine uses the numbers as they come.
    virtual bool imageSize(PrintManager &manager, const output::common::ImageItem &item, helper::Scale &width,
                           helper::Scale &height) = 0;
    virtual bool drawImage(PrintManager &manager, const output::fixed::FixedImageItem &item) = 0;
    virtual bool drawLine(PrintManager &manager, const output::fixed::FixedLineItem &item) = 0;
    // Never called by the engine.
    virtual void reserved(PrintManager &manager, int value) = 0;
};

} // namespace backend
} // namespace print
