/*
 * Adds to a page's drawing calls the flag by which PrintManager::renderPage divides the outputs
 * into numbering groups.
 */
#include "diary/scriptprint/print/scriptenv/scriptpageoutput.h"

#include "diary/scriptprint/print/output/pageoutput.h"

namespace print {
namespace scriptenv {

ScriptPageOutput::ScriptPageOutput(output::PageOutput *page, QObject *parent)
    : ScriptPage(page, parent)
{
}

void ScriptPageOutput::setResetPageNumber(bool r)
{
    m_page->setResetPageNumber(r);
}

} // namespace scriptenv
} // namespace print
