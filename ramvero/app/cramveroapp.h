#pragma once

#include "platform/mfc-core/carray.h"
#include "platform/mfc-ui/cwinapp.h"
#include "ramvero/app/swaehrunginf.h"

#include <QList>

#include <memory>

class CDocument;
class CRamveroDoc;
class CRegKey;
class CSettings;
class InstanceChannel;

// The calculator's application object. It runs the start-up (program folder, hand-off of a file
// to a running instance, rmv.ini, the registry state, document types, main frame, start hint,
// update checker) and the shut-down, answers the application commands with the limit of four open
// documents, and keeps the four lists of open documents. The currency list with the active and the
// reference currency, and the building price index of three base years, work without a window.
class CRamveroApp : public CWinApp
{
public:
    CRamveroApp();
    ~CRamveroApp() override;
    CRamveroApp(const CRamveroApp &) = delete;
    CRamveroApp &operator=(const CRamveroApp &) = delete;

    bool InitInstance() override;
    // Stores the currencies and the price index when this run read them, and the presets.
    int ExitInstance() override;
    bool ProcessShellCommand(CCommandLineInfo &info) override;

    // The program folder, as the registry value "Pfad" holds it; empty when missing.
    static QString GetInstallPath();
    // Writes the folder of the running program file as "Pfad".
    static void SetInstallPath();

    // The documents in the four lists.
    int GetOpenDocumentCount() const;

    void OnFileNewBaukosten();
    void OnFileNewVerkauf();
    void OnFileNewVermietung();
    void OnFileNewHonorar();
    void OnFileOpen();
    bool OnOpenRecentFile(UINT id) override;
    void OnAppAbout();
    void OnVoreinstellungen();
    void OnBaupreisindex();
    void OnWaehrung();

    // The open documents of each type; each document adds itself when made or opened and
    // removes itself when closed.
    QList<CDocument *> m_listBaukostenDocs;
    QList<CDocument *> m_listVerkaufDocs;
    QList<CDocument *> m_listVermietungDocs;
    QList<CDocument *> m_listHonorarDocs;

    // The first list entry with that id, or none.
    const SWaehrungInf *FindCurrency(int id) const;
    // The entry of the active id; when the id names none, the first entry; none for an empty list.
    const SWaehrungInf *GetActiveCurrency() const;
    // Factor of a divided by factor of b (the last entry of each id); 0 when either is missing
    // or has the factor 0.
    double GetConversionFactor(int idA, int idB) const;
    // An amount in currency `from` expressed in currency `to` (a negative `to` is the active
    // one); unchanged when either currency is unusable.
    double ConvertCurrency(double value, int from, int to) const;
    // A preset price (base year level, currency id 2) at today's index in the given currency.
    double GetIndexFactor(double x, int currency) const;
    // The way back; a base year index of 0 gives x unchanged.
    double GetIndexFactorInverse(double x, int currency) const;

    // What PropagateChanges brings the open documents up to.
    enum ChangeKind { CurrenciesChanged = 1, PriceIndexChanged = 2, PricesChanged = 3 };
    // Brings every open document up to date after a change, through the documents' own
    // operations, and recalculates each without messages. After a currency change (with the
    // previously active id, -1 for none) it asks whether the documents' amounts are to be
    // converted; after an index or price change it says that the documents follow.
    void PropagateChanges(int kind, int previousCurrency);

    // Makes the currency read from a document agree with the list: an equal entry leaves both
    // alone; an entry of the same name (with another factor after message 60015 and the value
    // dialog) or a new entry (after message 60014 and the value dialog) takes the document's
    // record, whose id becomes that of the entry.
    void ReconcileDocCurrency(SWaehrungInf &doc);

    // Start-up with the Settings key open: the currencies, falling back to section SETTINGS of
    // rmv.ini when the registry holds none; false when those defaults cannot be read.
    bool ReadCurrencies(CRegKey &settingsKey, CSettings &settings);
    void ReadPriceIndex(CRegKey &settingsKey);
    // Shut-down with the Settings key open: currencies and price index.
    void WriteCurrenciesAndIndex(CRegKey &settingsKey) const;

    double m_dBIYear1Value = 171.75;  // base year 1 (1985 = 100)
    double m_dBIYear2Value = 137.87;  // base year 2 (1991 = 100)
    double m_dBIYear3Value = 124.0;   // base year 3 (2005 = 100)
    int m_nBISelYear = 0;             // 1 to 3
    int m_nWACur = 0;                 // id of the active currency
    int m_nWABez = 0;                 // id of the reference currency, stored only
    CArray<SWaehrungInf> m_arrWaehrungen;

protected:
    // Registers the document types in the order cost estimate, rental, sale, fee.
    virtual void AddDocTemplates();

private:
    // Hands the file to a running instance; false when none listens.
    bool HandOffToRunningInstance(const QString &fileName);
    // The running instance's side: the frame comes to the front and opens OpenNow value `number`.
    int ReceiveHandOff(int number);
    bool ShowStartHint();
    // Shows the limit message when four documents are open.
    bool DocumentLimitReached() const;
    void NewDocumentNamed(const CString &newFileName);

    // The currencies and the price index were read by this run, so they may be written back.
    bool m_bStateRead = false;
    std::unique_ptr<InstanceChannel> m_channel;

    // The open documents of the four types.
    QList<CRamveroDoc *> OpenDocuments() const;
    // Whether the number fields of every open form hold their texts; else the first that does not gets the focus
    // and its box, and no change of currencies, index or presets may rewrite the forms.
    bool OpenFormsHoldTypedNumbers() const;
    // Whether an open document keeps its amounts in another currency than it would convert them to.
    bool AnyAmountsToConvert() const;
    void PropagateToCostDocuments(int kind, bool convert);
    void PropagateToYieldDocuments(const QList<CDocument *> &documents, int kind, bool convert);
    void PropagateToFeeDocuments(int kind, bool convert);

    // The selected base year's index value (year 1's for an unknown year).
    double SelectedIndexValue() const;
    bool ReadCurrencyDefaults(CSettings &settings);

    struct PriceIndexValue {
        const char *name;      // registry value
        const char *fallback;  // for a missing or empty value
        double CRamveroApp::*member;
    };
    static const PriceIndexValue s_priceIndexValues[3];
};

// The running calculator's application object, or none.
CRamveroApp *GetRamveroApp();
