#pragma once

#include "diary/printing/cwltableprintout.h"

// A list printout whose rows and table state the tests read and fill.
template <class List>
class OpenedList : public List
{
public:
    using List::List;
    using List::cellCount;
    using List::columnWidth;
    using List::contentWidth;
    using List::normalFont;
    using List::rows;
};
