/*
 * A flow item whose kind decides how it behaves in layout(), so that tests can provoke each case
 * of page filling. A true result means the item is finished; false asks for another attempt, and
 * the kinds with several lines keep what is left in their own counter between attempts.
 */
#include "tests/diary/scriptprint/fakeflowitem.h"

#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"

using namespace print;

FakeFlowItem::FakeFlowItem(Kind kind, const QString &label) : kind(kind), label(label) {}

// Returns a new item that the caller has to take over.
FakeFlowItem *FakeFlowItem::box(const QString &label, helper::Placement position, const helper::Scale &width,
                                const helper::Scale &height)
{
    auto *item = new FakeFlowItem(Box, label);
    item->position = position;
    item->width = width;
    item->height = height;
    return item;
}

void FakeFlowItem::draw(output::PageOutput &page, const helper::Position &rect)
{
    page.createText(rect, QStringLiteral("f"), QStringLiteral("schwarz"), helper::ALIGN_LEFT, helper::VALIGN_TOP,
                    label, true, true);
    // The log of places is optional. It stores the page too, which shows where each piece ended
    // up.
    if (placed)
        placed->append({rect, &page});
}

bool FakeFlowItem::layout(output::flow::FlowFrame &frame, output::PageOutput &page, PrintManager &manager,
                          bool forced)
{
    if (forcedFlags)
        forcedFlags->append(forced);
    switch (kind) {
    case Box:
    case NeedsForce: {
        // Turns down each attempt that is not forced, before it touches the frame.
        if (kind == NeedsForce && !forced)
            return false;
        helper::Position rect;
        const bool fits = frame.findPlace(position, manager.toDeviceUnits(width, frame.width()),
                                          manager.toDeviceUnits(height, frame.width()), rect);
        // Only a box gives up for lack of room. A forced NeedsForce item goes on and is placed at
        // the rectangle as findPlace() left it.
        if (!fits && kind == Box)
            return false;
        frame.place(rect);
        draw(page, rect);
        return true;
    }
    case Lines: {
        output::common::TextItem text;
        text.font = QStringLiteral("f");
        helper::Scale advance;
        if (!manager.backend().lineHeight(manager, text, advance))
            return false;
        const helper::Position &area = frame.rect();
        // A line must end above the lower edge, not on it: in an area from 0 to 2000 with lines of
        // 500, three fit, since 1500 + 500 is not less than 2000. The rest stays in lines for the
        // next call.
        while (lines > 0 && frame.cursor() + advance.value < area.bottom) {
            draw(page, helper::Position(area.unit, area.left, frame.cursor() + advance.value, area.right,
                                        frame.cursor()));
            frame.setCursor(frame.cursor() + advance.value);
            --lines;
        }
        return lines == 0;
    }
    case Spaces: {
        helper::Position strip;
        // Takes up strips over the full width without drawing anything, until none are left or no
        // place is found.
        while (lines > 0 && frame.findPlace(position, frame.width().value,
                                            manager.toDeviceUnits(height, frame.width()), strip)) {
            frame.place(strip);
            --lines;
        }
        return lines == 0;
    }
    case Scribble:
        // Draws and still reports failure, so there is output on the page from an attempt that did
        // not succeed.
        page.createLine(frame.rect(), QStringLiteral("schwarz"), helper::Scale(helper::UNIT_MILLIMETRE, 1));
        return false;
    }
    return false;
}
