#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/calc/ccalcdatahonorar.h"
#include "ramvero/documents/cdatahonorar.h"
#include "ramvero/documents/cramverodoc.h"

#include <array>

class CHonorarOutputView;

// The architect's fee by HOAI 2013 ("Honorar", *.rhn): its option lists from section HONORAR of
// rmv.ini, the exchange with the input form by control id, the calculation of the command
// "Berechnen" within the range of building costs the fee scale covers, and the file with the
// record, the currency and the project texts. The document's currency is the mark (id 1) or the
// euro (id 2) unless the user keeps another one. A new document may take its building costs from
// a saved cost estimate.
class CHonorarDoc : public CRamveroDoc
{
public:
    // The option lists in their order: zone, rate, work phases 1 to 9, rebuilding surcharge, other
    // surcharges, deductions.
    enum OptionList { Honorarzone, Honorarsatz, Lphase1, Lphase9 = Lphase1 + 8, Umbauzuschlag,
                      SonstigeZuschlaege, Abzuege, OptionListCount };

    CHonorarDoc();
    ~CHonorarDoc() override;

    void Serialize(CArchive &archive) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString &path) override;

    // The lists from section HONORAR into the form, each selected by its default, and the
    // currency as the hint of the amount fields; false without the section, silently.
    bool LoadIniSection();
    void CollectInputs() override;
    void FillInputs() override;
    // Command "Berechnen" (also Enter) with messages; the application's recalculation without.
    // Building costs are required, and their sum must lie within the range of the fee scale.
    void OnBerechnen(bool showMessages);
    // The checks of the calculation, silent: an opened file that passes them is calculated at once.
    bool CheckCostRange() const;
    // The amounts of the current record into the target currency, which becomes the document's.
    void ConvertCurrency();
    // The currency a fee document is kept in: the active one when it is the mark or the euro,
    // else the euro; none when the list lacks it.
    const SWaehrungInf *ConversionTarget() const override;

    void FillTemplate(CRTFTemplateFile &file) override;
    // The name of the first zone or rate entry of exactly that value; empty when there is none.
    CString GetHonorarzoneName(double value) const;
    CString GetHonorarsatzName(double value) const;

    std::array<CArray<double>, OptionListCount> m_arrWerte;
    CStringArray m_arrHonorarzoneNamen;
    CStringArray m_arrHonorarsatzNamen;
    CDataHonorar m_data;
    CDataHonorar m_dataSaved;
    CCalcDataHonorar m_calc;

protected:
    CString TemplateName() const override;
    bool IsRecordSaved() const override;
    void KeepRecordAsSaved() override;

private:
    // An amount field of the form with the record's field; the amounts are in the document's
    // currency.
    struct AmountField {
        UINT id;
        double CDataHonorar::*field;
    };
    static const AmountField s_amountFields[11];

    // The record's field an option list sets.
    static double &OptionField(CDataHonorar &data, int list);
    // The amount fields show the currency's name until they get a number.
    void SetCurrencyHints() override;
    // Asks for a saved cost estimate and takes its building costs, currency and project texts.
    void TakeOverCostEstimate();
    bool IsInCalculationRange() const;
    // Calculates the current record and hands the result to the result page.
    void Calculate();
    CHonorarOutputView *OutputView() const;
};
