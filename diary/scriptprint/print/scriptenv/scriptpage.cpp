/*
 * Places fixed items on a page after converting script values to positions and lengths and plain
 * numbers to enums. The page may be a template or, through ScriptPageOutput, an output page.
 */
#include "diary/scriptprint/print/scriptenv/scriptpage.h"

#include "diary/scriptprint/print/elements/page.h"
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"

namespace print {
namespace scriptenv {

ScriptPage::ScriptPage(elements::Page *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
}

void ScriptPage::createText(const QScriptValue &pos, const QString &font, const QString &color, uint align,
                            uint valign, const QString &content, bool useVars, bool singleLine)
{
    // The numbers are cast as they come, so the constants in print.flags have to match the
    // enumerators: a script's ALIGN_RIGHT arrives here as 2.
    m_page->createText(toPosition(pos), font, color, helper::Align(align), helper::VAlign(valign), content, useVars,
                       singleLine);
}

void ScriptPage::createLine(const QScriptValue &pos, const QString &color, const QScriptValue &thickness)
{
    m_page->createLine(toPosition(pos), color, toScale(thickness));
}

void ScriptPage::createFileImage(const QScriptValue &pos, const QString &path, uint align, uint valign, uint fitting,
                                 const QScriptValue &width, const QScriptValue &height)
{
    m_page->createFileImage(toPosition(pos), path, helper::Align(align), helper::VAlign(valign),
                            helper::Fitting(fitting), toScale(width), toScale(height));
}

} // namespace scriptenv
} // namespace print
