#pragma once

#include "platform/mfc-core/carray.h"
#include "platform/mfc-ui/cdocument.h"
#include "ramvero/app/swaehrunginf.h"
#include "ramvero/documents/fieldrange.h"
#include "ramvero/documents/sprojektangaben.h"

#include <QList>

#include <vector>

class CComboBoxEx2;
class CDC;
class CNumEdit;
class CRamveroApp;
class CRTFTemplateFile;
class CRamveroInputView;
class CRamveroOutputView;

// What the four document types of the calculator share. The input form above and the result page
// below register themselves when they are made; the document fills the form from its current
// record and reads it back by control id, the form keeping no values of its own. New and open end
// with the saved record equal to the current one, as do a save and a finished save question;
// "changed" means the two records differ or a project text changed since. Every open document is
// in the application's list of its type.
class CRamveroDoc : public CDocument
{
public:
    ~CRamveroDoc() override;

    bool OnSaveDocument(const QString &path) override;
    // A file that cannot be read is named in the box, below "Unerwartetes Dateiformat.", with what
    // is wrong with it: empty, ended early, not of this document type, written by a newer version,
    // or the value of a field.
    void ReportSaveLoadException(const QString &path, const CException *e, bool saving, UINT defaultPrompt) override;
    // Saves only a form whose number fields all hold their text (FormHoldsTypedNumbers).
    bool DoSave(const QString &path, bool replace = true) override;
    void OnCloseDocument() override;
    // Asks "Änderungen in ... speichern?" (Yes, No, Cancel) only when the form differs from the
    // saved state.
    bool SaveModified() override;

    // Whether every number field of the form holds the text it shows; else, with `say`, the first
    // that does not gets the focus and its box. Nothing is to be taken from a form that fails.
    bool FormHoldsTypedNumbers(bool say = true) const;
    // The form into the current record, and the project texts from the form's head.
    virtual void CollectInputs() = 0;
    // The current record and the project texts into the form.
    virtual void FillInputs() = 0;

    // Page 1 and page 2 of a printout.
    void DrawInputPage(CDC *pDC);
    void DrawResultPage(CDC *pDC);

    // Commands "RichText- Format" and "TAB-TXT- Format" of the menu "Exportieren": the document
    // type's template in the program folder, filled and saved where the user chooses. Neither
    // takes the form nor calculates.
    void OnExportRtf();
    void OnExportTab();
    // Every placeholder of the document type, from the current record as last taken from the
    // form and the last results (0 before the first calculation).
    virtual void FillTemplate(CRTFTemplateFile &file) = 0;

    // The currency a conversion of the amounts goes into: the active one unless the document type
    // says otherwise; none without a currency list.
    virtual const SWaehrungInf *ConversionTarget() const;
    // Whether converting would change the amounts' currency.
    bool HasAmountsToConvert() const;

    CRamveroInputView *m_pInputView = nullptr;
    CRamveroOutputView *m_pOutputView = nullptr;
    bool m_bNewDocument = false;       // made new, not opened: the title follows the project name
    SWaehrungInf m_waehrung;           // the currency of every amount of the document
    SProjektAngaben m_projekt;         // the head of the form, the pages and the export
    bool m_bProjektChanged = false;    // a project text changed since the last save
    CString m_strDefaultTitle;         // the title the framework gave a new document

protected:
    // `family` is the application's list of open documents of this type.
    explicit CRamveroDoc(QList<CDocument *> CRamveroApp::*family);

    static CRamveroApp *App();

    // The name of the document type's templates without the extension, "BAUKOSTEN-TEMPLATE" and
    // its siblings.
    virtual CString TemplateName() const = 0;
    // The placeholders every template starts with: the four project texts and the currency.
    void FillHeadPlaceholders(CRTFTemplateFile &file) const;
    // A number field's placeholder: the amount, or nothing while the field shows nothing (a
    // field the user never filled, whose hint the form shows instead).
    void ReplaceInput(CRTFTemplateFile &file, const CString &name, UINT id, double value) const;
    // The name paired with the first entry of exactly that value; empty when there is none.
    static CString NameOfValue(double value, const CArray<double> &values, const CStringArray &names);

    // Whether the current record equals the saved one, and making it so.
    virtual bool IsRecordSaved() const = 0;
    virtual void KeepRecordAsSaved() = 0;

    // A refused calculation empties the result page: its figures belong to other inputs.
    void ClearResultPage();

    // Takes the form and makes its state the saved one.
    void AcceptFormAsSaved();
    void Register();

    // The document's currency becomes the active one, when there is one.
    void TakeActiveCurrency();
    // A document whose currency is not `target` reconciles it with the currency list and asks
    // whether its amounts are to be converted (message 60004).
    bool ReconcileCurrencyAndAskToConvert(const SWaehrungInf &target);

    // Converts the record's `amounts` among its `numbers` from the document's currency into
    // `target`, all or none: where one would grow past what a field and a file hold, or where one of
    // the two currencies has no value to convert by, one box says so and nothing changes. The
    // document's currency, and the hints of its empty amount fields, become `target` when they are
    // converted.
    bool ConvertAmounts(const std::vector<FieldRange::Named> &numbers, const std::vector<const double *> &amounts,
                        const SWaehrungInf &target);

    // The hints of empty amount fields that name the document's currency.
    virtual void SetCurrencyHints();

    // The project fields of the form's head, both ways; a changed text sets the flag.
    void CollectProjekt();
    void FillProjekt();

    // Controls of the form by id; none before the form exists.
    CWnd *FormItem(UINT id) const;
    CNumEdit *NumEdit(UINT id) const;
    CComboBoxEx2 *List(UINT id) const;
    double GetNumber(UINT id) const;
    // An empty field reads 0, so 0 shows as one: a field nobody typed into stays empty with its
    // unit hint wherever the form is filled again.
    void SetNumber(UINT id, double value);
    void SetFieldText(UINT id, const CString &text);
    // The value of the selected entry in the parallel values; 0 without a selection.
    double SelectedValue(UINT id, const CArray<double> &values) const;
    bool IsChecked(UINT id) const;
    void SetChecked(UINT id, bool checked);
    // Fills a list with names in their order and selects the first that begins with `preset`,
    // ignoring case; none matching leaves it without selection.
    void FillList(UINT id, const CStringArray &names, const CString &preset);

private:
    void Export(CRTFTemplateFile &file, const char *extension);

    QList<CDocument *> CRamveroApp::*m_family;
};
