/*
 * Builds flow items from script values and hands them to one layout output, so the order of the
 * script's calls becomes the order of the flow. Ownership of an item passes to the output with
 * addItem; a table is the one item a script can still change afterwards, through the face returned
 * for it.
 */
#include "diary/scriptprint/print/scriptenv/scriptlayoutoutput.h"

#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowimageitem.h"
#include "diary/scriptprint/print/output/flow/flowlineitem.h"
#include "diary/scriptprint/print/output/flow/flownewspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowtableitem.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/scriptenv/scriptflowtableitem.h"
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"

namespace print {
namespace scriptenv {

// The output is not owned here and must outlive this object.
ScriptLayoutOutput::ScriptLayoutOutput(output::LayoutOutput *output, QObject *parent)
    : QObject(parent)
    , m_output(output)
{
}

void ScriptLayoutOutput::createExternalImage(uint pos, uint fitting, const QScriptValue &width,
                                             const QScriptValue &height, const QString &path)
{
    m_output->addItem(output::flow::createExternalImage(helper::Placement(pos), helper::Fitting(fitting),
                                                        toScale(width), toScale(height), path));
}

void ScriptLayoutOutput::createLine(uint pos, const QScriptValue &width, const QString &color,
                                    const QScriptValue &thickness)
{
    m_output->addItem(output::flow::createLine(helper::Placement(pos), toScale(width), color, toScale(thickness)));
}

void ScriptLayoutOutput::createNewSpace()
{
    m_output->addItem(output::flow::createNewSpace());
}

void ScriptLayoutOutput::createSpace(uint pos, const QScriptValue &width, const QScriptValue &height)
{
    m_output->addItem(output::flow::createSpace(helper::Placement(pos), toScale(width), toScale(height)));
}

void ScriptLayoutOutput::createText(const QString &font, const QString &color, const QString &content)
{
    m_output->addItem(output::flow::createText(font, color, content));
}

void ScriptLayoutOutput::createHeading(const QString &font, const QString &color, const QString &content)
{
    std::unique_ptr<output::flow::FlowTextItem> heading = output::flow::createText(font, color, content);
    // This flag is all that sets a heading apart from a plain text. It is set before the move,
    // after which heading is null.
    heading->keepWithNext = true;
    m_output->addItem(std::move(heading));
}

QObject *ScriptLayoutOutput::createTable(uint pos, const QScriptValue &width)
{
    std::unique_ptr<output::flow::FlowTableItem> table =
        output::flow::createTable(helper::Placement(pos), toScale(width));
    // Kept because the move empties the unique_ptr. Columns, rows and cells that the script adds
    // later through the face go straight into the table already in the flow.
    output::flow::FlowTableItem *added = table.get();
    m_output->addItem(std::move(table));
    // As a child of this object, the face is deleted along with it.
    return new ScriptFlowTableItem(added, this);
}

void ScriptLayoutOutput::setResetPageNumber(bool r)
{
    // PrintManager::renderPage reads this flag to start a new numbering group at this output. On
    // the very first output it changes nothing, since a group begins there anyway.
    m_output->setResetPageNumber(r);
}

} // namespace scriptenv
} // namespace print
