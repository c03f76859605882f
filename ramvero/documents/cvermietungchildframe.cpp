/*
 * Supplies the factory that makes a rental window's result view under a given parent.
 */
#include "ramvero/documents/cvermietungchildframe.h"

#include "ramvero/views/cvermietungoutputview.h"

CCreateContext::ViewFactory CVermietungChildFrame::ResultViewFactory() const
{
    return [](QWidget *parent) -> CWnd * { return new CVermietungOutputView(parent); };
}
