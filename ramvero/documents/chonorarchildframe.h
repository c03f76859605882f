#pragma once

#include "ramvero/views/cramverochildframe.h"

// The window of a fee calculation: the fee form above its result page.
class CHonorarChildFrame : public CRamveroChildFrame
{
    Q_OBJECT

protected:
    CCreateContext::ViewFactory ResultViewFactory() const override;
};
