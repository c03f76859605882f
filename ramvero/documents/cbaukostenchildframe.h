#pragma once

#include "ramvero/views/cramverochildframe.h"

// The window of a cost estimate: the cost form above its result page.
class CBaukostenChildFrame : public CRamveroChildFrame
{
    Q_OBJECT

protected:
    CCreateContext::ViewFactory ResultViewFactory() const override;
};
