#pragma once

#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cscrollview.h"
#include "ramvero/app/cmainframe.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/documents/cbaukostendoc.h"
#include "ramvero/resource.h"
#include "ramvero/views/cbaukosteninputview.h"
#include "ramvero/views/cbaukostenoutputview.h"
#include "tests/ramvero/app/ramveroappfixture.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <memory>

// One in-process run of the calculator with its real cost-estimate type. The program folder's
// rmv.ini carries the presets of the cost example (broker 35, notary 15, land transfer tax 50 in
// tenths of a percent, demolition 30, outdoor 40 and art 10 per m², basement factor 50) and, like
// the shipped file, a use-type default that names no entry. The registry starts empty but for base
// year 1 at index 100, so preset prices pass unchanged; the euro (id 2) is active.
class BaukostenRun
{
public:
    static RmvIniFixture ini()
    {
        RmvIniFixture ini = RmvIniFixture::complete();
        ini.set("BAUKOSTEN", "nutztypdefault", "(keine)");
        ini.set("BAUKOSTEN", "aussenfl", "|minimal||- standard -|");
        ini.set("BAUKOSTEN", "aussenfldata", "|400||500|");
        ini.set("BAUKOSTEN", "aussenfldefault", "- standard -");
        ini.set("BAUKOSTEN", "kunstwdata", "|100||400|");
        ini.set("BAUKOSTEN", "kunstwdefault", "minimal");
        ini.set("BAUKOSTEN", "abbruchkostdata", "|300||450|");
        ini.set("BAUKOSTEN", "abbruchkostdefault", "normal");
        ini.set("BAUKOSTEN", "makler", "|keine||3,5 %||5,95 %|");
        ini.set("BAUKOSTEN", "maklerdata", "|0||35||59.5|");
        ini.set("BAUKOSTEN", "maklerdefault", "keine");
        ini.set("BAUKOSTEN", "notar", "|1,0 %||1,5 %|");
        ini.set("BAUKOSTEN", "notardata", "|10||15|");
        ini.set("BAUKOSTEN", "notardefault", "1,0");
        ini.set("BAUKOSTEN", "grewst", "|3,5 %||5,0 %|");
        ini.set("BAUKOSTEN", "grewstdata", "|35||50|");
        ini.set("BAUKOSTEN", "grewstdefault", "3,5");
        ini.set("BAUKOSTEN", "anteil", "|0 %||20 %||40 %||60 %||100 %|");
        ini.set("BAUKOSTEN", "anteildata", "|0||20||40||60||100|");
        ini.set("BAUKOSTEN", "anteildefault", "0 %");
        ini.set("BAUKOSTEN", "ausbau", "|einfach||mittel|");
        ini.set("BAUKOSTEN", "ausbaudata", "|85||100|");
        ini.set("BAUKOSTEN", "ausbaudefault", "MITTEL");
        // The last line of a section reads with its CR, which a list value ignores.
        ini.remove("BAUKOSTEN", "memidata").set("BAUKOSTEN", "memidata", "|1||2||3||4||50||6||7||8|");
        return ini;
    }

    // A fresh registry, or the one an earlier run left (with the presets it wrote on its way out).
    enum class Registry { Fresh, Kept };

    explicit BaukostenRun(const RmvIniFixture &fixture = ini(), Registry registry = Registry::Fresh)
        : folder((prepareRegistry(registry), fixture))
    {
    }
    ~BaukostenRun() { Finish(); }

    bool Start()
    {
        QSettings registry = ostranaSettings();
        registry.setValue(QStringLiteral("Settings/ShowStartHinweis"), 0);
        registry.setValue(QStringLiteral("Settings/BI_SelYear"), 1);
        registry.setValue(QStringLiteral("Settings/BI_Year1Value"), QStringLiteral("100.000000"));
        registry.sync();
        app = std::make_unique<CRamveroApp>();
        app->m_arguments = QStringList();
        return app->InitInstance();
    }

    void Finish()
    {
        if (!app)
            return;
        app->CloseAllDocuments();
        app->DestroyMainWindow();
        app->ExitInstance();
        app.reset();
        settle();
    }

    CMainFrame *Frame() const { return static_cast<CMainFrame *>(app->m_pMainWnd); }

    CBaukostenDoc *NewDocument()
    {
        const int before = app->m_listBaukostenDocs.size();
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        if (app->m_listBaukostenDocs.size() == before)
            return nullptr;
        return static_cast<CBaukostenDoc *>(app->m_listBaukostenDocs.last());
    }

    CBaukostenDoc *Open(const QString &path)
    {
        return dynamic_cast<CBaukostenDoc *>(app->OpenDocumentFile(path));
    }

    static CBaukostenInputView *Form(CBaukostenDoc *document)
    {
        return static_cast<CBaukostenInputView *>(document->m_pInputView);
    }

    static CBaukostenOutputView *Result(CBaukostenDoc *document)
    {
        return static_cast<CBaukostenOutputView *>(document->m_pOutputView);
    }

    static CMDIChildWnd *Window(CBaukostenDoc *document)
    {
        return dynamic_cast<CMDIChildWnd *>(document->GetFrames().value(0));
    }

    // The helpers below serve the form of every document type.
    static void SetNumber(CRamveroDoc *document, UINT id, double value)
    {
        dynamic_cast<CNumEdit *>(document->m_pInputView->GetDlgItem(id))->SetValue(value);
    }

    // The unit hint a number field shows while it is empty; none while it holds a text.
    static QString Hint(CRamveroDoc *document, UINT id)
    {
        const auto *field = dynamic_cast<const CNumEdit *>(document->m_pInputView->GetDlgItem(id));
        return field->text().isEmpty() ? field->placeholderText() : QString();
    }

    static void SetText(CRamveroDoc *document, UINT id, const QString &text)
    {
        document->m_pInputView->GetDlgItem(id)->SetWindowText(CString(text));
    }

    static CComboBoxEx2 *List(CRamveroDoc *document, UINT id)
    {
        return dynamic_cast<CComboBoxEx2 *>(document->m_pInputView->GetDlgItem(id));
    }

    // Picks the entry with that text as the user does, with the list's notification.
    static void Pick(CRamveroDoc *document, UINT id, const QString &text)
    {
        CComboBoxEx2 *list = List(document, id);
        const int index = list->findText(text);
        if (index < 0)
            qFatal("no entry %s in list %u", qPrintable(text), id);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    static void Tick(CRamveroDoc *document, UINT id, bool ticked = true)
    {
        document->m_pInputView->CheckDlgButton(id, ticked ? BST_CHECKED : BST_UNCHECKED);
    }

    // R2's cost example, entered in the form: 200,000 land with the preset rates, development,
    // demolition, buy-off, 500 m² HNF in row A at 2,000 per m², ten parking spaces, a basement on
    // 400 of 1,000 m², outdoor 40 and art 10.
    static void FillExample(CBaukostenDoc *document)
    {
        SetNumber(document, IDC_GRUNDSTUECKSPREIS, 200000);
        Pick(document, IDC_MAKLER, QStringLiteral("3,5 %"));
        Pick(document, IDC_NOTAR, QStringLiteral("1,5 %"));
        Pick(document, IDC_GRUNDERWERBSTEUER, QStringLiteral("5,0 %"));
        SetNumber(document, IDC_ERSCHLIESSUNG, 20000);
        SetNumber(document, IDC_ABBRUCH_FLAECHE, 100);
        Pick(document, IDC_ABBRUCH, QStringLiteral("normal"));
        SetNumber(document, IDC_STELLPLAETZE_ABLOESE, 2);
        SetNumber(document, IDC_ABLOESE_PRO_STELLPLATZ, 5000);
        SetNumber(document, IDC_HAUPTNUTZFLAECHE, 500);
        Pick(document, IDC_NUTZTYP_A, QStringLiteral("Einfamilienhaus"));
        Pick(document, IDC_ANTEIL_A, QStringLiteral("100 %"));
        SetNumber(document, IDC_NEUE_STELLPLAETZE, 10);
        SetNumber(document, IDC_KOSTEN_NEUER_STELLPLATZ, 15000);
        SetNumber(document, IDC_GRUNDSTUECKSGROESSE, 1000);
        SetNumber(document, IDC_BEBAUTE_FLAECHE, 400);
        Pick(document, IDC_AUSSENANLAGE, QStringLiteral("minimal"));
        Pick(document, IDC_KUNSTWERKE, QStringLiteral("minimal"));
        Tick(document, IDC_KELLER);
    }

    // Enter in a field of the form, with the main window active.
    void PressEnter(CRamveroDoc *document, UINT id = IDC_GRUNDSTUECKSPREIS)
    {
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        CWnd *field = document->m_pInputView->GetDlgItem(id);
        field->SetFocus();
        QTest::keyClick(field->GetSafeHwnd(), Qt::Key_Return);
    }

    // The control of the form that has the focus (or will have it once the window is active).
    static UINT FocusedControl(CRamveroDoc *document)
    {
        CWnd *focused = CWnd::FromHandle(document->m_pInputView->window()->focusWidget());
        return focused ? focused->GetDlgCtrlID() : 0;
    }

    ProgramFolder folder;
    tests::ScriptedDialogs dialogs;
    tests::ShellRecorder shell;
    std::unique_ptr<CRamveroApp> app;

private:
    static void prepareRegistry(Registry registry)
    {
        if (registry == Registry::Kept)
            return;
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }
};
