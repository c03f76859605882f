#pragma once

#include "diary/scriptprint/print/elements/page.h"

namespace print {
namespace output {

// One page of output: a page template (referencePage, empty for none) with fixed items of its own drawn
// over it. The pages a flow generates are page outputs too.
class PageOutput : public elements::Page
{
public:
    PageOutput(PrintManager &manager, const QString &referencePage);

    // False when the template is not registered or fails.
    bool prepare() override;
    // The template first, then the own items.
    bool renderPage(unsigned n) override;

    const QString &referencePage() const { return m_referencePage; }

private:
    // Null when there is none or its name is not registered.
    elements::Page *referenceTemplate() const;

    QString m_referencePage;
};

} // namespace output
} // namespace print
