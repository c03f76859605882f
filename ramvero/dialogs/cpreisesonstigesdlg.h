#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/dialogs/cvoreinstellungenpage.h"

#include <array>

// Page "Preise / Faktoren" (dialog 161): the prices of the outdoor-area, art and demolition
// grades, matched by their exact names, the eight extra and lower cost factors and the
// maintenance cost. Prices and factors are shown at today's index in the active currency, the
// maintenance cost in the active currency only. It edits the store's lists in place; missing
// factors or maintenance show 0 and are added when the page is saved.
class CPreiseSonstigesDlg : public CVoreinstellungenPage
{
    Q_OBJECT

public:
    CPreiseSonstigesDlg(CStringArray &aussenflNamen, CArray<double> &aussenfl, CStringArray &kunstwNamen,
                        CArray<double> &kunstw, CStringArray &abbruchkostNamen, CArray<double> &abbruchkost,
                        CArray<double> &memi, CArray<double> &instandhaltung);

    bool OnInitDialog() override;
    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    static constexpr int factorCount = 8;

protected:
    void DoDataExchange(CDataExchange *pDX) override;

private:
    // One grade of a group: its name in the list and its edit.
    struct Grade {
        const char *name;
        UINT edit;
    };

    void OnReset() override;
    void Show(const CStringArray &aussenflNamen, const CArray<double> &aussenfl, const CStringArray &kunstwNamen,
              const CArray<double> &kunstw, const CStringArray &abbruchkostNamen, const CArray<double> &abbruchkost,
              const CArray<double> &memi, const CArray<double> &instandhaltung);
    void ShowGrades(const CStringArray &names, const CArray<double> &values, const QVector<Grade> &grades);
    void StoreGrades(const CStringArray &names, CArray<double> &values, const QVector<Grade> &grades);
    void Store();
    CNumEdit &Edit(UINT id);
    // Whether the edit's value is stored: the factors and maintenance always, a grade when the
    // presets name it.
    bool IsStored(UINT id) const;
    bool IsHeading(const CWnd *pWnd) const;

    static const QVector<Grade> s_aussenfl;
    static const QVector<Grade> s_kunstw;
    static const QVector<Grade> s_abbruchkost;

    CStringArray &m_arrAussenflNamen;
    CArray<double> &m_arrAussenfl;
    CStringArray &m_arrKunstwNamen;
    CArray<double> &m_arrKunstw;
    CStringArray &m_arrAbbruchkostNamen;
    CArray<double> &m_arrAbbruchkost;
    CArray<double> &m_arrMemi;
    CArray<double> &m_arrInstandhaltung;
    // Grades, factors and maintenance, in the order of their ids (see the source).
    std::array<CNumEdit, 19> m_edits;
    std::array<CLabel, 5> m_headings;
    bool m_bHeadingsStyled = false;
};
