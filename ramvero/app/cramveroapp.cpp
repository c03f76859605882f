/*
 * Takes the calculator from start to exit. InitInstance runs a chain of steps in which a failed
 * check ends the start, then builds the frame and leaves the work to the command handlers. A file
 * named on the command line goes to an instance already listening, as a number under the OpenNow
 * key, or else through ProcessShellCommand into this one. The global g_pSettings is created in
 * InitInstance and deleted in ExitInstance. Menu handlers that add a document ask the limit first;
 * those that change currencies, index or presets first ask whether the open forms hold their typed
 * numbers.
 */
#include "ramvero/app/cramveroapp.h"

#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/numbertext.h"
#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cdocmanager.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/cmultidoctemplate.h"
#include "platform/mfc-ui/instancechannel.h"
#include "platform/mfc-ui/instanceclient.h"
#include "platform/mfc-ui/modulefilename.h"
#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/winexec.h"
#include "platform/registry/cregkey.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/shownwindowswatch.h"
#include "ramvero/app/caboutdlg.h"
#include "ramvero/app/cmainframe.h"
#include "ramvero/app/cstarthinweisdlg.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/ramveroresources.h"
#include "ramvero/app/registrykeys.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/cbaupreisindexdlg.h"
#include "ramvero/dialogs/cwaehrungdlg.h"
#include "ramvero/documents/cbaukostenchildframe.h"
#include "ramvero/documents/cbaukostendoc.h"
#include "ramvero/documents/chonorarchildframe.h"
#include "ramvero/documents/chonorardoc.h"
#include "ramvero/documents/cverkaufchildframe.h"
#include "ramvero/documents/cverkaufdoc.h"
#include "ramvero/documents/cvermietungchildframe.h"
#include "ramvero/documents/cvermietungdoc.h"
#include "ramvero/views/cbaukosteninputview.h"
#include "ramvero/views/chonorarinputview.h"
#include "ramvero/views/cverkaufinputview.h"
#include "ramvero/views/cvermietunginputview.h"
#include "ramvero/resource.h"

#include <QDateTime>

#include <cstdlib>

using platform::registry::ERROR_SUCCESS;
using platform::registry::HKEY_CURRENT_USER;

namespace {

// Counts the four types together: two sale and two fee documents already use it up.
constexpr int documentLimit = 4;
// Lowest "Version" accepted from rmv.ini; 2.18 passes, 2.17 ends the start.
constexpr double requiredVersion = 2.173;

// For texts written out in this source; texts held as resources go through ShowMessageDlgExId.
void showError(const char *text)
{
    ShowMessageDlgEx(CString(text), MB_OK, MB_ICONEXCLAMATION, 0);
}

// "Name (*.ext)" for the open dialog, whose filter reads the pattern from the parentheses.
QString filterEntry(const QString &name, const QString &pattern)
{
    // A name that already ends with its pattern stays as it is: "Alle Kalkuvo Dateien (*.r*)" with
    // "*.r*" comes back unchanged, while "Text" with "*.*" becomes "Text (*.*)".
    const QString inName = QStringLiteral("(%1)").arg(pattern);
    return name.endsWith(inName) ? name : QStringLiteral("%1 (%2)").arg(name, pattern);
}

} // namespace

CRamveroApp::CRamveroApp()
{
    // Installed before anything else so that later lookups by resource id, for messages and
    // document type names, find the program's tables.
    Resources::Install(&RamveroResources::Tables());
    MapCommand(ID_FILE_NEW_BAUKOSTEN, &CRamveroApp::OnFileNewBaukosten);
    MapCommand(ID_FILE_NEW_VERKAUF, &CRamveroApp::OnFileNewVerkauf);
    MapCommand(ID_FILE_NEW_VERMIETUNG, &CRamveroApp::OnFileNewVermietung);
    MapCommand(ID_FILE_NEW_HONORAR, &CRamveroApp::OnFileNewHonorar);
    MapCommand(ID_FILE_OPEN, &CRamveroApp::OnFileOpen);
    MapCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup);
    MapCommand(ID_APP_ABOUT, &CRamveroApp::OnAppAbout);
    MapCommand(ID_VOREINSTELLUNGEN, &CRamveroApp::OnVoreinstellungen);
    MapCommand(ID_BAUPREISINDEX, &CRamveroApp::OnBaupreisindex);
    MapCommand(ID_WAEHRUNG, &CRamveroApp::OnWaehrung);
    // Enabled with or without an open document, since both commands work on values of the
    // application and not of a document.
    MapUpdate(ID_VOREINSTELLUNGEN, [](CCmdUI *pCmdUI) { pCmdUI->Enable(true); });
    MapUpdate(ID_BAUPREISINDEX, [](CCmdUI *pCmdUI) { pCmdUI->Enable(true); });
}

// Defined here because the header only declares InstanceChannel, and the unique_ptr member needs
// the complete type to destroy it.
CRamveroApp::~CRamveroApp() = default;

// The cast also gives null when the application object is of another class, so callers have to
// allow for that.
CRamveroApp *GetRamveroApp()
{
    return dynamic_cast<CRamveroApp *>(AfxGetApp());
}

QString CRamveroApp::GetInstallPath()
{
    return CRegKey::ReadKeyString(HKEY_CURRENT_USER, RegistryKeys::ostrana, QStringLiteral("Pfad"));
}

// Written anew at each start, so after the program folder has been moved the next start puts the
// value right.
void CRamveroApp::SetInstallPath()
{
    CRegKey::WriteKeyString(HKEY_CURRENT_USER, RegistryKeys::ostrana, QStringLiteral("Pfad"), ModuleFileName::Folder());
}

// False ends the program and does not always mean an error: a file handed to another instance, a
// print job and an unregister command return it too.
bool CRamveroApp::InitInstance()
{
    // Qt's own dialogs and standard buttons speak the program's German.
    platform::ui::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    // Seeds std::rand, from which ReconcileDocCurrency builds the ids of new currencies.
    std::srand(static_cast<unsigned>(QDateTime::currentSecsSinceEpoch()));
    // Has to come before GetInstallPath below, which reads this value back to find rmv.ini.
    SetInstallPath();

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // Tried before the settings are read and a window exists, so a start that only passes on its
    // file shows no frame. A start without a file does not look for another instance and opens its
    // own window.
    if (commandLine.m_nShellCommand == CCommandLineInfo::FileOpen
        && HandOffToRunningInstance(commandLine.m_strFileName))
        return false;

    // The key must be set before LoadStdProfileSettings, which reads the list of up to four recent
    // files from the place it names.
    SetRegistryKey(QStringLiteral("Ostrana"));
    LoadStdProfileSettings(4);

    const QString iniPath = GetInstallPath() + QStringLiteral("/rmv.ini");
    try {
        g_pSettings = new CSettings(iniPath);
    } catch (const CException &) {
        showError("Fehler beim lesen von rmv.ini!");
        return false;
    }
    // GetValue names no section, so it relies on FindSection having found INFO just before; the
    // order within the condition matters.
    if (!g_pSettings->FindSection("INFO") || NumberText::Atof(g_pSettings->GetValue("Version")) < requiredVersion) {
        showError("Die Datei rmv.ini besitzt nicht die benötigte Versionsnummer!");
        return false;
    }

    CRegKey settingsKey;
    if (settingsKey.Create(HKEY_CURRENT_USER, RegistryKeys::settings) != ERROR_SUCCESS) {
        showError("Fehler beim öffnen der Registry!");
        return false;
    }
    // May fall back on g_pSettings, so the checks of rmv.ini above must have passed by now.
    if (!ReadCurrencies(settingsKey, *g_pSettings)) {
        ShowMessageDlgExId(IDS_RMVINI_LESEFEHLER, MB_OK, MB_ICONEXCLAMATION, 0);
        return false;
    }
    ReadPriceIndex(settingsKey);
    settingsKey.Close();
    m_bStateRead = true;

    // The types must be known before ProcessShellCommand, which may have to open a file.
    AddDocTemplates();

    auto *frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        delete frame;
        return false;
    }
    // Set before the channel listens, because ReceiveHandOff answers -1 as long as there is no
    // main window.
    m_pMainWnd = frame;
    frame->DragAcceptFiles();
    // An instance that cannot take the channel's name runs without it.
    m_channel = std::make_unique<InstanceChannel>(QLatin1String(CMainFrame::windowClass),
                                                  [this](int number) { return ReceiveHandOff(number); });
    // Listening starts only once settings, document types and frame are ready. Another start with
    // a file before this moment finds no channel and goes on as an instance of its own.
    m_channel->Listen();

    // On false the window is not brought up: the file did not open, or a print or unregister
    // command has done its work.
    if (!ProcessShellCommand(commandLine))
        return false;
    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
    // The hint opens over the window where the window manager has put it.
    platform::ui::ShownWindowsWatch::waitUntilShown();

    // The desktop's request to end the program, meanwhile or while the hint waited, closed the main window.
    const auto closed = [this] { return !m_pMainWnd->IsWindowVisible(); };
    // Tested on both sides of the hint: the first test keeps the hint from opening over a window
    // already closed, the second notices a close while the hint was shown.
    if (closed() || !ShowStartHint() || closed())
        return false;
    // Reached only by a start that stays open, so hand-offs and print jobs do not launch it.
    WinExec(QStringLiteral("verprobe.exe"), SW_SHOW);
    return true;
}

// NewDocumentNamed and OnFileOpen walk these templates, so a type left out here would have neither
// a working New command nor a filter in the open dialog.
void CRamveroApp::AddDocTemplates()
{
    AddDocTemplate(new CMultiDocTemplate(
        IDR_BAUKOSTEN, [] { return new CBaukostenDoc; }, [] { return new CBaukostenChildFrame; },
        [](QWidget *parent) -> CWnd * { return new CBaukostenInputView(parent); }));
    AddDocTemplate(new CMultiDocTemplate(
        IDR_VERMIETUNG, [] { return new CVermietungDoc; }, [] { return new CVermietungChildFrame; },
        [](QWidget *parent) -> CWnd * { return new CVermietungInputView(parent); }));
    AddDocTemplate(new CMultiDocTemplate(
        IDR_VERKAUF, [] { return new CVerkaufDoc; }, [] { return new CVerkaufChildFrame; },
        [](QWidget *parent) -> CWnd * { return new CVerkaufInputView(parent); }));
    AddDocTemplate(new CMultiDocTemplate(
        IDR_HONORAR, [] { return new CHonorarDoc; }, [] { return new CHonorarChildFrame; },
        [](QWidget *parent) -> CWnd * { return new CHonorarInputView(parent); }));
}

bool CRamveroApp::HandOffToRunningInstance(const QString &fileName)
{
    InstanceClient instance{QLatin1String(CMainFrame::windowClass)};
    if (!instance.IsConnected())
        return false;
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, RegistryKeys::openNow) != ERROR_SUCCESS)
        return true;
    // The first number without a readable value; the values are never removed.
    int number = 0;
    // With values "0" and "1" present, two reads succeed and the third fails, which leaves number
    // at 2.
    for (QString stored; key.ReadString(QString::number(number), stored) == ERROR_SUCCESS; stored.clear())
        ++number;
    if (key.SetString(QString::number(number), fileName) != ERROR_SUCCESS)
        return true;
    // The name is stored and the key closed before the number goes out, because the other instance
    // looks the name up by that number.
    key.Close();
    int answer = 0;
    instance.Send(number, &answer);
    return true;
}

// Called by the channel with the number that HandOffToRunningInstance sent. The frame's result for
// WM_OPENNOW goes back as the answer, or -1 without a main window.
int CRamveroApp::ReceiveHandOff(int number)
{
    if (!m_pMainWnd)
        return -1;
    QWidget *window = m_pMainWnd->GetSafeHwnd();
    if (window->isMinimized())
        window->showMaximized();
    window->raise();
    window->activateWindow();
    return int(m_pMainWnd->SendMessage(WM_OPENNOW, 0, number));
}

// False only when the registry fails, which ends the start; how the user closes the hint does not
// matter.
bool CRamveroApp::ShowStartHint()
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, RegistryKeys::settings) != ERROR_SUCCESS) {
        showError("Fehler beim öffnen der Registry!");
        return false;
    }
    // Stays 1 when the value does not exist yet, so the first start shows the hint.
    CRegKey::DWORD show = 1;
    if (key.QueryDWORD(QStringLiteral("ShowStartHinweis"), show) != ERROR_SUCCESS)
        show = 1;
    if (show == 1) {
        CStartHinweisDlg hint(m_pMainWnd);
        hint.m_nNichtMehrAnzeigen = 0;
        hint.DoModal();
        // A non-zero m_nNichtMehrAnzeigen is stored as 0, and the next start then skips the hint.
        show = hint.m_nNichtMehrAnzeigen ? 0 : 1;
    }
    if (key.SetDWORD(QStringLiteral("ShowStartHinweis"), show) != ERROR_SUCCESS) {
        showError("Fehler beim schreiben in der Registry!");
        return false;
    }
    key.Close();
    return true;
}

int CRamveroApp::ExitInstance()
{
    // Goes first, since its callback uses this object and no file should arrive while the state is
    // being written and released.
    m_channel.reset();
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, RegistryKeys::settings) != ERROR_SUCCESS)
        return 0;
    // A start that ended before reading them would overwrite the user's values with nothing.
    if (m_bStateRead)
        WriteCurrenciesAndIndex(key);
    key.Close();
    delete g_pSettings;
    g_pSettings = nullptr;
    return CWinApp::ExitInstance();
}

// True lets the start go on, false ends it. Printing and unregistering give false even when they
// succeed.
bool CRamveroApp::ProcessShellCommand(CCommandLineInfo &info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_nCmdShow = SW_HIDE;
        OpenDocumentFile(info.m_strFileName);
        // Set only while the print command runs, so that its handler can reach the command line's
        // details. SendMessage returns after the command is done, and info is a local of
        // InitInstance, so the pointer must not outlive this call.
        m_pCmdInfo = &info;
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        m_pCmdInfo = nullptr;
        return false;
    case CCommandLineInfo::FileDDE:
        m_nSavedCmdShow = m_nCmdShow;
        m_nCmdShow = SW_HIDE;
        return true;
    case CCommandLineInfo::AppUnregister: {
        const bool unregistered = Unregister();
        if (!info.m_bRunEmbedded)
            ShowMessageDlgExId(unregistered ? AFX_IDP_UNREG_DONE : AFX_IDP_UNREG_FAILURE, MB_OK, MB_ICONEXCLAMATION, 0);
        // Leaves a mark that outlasts this call, in an object the application owns because info
        // belongs to the caller. MFC's ExitInstance looks at m_pCmdInfo and does not save the
        // profile settings after an unregister.
        if (!m_pCmdInfo) {
            m_ownedCmdInfo = std::make_unique<CCommandLineInfo>();
            m_ownedCmdInfo->m_nShellCommand = CCommandLineInfo::AppUnregister;
            m_pCmdInfo = m_ownedCmdInfo.get();
        }
        return false;
    }
    default:
        // A plain start shows the empty frame.
        return true;
    }
}

int CRamveroApp::GetOpenDocumentCount() const
{
    return m_listBaukostenDocs.size() + m_listVerkaufDocs.size() + m_listVermietungDocs.size()
           + m_listHonorarDocs.size();
}

bool CRamveroApp::DocumentLimitReached() const
{
    // With three documents open a fourth is still allowed; from four on the message appears here,
    // so callers simply return.
    if (GetOpenDocumentCount() < documentLimit)
        return false;
    ShowMessageDlgExId(IDS_DOKUMENTLIMIT, MB_OK, MB_ICONSTOP, 0);
    return true;
}

// Picks the template whose file-new name in the resources equals the given text exactly, and does
// nothing when none does. The names passed by the four handlers below must therefore change
// together with the resource texts.
void CRamveroApp::NewDocumentNamed(const CString &newFileName)
{
    if (DocumentLimitReached())
        return;
    for (CDocTemplate *docTemplate : GetDocManager()->GetTemplates()) {
        CString name;
        docTemplate->GetDocString(name, CDocTemplate::fileNewName);
        if (name == newFileName) {
            // An empty path asks for a new document instead of a file.
            docTemplate->OpenDocumentFile(QString());
            return;
        }
    }
}

void CRamveroApp::OnFileNewBaukosten()
{
    NewDocumentNamed("Baukostenüberschlag");
}

void CRamveroApp::OnFileNewVerkauf()
{
    NewDocumentNamed("Verkauf");
}

void CRamveroApp::OnFileNewVermietung()
{
    NewDocumentNamed("Vermietung");
}

void CRamveroApp::OnFileNewHonorar()
{
    NewDocumentNamed("Honorar");
}

void CRamveroApp::OnFileOpen()
{
    if (DocumentLimitReached())
        return;
    QStringList filters{filterEntry(QStringLiteral("Alle Kalkuvo Dateien (*.r*)"), QStringLiteral("*.r*"))};
    for (CDocTemplate *docTemplate : GetDocManager()->GetTemplates()) {
        CString name;
        CString extension;
        // A template lacking either text adds no filter. The extension brings its dot, as in MFC,
        // so only the star is put in front.
        if (docTemplate->GetDocString(name, CDocTemplate::filterName)
            && docTemplate->GetDocString(extension, CDocTemplate::filterExt))
            filters << filterEntry(name.ToQString(), QLatin1Char('*') + extension.ToQString());
    }
    filters << filterEntry(Resources::QtString(AFX_IDS_ALLFILTER), QStringLiteral("*.*"));
    // Qt separates filters by ";;" and returns an empty path when the user cancels.
    const QString path = platform::ui::FileDialog::getOpenFileName(
        m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, QStringLiteral("Kalkuvo Öffnen"), QString(),
        filters.join(QStringLiteral(";;")));
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

bool CRamveroApp::OnOpenRecentFile(UINT id)
{
    if (!DocumentLimitReached())
        CWinApp::OnOpenRecentFile(id);
    // True also when the limit refused the file: the command counts as handled and goes no
    // further.
    return true;
}

void CRamveroApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CRamveroApp::OnVoreinstellungen()
{
    // OpenFormsHoldTypedNumbers shows its own box and sets the focus, so a refusal needs no
    // further message here.
    if (g_pSettings && OpenFormsHoldTypedNumbers())
        g_pSettings->EditPreferences();
}

void CRamveroApp::OnBaupreisindex()
{
    if (!OpenFormsHoldTypedNumbers())
        return;
    // The dialog works on texts made from the members, which change only after OK, so cancelling
    // leaves index and documents alone.
    CBaupreisindexDlg dialog(m_pMainWnd);
    dialog.m_strYear1Value = NumberText::FormatFixed(m_dBIYear1Value);
    dialog.m_strYear2Value = NumberText::FormatFixed(m_dBIYear2Value);
    dialog.m_strYear3Value = NumberText::FormatFixed(m_dBIYear3Value);
    dialog.m_nSelYear = m_nBISelYear;
    if (dialog.DoModal() != IDOK)
        return;
    m_dBIYear1Value = NumberText::Atof(dialog.m_strYear1Value);
    m_dBIYear2Value = NumberText::Atof(dialog.m_strYear2Value);
    m_dBIYear3Value = NumberText::Atof(dialog.m_strYear3Value);
    m_nBISelYear = dialog.m_nSelYear;
    PropagateChanges(PriceIndexChanged, -1);
}

void CRamveroApp::OnWaehrung()
{
    if (!OpenFormsHoldTypedNumbers())
        return;
    CWaehrungDlg dialog(m_pMainWnd);
    dialog.m_arrWaehrungen = m_arrWaehrungen;
    dialog.m_nAktuelleWaehrung = m_nWACur;
    // Kept because m_nWACur is overwritten below, while PropagateChanges still needs the id that
    // was active before.
    const int previous = m_nWACur;
    if (dialog.DoModal() != IDOK)
        return;
    m_arrWaehrungen = dialog.m_arrWaehrungen;
    m_nWACur = dialog.m_nAktuelleWaehrung;
    PropagateChanges(CurrenciesChanged, previous);
}
