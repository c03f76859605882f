#include "diary/scriptprint/print/output/layoutoutput.h"

#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/flow/flowitembase.h"
#include "diary/scriptprint/print/output/pageoutput.h"

#include <map>
#include <set>
#include <utility>

namespace print {
namespace output {

LayoutOutput::LayoutOutput(PrintManager &manager, const QString &layout) : OutputItem(manager), m_layout(layout) {}

LayoutOutput::~LayoutOutput() = default;

bool LayoutOutput::addItem(std::unique_ptr<flow::FlowItemBase> item)
{
    m_items.push_back(std::move(item));
    return true;
}

bool LayoutOutput::prepare()
{
    PrintManager &printManager = manager();
    QString name = m_layout;
    bool forced = false;
    // Per layout: the forced state and the progress count at its last page. Coming back to it in the same
    // state with nothing placed since would repeat that page for ever.
    std::map<QString, std::pair<bool, std::size_t>> lastVisit;
    std::size_t progress = 0;

    while (!m_items.empty()) {
        if (m_pages.size() >= maxPages)
            return false;
        const elements::Layout *layout = printManager.layout(name);
        if (!layout)
            return false;
        const auto visit = std::make_pair(forced, progress);
        const auto seen = lastVisit.find(name);
        if (seen != lastVisit.end() && seen->second == visit)
            return false;
        lastVisit[name] = visit;
        name = layout->next();

        m_pages.push_back(std::make_unique<PageOutput>(printManager, layout->pageName()));
        PageOutput &page = *m_pages.back();
        progress += fillPage(*layout, page, forced);
        if (!page.prepare())
            return false;
    }
    return true;
}

std::size_t LayoutOutput::fillPage(const elements::Layout &layout, PageOutput &page, bool &forced)
{
    PrintManager &printManager = manager();
    std::size_t placed = 0;
    // A frame chain that comes back to a frame of this page ends there: its flow would be poured over
    // what the frame already holds, without end when an item never fits.
    std::set<QString> used;
    QString frameName = layout.startElement();
    while (!frameName.isEmpty() && !m_items.empty() && used.insert(frameName).second) {
        const elements::LayoutElement *element = layout.element(frameName);
        if (!element)
            break;
        frameName = element->next();

        helper::Position rect;
        printManager.toDevicePosition(element->pos(), rect);
        flow::FlowFrame frame(rect);
        while (!m_items.empty()) {
            const bool frameBegun = frame.cursor() != rect.top || !frame.bands().empty();
            // A heading goes to the next frame with what follows it, unless the frame is still empty.
            if (!forced && frameBegun && m_items.front()->keepWithNext && !headingFits(frame))
                break;
            if (!m_items.front()->layout(frame, page, printManager, forced)) {
                forced = true;
                break;
            }
            forced = false;
            m_items.pop_front();
            ++placed;
        }
        if (frame.cursor() != rect.top || !frame.bands().empty())
            ++placed;
    }
    return placed + page.items().size();
}

bool LayoutOutput::headingFits(const flow::FlowFrame &frame)
{
    int needed = 0;
    for (const std::unique_ptr<flow::FlowItemBase> &item : m_items) {
        const int height = item->startHeight(manager());
        needed += height;
        if (height > 0 && !item->keepWithNext)
            break;
    }
    // As a text line is placed only where its bottom stays above the frame's.
    return frame.cursor() + needed < frame.rect().bottom;
}

unsigned LayoutOutput::pageCount() const
{
    return static_cast<unsigned>(m_pages.size());
}

bool LayoutOutput::renderPage(unsigned n)
{
    if (n >= m_pages.size())
        return false;
    return m_pages[n]->renderPage(0);
}

} // namespace output
} // namespace print
