#pragma once

#include "baukosten/controls/clabel.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdialog.h"

class CBaukostenDoc;

// The settings (dialog 146): the project data printed on the report, the region whose price
// factor applies and the currency. It only shows and collects the values; the caller takes them
// over. Choosing EUR warns about amounts already entered, which are never converted.
class CSettings : public CDialog
{
    Q_OBJECT

public:
    // The document gives the amounts the currency warning looks at.
    CSettings(const CBaukostenDoc *doc, CWnd *parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;

    CString m_strProjektname;
    CString m_strProjektort;
    CString m_strBauherr;
    CString m_strPlaner;
    int m_nRegion = 0;    // index in the region table, 0 to 16
    int m_nWaehrung = 0;  // 0 DM, 1 EUR

private:
    void OnEUR();

    const CBaukostenDoc *m_pDoc;
    CLabel m_lblRegionalfaktor;
    CLabel m_lblProjektdaten;
};
