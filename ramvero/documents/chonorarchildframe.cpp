/*
 * Supplies the fee window with a factory that creates its result view.
 */
#include "ramvero/documents/chonorarchildframe.h"

#include "ramvero/views/chonoraroutputview.h"

CCreateContext::ViewFactory CHonorarChildFrame::ResultViewFactory() const
{
    return [](QWidget *parent) -> CWnd * { return new CHonorarOutputView(parent); };
}
