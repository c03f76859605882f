#pragma once

#include "diary/scriptprint/print/output/outputitem.h"

#include <deque>
#include <memory>
#include <vector>

namespace print {
namespace elements {
class Layout;
}

namespace output {
class PageOutput;

namespace flow {
class FlowFrame;
class FlowItemBase;
}

// A flow: items poured at prepare time through the frames of a chain of layouts, generating as many pages
// as they need.
class LayoutOutput : public OutputItem
{
public:
    // Pages one flow may generate; beyond them prepare gives up.
    static constexpr std::size_t maxPages = 10000;

    LayoutOutput(PrintManager &manager, const QString &layout);
    ~LayoutOutput() override;

    // Takes the item; always true.
    bool addItem(std::unique_ptr<flow::FlowItemBase> item);

    // Places the items in order, frame after frame, page after page. False when a layout is not registered,
    // a generated page's template fails, or the flow makes no progress (the chain comes back to a layout in
    // the same forced state with nothing placed since) or reaches maxPages; the pages made so far stay.
    bool prepare() override;
    // The generated pages.
    unsigned pageCount() const override;
    bool renderPage(unsigned n) override;

    // The items not placed yet.
    std::size_t itemCount() const { return m_items.size(); }
    const std::vector<std::unique_ptr<PageOutput>> &pages() const { return m_pages; }

private:
    // Pours the items into the frames of the layout's page; forced carries over to the next frame.
    // Returns how much was placed: finished items, fixed items added and frames that took something.
    std::size_t fillPage(const elements::Layout &layout, PageOutput &page, bool &forced);
    // Whether the headings at the front of the items, with what follows them up to the first other item that takes
    // room, begin in the frame below its cursor.
    bool headingFits(const flow::FlowFrame &frame);

    QString m_layout;
    std::deque<std::unique_ptr<flow::FlowItemBase>> m_items;
    std::vector<std::unique_ptr<PageOutput>> m_pages;
};

} // namespace output
} // namespace print
