#pragma once

#include "ramvero/views/cramverochildframe.h"

// The window of a sale document: its form above its result page.
class CVerkaufChildFrame : public CRamveroChildFrame
{
    Q_OBJECT

protected:
    CCreateContext::ViewFactory ResultViewFactory() const override;
};
