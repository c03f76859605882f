/*
 * Runs the currency value dialog with scripts in place of a user and checks the conversion of the
 * factor, the refusal of unsound fields and the effect of the lock flags. Tests set the dialog's
 * members, let a script act on the controls while DoModal is running, and compare the members or
 * captured values afterwards. The resource tables are installed once before the first test and
 * removed after the last, so the tests share them. Tests without a message box use run(), while
 * the refusal test keeps its own answer queue because it inspects the recorded boxes.
 */
#include "platform/mfc-ui/resources.h"
#include "ramvero/app/ramveroresources.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <functional>

namespace {

// Returns the text as displayed, with its decimal comma, while the dialog is open.
CString fieldText(CDialog *dialog, UINT id)
{
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

} // namespace

// The value dialog of a currency: the factor shown with a decimal comma and taken back with a
// point, factors not above 0 refused, and the locks its callers set.
class TestCWaehrungAddEditDlg : public QObject
{
    Q_OBJECT

private:
    // Runs the dialog with `script` in place of the user; returns DoModal's result.
    static int run(CWaehrungAddEditDlg &dialog, const std::function<void(CWaehrungAddEditDlg *)> &script)
    {
        // The queue lives only for this call, so its recorded calls are gone when run() returns. A
        // test that needs them builds its own.
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([&script](QDialog *shown) {
            script(static_cast<CWaehrungAddEditDlg *>(shown));
            // Passes on how the script left the dialog: IDOK, IDCANCEL, or 0 if nothing has ended
            // it.
            return shown->result();
        });
        return dialog.DoModal();
    }

private slots:
    // Installs the tables before a test constructs its dialog. Only a pointer is handed over, and
    // cleanupTestCase() takes it back with null.
    void initTestCase() { Resources::Install(&RamveroResources::Tables()); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void factorIsShownWithADecimalComma_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Trailing zeros are dropped, and the comma goes with them when no decimals remain:
        // 1.910000 shows as 1,91 and 2.000000 as 2.
        QTest::newRow("1.91") << "1.910000" << "1,91";
        QTest::newRow("whole number") << "2.000000" << "2";
        QTest::newRow("no grouping") << "1000000.500000" << "1000000,5";
        QTest::newRow("zero") << "0.000000" << "0";
        QTest::newRow("no point") << "13" << "13";
    }

    void factorIsShownWithADecimalComma()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        CWaehrungAddEditDlg dialog;
        dialog.m_strFaktor = CString(stored);
        dialog.m_strName = "DM";
        dialog.m_strTitel = "Deutsche Mark";
        CString field;
        CString name;
        const int result = run(dialog, [&](CWaehrungAddEditDlg *shownDialog) {
            field = fieldText(shownDialog, IDC_WAEHRUNG_FAKTOR);
            name = fieldText(shownDialog, IDC_WAEHRUNG_NAME);
            // Leaves through Cancel, so that the stored text can be checked for staying "1.910000"
            // although the field showed "1,91".
            shownDialog->SendMessage(WM_COMMAND, IDCANCEL);
        });
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(field, CString(shown));
        QCOMPARE(name, CString("DM"));
        // Cancelled, the caller's text stays as it was.
        QCOMPARE(dialog.m_strFaktor, CString(stored));
    }

    void typedValuesComeBack()
    {
        CWaehrungAddEditDlg dialog;
        dialog.m_strFaktor = "1.000000";
        const int result = run(dialog, [](CWaehrungAddEditDlg *shown) {
            // Typed with a comma and expected back with a point; name and title come back
            // unchanged.
            shown->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, "1,91");
            shown->SetDlgItemText(IDC_WAEHRUNG_NAME, "DM");
            shown->SetDlgItemText(IDC_WAEHRUNG_TITEL, "Deutsche Mark");
            shown->SendMessage(WM_COMMAND, IDOK);
        });
        QCOMPARE(result, int(IDOK));
        QCOMPARE(dialog.m_strFaktor, CString("1.91"));
        QCOMPARE(dialog.m_strName, CString("DM"));
        QCOMPARE(dialog.m_strTitel, CString("Deutsche Mark"));
    }

    // A factor not above 0, an emptied name or title: OK shows the field's box and focuses it, and
    // a sound value typed then is taken.
    void unsoundFieldsAreRefused_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("taken");
        const QString factor = QStringLiteral("Bitte geben Sie einen Wert größer als 0 ein.");
        const UINT factorId = IDC_WAEHRUNG_FAKTOR;
        QTest::newRow("zero") << factorId << "0" << factor << "0,5" << "0.5";
        QTest::newRow("zero with decimals") << factorId << "0,000" << factor << "0,5" << "0.5";
        // The sign is read as part of a valid number, so this row gets the plain request, without
        // the "ist keine Zahl" sentence that "abc" gets.
        QTest::newRow("negative") << factorId << "-1,5" << factor << "0,5" << "0.5";
        // A text that is no number is named as such before the request.
        QTest::newRow("not a number") << factorId << "abc" << "\"abc\" ist keine Zahl. " + factor << "0,5" << "0.5";
        QTest::newRow("empty factor") << factorId << "" << factor << "0,5" << "0.5";
        // A single blank counts as no text and is refused like an empty name.
        QTest::newRow("empty name") << UINT(IDC_WAEHRUNG_NAME) << " "
                                    << QStringLiteral("Bitte geben Sie bei \"Name\" einen Text ein.") << "SFr"
                                    << "SFr";
        QTest::newRow("empty title") << UINT(IDC_WAEHRUNG_TITEL) << ""
                                     << QStringLiteral("Bitte geben Sie bei \"Titel\" einen Text ein.") << "Franken"
                                     << "Franken";
    }

    // Each row spoils one field, is refused, then corrects it in the same dialog. For "abc" the
    // steps are: OK opens the box, the result stays 0, the factor field has the focus, "0,5" is
    // typed, and the second OK hands back "0.5".
    void unsoundFieldsAreRefused()
    {
        QFETCH(UINT, id);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, sound);
        QFETCH(QString, taken);
        CWaehrungAddEditDlg dialog;
        // All three fields start with sound values, so only the one changed by the row can cause
        // the refusal.
        dialog.m_strFaktor = "1.500000";
        dialog.m_strName = "CHF";
        dialog.m_strTitel = "Schweizer Franken";
        tests::ScriptedDialogs dialogs;
        int refused = -1;
        QWidget *focused = nullptr;
        dialogs.answerDialog([&](QDialog *shown) {
            auto *value = static_cast<CWaehrungAddEditDlg *>(shown);
            value->SetDlgItemText(id, CString(typed));
            value->SendMessage(WM_COMMAND, IDOK);
            refused = shown->result();
            // Asks the dialog for its own focus child, which Qt keeps even when the window is not
            // active, so nothing has to be activated first.
            focused = shown->focusWidget();
            value->SetDlgItemText(id, CString(sound));
            value->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        // Queued behind the dialog's script and before DoModal, in the order in which they open:
        // first the dialog, then the box raised by the first OK.
        dialogs.answer(QMessageBox::Ok);
        // IDOK here shows that the refusal left the dialog open and usable for the second try.
        QCOMPARE(dialog.DoModal(), int(IDOK));
        QCOMPARE(refused, 0);
        QCOMPARE(dialogs.calls().at(1).message.text, message);
        QCOMPARE(dialogs.calls().at(1).message.icon, QMessageBox::Warning);
        QCOMPARE(focused, dialog.GetDlgItem(id)->GetSafeHwnd());
        // Picks the member that belongs to the row's control; the title is what remains after
        // factor and name.
        const CString kept = id == IDC_WAEHRUNG_FAKTOR ? dialog.m_strFaktor
                             : id == IDC_WAEHRUNG_NAME ? dialog.m_strName
                                                       : dialog.m_strTitel;
        QCOMPARE(kept, CString(taken));
    }

    void callersLockNameTitleAndCancel_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("noCancel");
        QTest::newRow("free") << false << false;
        QTest::newRow("for an opened document") << true << true;
    }

    // Both flags are set before DoModal, and the script reads the enabled states while the
    // controls exist. It then tries to leave: without m_bNoCancel this gives IDCANCEL, with it the
    // attempt has no effect and the result stays 0.
    void callersLockNameTitleAndCancel()
    {
        QFETCH(bool, locked);
        QFETCH(bool, noCancel);
        CWaehrungAddEditDlg dialog;
        dialog.m_strFaktor = "2.000000";
        dialog.m_bLocked = locked;
        dialog.m_bNoCancel = noCancel;
        bool nameEnabled = false;
        bool titleEnabled = false;
        bool cancelEnabled = false;
        const int result = run(dialog, [&](CWaehrungAddEditDlg *shown) {
            nameEnabled = shown->GetDlgItem(IDC_WAEHRUNG_NAME)->IsWindowEnabled();
            titleEnabled = shown->GetDlgItem(IDC_WAEHRUNG_TITEL)->IsWindowEnabled();
            cancelEnabled = shown->GetDlgItem(IDCANCEL)->IsWindowEnabled();
            // The close box and Escape.
            shown->reject();
        });
        QCOMPARE(nameEnabled, !locked);
        QCOMPARE(titleEnabled, !locked);
        QCOMPARE(cancelEnabled, !noCancel);
        // A 0 means that reject() did not end the dialog; the script's return does.
        QCOMPARE(result, noCancel ? 0 : int(IDCANCEL));
    }
};

// The moc output follows the class because its Q_OBJECT declaration stands in a .cpp.
WL_TEST_MAIN(TestCWaehrungAddEditDlg)
#include "tst_cwaehrungaddeditdlg.moc"
