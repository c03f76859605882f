#pragma once

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/fakebackend.h"

// A manager on the fake backend (characters 100 wide, lines 500 high) with the font "f" registered, and a
// page for the fixed items that flow items add.
class FlowRun
{
public:
    FlowRun();

    // A rectangle in device units from left, top, right, bottom.
    static print::helper::Position box(int left, int top, int right, int bottom);

    FakeBackend backend;
    print::PrintManager manager{backend};
    print::output::PageOutput page{manager, QString()};
};
