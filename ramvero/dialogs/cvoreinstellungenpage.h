#pragma once

#include "platform/mfc-ui/cpropertypage.h"
#include "ramvero/controls/cbuttonex.h"

#include <QBrush>

class CRamveroApp;

// What the pages of the preferences sheet share: the pale yellow, the reset button 1091 with its
// question, and the price conversions. The store keeps prices free of the building price index
// in the currency with id 2; the pages show them at today's index in the active currency.
class CVoreinstellungenPage : public CPropertyPage
{
    Q_OBJECT

public:
    explicit CVoreinstellungenPage(UINT templateId);

    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

protected:
    // Asks "Wollen Sie die Daten wirklich auf die Vorgabe zurücksetzen?"; true for Yes.
    static bool ConfirmReset();
    // The first "DM" of the unit labels 1145 to 1166 becomes the active currency's name.
    void ShowActiveCurrencyInUnits();
    void TakeResetButton();

    // A stored price at today's index in the active currency, and back.
    static double PriceShown(double stored);
    static double PriceStored(double shown);
    // A stored amount in the active currency (no index), and back.
    static double AmountShown(double stored);
    static double AmountStored(double shown);

private:
    virtual void OnReset() = 0;

    QBrush m_brush;
    CButtonEx m_btnReset;
};
