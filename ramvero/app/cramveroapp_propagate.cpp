/*
 * Carries a change of currency, building price index or price presets into the open documents.
 * PropagateChanges settles first whether amounts are to be converted, then passes the kind of
 * change and that answer to one routine per document family, with sales and letting sharing one.
 * The routines update a document's data before they recalculate it, and refresh its view last. The
 * document lists of the application are the shared state; two queries join them to put one
 * question to the open documents.
 */
#include "ramvero/app/cramveroapp.h"

#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/documents/cbaukostendoc.h"
#include "ramvero/documents/certragdoc.h"
#include "ramvero/documents/chonorardoc.h"
#include "ramvero/views/cbaukosteninputview.h"
#include "ramvero/views/cramveroinputview.h"

#include <algorithm>

namespace {

// The form into the record, the option lists loaded again from rmv.ini and the presets, and the
// record back into the form.
template <class Document>
void reloadLists(Document *document)
{
    // Entries that exist only in the form have to reach the record first, because FillInputs at
    // the end writes the record over the form.
    document->CollectInputs();
    // The getters of CSettings append to the arrays they are given, so lists that kept their old
    // entries would end up with them twice.
    document->ClearLists();
    document->LoadIniSection();
    document->FillInputs();
}

} // namespace

// A previousCurrency of -1 rules out the conversion question, so amounts keep their numbers;
// EditPreferences passes it because no currency changes there.
void CRamveroApp::PropagateChanges(int kind, int previousCurrency)
{
    const bool anyOpen = GetOpenDocumentCount() > 0;
    bool convert = false;
    // The conditions are tested from left to right, so the documents are searched for amounts only
    // after a real currency change, and the user is not asked when there is nothing to convert.
    if (kind == CurrenciesChanged && previousCurrency != -1 && AnyAmountsToConvert())
        convert = ShowMessageDlgEx("Sollen alle währungsbezogenen Eingabedaten der geöffneten Dokumente automatisch "
                                   "mit dem angegeben Faktor umgerechnet werden?",
                                   MB_YESNO, MB_ICONQUESTION, 0)
            == IDYES;
    PropagateToCostDocuments(kind, convert);
    PropagateToYieldDocuments(m_listVerkaufDocs, kind, convert);
    PropagateToYieldDocuments(m_listVermietungDocs, kind, convert);
    PropagateToFeeDocuments(kind, convert);
    // The routines above simply loop over empty lists when nothing is open; only the messages,
    // which speak of open documents, have to be held back. A currency change matches neither
    // message and ends silently.
    if (!anyOpen)
        return;
    if (kind == PriceIndexChanged)
        ShowMessageDlgEx("Die Änderung des Baupreisindex wurde in allen geöffneten Dokumenten berücksichtigt.", MB_OK,
                         MB_ICONINFORMATION, 0);
    else if (kind == PricesChanged)
        ShowMessageDlgEx("Die Änderung der Baupreise wird in geöffneten Dokumenten berücksichtigt.", MB_OK,
                         MB_ICONINFORMATION, 0);
}

QList<CRamveroDoc *> CRamveroApp::OpenDocuments() const
{
    QList<CRamveroDoc *> documents;
    // The lists hold CDocument pointers and static_cast checks nothing at run time, so these four
    // lists may only contain documents derived from CRamveroDoc.
    for (const QList<CDocument *> *family : {&m_listBaukostenDocs, &m_listVerkaufDocs, &m_listVermietungDocs,
                                             &m_listHonorarDocs}) {
        for (CDocument *document : *family)
            documents << static_cast<CRamveroDoc *>(document);
    }
    return documents;
}

// With no document open the answer is true, as all_of yields for an empty range.
bool CRamveroApp::OpenFormsHoldTypedNumbers() const
{
    const QList<CRamveroDoc *> documents = OpenDocuments();
    return std::all_of(documents.begin(), documents.end(),
                       [](const CRamveroDoc *document) { return document->FormHoldsTypedNumbers(); });
}

// With no document open the answer is false, so PropagateChanges skips its question.
bool CRamveroApp::AnyAmountsToConvert() const
{
    const QList<CRamveroDoc *> documents = OpenDocuments();
    return std::any_of(documents.begin(), documents.end(),
                       [](const CRamveroDoc *document) { return document->HasAmountsToConvert(); });
}

void CRamveroApp::PropagateToCostDocuments(int kind, bool convert)
{
    for (CDocument *each : qAsConst(m_listBaukostenDocs)) {
        auto *document = static_cast<CBaukostenDoc *>(each);
        // The view pointer can be null. The lambda below uses it unchecked and must only be called
        // behind a test of form.
        auto *form = static_cast<CBaukostenInputView *>(document->m_pInputView);
        const auto recalcUsageRows = [form] {
            for (int row = 0; row < 4; ++row)
                form->RecalcUsageRow(row);
        };
        switch (kind) {
        case CurrenciesChanged:
            // Reading the form first lets the conversion cover amounts that were typed but not yet
            // stored; FillInputs then shows the result.
            document->CollectInputs();
            if (convert)
                document->ConvertCurrency();
            document->FillInputs();
            break;
        case PriceIndexChanged:
            if (form)
                recalcUsageRows();
            break;
        case PricesChanged:
            // The usage rows follow the reload so that they are worked out with the new lists.
            reloadLists(document);
            if (form)
                recalcUsageRows();
            break;
        default:
            break;
        }
        document->RecalcSilently();
        if (form)
            form->UpdateCurrencyLabels(true);
    }
}

void CRamveroApp::PropagateToYieldDocuments(const QList<CDocument *> &documents, int kind, bool convert)
{
    for (CDocument *each : documents) {
        // A change of the price index matches neither branch here; the document is just
        // recalculated and its labels refreshed.
        auto *document = static_cast<CErtragDoc *>(each);
        // Without conversion the document takes the active currency with its amounts as they are.
        if (kind == CurrenciesChanged)
            document->SwitchToActiveCurrency(convert);
        else if (kind == PricesChanged)
            reloadLists(document);
        document->RecalcSilently();
        if (document->m_pInputView)
            document->m_pInputView->UpdateCurrencyLabels(true);
    }
}

void CRamveroApp::PropagateToFeeDocuments(int kind, bool convert)
{
    // The fee's amounts do not depend on the index or the price presets.
    for (CDocument *each : qAsConst(m_listHonorarDocs)) {
        auto *document = static_cast<CHonorarDoc *>(each);
        // When the user declines the conversion, record and form stay untouched and only the
        // calculation below runs.
        if (kind == CurrenciesChanged && convert) {
            document->CollectInputs();
            document->ConvertCurrency();
            document->FillInputs();
        }
        document->OnBerechnen(false);
        if (document->m_pInputView)
            document->m_pInputView->Invalidate();
    }
}
