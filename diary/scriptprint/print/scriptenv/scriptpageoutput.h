#pragma once

#include "diary/scriptprint/print/scriptenv/scriptpage.h"

namespace print {
namespace output {
class PageOutput;
}

namespace scriptenv {

// The script face of an output page: a page with fixed items of its own, which may restart the numbering.
class ScriptPageOutput : public ScriptPage
{
    Q_OBJECT

public:
    ScriptPageOutput(output::PageOutput *page, QObject *parent);

    Q_INVOKABLE void setResetPageNumber(bool r);
};

} // namespace scriptenv
} // namespace print
