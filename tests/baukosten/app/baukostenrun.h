#pragma once

#include "baukosten/app/cbaukostenapp.h"
#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/cmainframe.h"
#include "baukosten/controls/clabel.h"
#include "baukosten/model/cbaukostendoc.h"
#include "platform/mfc-ui/cdocmanager.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/modulefilename.h"
#include "platform/ui/dialogprovider.h"
#include "platform/ui/qtdialogprovider.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The estimator's registry values, in $XDG_CONFIG_HOME/Ostrana/Baukosten.conf.
inline QSettings baukostenSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"),
                     QStringLiteral("Baukosten"));
}

// Deletes windows whose closing was asked for.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The help requests for the introduction so far.
inline int introductionRequests()
{
    int count = 0;
    for (const HelpCall &call : HelpHook::Calls())
        count += call.topic == QLatin1String("Baukosten.chm::/0-Einleitung.html>Window2");
    return count;
}

// A program folder with an update checker beside the program file, which points into it.
class ProgramFolder
{
public:
    // `subFolder` (starting with a separator) lies inside a temporary folder.
    explicit ProgramFolder(const QString &subFolder = QString()) : m_subFolder(subFolder)
    {
        QDir().mkpath(path());
        ModuleFileName::Redirect(path() + QStringLiteral("/baukosten"));
        QFile checker(path() + QStringLiteral("/verprobe"));
        if (!checker.open(QIODevice::WriteOnly))
            qFatal("cannot write the update checker");
        checker.setPermissions(checker.permissions() | QFile::ExeOwner);
    }
    ~ProgramFolder() { ModuleFileName::Redirect(QString()); }

    QString path() const { return m_folder.path() + m_subFolder; }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QString m_subFolder;
};

// A house of 100 m2 living area on land of 50000, saved as a *.tvl file.
inline QString writeHouse(const QString &path)
{
    CBaukostenDoc document;
    document.OnNewDocument();
    document.m_nWohnflaeche = 100;
    document.m_nGrundstueck = 50000;
    if (!document.OnSaveDocument(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// One in-process run of the estimator with its dialogs answered by script, help requests and
// program starts recorded.
class BaukostenRun
{
public:
    BaukostenRun() { HelpHook::Clear(); }
    ~BaukostenRun() { Finish(); }

    bool Start(const QStringList &arguments = QStringList())
    {
        app = std::make_unique<CBaukostenApp>();
        app->m_arguments = arguments;
        return app->InitInstance();
    }

    // The shut-down as after the main window closed; once.
    void Finish()
    {
        if (!app)
            return;
        app->DestroyMainWindow();
        app->ExitInstance();
        app.reset();
        settle();
    }

    CMainFrame *Frame() const { return static_cast<CMainFrame *>(app->m_pMainWnd); }
    CBaukostenView *View() const { return static_cast<CBaukostenView *>(Frame()->GetActiveView()); }
    CBaukostenDoc *Document() const { return View()->GetDocument(); }
    CWnd *Control(UINT id) const { return View()->m_Schnell.GetDlgItem(id); }
    CLabel *Label(UINT id) const { return dynamic_cast<CLabel *>(Control(id)); }
    QString Text(UINT id) const
    {
        CString text;
        Control(id)->GetWindowText(text);
        return text.ToQString();
    }
    void Command(UINT id) const { Frame()->SendMessage(WM_COMMAND, id); }

    ProgramFolder folder;
    tests::ScriptedDialogs dialogs;
    tests::ShellRecorder shell;
    std::unique_ptr<CBaukostenApp> app;
};

// The estimator as a person starts it on a desktop: a fresh registry, a program folder of its own, the real boxes,
// calls of the shell recorded, help requests cleared. Gone with the object: its window and application, the
// document's changes dropped.
class BaukostenDesktop
{
public:
    BaukostenDesktop()
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        HelpHook::Clear();
        platform::ui::DialogProvider::install(&m_dialogs);
    }

    ~BaukostenDesktop()
    {
        if (m_app) {
            if (auto *view = dynamic_cast<CBaukostenView *>(Frame()->GetActiveView()))
                view->GetDocument()->SetModifiedFlag(false);
            m_app->DestroyMainWindow();
            m_app->ExitInstance();
            m_app.reset();
        }
        settle();
        platform::ui::DialogProvider::install(nullptr);
    }

    // Starts the program, with no file to open, until its main window is active; false when it does not.
    bool Start()
    {
        m_app = std::make_unique<CBaukostenApp>();
        // The test's own arguments name no file to open.
        m_app->m_arguments = QStringList();
        if (!m_app->InitInstance())
            return false;
        Frame()->activateWindow();
        return QTest::qWaitForWindowActive(Frame());
    }

    CMainFrame *Frame() const { return static_cast<CMainFrame *>(m_app->m_pMainWnd); }

private:
    ProgramFolder m_program;
    tests::ShellRecorder m_shell;
    platform::ui::QtDialogProvider m_dialogs;
    std::unique_ptr<CBaukostenApp> m_app;
};
