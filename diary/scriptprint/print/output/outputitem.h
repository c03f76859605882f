#pragma once

#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {

// One entry of the manager's output list: a run of pages.
class OutputItem : public PrintManager::Reference
{
public:
    explicit OutputItem(PrintManager &manager);

    virtual bool prepare() = 0;
    virtual unsigned pageCount() const = 0;
    // n counts the pages inside this output from 0.
    virtual bool renderPage(unsigned n) = 0;

    // Starts a new page-numbering group at this output.
    void setResetPageNumber(bool reset) { m_resetPageNumber = reset; }
    bool resetPageNumber() const { return m_resetPageNumber; }

private:
    bool m_resetPageNumber = false;
};

} // namespace output
} // namespace print
