#pragma once

#include "diary/scriptprint/print/output/common/textitem.h"
#include "diary/scriptprint/print/output/flow/flowitembase.h"

#include <utility>
#include <vector>

namespace print {
namespace output {
namespace flow {

// Running text: broken into lines across the free width of the frame, continued in the next frame, every
// occurrence of the manager's highlight text drawn in the highlight colour. Each line or run becomes a
// single-line fixed text on the page; the lines move the cursor and add no band.
class FlowTextItem : public common::TextItem, public FlowItemBase
{
public:
    // start, end (inclusive) in positions of the current content.
    using Range = std::pair<int, int>;

    bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) override;
    int startHeight(PrintManager &manager) override;

    bool highlightable = false;
    // Move left as lines are consumed and may become negative.
    std::vector<Range> ranges;
    bool searched = false;

private:
    // The occurrences of the highlight text in the content, merged where they overlap or touch.
    void findRanges(const PrintManager &manager);
    // Draws the first count characters of the content from x on as plain and highlighted runs.
    bool drawRuns(PageOutput &page, PrintManager &manager, int count, int x, int top, int bottom);
    void addText(PageOutput &page, const PrintManager &manager, int left, int top, int right, int bottom,
                 const QString &color, const QString &text) const;
};

} // namespace flow
} // namespace output
} // namespace print
