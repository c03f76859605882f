#pragma once

#include "diary/scriptprint/print/helper/enums.h"

#include <QString>

namespace print {
namespace output {
namespace common {

// What fixed and flow texts share; the backend measures and draws by the font's name.
struct TextItem
{
    QString font;
    QString color;
    QString content;
    helper::Align align = helper::ALIGN_LEFT;
};

} // namespace common
} // namespace output
} // namespace print
