/*
 * Edits three index texts and the choice of one base year, with the table s_years linking each
 * year to its radio button, edit field and member text. DoDataExchange carries the texts both
 * ways: on loading they get a decimal comma, on saving they are checked and get the point back.
 * The choice itself is kept in m_nSelYear as soon as a radio button is clicked or a field gets the
 * focus, not at the exchange.
 */
#include "ramvero/dialogs/cbaupreisindexdlg.h"

#include "platform/mfc-ui/cdataexchange.h"
#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/fieldcheck.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

namespace {

const QByteArray allowedCharacters("1234567890,");
constexpr double maximumIndex = 10000;
const char *const indexMessage =
    "Bitte geben Sie für das gewählte Bezugsjahr einen Index größer als 0 und höchstens 10.000 ein.";

// An empty text passes; whether a year may be empty is decided later in DoDataExchange.
bool onlyAllowedCharacters(const CString &text)
{
    for (char ch : text.Bytes()) {
        if (!allowedCharacters.contains(ch))
            return false;
    }
    return true;
}

void replaceFirst(CString &text, char from, char to)
{
    const int position = text.Find(from);
    if (position >= 0)
        text.SetAt(position, to);
}

} // namespace

const CBaupreisindexDlg::BaseYear CBaupreisindexDlg::s_years[3] = {
    {1, IDC_BEZUGSJAHR1, IDC_INDEX_JAHR1, &CBaupreisindexDlg::m_strYear1Value},
    {2, IDC_BEZUGSJAHR2, IDC_INDEX_JAHR2, &CBaupreisindexDlg::m_strYear2Value},
    {3, IDC_BEZUGSJAHR3, IDC_INDEX_JAHR3, &CBaupreisindexDlg::m_strYear3Value},
};

CBaupreisindexDlg::CBaupreisindexDlg(CWnd *parent) : CDialog(IDD_BAUPREISINDEX, parent), m_brush(PaleBrush::Colour())
{
    MapCommand(IDC_INDEX_ZURUECKSETZEN, &CBaupreisindexDlg::OnReset);
    for (const BaseYear &year : s_years) {
        MapNotify(year.radio, BN_CLICKED, [this, year] { m_nSelYear = year.year; });
        // Entering a field chooses its year. No radio button was clicked, so SelectYear has to set
        // the marks as well.
        MapNotify(year.edit, EN_SETFOCUS, [this, year] { SelectYear(year.year); });
    }
}

CString CBaupreisindexDlg::ShownIndex(const CString &stored)
{
    CString shown = stored;
    replaceFirst(shown, '.', ',');
    const int comma = shown.Find(',');
    // Keeps the comma and two places after it: "168,189" has its comma at 3 and is cut to 6
    // characters, "168,18". Shorter texts stay whole.
    if (comma >= 0)
        shown = shown.Left(comma + 3);
    return shown;
}

void CBaupreisindexDlg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        // Converted before DDX_Text below puts the texts into the fields.
        for (const BaseYear &year : s_years)
            this->*year.text = ShownIndex(this->*year.text);
        for (const BaseYear &year : s_years)
            CheckDlgButton(year.radio, year.year == m_nSelYear ? BST_CHECKED : BST_UNCHECKED);
    }
    for (const BaseYear &year : s_years)
        DDX_Text(pDX, year.edit, this->*year.text);
    // The exchange can run many times, but a button may be subclassed only once.
    if (!m_bButtonsTaken) {
        m_bButtonsTaken = true;
        m_btnOK.SubclassDlgItem(IDOK, this);
        m_btnCancel.SubclassDlgItem(IDCANCEL, this);
        m_btnReset.SubclassDlgItem(IDC_INDEX_ZURUECKSETZEN, this);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    for (const BaseYear &year : s_years) {
        // The point is not among the allowed characters, so the commas are turned into points only
        // after this check, at the end.
        if (!onlyAllowedCharacters(this->*year.text)) {
            ShowMessageDlgEx("Es sind nur folgende Zeichen erlaubt:\nDie Ziffern 0-9\nKomma (,)", MB_OK,
                             MB_ICONEXCLAMATION, 0);
            pDX->PrepareEditCtrl(year.edit);
            pDX->Fail();
        }
    }
    // Every preset price is scaled by the selected year's index, and stored ones divided by it: the
    // selected year needs an index, and any index given lies above 0 and at most at 10.000.
    for (const BaseYear &year : s_years) {
        if (year.year == m_nSelYear || !(this->*year.text).IsEmpty())
            FieldCheck::Positive(pDX, year.edit, maximumIndex, indexMessage);
    }
    for (const BaseYear &year : s_years)
        replaceFirst(this->*year.text, ',', '.');
}

void CBaupreisindexDlg::SelectYear(int year)
{
    for (const BaseYear &each : s_years)
        CheckDlgButton(each.radio, each.year == year ? BST_CHECKED : BST_UNCHECKED);
    m_nSelYear = year;
}

// Changes the fields only: the member texts follow at the next saving exchange, and the selected
// year stays.
void CBaupreisindexDlg::OnReset()
{
    SetDlgItemText(IDC_INDEX_JAHR1, CString());
    SetDlgItemText(IDC_INDEX_JAHR2, CString());
    SetDlgItemText(IDC_INDEX_JAHR3, "124,17");
}

void CBaupreisindexDlg::OnOK()
{
    // The focus decides what is meant: on the cancel button this call cancels, on the reset button
    // it resets, and otherwise it confirms. The comparison works because both buttons are attached
    // to member objects.
    CWnd *focus = GetFocus();
    if (focus == &m_btnCancel) {
        OnCancel();
        return;
    }
    // Enter on the reset button resets and stays.
    if (focus == &m_btnReset) {
        OnReset();
        return;
    }
    CDialog::OnOK();
}

HBRUSH CBaupreisindexDlg::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    const HBRUSH brush = PaleBrush::CtlColor(pDC, nCtlColor, m_brush);
    // A brush without a style means that PaleBrush has no colour for this control, and the base
    // class chooses.
    return brush.style() != Qt::NoBrush ? brush : CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
