/*
 * Lets a script fill a flow table that is already part of an output or of another table. Each cell
 * method converts its script values, has a flow factory build the item and passes it to addToCell,
 * the one place that deals with a refusal by the table. A nested table gets a face of this same
 * class, so tables can be nested to further depth by the same calls.
 */
#include "diary/scriptprint/print/scriptenv/scriptflowtableitem.h"

#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowimageitem.h"
#include "diary/scriptprint/print/output/flow/flowlineitem.h"
#include "diary/scriptprint/print/output/flow/flownewspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowtableitem.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"

#include <limits>

namespace print {
namespace scriptenv {

// The table is only pointed to and must outlive this object; the parent owns the face, not the
// table.
ScriptFlowTableItem::ScriptFlowTableItem(output::flow::FlowTableItem *table, QObject *parent)
    : QObject(parent)
    , m_table(table)
{
}

// Defined here because destroying m_refused needs the complete item type, which the header only
// declares.
ScriptFlowTableItem::~ScriptFlowTableItem() = default;

void ScriptFlowTableItem::addColumn(const QScriptValue &width)
{
    m_table->addColumn(toScale(width));
}

void ScriptFlowTableItem::setCellSpacing(const QScriptValue &spacing)
{
    m_table->setCellSpacing(toPosition(spacing));
}

void ScriptFlowTableItem::setDrawBorder(bool d)
{
    m_table->setDrawBorder(d);
}

void ScriptFlowTableItem::setDrawCellBorder(bool d)
{
    m_table->setDrawCellBorder(d);
}

void ScriptFlowTableItem::setBorder(const QString &color, const QScriptValue &thickness)
{
    m_table->setBorder({color, toScale(thickness)});
}

void ScriptFlowTableItem::createExternalImage(uint col, uint pos, uint fitting, const QScriptValue &width,
                                              const QScriptValue &height, const QString &path)
{
    addToCell(col, output::flow::createExternalImage(helper::Placement(pos), helper::Fitting(fitting),
                                                     toScale(width), toScale(height), path));
}

void ScriptFlowTableItem::createLine(uint col, uint pos, const QScriptValue &width, const QString &color,
                                     const QScriptValue &thickness)
{
    addToCell(col, output::flow::createLine(helper::Placement(pos), toScale(width), color, toScale(thickness)));
}

void ScriptFlowTableItem::createNewSpace(uint col)
{
    addToCell(col, output::flow::createNewSpace());
}

void ScriptFlowTableItem::createSpace(uint col, uint pos, const QScriptValue &width, const QScriptValue &height)
{
    addToCell(col, output::flow::createSpace(helper::Placement(pos), toScale(width), toScale(height)));
}

void ScriptFlowTableItem::createText(uint col, const QString &font, const QString &color, const QString &content)
{
    addToCell(col, output::flow::createText(font, color, content));
}

void ScriptFlowTableItem::createTextRightAligned(uint col, const QString &font, const QString &color,
                                                 const QString &content)
{
    addToCell(col, output::flow::createTextRightAligned(font, color, content));
}

QObject *ScriptFlowTableItem::createTable(uint col, uint pos, const QScriptValue &width)
{
    std::unique_ptr<output::flow::FlowTableItem> table =
        output::flow::createTable(helper::Placement(pos), toScale(width));
    // Taken before the move, which leaves the unique_ptr null. The pointer stays valid whether the
    // table takes the item or addToCell keeps it in m_refused, so the script can go on calling the
    // new face in both cases.
    output::flow::FlowTableItem *nested = table.get();
    addToCell(col, std::move(table));
    return new ScriptFlowTableItem(nested, this);
}

void ScriptFlowTableItem::addRow()
{
    m_table->addRow();
}

void ScriptFlowTableItem::addToCell(uint col, std::unique_ptr<output::flow::FlowItemBase> item)
{
    // A column too large for int becomes -1, which names no column, so the table refuses it. A
    // script's -1, which arrives as 4294967295, ends up here too.
    const int column = col > uint(std::numeric_limits<int>::max()) ? -1 : int(col);
    // This relies on addItem leaving item untouched when it returns false, since the same pointer
    // is then moved a second time.
    if (!m_table->addItem(column, std::move(item)))
        m_refused.push_back(std::move(item));
}

} // namespace scriptenv
} // namespace print
