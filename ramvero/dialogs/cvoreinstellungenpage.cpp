/*
 * Gives the preference pages their common background, reset button and conversions between stored
 * and shown numbers. A click on the reset button reaches the derived page through the virtual
 * OnReset. The conversions come in pairs that must stay inverse to each other, or saving an
 * untouched field would change its stored value.
 */
#include "ramvero/dialogs/cvoreinstellungenpage.h"

#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

namespace {

// The currency in which the store keeps its prices.
constexpr int presetCurrencyId = 2;

} // namespace

CVoreinstellungenPage::CVoreinstellungenPage(UINT templateId) : CPropertyPage(templateId), m_brush(PaleBrush::Colour())
{
    // The lambda calls OnReset at the click, when the derived page is complete, so the pure
    // virtual method is not called during construction.
    MapCommand(IDC_VORGABE_ZURUECKSETZEN, [this] { OnReset(); });
}

HBRUSH CVoreinstellungenPage::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    const HBRUSH brush = PaleBrush::CtlColor(pDC, nCtlColor, m_brush);
    // A brush of style NoBrush means that PaleBrush has no colour for this control, so the base
    // class decides.
    return brush.style() != Qt::NoBrush ? brush : CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

bool CVoreinstellungenPage::ConfirmReset()
{
    return ShowMessageDlgExId(IDS_VORGABE_ZURUECKSETZEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES;
}

void CVoreinstellungenPage::ShowActiveCurrencyInUnits()
{
    const CRamveroApp *app = GetRamveroApp();
    const SWaehrungInf *active = app ? app->GetActiveCurrency() : nullptr;
    if (!active)
        return;
    for (UINT id = IDC_EINHEIT_ERSTE; id <= IDC_EINHEIT_LETZTE; ++id) {
        CWnd *label = GetDlgItem(id);
        if (!label)
            continue;
        CString text;
        label->GetWindowText(text);
        const int dm = text.Find(CString("DM"));
        // The + 2 skips the letters "DM": with a currency named "EUR", "DM/m²" becomes "EUR/m²".
        // The text on both sides stays.
        if (dm >= 0)
            label->SetWindowText(text.Left(dm) + active->m_strName + text.Mid(dm + 2));
    }
}

void CVoreinstellungenPage::TakeResetButton()
{
    // Pages may call this at every exchange; once the button is attached its id matches and it is
    // not subclassed again.
    if (m_btnReset.GetDlgCtrlID() != IDC_VORGABE_ZURUECKSETZEN)
        m_btnReset.SubclassDlgItem(IDC_VORGABE_ZURUECKSETZEN, this);
}

double CVoreinstellungenPage::PriceShown(double stored)
{
    const CRamveroApp *app = GetRamveroApp();
    // Without an application object the number passes through unchanged, here and in the three
    // conversions below.
    return app ? app->GetIndexFactor(stored, app->m_nWACur) : stored;
}

double CVoreinstellungenPage::PriceStored(double shown)
{
    const CRamveroApp *app = GetRamveroApp();
    return app ? app->GetIndexFactorInverse(shown, app->m_nWACur) : shown;
}

double CVoreinstellungenPage::AmountShown(double stored)
{
    const CRamveroApp *app = GetRamveroApp();
    return app ? app->ConvertCurrency(stored, presetCurrencyId, app->m_nWACur) : stored;
}

double CVoreinstellungenPage::AmountStored(double shown)
{
    const CRamveroApp *app = GetRamveroApp();
    return app ? app->ConvertCurrency(shown, app->m_nWACur, presetCurrencyId) : shown;
}
