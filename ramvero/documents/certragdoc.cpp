/*
 * Runs the life of a yield document: creating, opening, saving, changing its currency and
 * recalculating. The form, the current record and the saved record are kept apart: CollectInputs
 * takes the form into Data(), FillInputs goes the other way, and SavedData() is the state that
 * IsRecordSaved compares against. A calculation passes the number check, CollectInputs and
 * FirstFailedCheck before Calculate runs, and a failure on the way clears the result page.
 */
#include "ramvero/documents/certragdoc.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-ui/ccmdui.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/documents/cdataertrag.h"
#include "ramvero/resource.h"
#include "ramvero/views/cramveroinputview.h"

CErtragDoc::CErtragDoc(const Art &art) : CRamveroDoc(art.family), m_art(art)
{
    MapCommand(ID_BERECHNEN, [this] { OnBerechnen(true); });
    MapUpdate(ID_BERECHNEN, [](CCmdUI *pCmdUI) { pCmdUI->Enable(true); });
}

CErtragDoc::~CErtragDoc() = default;

bool CErtragDoc::IsFreeUseType(const CString &name)
{
    // The prefix has 7 characters, so "Joker{}X" matches, while a shorter name is compared whole
    // and does not.
    const CString prefix("Joker{}");
    return name.Left(prefix.GetLength()) == prefix;
}

void CErtragDoc::Serialize(CArchive &archive)
{
    if (archive.IsStoring()) {
        // Without this the file would get the record as last taken, not what the form shows now.
        CollectInputs();
        archive.WriteObject(Data());
        m_waehrung.Write(archive);
        m_projekt.Write(archive);
        return;
    }
    // The read order must mirror the write order above: record, currency, project. Asking for the
    // runtime class of Data() is what the cast below relies on.
    const std::unique_ptr<CObject> read = archive.ReadObject(Data().GetRuntimeClass());
    const auto &record = static_cast<const CDataErtrag &>(*read);
    Data().Copy(record);
    SavedData().Copy(record);
    m_waehrung.Read(archive);
    m_projekt.Read(archive);
}

bool CErtragDoc::OnNewDocument()
{
    m_bNewDocument = true;
    TakeActiveCurrency();
    if (!LoadIniSection() || !CDocument::OnNewDocument())
        return false;
    m_strDefaultTitle = GetTitle();
    // Answering No goes on with the empty form; only a take-over that returns false stops the new
    // document.
    if (ShowMessageDlgExId(IDS_BAUKOSTEN_UEBERNEHMEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES
        && !TakeOverCostEstimate())
        return false;
    AcceptFormAsSaved();
    Register();
    return true;
}

bool CErtragDoc::OnOpenDocument(const QString &path)
{
    m_bNewDocument = false;
    if (!CDocument::OnOpenDocument(path))
        return false;
    CRamveroApp *app = App();
    if (app)
        app->ReconcileDocCurrency(m_waehrung);
    if (!LoadIniSection()) {
        ShowMessageDlgEx("Fehler beim initialisieren der Views!", MB_OK, MB_ICONEXCLAMATION, 0);
        return false;
    }
    FillInputs();
    const SWaehrungInf *active = app ? app->GetActiveCurrency() : nullptr;
    if (active && !m_waehrung.IsEqual(*active)
        && ShowMessageDlgExId(IDS_WAEHRUNG_UMRECHNEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES)
        SwitchToActiveCurrency(true);
    AcceptFormAsSaved();
    // An incomplete record still opens, just without results and without a message.
    if (CheckInputs())
        Calculate();
    Register();
    return true;
}

bool CErtragDoc::IsRecordSaved() const
{
    return Data().IsEqual(SavedData());
}

void CErtragDoc::KeepRecordAsSaved()
{
    SavedData().Copy(Data());
}

void CErtragDoc::SwitchToActiveCurrency(bool convertAmounts)
{
    CRamveroApp *app = App();
    const SWaehrungInf *active = app ? app->GetActiveCurrency() : nullptr;
    if (!active)
        return;
    // The form is taken before ClearLists, since emptying the lists would lose the selections.
    CollectInputs();
    // A refused conversion returns before the lists or the currency are touched.
    if (convertAmounts && !ConvertInputs(*active))
        return;
    ClearLists();
    m_waehrung = *active;
    LoadIniSection();
    // Comes after the reload because the selections need list entries to point at.
    FillInputs();
}

void CErtragDoc::OnBerechnen(bool showMessages)
{
    // Runs before CollectInputs, so text that is no number never reaches the record.
    if (!FormHoldsTypedNumbers(showMessages)) {
        ClearResultPage();
        return;
    }
    CollectInputs();
    if (const std::optional<FailedCheck> failed = FirstFailedCheck()) {
        ClearResultPage();
        if (showMessages) {
            ShowMessageDlgEx(failed->message, MB_OK, MB_ICONEXCLAMATION, 0);
            if (m_pInputView)
                m_pInputView->ScrollToControl(failed->focus);
        }
        return;
    }
    Calculate();
}

void CErtragDoc::RecalcSilently()
{
    OnBerechnen(false);
}

void CErtragDoc::Calculate()
{
    CalcData();
    ShowResults();
}
