#pragma once

#include <QString>

namespace print {
namespace output {
namespace common {

// What fixed and flow images share: the image file, and whether the image is drawn at all.
struct ImageItem
{
    bool drawn = false;
    QString path;
};

} // namespace common
} // namespace output
} // namespace print
