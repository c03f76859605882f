/*
 * Runs the settings command in a started application and checks what reaches the document. Each
 * test gets a fresh BaukostenRun from init, queues a callback for the dialog, sends
 * ID_EINSTELLUNGEN and then compares the document, the page or the recorded help calls. The
 * callback must be queued before the command, because it runs while the command is being carried
 * out. Before the dialog opens, the command also reads the page on screen into the document, so
 * values that a test sets on the document are pushed to the page first.
 */
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/cbutton.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// Clicks the widget behind the control, so the dialog reacts as it would to a user.
void click(CWnd *dialog, UINT id)
{
    QTest::mouseClick(dialog->GetDlgItem(id)->GetSafeHwnd(), Qt::LeftButton);
}

bool checked(CWnd *dialog, UINT id)
{
    return dialog->IsDlgButtonChecked(id) == BST_CHECKED;
}

} // namespace

// The settings command of the view: the dialog filled from the document, OK taking the values
// over and recomputing both calculators, Cancel leaving everything as it was.
class TestSettingsCommand : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenRun> m_run;

    // Valid only between init and cleanup, as the document belongs to the current run.
    CBaukostenDoc *Doc() { return m_run->Document(); }

private slots:
    // Runs before each test and leaves a document with 100 as living area and a finished quick
    // estimate, which the tests compare against.
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        QVERIFY(m_run->Start());
        Doc()->m_nWohnflaeche = 100;
        // Shows the new value on the page. Without this the settings command would read the old
        // page content back over the 100.
        Doc()->UpdateViewData(false);
        Doc()->CalcSchnell();
    }

    // Ends the run after each test, so no document or queued answer carries over to the next.
    void cleanup() { m_run.reset(); }

    void okTakesTheValuesAndRecomputes()
    {
        // A marker that the detail calculator overwrites when it runs. After OK it must be gone;
        // the Cancel test uses the same marker and expects it to stay.
        Doc()->m_strDetailTipp = "vorher";
        QString shownName;
        int shownRegion = -1;
        m_run->dialogs.answerDialog([&](QDialog *dialog) {
            CWnd *settings = CWnd::FromHandle(dialog);
            CString text;
            settings->GetDlgItemText(IDC_PROJEKTNAME, text);
            shownName = text.ToQString();
            // Turns the ticked button into a zero-based region number; the -1 set above remains if
            // none is ticked.
            for (UINT id = IDC_REGION_ERSTE; id <= IDC_REGION_LETZTE; ++id) {
                if (checked(settings, id))
                    shownRegion = int(id - IDC_REGION_ERSTE);
            }
            settings->SetDlgItemText(IDC_PROJEKTNAME, "Haus Meier");
            settings->SetDlgItemText(IDC_PLANER, "Büro Süd");
            click(settings, IDC_REGION_ERSTE + 2);
            settings->SendMessage(WM_COMMAND, IDOK);
            return dialog->result();
        });
        m_run->Command(ID_EINSTELLUNGEN);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("CSettings"));
        QCOMPARE(shownName, QStringLiteral("Projektname"));
        QCOMPARE(shownRegion, 0);

        CBaukostenDoc *doc = Doc();
        QCOMPARE(doc->m_strProjektname, CString("Haus Meier"));
        QCOMPARE(doc->m_strPlaner, CString("Büro Süd"));
        QCOMPARE(doc->m_nRegion, 2);
        // The quick estimate ran again with the region's factor, and so did the detail calculator.
        QCOMPARE(doc->m_strRegion, CString("Bayern"));
        // The expected costs come from a second document with the same area and region, calculated
        // directly, so the test holds without naming a figure.
        CBaukostenDoc bavaria;
        bavaria.OnNewDocument();
        bavaria.m_nWohnflaeche = 100;
        bavaria.m_nRegion = 2;
        bavaria.CalcSchnell();
        QCOMPARE(doc->m_strSchnellBaukosten, bavaria.m_strSchnellBaukosten);
        QCOMPARE(doc->m_strDetailTipp, CString("BgMenge"));
    }

    // Typed letter by letter into the project texts, any script reaches the document and shows again as typed.
    void typedTextsReachTheDocumentAsTyped_data()
    {
        QTest::addColumn<UINT>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Projektname griechisch") << UINT(IDC_PROJEKTNAME) << QStringLiteral("Οικία Παπαδόπουλου");
        QTest::newRow("Bauherr gemischt") << UINT(IDC_BAUHERR) << QStringLiteral("Ιωάννης Müller-Ωμέγα");
        QTest::newRow("Projektort kyrillisch") << UINT(IDC_PROJEKTORT) << QStringLiteral("Київ, вул. Хрещатик 1");
    }

    // Opens the settings twice: the first time to type the text and confirm, the second time to
    // see that the dialog shows it again from the document.
    void typedTextsReachTheDocumentAsTyped()
    {
        QFETCH(UINT, field);
        QFETCH(QString, typed);
        m_run->dialogs.answerDialog([&](QDialog *dialog) {
            auto *edit = qobject_cast<QLineEdit *>(CWnd::FromHandle(dialog)->GetDlgItem(field)->GetSafeHwnd());
            // Selecting the old text lets a single Backspace clear the field before typing.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            // Each letter travels as the text of the key event under Key_unknown, so no key code
            // has to exist for Greek or Cyrillic letters.
            for (const QChar letter : typed)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            CWnd::FromHandle(dialog)->SendMessage(WM_COMMAND, IDOK);
            return dialog->result();
        });
        m_run->Command(ID_EINSTELLUNGEN);
        const CString &text = field == IDC_PROJEKTNAME ? Doc()->m_strProjektname
                              : field == IDC_BAUHERR   ? Doc()->m_strBauherr
                                                       : Doc()->m_strProjektort;
        QCOMPARE(text.ToQString(), typed);

        QString shown;
        m_run->dialogs.answerDialog([&](QDialog *dialog) {
            CString text;
            CWnd::FromHandle(dialog)->GetDlgItemText(field, text);
            shown = text.ToQString();
            return int(IDCANCEL);
        });
        m_run->Command(ID_EINSTELLUNGEN);
        QCOMPARE(shown, typed);
    }

    // Changes a text and the region in the dialog and then cancels. Neither may reach the
    // document, and neither calculator may run.
    void cancelLeavesTheDocumentAlone()
    {
        CBaukostenDoc *doc = Doc();
        doc->m_strDetailTipp = "vorher";
        // Copied before the command, so that a later change to the member would show.
        const CString costs = doc->m_strSchnellBaukosten;
        m_run->dialogs.answerDialog([](QDialog *dialog) {
            CWnd *settings = CWnd::FromHandle(dialog);
            settings->SetDlgItemText(IDC_BAUHERR, "Niemand");
            click(settings, IDC_REGION_ERSTE + 5);
            return int(IDCANCEL);
        });
        m_run->Command(ID_EINSTELLUNGEN);
        QCOMPARE(doc->m_strBauherr, CString("Bauherr"));
        QCOMPARE(doc->m_nRegion, 0);
        QCOMPARE(doc->m_nWaehrung, 1);
        QCOMPARE(doc->m_strSchnellBaukosten, costs);
        QCOMPARE(doc->m_strDetailTipp, CString("vorher"));
    }

    // The value typed on the page must reach the document even though the dialog is cancelled,
    // because the command reads the page before it opens the dialog.
    void thePageOnScreenReachesTheDocumentFirst()
    {
        auto *living = qobject_cast<QLineEdit *>(m_run->Control(IDC_WOHNFLAECHE)->GetSafeHwnd());
        {
            // Keeps the edit field from announcing the change, so the 140 can reach the document
            // only through the command.
            const QSignalBlocker quiet(living);
            living->setText(QStringLiteral("140"));
        }
        m_run->dialogs.answerDialog(int(IDCANCEL));
        m_run->Command(ID_EINSTELLUNGEN);
        QCOMPARE(Doc()->m_nWohnflaeche, 140);
    }

    // Follows the change from DM to EUR through the whole command: the warning, the kept amount,
    // the new currency in the document and the new caption on the page.
    void aDmDocumentSwitchesToEuroWithItsWarning()
    {
        CBaukostenDoc *doc = Doc();
        doc->m_nWaehrung = 0;
        doc->m_nGrundstueck = 50000;
        // Puts the DM currency and the amount on the page, as the command reads the page back
        // first.
        doc->UpdateViewData(false);
        bool noneTicked = false;
        m_run->dialogs.answerDialog([&](QDialog *dialog) {
            CWnd *settings = CWnd::FromHandle(dialog);
            noneTicked = !checked(settings, IDC_EUR) && !settings->GetDlgItem(IDC_DM)->IsWindowVisible();
            // Queued inside the callback because the click on the next line opens the warning
            // while the settings dialog is still up.
            m_run->dialogs.answer(QMessageBox::Ok);
            click(settings, IDC_EUR);
            settings->SendMessage(WM_COMMAND, IDOK);
            return dialog->result();
        });
        m_run->Command(ID_EINSTELLUNGEN);
        QVERIFY(noneTicked);
        // The warning opened after the settings dialog, so it is the last call recorded.
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Sie haben bereits Geldbeträge in DM eingegeben. Um\nRundungsfehler zu vermeiden, "
                                "werden diese nicht um-\ngerechnet. Bitte rechnen Sie folgende Werte in EUR um, \n"
                                "und ändern Sie die Eingabe manuell:\n\nSchnellrechner: Grundstückspreis\n"));
        QCOMPARE(doc->m_nWaehrung, 1);
        // Nothing is converted; the texts now end in EUR.
        QCOMPARE(doc->m_nGrundstueck, 50000);
        QVERIFY(doc->m_strSchnellGrundstueckspreis.ToQString().endsWith(QStringLiteral(" EUR")));
        QCOMPARE(m_run->Text(IDC_LBL_GRUNDSTUECK), QStringLiteral("Grundstück [EUR]:"));
    }

    // Both headings of the dialog open the same help topic, so two calls are expected and the last
    // one is compared.
    void labelsOpenTheSettingsTopic()
    {
        QStringList styles;
        m_run->dialogs.answerDialog([&styles](QDialog *dialog) {
            CWnd *settings = CWnd::FromHandle(dialog);
            for (UINT id : {UINT(IDC_REGIONALFAKTOR), UINT(IDC_PROJEKTDATEN)}) {
                auto *label = dynamic_cast<CLabel *>(settings->GetDlgItem(id));
                styles << QStringLiteral("%1 %2 %3")
                              .arg(label->GetLogFont().lfWeight)
                              .arg(label->GetTextColor() == RGB(153, 0, 0))
                              .arg(label->cursor().shape() == Qt::WhatsThisCursor);
                click(settings, id);
            }
            return int(IDCANCEL);
        });
        // Cleared right before the command, as the labels are clicked while it runs.
        HelpHook::Clear();
        m_run->Command(ID_EINSTELLUNGEN);
        // The outer parentheses keep the macro from taking the comma inside the braces as the
        // start of another argument.
        QCOMPARE(styles, (QStringList{"700 1 1", "700 1 1"}));
        QCOMPARE(HelpHook::Calls().size(), 2);
        QCOMPARE(HelpHook::Calls().last().topic, QStringLiteral("Baukosten.chm::/Detail-Settings.html>Window2"));
    }
};

WL_TEST_MAIN(TestSettingsCommand)
#include "tst_settingscommand.moc"
