#pragma once

#include "diary/scriptprint/print/helper/scale.h"

#include <QString>

namespace print {
namespace output {
namespace common {

// What fixed and flow lines and table borders share.
struct LineItem
{
    QString color;
    helper::Scale thickness;
};

} // namespace common
} // namespace output
} // namespace print
