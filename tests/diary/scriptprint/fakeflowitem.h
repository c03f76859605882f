#pragma once

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/common/textitem.h"
#include "diary/scriptprint/print/output/flow/flowitembase.h"

#include <QString>
#include <QVector>

// Flow items with simple rules, each drawing itself as one fixed text (its label, page variables
// substituted) per piece placed, and remembering where it went and with which forced flags it was asked.
class FakeFlowItem : public print::output::flow::FlowItemBase
{
public:
    enum Kind {
        Box, // a rectangle of width × height placed with findPlace; fails when it does not fit
        Lines, // `lines` text lines of the backend's line height in the font "f", moving the cursor
        NeedsForce, // a box that is refused unless forced; forced it is placed where findPlace puts it
        Scribble, // draws one line into every frame it gets and never finishes
        Spaces, // reserves `lines` strips of its height, one below the other, and draws nothing
    };

    struct Placed
    {
        print::helper::Position rect;
        const print::output::PageOutput *page;
    };

    FakeFlowItem(Kind kind, const QString &label);

    static FakeFlowItem *box(const QString &label, print::helper::Placement position, const print::helper::Scale &width,
                             const print::helper::Scale &height);

    bool layout(print::output::flow::FlowFrame &frame, print::output::PageOutput &page, print::PrintManager &manager,
                bool forced) override;

    Kind kind;
    QString label;
    print::helper::Scale height;
    int lines = 0;
    // Shared by the items of one test, which keep it alive longer than the items (they die in prepare).
    QVector<Placed> *placed = nullptr;
    QVector<bool> *forcedFlags = nullptr;

private:
    void draw(print::output::PageOutput &page, const print::helper::Position &rect);
};
