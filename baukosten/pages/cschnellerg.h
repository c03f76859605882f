#pragma once

#include "baukosten/controls/clabel.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdialog.h"

class CBaukostenView;

// The breakdown of the quick estimate (dialog 135): the eleven texts the caller fills in, group
// captions that open their help topics, and an icon that closes the dialog for the quick report's
// preview. It has no buttons; the close box, Enter and Escape close it.
class CSchnellErg : public CDialog
{
    Q_OBJECT

public:
    explicit CSchnellErg(CBaukostenView *view);

    bool OnInitDialog() override;
    // The preview icon: closes as cancelled, then previews the quick report.
    void OnVorschau();

    CString m_strKonstruktion;
    CString m_strTechnik;
    CString m_strNebenkosten;
    CString m_strGrundstueckspreis;
    CString m_strMakler;
    CString m_strNotar;
    CString m_strErschliessung;
    CString m_strFreiflaechen;
    CString m_strGrunderwerbsteuer;
    CString m_strUmsatzsteuer;
    CString m_strGesamt;

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    CBaukostenView *m_pView;
    CLabel m_lblBaukosten;
    CLabel m_lblGrundstueck;
    CLabel m_lblSteuern;
    CLabel m_lblGesamtkosten;
    CLabel m_lblVorschau;
};
