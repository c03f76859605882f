#pragma once

#include "baukosten/controls/clabel.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdialog.h"

// The plausibility report (dialog 147): the text of the check that ran just before it opened.
class CCheckit : public CDialog
{
    Q_OBJECT

public:
    CCheckit();

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;

    CString m_strPruefung;

private:
    CLabel m_lblPruefung;
};
