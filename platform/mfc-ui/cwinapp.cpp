/*
 * Carries the program from construction through Run to ExitInstance and is where the rest of the
 * interface finds shared services. The constructor enters the object in currentApp, which
 * AfxGetApp and the message boxes use. Run calls InitInstance, turns the event loop if a main
 * window came of it, deletes that window and ends with ExitInstance. Profile calls open the key
 * built by ProfileKey, use it and close it again, while document calls go on to the CDocManager.
 * ProcessShellCommand maps a parsed command line to these same actions.
 */
#include "platform/mfc-ui/cwinapp.h"

#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cdocmanager.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/crecentfilelist.h"
#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/messageboxstyle.h"
#include "platform/mfc-ui/modulefilename.h"
#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/terminationrequest.h"
#include "platform/registry/registry.h"
#include "platform/ui/controlfocusrules.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QThread>
#include <QTimer>

#include <functional>

using namespace platform::registry;

namespace {

// Null before the application is constructed and after it is gone; a later object replaces an
// earlier one.
CWinApp *currentApp = nullptr;

const QString recentFileSection = QStringLiteral("Recent File List");

} // namespace

CWinApp::CWinApp(const QString &appName)
    : m_pszAppName(appName), m_pDocManager(std::make_unique<CDocManager>())
{
    currentApp = this;
    if (QCoreApplication::instance()) {
        // Drops the program's own name: editor /p a.txt leaves /p and a.txt.
        m_arguments = QCoreApplication::arguments().mid(1);
        platform::ui::WindowPlacement::install();
        platform::ui::ControlFocusRules::install();
    }
    MapCommandRangeEx(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { return OnOpenRecentFile(id); });
    MapCommand(ID_APP_EXIT, &CWinApp::OnAppExit);
}

CWinApp::~CWinApp()
{
    // Windows go before documents, as a view's destructor still calls its document, and currentApp
    // is cleared last, so that AfxGetApp works throughout.
    DestroyMainWindow();
    m_pDocManager.reset();
    if (currentApp == this)
        currentApp = nullptr;
}

// Fills in only what is still empty, so it can be called repeatedly and keeps a name the program
// has set. A module /opt/tool/editor.exe without a title string gives the name editor and the help
// file /opt/tool/editor.hlp.
void CWinApp::EnsureAppName()
{
    if (m_pszAppName.isEmpty())
        m_pszAppName = Resources::QtString(AFX_IDS_APP_TITLE);
    if (m_pszAppName.isEmpty())
        m_pszAppName = QFileInfo(ModuleFileName::Path()).completeBaseName();
    if (m_pszHelpFilePath.isEmpty())
        m_pszHelpFilePath = ModuleFileName::Folder() + QLatin1Char('/')
                            + QFileInfo(ModuleFileName::Path()).completeBaseName() + QStringLiteral(".hlp");
}

bool CWinApp::InitInstance()
{
    EnsureAppName();
    return true;
}

int CWinApp::ExitInstance()
{
    // Saving after an unregistration could create the profile again.
    if (!m_pCmdInfo || m_pCmdInfo->m_nShellCommand != CCommandLineInfo::AppUnregister)
        SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    EnsureAppName();
    // Made before the start-up, so that a request during it waits for the event loop.
    TerminationRequest request;
    bool looping = false;
    // Held in a std::function because it passes itself to the timer below; a plain lambda has no
    // name to capture.
    std::function<void()> end = [this, &request, &looping, &end] {
        // A box or dialog waiting in a loop of its own (the start's hint, say) would outlive the main window and
        // keep the program from ending: it is cancelled first, as its close button would, or ended as cancelled
        // where it has no close button (a box with OK alone).
        while (QWidget *modal = QApplication::activeModalWidget()) {
            if (modal->close())
                continue;
            auto *dialog = qobject_cast<QDialog *>(modal);
            if (!dialog)
                break;
            dialog->done(IDCANCEL);
            // The same dialog still being active means it did not end; without the break the loop
            // would turn forever.
            if (QApplication::activeModalWidget() == modal)
                break;
        }
        // Once the event loop runs, the window closes only after the boxes' loops have returned, so that the code
        // that waited in them goes on with the windows and documents it knew.
        if (looping && QThread::currentThread()->loopLevel() > 1) {
            // Level 1 is the main loop, so level 2 means one box has not returned yet and the
            // whole step is tried again on the next turn. With the request as context, the call is
            // dropped once Run has returned.
            QTimer::singleShot(0, &request, end);
            return;
        }
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_CLOSE);
    };
    QObject::connect(&request, &TerminationRequest::received, end);
    if (!InitInstance()) {
        if (m_pMainWnd)
            m_pMainWnd->DestroyWindow();
        DestroyMainWindow();
        return ExitInstance();
    }
    if (m_pMainWnd) {
        looping = true;
        QApplication::exec();
    }
    DestroyMainWindow();
    return ExitInstance();
}

void CWinApp::DestroyMainWindow()
{
    if (!m_pMainWnd)
        return;
    QWidget *window = m_pMainWnd->GetSafeHwnd();
    // Cleared before the delete, so that code run by the destructors finds no main window instead
    // of a half-destroyed one, and a second call does nothing.
    m_pMainWnd = nullptr;
    delete window;
}

// Company Firm, profile Editor and section Settings give Software\Firm\Editor\Settings. Before
// SetRegistryKey both parts fall back to the application name: Software\Editor\Editor.
QString CWinApp::ProfileKey(const QString &section) const
{
    const QString company = m_pszRegistryKey.isEmpty() ? m_pszAppName : m_pszRegistryKey;
    const QString profile = m_pszProfileName.isEmpty() ? m_pszAppName : m_pszProfileName;
    QString key = QStringLiteral("Software\\%1\\%2").arg(company, profile);
    if (!section.isEmpty())
        key += QLatin1Char('\\') + section;
    return key;
}

void CWinApp::SetRegistryKey(const QString &company)
{
    // The profile name is copied from the application name, which must be settled first.
    EnsureAppName();
    m_pszRegistryKey = company;
    m_pszProfileName = m_pszAppName;
}

void CWinApp::LoadStdProfileSettings(int maxRecentFiles)
{
    if (maxRecentFiles <= 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(recentFileSection, QStringLiteral("File%1"), maxRecentFiles);
    m_pRecentFileList->ReadList(this);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(this);
}

QString CWinApp::GetProfileString(const QString &section, const QString &entry, const QString &fallback)
{
    HKEY key = nullptr;
    // Opening, unlike creating, leaves no empty key behind when a setting is just read. A missing
    // key, a missing entry or a failed read all give the fallback.
    if (Registry::openKey(HKEY_CURRENT_USER, ProfileKey(section), &key) != ERROR_SUCCESS)
        return fallback;
    QString value;
    const long status = Registry::queryString(key, entry, Charset::Wide, -1, &value);
    Registry::closeKey(key);
    return status == ERROR_SUCCESS ? value : fallback;
}

bool CWinApp::WriteProfileString(const QString &section, const QString &entry, const QString &value)
{
    HKEY key = nullptr;
    if (Registry::createKey(HKEY_CURRENT_USER, ProfileKey(section), &key) != ERROR_SUCCESS)
        return false;
    const long status = Registry::setString(key, entry, value);
    Registry::closeKey(key);
    return status == ERROR_SUCCESS;
}

int CWinApp::GetProfileInt(const QString &section, const QString &entry, int fallback)
{
    HKEY key = nullptr;
    if (Registry::openKey(HKEY_CURRENT_USER, ProfileKey(section), &key) != ERROR_SUCCESS)
        return fallback;
    DWORD value = 0;
    const long status = Registry::queryDword(key, entry, &value);
    Registry::closeKey(key);
    return status == ERROR_SUCCESS ? int(value) : fallback;
}

bool CWinApp::WriteProfileInt(const QString &section, const QString &entry, int value)
{
    HKEY key = nullptr;
    if (Registry::createKey(HKEY_CURRENT_USER, ProfileKey(section), &key) != ERROR_SUCCESS)
        return false;
    // Negative values survive the unsigned storage: -1 is written as 0xFFFFFFFF and GetProfileInt
    // casts it back to -1.
    const long status = Registry::setDword(key, entry, DWORD(value));
    Registry::closeKey(key);
    return status == ERROR_SUCCESS;
}

void CWinApp::DeleteProfileSection(const QString &section)
{
    HKEY key = nullptr;
    if (Registry::openKey(HKEY_CURRENT_USER, ProfileKey(section), &key) != ERROR_SUCCESS)
        return;
    // Names are collected before anything is deleted. Deleting at index 0 while enumerating would
    // move the next value to 0, and the lookup at 1 would miss it. The key itself and its subkeys
    // stay.
    QStringList names;
    QString name;
    for (DWORD index = 0; Registry::enumValueName(key, index, &name) == ERROR_SUCCESS; ++index)
        names << name;
    for (const QString &each : names)
        Registry::deleteValue(key, each);
    Registry::closeKey(key);
}

void CWinApp::ParseCommandLine(CCommandLineInfo &info)
{
    info.Parse(m_arguments);
}

// The result says whether the start-up should go on: printing and unregistering return false once
// their work is done.
bool CWinApp::ProcessShellCommand(CCommandLineInfo &info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(info.m_strFileName)) {
            // Set just around the command, which SendMessage completes before returning; the
            // view's print code reads it, and info belongs to the caller.
            m_pCmdInfo = &info;
            if (m_pMainWnd)
                m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pCmdInfo = nullptr;
        }
        return false;
    case CCommandLineInfo::FileDDE:
        m_nSavedCmdShow = m_nCmdShow;
        m_nCmdShow = SW_HIDE;
        return true;
    case CCommandLineInfo::AppUnregister: {
        const bool unregistered = Unregister();
        if (!info.m_bRunEmbedded)
            AfxMessageBox(unregistered ? AFX_IDP_UNREG_DONE : AFX_IDP_UNREG_FAILURE);
        // ExitInstance still looks at this when the caller's info may be gone, so the application
        // keeps a copy of its own.
        if (!m_pCmdInfo) {
            m_ownedCmdInfo = std::make_unique<CCommandLineInfo>();
            m_ownedCmdInfo->m_nShellCommand = CCommandLineInfo::AppUnregister;
            m_pCmdInfo = m_ownedCmdInfo.get();
        }
        return false;
    }
    default:
        return true;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate *docTemplate)
{
    m_pDocManager->AddDocTemplate(std::unique_ptr<CDocTemplate>(docTemplate));
}

CDocument *CWinApp::OpenDocumentFile(const QString &path)
{
    return m_pDocManager->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(const QString &path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

bool CWinApp::SaveAllModified()
{
    return m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments()
{
    m_pDocManager->CloseAllDocuments();
}

bool CWinApp::DoPromptFileName(QString &fileName, UINT titleId, bool open, CDocTemplate *docTemplate)
{
    return m_pDocManager->DoPromptFileName(fileName, titleId, open, docTemplate);
}

int CWinApp::DoMessageBox(const CString &prompt, UINT type, UINT)
{
    EnsureAppName();
    platform::ui::MessageRequest request = MessageBoxStyle::ToRequest(m_pszAppName, prompt.ToQString(), type);
    request.parent = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    return MessageBoxStyle::ToResult(platform::ui::MessageBox::ask(request).button);
}

void CWinApp::WinHelp(quintptr data, UINT command)
{
    EnsureAppName();
    HelpHook::WinHelp(m_pszHelpFilePath, command, data);
}

QPrinter *CWinApp::GetPrinter()
{
    // One printer for the program's life, so page set-up and print dialogs build on each other's
    // choices.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CWinApp::OnFileNew()
{
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    m_pDocManager->OnFileOpen();
}

bool CWinApp::OnOpenRecentFile(UINT id)
{
    if (!m_pRecentFileList)
        return false;
    // ID_FILE_MRU_FILE1 is index 0 and the id two above it index 2; an id past the end of the list
    // is left unhandled.
    const int index = int(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetCount())
        return false;
    // A file that does not open leaves the list; the command still counts as handled.
    if (!OpenDocumentFile((*m_pRecentFileList)[index]))
        m_pRecentFileList->Remove(index);
    return true;
}

void CWinApp::OnFilePrintSetup()
{
    QPageSetupDialog dialog(GetPrinter(), m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr);
    platform::ui::ModalDialog::exec(&dialog);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp *AfxGetApp()
{
    return currentApp;
}

CWnd *AfxGetMainWnd()
{
    return currentApp ? currentApp->m_pMainWnd : nullptr;
}

int AfxMessageBox(const CString &prompt, UINT type, UINT helpId)
{
    if (currentApp)
        return currentApp->DoMessageBox(prompt, type, helpId);
    const platform::ui::MessageRequest request = MessageBoxStyle::ToRequest(QString(), prompt.ToQString(), type);
    return MessageBoxStyle::ToResult(platform::ui::MessageBox::ask(request).button);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    // The default UINT(-1) stands for no help id given; the prompt's id then serves as one.
    return AfxMessageBox(Resources::String(promptId), type, helpId == UINT(-1) ? promptId : helpId);
}
