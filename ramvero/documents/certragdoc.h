#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/documents/cramverodoc.h"

#include <optional>

class CCalcDataErtrag;
class CDataBaukosten;
class CDataErtrag;
class CRTFTemplateFile;

// What the sale and the rental document share, which is all but their table of differences, the
// calculation and the result page: the lists of the form from their rmv.ini section, the exchange
// with the form by control id, the checks of the command "Berechnen", the file with the record,
// the currency and the project texts, the take-over of a saved cost estimate when the document is
// made, and the currency of an opened file.
class CErtragDoc : public CRamveroDoc
{
public:
    // The differences between the sale and the rental document.
    struct Art {
        const char *section;                    // of rmv.ini
        const char *pricePrompt;                // shown in the price fields of a new form
        const char *missingPriceMessage;        // no price in row A
        const char *spacesWithoutPriceMessage;  // parking spaces without a price per space
        const char *takeOverFilter;             // of the open dialog for a cost estimate
        const char *templateName;               // of the export templates, without extension
        QList<CDocument *> CRamveroApp::*family;
    };

    ~CErtragDoc() override;

    void Serialize(CArchive &archive) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString &path) override;

    // Fills the form's lists from the document's section, each selected by its default, and puts
    // the prompts into the price and parking fields; false when the section is missing.
    bool LoadIniSection();
    // Empties the form's lists and the value lists.
    void ClearLists();
    void CollectInputs() override;
    void FillInputs() override;
    // Whether the current record passes the checks of the calculation; silent.
    bool CheckInputs() const;
    // The amounts of the current record into currency `target` (ConvertAmounts): total cost,
    // equity, the four prices per m² and the price per space.
    bool ConvertInputs(const SWaehrungInf &target);
    // The document changes to the active currency: the form is taken, the amounts are converted
    // when asked, the lists are loaded again and the form is filled again. A conversion refused
    // leaves the document in its currency.
    void SwitchToActiveCurrency(bool convertAmounts);
    // Command "Berechnen" (also Enter): takes the form, checks it and calculates; with messages
    // a failed check is shown and its field brought into view.
    void OnBerechnen(bool showMessages);
    void RecalcSilently();
    // Every placeholder of the export templates: the project, the inputs and the results.
    void FillTemplate(CRTFTemplateFile &file) override;
    // Hands the results of the last calculation to the result page.
    virtual void ShowResults() = 0;

    const Art &GetArt() const { return m_art; }
    virtual CDataErtrag &Data() = 0;
    virtual const CDataErtrag &Data() const = 0;
    virtual const CCalcDataErtrag &Results() const = 0;

    // The values of the form's lists: entry i of a list has value i.
    CArray<int> m_arrZinsWerte;
    CArray<int> m_arrEKZinsWerte;
    CArray<int> m_arrAnteilWerte;
    // The usage names of the use types, stored in the record for the chosen entry.
    CStringArray m_arrNutzTypDaten;

protected:
    explicit CErtragDoc(const Art &art);

    CString TemplateName() const override;
    // The placeholders of the results only one of the two documents has.
    virtual void FillResultTemplate(CRTFTemplateFile &file) const = 0;

    virtual CDataErtrag &SavedData() = 0;
    virtual const CDataErtrag &SavedData() const = 0;
    // Runs the calculation on the current record.
    virtual void CalcData() = 0;

    bool IsRecordSaved() const override;
    void KeepRecordAsSaved() override;

private:
    struct FailedCheck {
        CString message;
        UINT focus;
    };

    // The first check the current record fails, in the order of the calculation command.
    std::optional<FailedCheck> FirstFailedCheck() const;
    void Calculate();

    // Whether a use type is the free one of the presets, whose list entry is marked.
    static bool IsFreeUseType(const CString &name);

    // Asks for a saved cost estimate and takes its total cost, area, usage mix and parking
    // spaces into the form; false only when the lists cannot be loaded again for its currency.
    bool TakeOverCostEstimate();
    void FillFromCostEstimate(const CDataBaukosten &record, double totalCost);

    const Art &m_art;
};
