#pragma once

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmultidoctemplate.h"
#include "platform/mfc-ui/modulefilename.h"
#include "ramvero/app/cmainframe.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/resource.h"
#include "tests/ramvero/app/rmvinifixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// A document of the calculator's protocol: it joins its family's list of the application when
// made or opened and leaves it when closed. The file holds one text.
class FamilyDocument : public CDocument
{
public:
    explicit FamilyDocument(QList<CDocument *> CRamveroApp::*family) : m_family(family)
    {
        MapCommand(ID_FILE_PRINT_DIRECT, [this] { ++printed; });
        MapCommand(ID_BERECHNEN, [this] { ++calculated; });
    }

    bool OnNewDocument() override
    {
        if (!CDocument::OnNewDocument())
            return false;
        Join();
        return true;
    }

    bool OnOpenDocument(const QString &path) override
    {
        if (!CDocument::OnOpenDocument(path))
            return false;
        Join();
        return true;
    }

    void OnCloseDocument() override
    {
        if (auto *app = static_cast<CRamveroApp *>(AfxGetApp()))
            (app->*m_family).removeAll(this);
        CDocument::OnCloseDocument();
    }

    void Serialize(CArchive &archive) override
    {
        if (archive.IsStoring())
            archive << content;
        else
            archive >> content;
    }

    CString content;
    int printed = 0;
    int calculated = 0;

private:
    void Join()
    {
        if (auto *app = static_cast<CRamveroApp *>(AfxGetApp()))
            (app->*m_family).append(this);
    }

    QList<CDocument *> CRamveroApp::*m_family;
};

// Document windows open maximised, as the calculator's do.
class MaximisedChildFrame : public CMDIChildWnd
{
public:
    bool PreCreateWindow(CREATESTRUCT &cs) override
    {
        cs.style |= WS_MAXIMIZE;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
};

// The application with the four document types of the table, whose classes come later.
class TestRamveroApp : public CRamveroApp
{
public:
    static void AddTemplate(CWinApp *app, UINT id, QList<CDocument *> CRamveroApp::*family)
    {
        app->AddDocTemplate(new CMultiDocTemplate(
            id, [family] { return new FamilyDocument(family); }, [] { return new MaximisedChildFrame; }, nullptr));
    }

    CMainFrame *Frame() const { return static_cast<CMainFrame *>(m_pMainWnd); }

protected:
    void AddDocTemplates() override
    {
        AddTemplate(this, IDR_BAUKOSTEN, &CRamveroApp::m_listBaukostenDocs);
        AddTemplate(this, IDR_VERMIETUNG, &CRamveroApp::m_listVermietungDocs);
        AddTemplate(this, IDR_VERKAUF, &CRamveroApp::m_listVerkaufDocs);
        AddTemplate(this, IDR_HONORAR, &CRamveroApp::m_listHonorarDocs);
    }
};

// A program folder with rmv.ini, the program file pointing into it.
class ProgramFolder
{
public:
    explicit ProgramFolder(const RmvIniFixture &ini = RmvIniFixture::complete())
    {
        ini.write(m_folder.path());
        ModuleFileName::Redirect(m_folder.filePath(QStringLiteral("ramvero")));
    }
    ~ProgramFolder() { ModuleFileName::Redirect(QString()); }

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    void removeIni() { QFile::remove(m_folder.filePath(QStringLiteral("rmv.ini"))); }

    // A document file of the test documents holding `content`.
    QString writeDocument(const QString &name, const QByteArray &content) const
    {
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(name));
        file.write(QByteArray(1, char(content.size())) + content);
        return file.fileName();
    }

private:
    QTemporaryDir m_folder;
};

// The calculator's own registry values, in $XDG_CONFIG_HOME/Ostrana/Ostrana.conf.
inline QSettings ostranaSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"), QStringLiteral("Ostrana"));
}

// Answers the start hint: with the box ticked or not, then OK.
inline void answerStartHint(tests::ScriptedDialogs &dialogs, bool tick)
{
    dialogs.answerDialog([tick](QDialog *dialog) {
        auto *hint = dynamic_cast<CDialog *>(dialog);
        if (tick)
            hint->CheckDlgButton(IDC_NICHT_MEHR_ANZEIGEN, BST_CHECKED);
        hint->SendMessage(WM_COMMAND, IDOK);
        return dialog->result();
    });
}

// Deletes windows whose closing was asked for.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// One in-process run of the calculator on a fixture program folder, with dialogs answered by
// script and program starts recorded.
class RamveroRun
{
public:
    explicit RamveroRun(const RmvIniFixture &ini = RmvIniFixture::complete()) : folder(ini) {}
    ~RamveroRun() { Finish(); }

    // Starts with the command line; the start hint is not shown.
    bool StartWithoutHint(const QStringList &arguments = QStringList())
    {
        ostranaSettings().setValue(QStringLiteral("Settings/ShowStartHinweis"), 0);
        return Start(arguments);
    }

    bool Start(const QStringList &arguments = QStringList())
    {
        app = std::make_unique<TestRamveroApp>();
        app->m_arguments = arguments;
        return app->InitInstance();
    }

    // The shut-down as after the main window closed; once.
    int Finish()
    {
        if (!app)
            return 0;
        app->DestroyMainWindow();
        const int result = app->ExitInstance();
        app.reset();
        settle();
        return result;
    }

    CMainFrame *Frame() const { return app->Frame(); }

    ProgramFolder folder;
    tests::ScriptedDialogs dialogs;
    tests::ShellRecorder shell;
    std::unique_ptr<TestRamveroApp> app;
};
