/*
 * Supplies the factory that makes a sale window's result view under a given parent.
 */
#include "ramvero/documents/cverkaufchildframe.h"

#include "ramvero/views/cverkaufoutputview.h"

CCreateContext::ViewFactory CVerkaufChildFrame::ResultViewFactory() const
{
    return [](QWidget *parent) -> CWnd * { return new CVerkaufOutputView(parent); };
}
