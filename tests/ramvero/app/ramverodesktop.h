#pragma once

#include "platform/mfc-ui/modulefilename.h"
#include "platform/ui/dialogprovider.h"
#include "ramvero/app/cmainframe.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/ramverodialogprovider.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The calculator as a person starts it on a desktop: a fresh registry without the start hint, the shipped rmv.ini in
// a program folder of its own, the program's own boxes, calls of the shell recorded. Gone with the object: its
// documents, windows and application.
class RamveroDesktop
{
public:
    RamveroDesktop()
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"), QStringLiteral("Ostrana"))
            .setValue(QStringLiteral("Settings/ShowStartHinweis"), 0);
        ModuleFileName::Redirect(m_program.filePath(QStringLiteral("ramvero")));
        platform::ui::DialogProvider::install(&m_dialogs);
    }

    ~RamveroDesktop()
    {
        if (m_app) {
            m_app->CloseAllDocuments();
            m_app->DestroyMainWindow();
            m_app->ExitInstance();
            m_app.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::ui::DialogProvider::install(nullptr);
        ModuleFileName::Redirect(QString());
    }

    // Starts the program, with no file to open, until its main window is active; false when it does not.
    bool Start()
    {
        if (!QFile::copy(tests::TestEnvironment::binFolder() + QStringLiteral("/rmv.ini"),
                         m_program.filePath(QStringLiteral("rmv.ini"))))
            return false;
        m_app = std::make_unique<CRamveroApp>();
        // The test's own arguments name no file to open.
        m_app->m_arguments = QStringList();
        if (!m_app->InitInstance())
            return false;
        Frame()->activateWindow();
        return QTest::qWaitForWindowActive(Frame());
    }

    CRamveroApp *App() const { return m_app.get(); }
    CMainFrame *Frame() const { return static_cast<CMainFrame *>(m_app->m_pMainWnd); }

private:
    QTemporaryDir m_program;
    tests::ShellRecorder m_shell;
    RamveroDialogProvider m_dialogs;
    std::unique_ptr<CRamveroApp> m_app;
};
