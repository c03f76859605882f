#pragma once

#include "ramvero/documents/chonorardoc.h"
#include "ramvero/views/chonorarinputview.h"
#include "ramvero/views/chonoraroutputview.h"
#include "tests/ramvero/documents/baukostenrun.h"

// A run of the calculator that makes fee documents too. Section HONORAR holds the lists of the
// shipped rmv.ini: zones I to V (default III), the rates from "Mindestsatz" 0 to "Höchstsatz"
// 100, the phases with the full shares 2, 7, 15, 3, 25, 10, 4, 32 and 2 as defaults, and the
// surcharges and deductions at 0 %.
class HonorarRun : public BaukostenRun
{
public:
    // The fee lists added to `base`.
    static RmvIniFixture ini(RmvIniFixture base = BaukostenRun::ini())
    {
        RmvIniFixture ini = std::move(base);
        ini.set("HONORAR", "honorarzone", "|Zone I||Zone II||Zone III||Zone IV||Zone V|");
        ini.set("HONORAR", "honorarzonedata", "|1||2||3||4||5|");
        ini.set("HONORAR", "honorarzonedefault", "zone iii");
        ini.set("HONORAR", "honorarsatz", "|Mindestsatz||Viertelsatz||Mittelsatz||Dreiviertelsatz||Höchstsatz|");
        ini.set("HONORAR", "honorarsatzdata", "|0||25||50||75||100|");
        ini.set("HONORAR", "honorarsatzdefault", "Mindestsatz");
        const char *const phases[9][3] = {
            {"|0 %||1 %||2 %|", "|0||1||2|", "2 %"},
            {"|0 %||3 %||5 %||7 %|", "|0||3||5||7|", "7 %"},
            {"|0 %||5 %||10 %||15 %|", "|0||5||10||15|", "15 %"},
            {"|0 %||1 %||2 %||3 %|", "|0||1||2||3|", "3 %"},
            {"|0 %||10 %||15 %||20 %||25 %|", "|0||10||15||20||25|", "25 %"},
            {"|0 %||5 %||10 %|", "|0||5||10|", "10 %"},
            {"|0 %||2 %||4 %|", "|0||2||4|", "4 %"},
            {"|0 %||10 %||20 %||25 %||30 %||32 %|", "|0||10||20||25||30||32|", "32 %"},
            {"|0 %||1 %||2 %|", "|0||1||2|", "2 %"},
        };
        for (int phase = 0; phase < 9; ++phase) {
            const QByteArray key = "lphase" + QByteArray::number(phase + 1);
            ini.set("HONORAR", key, phases[phase][0]);
            ini.set("HONORAR", key + "data", phases[phase][1]);
            ini.set("HONORAR", key + "default", phases[phase][2]);
        }
        ini.set("HONORAR", "uz", "|0 %||20 %||25 %||33 %|");
        ini.set("HONORAR", "uzdata", "|0||20||25||33|");
        ini.set("HONORAR", "uzdefault", "0 %");
        ini.set("HONORAR", "sz", "|0 %||5 %||10 %||15 %|");
        ini.set("HONORAR", "szdata", "|0||5||10||15|");
        ini.set("HONORAR", "szdefault", "0 %");
        ini.set("HONORAR", "ab", "|0 %||3 %||5 %||10 %|");
        ini.set("HONORAR", "abdata", "|0||3||5||10|");
        ini.set("HONORAR", "abdefault", "0 %");
        return ini;
    }

    explicit HonorarRun(const RmvIniFixture &fixture = ini(), Registry registry = Registry::Fresh)
        : BaukostenRun(fixture, registry)
    {
    }

    // A new fee document, with the question about a cost estimate answered "Nein".
    CHonorarDoc *NewHonorar()
    {
        dialogs.answer(QMessageBox::No);
        return NewHonorarAsScripted();
    }

    // A new fee document, the boxes answered as scripted before.
    CHonorarDoc *NewHonorarAsScripted()
    {
        const int before = app->m_listHonorarDocs.size();
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_HONORAR);
        if (app->m_listHonorarDocs.size() == before)
            return nullptr;
        return static_cast<CHonorarDoc *>(app->m_listHonorarDocs.last());
    }

    CHonorarDoc *OpenHonorar(const QString &path) { return dynamic_cast<CHonorarDoc *>(app->OpenDocumentFile(path)); }

    using BaukostenRun::FocusedControl;
    using BaukostenRun::Form;
    using BaukostenRun::List;
    using BaukostenRun::Pick;
    using BaukostenRun::Result;
    using BaukostenRun::SetNumber;
    using BaukostenRun::SetText;
    using BaukostenRun::Window;

    static CHonorarInputView *Form(CHonorarDoc *document)
    {
        return static_cast<CHonorarInputView *>(document->m_pInputView);
    }

    static CHonorarOutputView *Result(CHonorarDoc *document)
    {
        return static_cast<CHonorarOutputView *>(document->m_pOutputView);
    }

    static CMDIChildWnd *Window(CHonorarDoc *document)
    {
        return dynamic_cast<CMDIChildWnd *>(document->GetFrames().value(0));
    }

    static CString Shown(CHonorarDoc *document, UINT id) { return Form(document)->GetItemText(id); }

    static void SetNumber(CHonorarDoc *document, UINT id, double value)
    {
        dynamic_cast<CNumEdit *>(Form(document)->GetDlgItem(id))->SetValue(value);
    }

    static void SetText(CHonorarDoc *document, UINT id, const QString &text)
    {
        Form(document)->GetDlgItem(id)->SetWindowText(CString(text));
    }

    static CComboBoxEx2 *List(CHonorarDoc *document, UINT id)
    {
        return dynamic_cast<CComboBoxEx2 *>(Form(document)->GetDlgItem(id));
    }

    // Picks the entry with that text as the user does.
    static void Pick(CHonorarDoc *document, UINT id, const QString &text)
    {
        CComboBoxEx2 *list = List(document, id);
        const int index = list->findText(text);
        if (index < 0)
            qFatal("no entry %s in list %u", qPrintable(text), id);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // The fee example: building construction 400,000 and installations 100,000, zone III at the
    // middle rate, the full shares of all phases.
    static void FillExample(CHonorarDoc *document)
    {
        SetNumber(document, IDC_KB_BAUWERK, 400000);
        SetNumber(document, IDC_KB_TECHNIK, 100000);
        Pick(document, IDC_HONORARZONE, QStringLiteral("Zone III"));
        Pick(document, IDC_HONORARSATZ, QStringLiteral("Mittelsatz"));
    }

    // Enter in a field of the fee form, with the main window active.
    void PressEnterIn(CHonorarDoc *document, UINT id = IDC_KB_BAUWERK)
    {
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        CWnd *field = Form(document)->GetDlgItem(id);
        field->SetFocus();
        QTest::keyClick(field->GetSafeHwnd(), Qt::Key_Return);
    }

    static UINT FocusedControl(CHonorarDoc *document)
    {
        CWnd *focused = CWnd::FromHandle(Form(document)->window()->focusWidget());
        return focused ? focused->GetDlgCtrlID() : 0;
    }
};
