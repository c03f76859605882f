#pragma once

#include "ramvero/dialogs/cvoreinstellungenpage.h"

#include <array>

// Page "Prozentsätze" (dialog 162): the eight percentages of the cost, sale and rental
// calculations, kept as fractions (0.19) and shown as percent with a decimal comma ("19,0"). The
// page is not left, nor the sheet closed with OK, while the shares of KG 300 and KG 400 do not
// add up to 100 %.
class CPreiseProzentSaetzeDlg : public CVoreinstellungenPage
{
    Q_OBJECT

public:
    // The store's members, in the order the settings store hands them over.
    CPreiseProzentSaetzeDlg(double &anteilKg3, double &anteilKg4, double &baunebenkosten, double &grErwerbssteuer,
                            double &mwSteuer, double &unvorher, double &vw, double &ma);

    bool OnInitDialog() override;

    // 0.805 gives "80,5", 0.19 "19,0".
    static CString FormatPercent(double fraction);

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    void OnReset() override;
    // The values in the order of the edits 1170 to 1177 into the edits.
    void ShowPercentages(const std::array<double, 8> &values);

    std::array<double *, 8> m_values;  // in the order of the edits 1170 to 1177
};
