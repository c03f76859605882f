/*
 * Converts the position a script gives for a frame and passes it on with the names; the layout is
 * only pointed to and must outlive this object.
 */
#include "diary/scriptprint/print/scriptenv/scriptlayout.h"

#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"

namespace print {
namespace scriptenv {

ScriptLayout::ScriptLayout(elements::Layout *layout, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
{
}

void ScriptLayout::createElement(const QString &name, const QString &next, const QScriptValue &pos)
{
    m_layout->createElement(name, next, toPosition(pos));
}

} // namespace scriptenv
} // namespace print
