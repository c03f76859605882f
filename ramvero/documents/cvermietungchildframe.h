#pragma once

#include "ramvero/views/cramverochildframe.h"

// The window of a rental document: its form above its result page.
class CVermietungChildFrame : public CRamveroChildFrame
{
    Q_OBJECT

protected:
    CCreateContext::ViewFactory ResultViewFactory() const override;
};
