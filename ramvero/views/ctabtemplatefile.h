#pragma once

#include "ramvero/views/crtftemplatefile.h"

// An export template in tab-separated text: it keeps its line breaks, and the replacement texts
// go in as they are.
class CTABTemplateFile : public CRTFTemplateFile
{
public:
    bool SaveAs() override;
    int ReplaceText(const CString &name, const CString &text) override;

protected:
    void PostLoad() override;
};
