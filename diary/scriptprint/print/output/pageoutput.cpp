/*
 * Draws an output page in two layers: first the registered template named by the reference page,
 * if one is given, then the items placed on the output itself.
 */
#include "diary/scriptprint/print/output/pageoutput.h"

namespace print {
namespace output {

PageOutput::PageOutput(PrintManager &manager, const QString &referencePage)
    : Page(manager, QString()), m_referencePage(referencePage)
{
}

elements::Page *PageOutput::referenceTemplate() const
{
    // Looked up afresh on each call, so a script may create the template after the output that
    // names it.
    return m_referencePage.isEmpty() ? nullptr : manager().page(m_referencePage);
}

bool PageOutput::prepare()
{
    if (m_referencePage.isEmpty())
        return true;
    elements::Page *pageTemplate = referenceTemplate();
    return pageTemplate && pageTemplate->prepare();
}

bool PageOutput::renderPage(unsigned n)
{
    if (!m_referencePage.isEmpty()) {
        elements::Page *pageTemplate = referenceTemplate();
        if (!pageTemplate || !pageTemplate->renderPage(n))
            return false;
    }
    return Page::renderPage(n);
}

} // namespace output
} // namespace print
