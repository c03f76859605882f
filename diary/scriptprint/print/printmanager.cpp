/*
 * Holds what a script builds and drives the backend through it in two stages. The factories fill
 * the name registries and the list of outputs; prepare then passes page size and fonts through the
 * backend and lets each output paginate itself. Rendering relies on the page counts that result:
 * it maps a page number running over all outputs to one output and an index inside it, sets the
 * page variables and lets that output draw. Both stages open with beginPass and, when they
 * succeed, close with endPass, whose result they return.
 */
#include "diary/scriptprint/print/printmanager.h"

#include "diary/scriptprint/print/adapter/printadapter.h"
#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/elements/page.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/output/pageoutput.h"

namespace print {

PrintManager::Reference::Reference(PrintManager &manager) : m_manager(&manager) {}

PrintManager::Reference::~Reference() = default;

PrintManager::PrintManager(adapter::PrintAdapter &adapter) : m_adapter(&adapter)
{
    // The unit comes first because both offsets are expressed in it, and begin comes last so that
    // the backend receives a manager whose unit and offsets are already set.
    m_deviceUnit = backend().deviceUnit(*this);
    m_printOffsetX = helper::Scale(m_deviceUnit, 0);
    m_printOffsetY = helper::Scale(m_deviceUnit, 0);
    backend().begin(*this);
}

PrintManager::~PrintManager()
{
    backend().end(*this);
    m_colors.clear();
    m_fonts.clear();
    m_layouts.clear();
    m_pages.clear();
    m_outputs.clear();
}

backend::BackendInterface &PrintManager::backend() const
{
    return m_adapter->backend();
}

helper::Color *PrintManager::createColor(const QString &name, const QColor &color)
{
    return m_colors.add(std::make_unique<helper::Color>(name, color));
}

helper::Font *PrintManager::createFont(const QString &name, const QString &family, const helper::Scale &size,
                                       bool bold, bool italic)
{
    return m_fonts.add(std::make_unique<helper::Font>(name, family, size, bold, italic));
}

elements::Page *PrintManager::createPage(const QString &name)
{
    return m_pages.add(std::make_unique<elements::Page>(*this, name));
}

elements::Layout *PrintManager::createLayout(const QString &name, const QString &next, const QString &page,
                                             const QString &startElement)
{
    return m_layouts.add(std::make_unique<elements::Layout>(name, next, page, startElement));
}

output::PageOutput *PrintManager::createOutputPage(const QString &referencePage)
{
    return append(std::make_unique<output::PageOutput>(*this, referencePage));
}

output::LayoutOutput *PrintManager::createOutputLayout(const QString &layout)
{
    return append(std::make_unique<output::LayoutOutput>(*this, layout));
}

helper::Color *PrintManager::color(const QString &name) const
{
    return m_colors.find(name);
}

helper::Font *PrintManager::font(const QString &name) const
{
    return m_fonts.find(name);
}

elements::Page *PrintManager::page(const QString &name) const
{
    return m_pages.find(name);
}

elements::Layout *PrintManager::layout(const QString &name) const
{
    return m_layouts.find(name);
}

bool PrintManager::prepare()
{
    backend::BackendInterface &drawing = backend();
    if (!drawing.beginPass(*this))
        return false;
    // Page size and fonts are settled before the first output is prepared, so an output can
    // already use pageWidth, pageHeight and the registered fonts while it paginates.
    if (!drawing.pageSize(*this, m_pageWidth, m_pageHeight))
        return false;
    for (const auto &entry : m_fonts.registered()) {
        if (!drawing.registerFont(*this, *entry.second))
            return false;
    }
    for (const auto &output : m_outputs) {
        if (!output->prepare())
            return false;
    }
    return drawing.endPass(*this);
}

unsigned PrintManager::pageCount() const
{
    unsigned count = 0;
    for (const auto &output : m_outputs)
        count += output->pageCount();
    return count;
}

bool PrintManager::findPage(unsigned n, std::size_t &output, unsigned &index) const
{
    // Walks the outputs and takes each page count off n until n falls inside one. With outputs of
    // 2 and 3 pages, n = 3 leaves 1 after the first, so the result is output 1, index 1. An output
    // without pages is passed over, since no unsigned n is below 0. On failure output equals the
    // number of outputs and index is untouched.
    for (output = 0; output < m_outputs.size(); ++output) {
        const unsigned count = m_outputs[output]->pageCount();
        if (n < count) {
            index = n;
            return true;
        }
        n -= count;
    }
    return false;
}

bool PrintManager::renderPage(unsigned n)
{
    backend::BackendInterface &drawing = backend();
    if (!drawing.beginPass(*this))
        return false;

    std::size_t held = 0;
    unsigned index = 0;
    // A number past the end still runs a complete, empty pass and reports the result of endPass,
    // so it does not count as a failure by itself.
    if (!findPage(n, held, index)) {
        setPageVariables(0, 1);
        return drawing.endPass(*this);
    }

    // A numbering group starts at the first output and at every output with the reset flag.
    unsigned count = m_outputs[held]->pageCount();
    // Both sums start with the output that holds the page. With outputs of 2, 3 and 1 pages, no
    // reset flags and n = 3, held and index are 1: going back gives count 5 and position 3, going
    // forward gives count 6, so the page is number 4 of 6. With the flag on the second output it
    // is number 2 of 4.
    unsigned position = index;
    if (held > 0 && !m_outputs[held]->resetPageNumber()) {
        // The test decrements i before the body runs, so the loop visits held - 1 down to 0
        // without wrapping the unsigned index. A flagged output is added before the break because
        // it is the first member of the group.
        for (std::size_t i = held; i-- > 0;) {
            count += m_outputs[i]->pageCount();
            position += m_outputs[i]->pageCount();
            if (m_outputs[i]->resetPageNumber())
                break;
        }
    }
    // Going forward, a flagged output ends the group and is not counted, since it opens the next
    // one.
    for (std::size_t i = held + 1; i < m_outputs.size() && !m_outputs[i]->resetPageNumber(); ++i)
        count += m_outputs[i]->pageCount();
    // Set before the output draws, so that texts substituted during drawing see the numbers of
    // this page. Position counts from 0, the printed number from 1.
    setPageVariables(static_cast<int>(count), static_cast<int>(position + 1));

    if (!m_outputs[held]->renderPage(index))
        return false;
    return drawing.endPass(*this);
}

void PrintManager::printOffset(helper::Scale &x, helper::Scale &y) const
{
    x = m_printOffsetX;
    y = m_printOffsetY;
}

int PrintManager::convertUnit(int value, helper::Unit unit) const
{
    if (unit == m_deviceUnit)
        return value;
    const int factor = helper::unitFactor(unit);
    const int deviceFactor = helper::unitFactor(m_deviceUnit);
    // An unknown factor must not reach the division below.
    if (factor == 0 || deviceFactor == 0)
        return 0;
    // The product is formed in long long, so a large length is clamped to the int range instead of
    // overflowing.
    return helper::clampToInt(static_cast<long long>(value) * (factor / deviceFactor));
}

int PrintManager::toDeviceUnits(const helper::Scale &length, const helper::Scale &reference) const
{
    if (length.unit == helper::UNIT_PERCENT)
        return convertUnit(length.valueOf(reference.value), reference.unit);
    return convertUnit(length.value, length.unit);
}

void PrintManager::convertPosition(helper::Position &position) const
{
    toDevicePosition(position, position);
}

void PrintManager::toDevicePosition(const helper::Position &position, helper::Position &target) const
{
    // position and target may be the same object, as in convertPosition. The unit is therefore
    // copied first, each edge is read before it is overwritten, and the target's unit is changed
    // last.
    const helper::Unit unit = position.unit;
    target.left = convertUnit(position.left, unit);
    target.bottom = convertUnit(position.bottom, unit);
    target.right = convertUnit(position.right, unit);
    target.top = convertUnit(position.top, unit);
    target.unit = m_deviceUnit;
}

void PrintManager::substituteVariables(QString &text) const
{
    for (const auto &variable : m_variables) {
        const QString needle = QStringLiteral("${") + variable.first + QLatin1Char('}');
        const QString &value = variable.second;
        int at = text.indexOf(needle);
        while (at >= 0) {
            text.replace(at, needle.size(), value);
            // The search resumes behind the inserted value; otherwise a value containing its own
            // "${name}" would be replaced without end.
            at = text.indexOf(needle, at + value.size());
        }
    }
}

void PrintManager::setPageVariables(int count, int current)
{
    // Overwrites the values of the page rendered before; other variables keep theirs.
    m_variables[QStringLiteral("page.cur")] = QString::number(current);
    m_variables[QStringLiteral("page.count")] = QString::number(count);
}

} // namespace print
