/*
 * Supplies the frame with a factory that creates the cost estimate's result view.
 */
#include "ramvero/documents/cbaukostenchildframe.h"

#include "ramvero/views/cbaukostenoutputview.h"

CCreateContext::ViewFactory CBaukostenChildFrame::ResultViewFactory() const
{
    return [](QWidget *parent) -> CWnd * { return new CBaukostenOutputView(parent); };
}
