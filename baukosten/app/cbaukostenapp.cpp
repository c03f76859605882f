/*
 * Starts the program. The constructor installs the resource tables and maps the application's
 * commands; InitInstance() then prepares the registry, describes the document type, carries out
 * the command line and shows the window. The resources have to be installed first because
 * templates and windows find theirs by id. The program folder written at start is read back by the
 * view for its reports.
 */
#include "baukosten/app/cbaukostenapp.h"

#include "baukosten/app/baukostenresources.h"
#include "baukosten/app/caboutdlg.h"
#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/cmainframe.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cmainframewnd.h"
#include "platform/mfc-ui/csingledoctemplate.h"
#include "platform/mfc-ui/modulefilename.h"
#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/winexec.h"
#include "platform/registry/cregkey.h"
#include "platform/ui/qttranslations.h"

using platform::registry::HKEY_CURRENT_USER;

namespace {

// The name below "Software" is also given to SetRegistryKey() in InitInstance(), so the two must
// change together.
const QString profileKey = QStringLiteral("Software\\Ostrana\\Baukosten");
const QString installPathValue = QStringLiteral("Pfad");

} // namespace

CBaukostenApp::CBaukostenApp()
{
    Resources::Install(&BaukostenResources::Tables());
    MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
    MapCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen);
    MapCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup);
    MapCommand(ID_APP_ABOUT, &CBaukostenApp::OnAppAbout);
}

QString CBaukostenApp::GetInstallPath()
{
    return CRegKey::ReadKeyString(HKEY_CURRENT_USER, profileKey, installPathValue);
}

void CBaukostenApp::SetInstallPath()
{
    CRegKey::WriteKeyString(HKEY_CURRENT_USER, profileKey, installPathValue, ModuleFileName::Folder());
}

bool CBaukostenApp::InitInstance()
{
    // Qt's own dialogs and standard buttons speak the program's German.
    platform::ui::QtTranslations::install(QLocale(QLocale::German, QLocale::Germany));
    // Controls of other programs are not hosted, and the desktop's file types are the
    // installation's business: neither needs setting up here.
    SetRegistryKey(QStringLiteral("Ostrana"));
    // Written on each start, so a program folder that was moved is put right the next time the
    // program runs.
    SetInstallPath();
    // Comes after SetRegistryKey(), which decides where the profile is read from. 4 is the number
    // of recent files.
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, [] { return new CBaukostenDoc; }, [] { return new CMainFrame; },
        [](QWidget *parent) -> CWnd * { return new CBaukostenView(parent); }));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // A start that made no window (printing, a DDE start) ends here.
    if (!ProcessShellCommand(commandLine) || !m_pMainWnd)
        return false;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    // static_cast checks nothing at run time, so the frame made by the template above has to be a
    // CMainFrameWnd.
    static_cast<CMainFrameWnd *>(m_pMainWnd)->DragAcceptFiles();

    ShowHelpTopic(IntroductionTopic());
    // The result is not looked at, so the start goes on even when this program cannot be run.
    WinExec(QStringLiteral("verprobe.exe"), SW_SHOW);
    return true;
}

void CBaukostenApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
