#pragma once

#include "diary/scriptprint/print/elements/nameregistry.h"
#include "diary/scriptprint/print/helper/color.h"
#include "diary/scriptprint/print/helper/font.h"
#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/helper/scale.h"

#include <QColor>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace print {

namespace adapter {
class PrintAdapter;
}
namespace backend {
class BackendInterface;
}
namespace elements {
class Layout;
class Page;
}
namespace output {
class LayoutOutput;
class OutputItem;
class PageOutput;
}

// The root of one print run: owns what the scripts create (colours, fonts, page templates, layouts and the
// outputs in creation order), converts lengths into the backend's device unit, paginates all outputs once
// and renders one page at a time with the page-number variables of its numbering group.
class PrintManager
{
public:
    // Base of everything that belongs to one manager.
    class Reference
    {
    public:
        explicit Reference(PrintManager &manager);
        virtual ~Reference();

        PrintManager &manager() const { return *m_manager; }

    private:
        PrintManager *m_manager;
    };

    // Name → value, in code-unit order of the names.
    using Variables = std::map<QString, QString>;

    // Asks the backend for its device unit, then calls its begin.
    explicit PrintManager(adapter::PrintAdapter &adapter);
    // Calls the backend's end before anything is freed.
    virtual ~PrintManager();

    PrintManager(const PrintManager &) = delete;
    PrintManager &operator=(const PrintManager &) = delete;

    // The factories return the new object. A name already registered keeps its first object: the new one
    // is returned but not found by the lookups.
    helper::Color *createColor(const QString &name, const QColor &color);
    helper::Font *createFont(const QString &name, const QString &family, const helper::Scale &size, bool bold,
                             bool italic);
    elements::Page *createPage(const QString &name);
    elements::Layout *createLayout(const QString &name, const QString &next, const QString &page,
                                   const QString &startElement);
    // Outputs are always appended. An empty reference page means none.
    output::PageOutput *createOutputPage(const QString &referencePage);
    output::LayoutOutput *createOutputLayout(const QString &layout);

    // The registered object of a name, or null.
    helper::Color *color(const QString &name) const;
    helper::Font *font(const QString &name) const;
    elements::Page *page(const QString &name) const;
    elements::Layout *layout(const QString &name) const;

    // Paginates every output; false at the first step that fails (later outputs stay unprepared).
    bool prepare();
    // The pages of all outputs.
    unsigned pageCount() const;
    // Renders page n of all outputs with "page.cur" and "page.count" of its numbering group; an n beyond
    // the last page sets 1 and 0 and draws nothing.
    bool renderPage(unsigned n);

    void setHighlightText(const QString &text) { m_highlightText = text; }
    const QString &highlightText() const { return m_highlightText; }
    void setHighlightColor(const QString &name) { m_highlightColor = name; }
    const QString &highlightColor() const { return m_highlightColor; }
    void setHighlightCaseSensitive(bool on) { m_highlightCaseSensitive = on; }
    bool highlightCaseSensitive() const { return m_highlightCaseSensitive; }
    void setHighlightWholeWord(bool on) { m_highlightWholeWord = on; }
    bool highlightWholeWord() const { return m_highlightWholeWord; }

    adapter::PrintAdapter &adapter() const { return *m_adapter; }
    backend::BackendInterface &backend() const;
    helper::Unit deviceUnit() const { return m_deviceUnit; }
    const Variables &variables() const { return m_variables; }
    // Added by the backend to every drawn position.
    void printOffset(helper::Scale &x, helper::Scale &y) const;
    // As the backend reported it in prepare.
    const helper::Scale &pageWidth() const { return m_pageWidth; }
    const helper::Scale &pageHeight() const { return m_pageHeight; }

    // The value in device units: unchanged in the device unit itself, 0 when either unit has no factor,
    // else times the truncated ratio of the factors.
    int convertUnit(int value, helper::Unit unit) const;
    // A percentage is taken of the reference and converted from the reference's unit.
    int toDeviceUnits(const helper::Scale &length, const helper::Scale &reference) const;
    // Every edge converted; the rectangle then carries the device unit.
    void convertPosition(helper::Position &position) const;
    void toDevicePosition(const helper::Position &position, helper::Position &target) const;
    // Replaces "${name}" by its value, variable by variable in name order; an inserted value is not searched
    // again by its own variable.
    void substituteVariables(QString &text) const;
    void setPageVariables(int count, int current);

private:
    // The output holding page n and n's index inside it; false beyond the last page.
    bool findPage(unsigned n, std::size_t &output, unsigned &index) const;
    template <class Output>
    Output *append(std::unique_ptr<Output> output)
    {
        Output *appended = output.get();
        m_outputs.push_back(std::move(output));
        return appended;
    }

    helper::Scale m_printOffsetX;
    helper::Scale m_printOffsetY;
    elements::NameRegistry<helper::Color> m_colors;
    elements::NameRegistry<helper::Font> m_fonts;
    elements::NameRegistry<elements::Page> m_pages;
    elements::NameRegistry<elements::Layout> m_layouts;
    std::vector<std::unique_ptr<output::OutputItem>> m_outputs;
    helper::Unit m_deviceUnit = helper::UNIT_UNDEFINED;
    helper::Scale m_pageWidth;
    helper::Scale m_pageHeight;
    Variables m_variables;
    adapter::PrintAdapter *m_adapter;
    QString m_highlightText;
    QString m_highlightColor;
    bool m_highlightCaseSensitive = false;
    bool m_highlightWholeWord = false;
};

} // namespace print
