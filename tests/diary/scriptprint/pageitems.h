#pragma once

#include <QStringList>

namespace print {
namespace helper {
class Position;
}
namespace output {
class PageOutput;
}
}

// The fixed items of a generated page as short lines: "text <content> <rect> <colour>",
// "line <rect>", "image <path> <rect> <width>x<height>", a rect written as "left,top-right,bottom".
class PageItems
{
public:
    static QStringList describe(const print::output::PageOutput &page);
    static QString rect(const print::helper::Position &pos);
};
