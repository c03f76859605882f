/*
 * Moves ten grade prices, the maintenance cost and eight factors between the caller's lists and 19
 * edits. editId turns a running index into a control id and Edit turns an id back into its
 * control, so the loops over the edits and the tables of named grades reach the same objects. Each
 * exchange attaches the controls first, then either checks the fields and stores them or shows the
 * lists. Grades are matched by name in both directions, so their position in the caller's lists is
 * free. A reset fills the edits from separate lists, and the caller's lists change when the page
 * is saved.
 */
#include "ramvero/dialogs/cpreisesonstigesdlg.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/csettings.h"
#include "ramvero/dialogs/fieldcheck.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

namespace {

// The edits of the page: the art, demolition and outdoor grades (1092 to 1101), maintenance
// (1102) and the factors (1169 to 1176).
constexpr UINT gradeEdits = 11;

// The ids form two runs, so index 10 still gives 1102 while index 11 jumps to 1169, the first
// factor. Edit does the reverse, and a change to one needs the same change in the other.
UINT editId(size_t index)
{
    return index < gradeEdits ? IDC_KUNSTW_MINIMAL + UINT(index)
                              : IDC_MEMI_ERSTER + UINT(index - gradeEdits);
}

// The names of the edits in the order of editId, as the boxes of the check name them.
const char *const editNames[] = {
    "Kunstwerke minimal",  "Kunstwerke standard",  "Kunstwerke hochwertig",  "Kunstwerke exquisit",
    "Abbruchkosten normal", "Abbruchkosten diffizil", "Außenanlage minimal", "Außenanlage standard",
    "Außenanlage hochwertig", "Außenanlage exquisit", "Instandhaltung Kosten", "Aufwendige Gründung",
    "Kontamination",       "Aufw. Konstruktion",   "Hochwertige Fassade",    "Keller oder Tiefgarage",
    "Beengte Baustelle",   "Konjunktur (+/-)",     "Lage (+/-)"};

// Paired by position with m_headings, so there must be an id here for each label in that array.
const UINT headingIds[] = {IDC_UEBERSCHRIFT_ABBRUCHKOST, IDC_UEBERSCHRIFT_AUSSENFL, IDC_UEBERSCHRIFT_KUNSTW,
                           IDC_UEBERSCHRIFT_INSTANDHALTUNG, IDC_UEBERSCHRIFT_MEMI};

} // namespace

// The names are compared literally with those in the lists, including the dashes and blanks of "-
// standard -". A name spelled otherwise in the lists finds no edit.
const QVector<CPreiseSonstigesDlg::Grade> CPreiseSonstigesDlg::s_aussenfl = {
    {"minimal", IDC_AUSSENFL_MINIMAL},
    {"- standard -", IDC_AUSSENFL_MINIMAL + 1},
    {"hochwertig", IDC_AUSSENFL_MINIMAL + 2},
    {"exquisit", IDC_AUSSENFL_MINIMAL + 3},
};
const QVector<CPreiseSonstigesDlg::Grade> CPreiseSonstigesDlg::s_kunstw = {
    {"minimal", IDC_KUNSTW_MINIMAL},
    {"- standard -", IDC_KUNSTW_MINIMAL + 1},
    {"hochwertig", IDC_KUNSTW_MINIMAL + 2},
    {"exquisit", IDC_KUNSTW_MINIMAL + 3},
};
const QVector<CPreiseSonstigesDlg::Grade> CPreiseSonstigesDlg::s_abbruchkost = {
    {"normal", IDC_ABBRUCHKOST_NORMAL},
    {"diffizil", IDC_ABBRUCHKOST_NORMAL + 1},
};

// The lists are held by reference and edited in place, so they must outlive the page.
CPreiseSonstigesDlg::CPreiseSonstigesDlg(CStringArray &aussenflNamen, CArray<double> &aussenfl,
                                         CStringArray &kunstwNamen, CArray<double> &kunstw,
                                         CStringArray &abbruchkostNamen, CArray<double> &abbruchkost,
                                         CArray<double> &memi, CArray<double> &instandhaltung)
    : CVoreinstellungenPage(IDD_PREISE_SONSTIGES), m_arrAussenflNamen(aussenflNamen), m_arrAussenfl(aussenfl),
      m_arrKunstwNamen(kunstwNamen), m_arrKunstw(kunstw), m_arrAbbruchkostNamen(abbruchkostNamen),
      m_arrAbbruchkost(abbruchkost), m_arrMemi(memi), m_arrInstandhaltung(instandhaltung)
{
}

bool CPreiseSonstigesDlg::OnInitDialog()
{
    CVoreinstellungenPage::OnInitDialog();
    ShowActiveCurrencyInUnits();
    return true;
}

HBRUSH CPreiseSonstigesDlg::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    // The headings keep their own colours.
    if (IsHeading(pWnd))
        return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    // Calling CPropertyPage directly above passes over the pale yellow that the base page gives
    // its controls.
    return CVoreinstellungenPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

bool CPreiseSonstigesDlg::IsHeading(const CWnd *pWnd) const
{
    // Compares addresses, which works because DoDataExchange attaches these very label objects to
    // the controls.
    for (const CLabel &heading : m_headings) {
        if (pWnd == &heading)
            return true;
    }
    return false;
}

CNumEdit &CPreiseSonstigesDlg::Edit(UINT id)
{
    // 1102 gives index 10 and 1170 gives 11 + 1 = 12. The id must be that of one of the page's
    // edits: one from the gap between the runs, such as 1103, would give index 11 and so reach the
    // first factor's edit.
    const size_t index = id >= IDC_MEMI_ERSTER ? gradeEdits + (id - IDC_MEMI_ERSTER) : id - IDC_KUNSTW_MINIMAL;
    return m_edits.at(index);
}

void CPreiseSonstigesDlg::DoDataExchange(CDataExchange *pDX)
{
    CVoreinstellungenPage::DoDataExchange(pDX);
    // The controls are attached before anything else, since styling, Show and Store work through
    // these objects.
    for (size_t i = 0; i < m_edits.size(); ++i)
        DDX_Control(pDX, editId(i), m_edits[i]);
    for (size_t i = 0; i < m_headings.size(); ++i)
        DDX_Control(pDX, headingIds[i], m_headings[i]);
    // The exchange runs again at every save, but the headings need their style once, and not
    // before they are attached.
    if (!m_bHeadingsStyled) {
        m_bHeadingsStyled = true;
        for (CLabel &heading : m_headings)
            heading.SetFontUnderline(true).SetBkColor(FromQColor(PaleBrush::Colour()));
    }
    TakeResetButton();
    if (pDX->m_bSaveAndValidate) {
        for (size_t i = 0; i < m_edits.size(); ++i) {
            // An edit whose grade the lists do not name is checked just when something was typed
            // into it, so an empty one does not block the page.
            if (IsStored(editId(i)) || !FieldCheck::IsEmpty(pDX, editId(i)))
                FieldCheck::Amount(pDX, editId(i), editNames[i]);
        }
        // Comes after the loop over all the edits, so that the lists are not written while later
        // fields are still unchecked.
        Store();
    } else
        Show(m_arrAussenflNamen, m_arrAussenfl, m_arrKunstwNamen, m_arrKunstw, m_arrAbbruchkostNamen,
             m_arrAbbruchkost, m_arrMemi, m_arrInstandhaltung);
}

bool CPreiseSonstigesDlg::IsStored(UINT id) const
{
    // A grade the presets lack stores nothing, so its edit may stay empty.
    const auto hasGrade = [id](const CStringArray &names, const QVector<Grade> &grades) {
        for (const Grade &grade : grades) {
            if (grade.edit == id)
                return names.contains(CString(grade.name));
        }
        return false;
    };
    if (id >= IDC_MEMI_ERSTER || id == IDC_INSTANDHALTUNG_KOSTEN)
        return true;
    return hasGrade(m_arrAussenflNamen, s_aussenfl) || hasGrade(m_arrKunstwNamen, s_kunstw)
           || hasGrade(m_arrAbbruchkostNamen, s_abbruchkost);
}

// Takes the lists as parameters because it serves both the caller's lists and the defaults that
// OnReset loads.
void CPreiseSonstigesDlg::Show(const CStringArray &aussenflNamen, const CArray<double> &aussenfl,
                               const CStringArray &kunstwNamen, const CArray<double> &kunstw,
                               const CStringArray &abbruchkostNamen, const CArray<double> &abbruchkost,
                               const CArray<double> &memi, const CArray<double> &instandhaltung)
{
    ShowGrades(aussenflNamen, aussenfl, s_aussenfl);
    ShowGrades(kunstwNamen, kunstw, s_kunstw);
    ShowGrades(abbruchkostNamen, abbruchkost, s_abbruchkost);
    // value() yields 0 for a position past the end of the list, so a short list needs no check
    // here.
    for (int factor = 0; factor < factorCount; ++factor)
        Edit(IDC_MEMI_ERSTER + UINT(factor)).SetValue(PriceShown(memi.value(factor)));
    Edit(IDC_INSTANDHALTUNG_KOSTEN).SetValue(AmountShown(instandhaltung.value(0)));
}

// The position in names selects the value and the name selects the edit: with "exquisit" first in
// the list, the first value goes into the fourth edit. Names without a grade are skipped, and the
// edit of a grade that is not named keeps its text. If a name occurs twice, the later value is the
// one left showing.
void CPreiseSonstigesDlg::ShowGrades(const CStringArray &names, const CArray<double> &values,
                                     const QVector<Grade> &grades)
{
    for (int i = 0; i < names.size(); ++i) {
        for (const Grade &grade : grades) {
            if (names.at(i) == CString(grade.name))
                Edit(grade.edit).SetValue(PriceShown(values.value(i)));
        }
    }
}

void CPreiseSonstigesDlg::StoreGrades(const CStringArray &names, CArray<double> &values, const QVector<Grade> &grades)
{
    // Gives every name a value to write to and cuts off values beyond the names. A name that
    // matches no grade keeps the value it had.
    values.resize(names.size());
    for (int i = 0; i < names.size(); ++i) {
        for (const Grade &grade : grades) {
            if (names.at(i) == CString(grade.name))
                values[i] = PriceStored(Edit(grade.edit).GetValue());
        }
    }
}

void CPreiseSonstigesDlg::Store()
{
    StoreGrades(m_arrAussenflNamen, m_arrAussenfl, s_aussenfl);
    StoreGrades(m_arrKunstwNamen, m_arrKunstw, s_kunstw);
    StoreGrades(m_arrAbbruchkostNamen, m_arrAbbruchkost, s_abbruchkost);
    // Grows a short list but does not shrink a longer one, so entries after the eighth stay as
    // they were.
    if (m_arrMemi.size() < factorCount)
        m_arrMemi.resize(factorCount);
    for (int factor = 0; factor < factorCount; ++factor)
        m_arrMemi[factor] = PriceStored(Edit(IDC_MEMI_ERSTER + UINT(factor)).GetValue());
    if (m_arrInstandhaltung.isEmpty())
        m_arrInstandhaltung.append(0);
    // Maintenance is an amount without the price index, so it needs AmountStored to match the
    // AmountShown in Show.
    m_arrInstandhaltung[0] = AmountStored(Edit(IDC_INSTANDHALTUNG_KOSTEN).GetValue());
}

void CPreiseSonstigesDlg::OnReset()
{
    if (!ConfirmReset() || !g_pSettings)
        return;
    // Loaded into local lists and only shown, so leaving the page without saving keeps the
    // caller's values.
    CStringArray aussenflNamen, kunstwNamen, abbruchkostNamen;
    CArray<double> aussenfl, kunstw, abbruchkost, memi, instandhaltung;
    // Defaults that cannot be read change nothing.
    if (g_pSettings->LoadSonstigesDefaults(aussenflNamen, aussenfl, kunstwNamen, kunstw, abbruchkostNamen,
                                           abbruchkost, memi, instandhaltung))
        Show(aussenflNamen, aussenfl, kunstwNamen, kunstw, abbruchkostNamen, abbruchkost, memi, instandhaltung);
}
