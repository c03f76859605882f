#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "ramvero/documents/cramverodoc.h"
#include "ramvero/documents/szeilenpreise.h"

#include <optional>

class CBaukostenOutputView;

// The cost estimate ("Baukostenüberschlag", *.rbk): its option lists from section BAUKOSTEN of
// rmv.ini and the price presets, the exchange with the input form by control id, the checks and
// the calculation of the command "Berechnen", and the file with the record, the currency, the
// project texts and the four row base prices.
class CBaukostenDoc : public CRamveroDoc
{
public:
    CBaukostenDoc();
    ~CBaukostenDoc() override;

    void Serialize(CArchive &archive) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString &path) override;

    // The lists from rmv.ini and the presets into the form, each selected by its default; false
    // after the message of the first faulty list.
    bool LoadIniSection();
    void CollectInputs() override;
    void FillInputs() override;
    // Whether the current record passes the checks of the calculation; silent.
    bool CheckInputs() const;
    // The currency amounts of the current record into the active currency, which becomes the
    // document's. The row base prices stay.
    void ConvertCurrency();
    // The hint of the empty price per parking space names the currency.
    void SetCurrencyHints() override;
    // Empties the value lists and the form's lists before they are loaded again.
    void ClearLists();
    // The calculation without any message.
    void RecalcSilently();
    // Command "Berechnen" (also Enter): takes the form, checks it, calculates and shows the result.
    void OnBerechnen();

    void FillTemplate(CRTFTemplateFile &file) override;
    // The names of list entries by the values the record keeps (empty when none has the value):
    // the first use type whose price has the key as its whole part, shown without the prefix of
    // the free use type, and the demolition, fit-out, outdoor and artwork entries of exactly that
    // value.
    CString GetNutztypName(int key) const;
    CString GetAbbruchName(double value) const;
    CString GetAusbauName(double value) const;
    CString GetAussenflName(double value) const;
    CString GetKunstwName(double value) const;
    // A use type's name as the lists show it: the free use type without its prefix "Joker{}".
    static CString ShownUseTypeName(const CString &name);

    // The option lists; entry i of a form list has value i of its list.
    CArray<double> m_arrMaklerWerte;
    CArray<double> m_arrNotarWerte;
    CArray<double> m_arrGrunderwerbsteuerWerte;
    CArray<double> m_arrAussenflPreise;
    CArray<double> m_arrKunstwPreise;
    CStringArray m_arrAussenflNamen;
    CStringArray m_arrKunstwNamen;
    CArray<double> m_arrAbbruchPreise;
    CStringArray m_arrAbbruchNamen;
    CArray<double> m_arrNutzTypPreise;   // per m² HNF, presets' currency and index level
    CStringArray m_arrNutzTypNamen;
    CArray<double> m_arrAnteilWerte;
    CArray<double> m_arrAusbauWerte;
    CStringArray m_arrAusbauNamen;
    // The use rows' base prices at today's index in the document's currency, as the form last
    // derived them; 0 for a row never picked.
    SZeilenPreise m_zeilenPreise;
    bool m_bShowMessages = true;
    CDataBaukosten m_data;
    CDataBaukosten m_dataSaved;
    CCalcDataBaukosten m_calc;

protected:
    CString TemplateName() const override;
    bool IsRecordSaved() const override;
    void KeepRecordAsSaved() override;

private:
    struct FailedCheck {
        CString message;
        UINT focus;
    };

    // The first check the current record fails, in the order of the calculation command.
    std::optional<FailedCheck> FirstFailedCheck() const;
    // Calculates the current record and hands the result to the result page.
    void Calculate();
    CBaukostenOutputView *OutputView() const;
    // Fills the three lists of one use row.
    void FillUsageRow(int row, const CString &useTypePreset, const CStringArray &shareNames,
                      const CString &sharePreset, const CString &fitOutPreset);
};
