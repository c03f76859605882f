#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccmdtarget.h"

#include <QString>
#include <QStringList>

#include <memory>

class CCommandLineInfo;
class CDocManager;
class CDocTemplate;
class CDocument;
class CRecentFileList;
class CWnd;
class QPrinter;

// The program's one application object: start-up and shut-down around the event loop, the
// command line, the profile (the registry key Software\<company>\<application>), the recent-file
// list, the document types and the application commands. Commands nobody else handles end here.
class CWinApp : public CCmdTarget
{
public:
    // The application name; empty takes string AFX_IDS_APP_TITLE when InitInstance asks for it.
    explicit CWinApp(const QString &appName = QString());
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int ExitInstance();
    // The program's life: InitInstance, the event loop while the main window is open, then
    // ExitInstance, also when the start-up failed. Returns ExitInstance's result. The desktop's
    // request to end the program (SIGTERM) closes the main window, as the user would.
    int Run();
    // Deletes the main window, as its closing does.
    void DestroyMainWindow();

    // Profile.
    void SetRegistryKey(const QString &company);
    void LoadStdProfileSettings(int maxRecentFiles = 4);
    void SaveStdProfileSettings();
    QString GetProfileString(const QString &section, const QString &entry, const QString &fallback = QString());
    bool WriteProfileString(const QString &section, const QString &entry, const QString &value);
    int GetProfileInt(const QString &section, const QString &entry, int fallback);
    bool WriteProfileInt(const QString &section, const QString &entry, int value);
    void DeleteProfileSection(const QString &section);

    // Command line: m_arguments, taken from the process unless set before.
    void ParseCommandLine(CCommandLineInfo &info);
    virtual bool ProcessShellCommand(CCommandLineInfo &info);

    // Documents.
    void AddDocTemplate(CDocTemplate *docTemplate);  // takes ownership
    CDocManager *GetDocManager() const { return m_pDocManager.get(); }
    virtual CDocument *OpenDocumentFile(const QString &path);
    virtual void AddToRecentFileList(const QString &path);
    CRecentFileList *GetRecentFileList() const { return m_pRecentFileList.get(); }
    bool SaveAllModified();
    void CloseAllDocuments();
    bool DoPromptFileName(QString &fileName, UINT titleId, bool open, CDocTemplate *docTemplate);

    // Messages and help.
    virtual int DoMessageBox(const CString &prompt, UINT type, UINT helpId);
    virtual void WinHelp(quintptr data, UINT command = HELP_CONTEXT);
    QPrinter *GetPrinter();

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    virtual bool OnOpenRecentFile(UINT id);
    void OnFilePrintSetup();
    void OnAppExit();

    CWnd *m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    // The command line being carried out (printing, unregistering), else none.
    CCommandLineInfo *m_pCmdInfo = nullptr;
    QString m_pszAppName;
    QString m_pszRegistryKey;
    QString m_pszProfileName;
    QString m_pszHelpFilePath;
    QStringList m_arguments;

protected:
    // Removes the program's shell registration; there is none on this system.
    virtual bool Unregister() { return true; }
    // Run as the platform's own start-up does after a failed InitInstance.
    void EnsureAppName();

    std::unique_ptr<CCommandLineInfo> m_ownedCmdInfo;
    // The show command a DDE start put aside.
    int m_nSavedCmdShow = SW_SHOWNORMAL;

private:
    QString ProfileKey(const QString &section) const;

    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<QPrinter> m_printer;
};

CWinApp *AfxGetApp();
CWnd *AfxGetMainWnd();
// The platform's message box, captioned with the application name.
int AfxMessageBox(const CString &prompt, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
