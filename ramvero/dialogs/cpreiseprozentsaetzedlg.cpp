/*
 * Exchanges eight fractions with eight edits whose ids follow one another, so one index finds the
 * value, its edit and its label. Showing multiplies by 100 and writes a decimal comma; saving
 * divides by 100 and first collects everything in a local array. A reset fills the same edits from
 * the default settings and leaves the bound values alone until the page is saved.
 */
#include "ramvero/dialogs/cpreiseprozentsaetzedlg.h"

#include "platform/mfc-core/numbertext.h"
#include "platform/mfc-ui/cdataexchange.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/fieldcheck.h"
#include "ramvero/resource.h"

#include <cmath>

namespace {

constexpr UINT firstEdit = IDC_ANTEIL_KG3;
// Shares that add up to 100 % but for the rounding of their fractions pass.
constexpr double shareTolerance = 1e-9;

// The labels of the edits, in their order.
const char *const percentNames[] = {"Anteil der KG 300 an den Baukosten",
                                    "Anteil der KG 400 an den Baukosten",
                                    "Baunebenkosten",
                                    "Unvorhergesehenes",
                                    "Mehrwertsteuer",
                                    "Grunderwerbsteuer",
                                    "Verwaltungskosten",
                                    "Mietausfallwagnis"};

} // namespace

// The parameters and m_values differ in order: unvorher comes sixth here but fourth among the
// edits, and grErwerbssteuer goes from fourth to sixth. The page keeps pointers to the caller's
// doubles, so these must outlive it.
CPreiseProzentSaetzeDlg::CPreiseProzentSaetzeDlg(double &anteilKg3, double &anteilKg4, double &baunebenkosten,
                                                 double &grErwerbssteuer, double &mwSteuer, double &unvorher,
                                                 double &vw, double &ma)
    : CVoreinstellungenPage(IDD_PREISE_PROZENTSAETZE),
      m_values{&anteilKg3, &anteilKg4, &baunebenkosten, &unvorher, &mwSteuer, &grErwerbssteuer, &vw, &ma}
{
}

bool CPreiseProzentSaetzeDlg::OnInitDialog()
{
    CVoreinstellungenPage::OnInitDialog();
    TakeResetButton();
    return true;
}

CString CPreiseProzentSaetzeDlg::FormatPercent(double fraction)
{
    CString text = NumberText::FormatFixed(fraction * 100);
    const int point = text.Find('.');
    // A text without a decimal point has to leave here, or the loop below would strip the zeros of
    // a whole number and turn "100" into "1".
    if (point < 0)
        return text;
    text.SetAt(point, ',');
    while (text.Right(1) == "0")
        text.Delete(text.GetLength() - 1);
    // When all the decimals were zeros the text now ends in the comma, as in "19,", and gets one
    // zero back.
    if (text.Right(1) == ",")
        text += '0';
    return text;
}

void CPreiseProzentSaetzeDlg::DoDataExchange(CDataExchange *pDX)
{
    CVoreinstellungenPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        std::array<double, 8> values;
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = *m_values[i];
        ShowPercentages(values);
        return;
    }
    std::array<double, 8> read;
    for (size_t i = 0; i < read.size(); ++i) {
        read[i] = FieldCheck::Percent(pDX, firstEdit + UINT(i), percentNames[i]) / 100;
        // Both shares are known once index 1 is read. 0.7 and 0.2 miss the sum by 0.1 and are
        // refused, while 0.805 and 0.195 pass.
        if (i == 1 && std::fabs(read[0] + read[1] - 1) >= shareTolerance) {
            ShowMessageDlgEx("Die Summe der Anteile von KG 300 und KG 400 ergeben nicht 100%", MB_OK,
                             MB_ICONEXCLAMATION, 0);
            pDX->Fail();
        }
    }
    // Written in a loop of its own after the checks, so that the bound values do not end up half
    // old and half new.
    for (size_t i = 0; i < read.size(); ++i)
        *m_values[i] = read[i];
}

void CPreiseProzentSaetzeDlg::ShowPercentages(const std::array<double, 8> &values)
{
    for (size_t i = 0; i < values.size(); ++i)
        SetDlgItemText(firstEdit + UINT(i), FormatPercent(values[i]));
}

void CPreiseProzentSaetzeDlg::OnReset()
{
    if (!ConfirmReset())
        return;
    // In the order of the edits: unforeseen before the value-added and the land transfer tax.
    std::array<double, 8> defaults;
    CSettings::DefaultPercentages(defaults[0], defaults[1], defaults[2], defaults[3], defaults[4], defaults[5],
                                  defaults[6], defaults[7]);
    ShowPercentages(defaults);
}
