#include "ramvero/app/cramveroapp.h"

#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/documents/cbaukostendoc.h"
#include "ramvero/documents/chonorardoc.h"
#include "ramvero/views/cbaukosteninputview.h"
#include "ramvero/views/cramveroinputview.h"

void CRamveroApp::PropagateChanges(int kind, int previousCurrency)
{
    const bool anyOpen = GetOpenDocumentCount() > 0;
    bool convert = false;
    if (kind == CurrenciesChanged && anyOpen && previousCurrency != -1)
        convert = ShowMessageDlgEx("Sollen alle währungsbezogenen Eingabedaten der geöffneten Dokumente automatisch "
                                   "mit dem angegeben Faktor umgerechnet werden?",
                                   MB_YESNO, MB_ICONQUESTION, 0)
            == IDYES;
    PropagateToCostDocuments(kind, convert);
    PropagateToFeeDocuments(kind, convert);
    if (!anyOpen)
        return;
    if (kind == PriceIndexChanged)
        ShowMessageDlgEx("Die Änderung des Baupreisindex wurde in allen geöffneten Dokumenten berücksichtigt.", MB_OK,
                         MB_ICONINFORMATION, 0);
    else if (kind == PricesChanged)
        ShowMessageDlgEx("Die Änderung der Baupreise wird in geöffneten Dokumenten berücksichtigt.", MB_OK,
                         MB_ICONINFORMATION, 0);
}

void CRamveroApp::PropagateToCostDocuments(int kind, bool convert)
{
    for (CDocument *each : qAsConst(m_listBaukostenDocs)) {
        auto *document = static_cast<CBaukostenDoc *>(each);
        auto *form = static_cast<CBaukostenInputView *>(document->m_pInputView);
        const auto recalcUsageRows = [form] {
            for (int row = 0; row < 4; ++row)
                form->RecalcUsageRow(row);
        };
        switch (kind) {
        case CurrenciesChanged:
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
            document->CollectInputs();
            document->ClearLists();
            document->LoadIniSection();
            document->FillInputs();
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

void CRamveroApp::PropagateToFeeDocuments(int kind, bool convert)
{
    // The fee's amounts do not depend on the index or the price presets.
    for (CDocument *each : qAsConst(m_listHonorarDocs)) {
        auto *document = static_cast<CHonorarDoc *>(each);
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
