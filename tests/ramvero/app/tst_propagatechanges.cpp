/*
 * Runs the calculator's option commands for currency, price index and presets with documents open,
 * and checks what reaches those documents. The shared m_run holds the running application, its
 * frame and the scripted dialogs. A test opens and fills documents, queues the answers in the
 * order the boxes will appear, sends the command and then reads the forms, the results and the
 * recorded messages. Answers must be queued before command(), because the dialogs run inside it.
 * Tests for fee, sale or rental documents replace the run that init() started with one that
 * supports them.
 */
#include "fees/roundtounit.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cpropertypage.h"
#include "ramvero/controls/clistctrlex.h"
#include "ramvero/dialogs/cpropertysheetex2.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace {

const QString conversionQuestion =
    QStringLiteral("Sollen alle währungsbezogenen Eingabedaten der geöffneten Dokumente automatisch mit dem angegeben "
                   "Faktor umgerechnet werden?");
const QString indexNotice =
    QStringLiteral("Die Änderung des Baupreisindex wurde in allen geöffneten Dokumenten berücksichtigt.");
const QString pricesNotice = QStringLiteral("Die Änderung der Baupreise wird in geöffneten Dokumenten berücksichtigt.");

// Answers the currency dialog: the named currency becomes the active one, then OK.
tests::ScriptedDialogs::DialogScript chooseCurrency(const char *name)
{
    // The script keeps the pointer and not a copy of the text, so the name must stay alive until
    // the dialog has run.
    return [name](QDialog *shown) {
        auto *dialog = static_cast<CDialog *>(shown);
        auto *rows = dynamic_cast<CListCtrlEx *>(dialog->GetDlgItem(IDC_WAEHRUNG_LISTE));
        for (int row = 0; row < rows->GetItemCount(); ++row) {
            // No row is selected when the name is not in the list.
            if (rows->GetItemText(row, 0) == CString(name))
                rows->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
        // Highlighting a row is not yet a choice; this button makes the selected currency the
        // active one before OK confirms it.
        dynamic_cast<CButton *>(dialog->GetDlgItem(IDC_ALS_AKTUELLE_WAEHRUNG))->click();
        dialog->SendMessage(WM_COMMAND, IDOK);
        return shown->result();
    };
}

// Reads the number from the open form and not from the document's data, so it shows that the form
// was filled again. The id must belong to a number field of the cost estimate's form.
double fieldValue(CBaukostenDoc *document, UINT id)
{
    return dynamic_cast<CNumEdit *>(BaukostenRun::Form(document)->GetDlgItem(id))->GetValue();
}

} // namespace

// The option commands with open documents: a currency change converts the documents' amounts on
// request, an index change and a price change bring the documents' row prices up to date; each
// document is recalculated without messages.
class TestPropagateChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenRun> m_run;

    // A run of the calculator with the document types `Run` has presets for.
    template <class Run>
    Run *start()
    {
        // One application at a time.
        m_run.reset();
        // The old run has to be gone by now, which is why it was reset above and not replaced by
        // the assignment below.
        auto run = std::make_unique<Run>();
        // QVERIFY returns without a value and cannot be used in a function that returns one, so a
        // failed start ends the program.
        if (!run->Start())
            qFatal("the calculator did not start");
        m_run = std::move(run);
        return static_cast<Run *>(m_run.get());
    }

    // Works on whichever run is current, so it also serves tests that have started another type of
    // run. The example has a land price of 200000 and 15000 per new parking space, in euro.
    CBaukostenDoc *costDocument()
    {
        CBaukostenDoc *document = m_run->NewDocument();
        if (!document)
            qFatal("no new cost estimate");
        BaukostenRun::FillExample(document);
        return document;
    }

    // The tests read results straight after this call, so the handler with its dialogs must have
    // finished when SendMessage() returns.
    void command(UINT id) { m_run->Frame()->SendMessage(WM_COMMAND, id); }

    QStringList messages() const
    {
        QStringList texts;
        for (const tests::RecordedDialog &call : m_run->dialogs.calls()) {
            // The option dialogs are recorded in the same list as the message boxes; leaving them
            // out lets the tests compare message texts alone.
            if (call.kind == tests::RecordedDialog::Message)
                texts << call.message.text;
        }
        return texts;
    }

private slots:
    // Gives each test and data row a fresh application, so changed currencies, indexes and presets
    // do not carry over.
    void init() { start<BaukostenRun>(); }

    void cleanup()
    {
        // Read before the reset, since the dialogs belong to the run. An answer left over means
        // that an expected box did not appear.
        const int pending = m_run->dialogs.pendingAnswers();
        m_run.reset();
        // Checked last, because a failing QCOMPARE returns at once and would otherwise leave the
        // run open.
        QCOMPARE(pending, 0);
    }

    void aCurrencyChangeConvertsCostDocumentsOnRequest_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }

    void aCurrencyChangeConvertsCostDocumentsOnRequest()
    {
        QFETCH(bool, convert);
        CBaukostenDoc *cost = costDocument();
        // The order is the order of appearance: first the currency dialog, then the question about
        // converting.
        m_run->dialogs.answerDialog(chooseCurrency("DM")).answer(convert ? QMessageBox::Yes : QMessageBox::No);
        command(ID_WAEHRUNG);
        QCOMPARE(messages(), QStringList{conversionQuestion});
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Question);
        // The program's active currency changes with either answer; the answer decides about the
        // document's amounts and currency.
        QCOMPARE(m_run->app->m_nWACur, 1);
        // One euro is 1.95583 marks, so a "Ja" turns 200000 into 391166 and 15000 into 29337.45. A
        // "Nein" leaves the numbers, hence factor 1.
        const double factor = convert ? 1.95583 : 1.0;
        QCOMPARE(cost->m_waehrung.m_strName, CString(convert ? "DM" : "EUR"));
        QVERIFY(std::fabs(fieldValue(cost, IDC_GRUNDSTUECKSPREIS) - 200000 * factor) < 1e-6);
        QVERIFY(std::fabs(fieldValue(cost, IDC_KOSTEN_NEUER_STELLPLATZ) - 15000 * factor) < 1e-6);
        QCOMPARE(BaukostenRun::Form(cost)->GetItemText(IDC_EINHEIT_GRUNDSTUECKSPREIS), cost->m_waehrung.m_strName);
        // Recalculated without the basement note.
        QVERIFY(std::fabs(BaukostenRun::Result(cost)->GetResults().m_dKG100 - RoundToUnit(210000 * factor)) < 1);
    }

    // The mark highlighted in the list and Enter there take it; the answer "Ja" converts the amounts and the empty
    // fields' hints, and the saved file holds the marks.
    void enterInTheListConvertsWhatIsSaved()
    {
        CBaukostenDoc *cost = costDocument();
        // The button for the active currency is not clicked here. OK arrives while the list has
        // the focus, and the highlighted row is taken.
        m_run->dialogs.answerDialog([](QDialog *shown) {
            auto *dialog = static_cast<CDialog *>(shown);
            auto *rows = dynamic_cast<CListCtrlEx *>(dialog->GetDlgItem(IDC_WAEHRUNG_LISTE));
            for (int row = 0; row < rows->GetItemCount(); ++row) {
                if (rows->GetItemText(row, 0) == CString("DM"))
                    rows->SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            }
            // In Qt a widget gets the focus once its window is active, so the window is activated
            // before setFocus().
            QApplication::setActiveWindow(shown);
            rows->setFocus(Qt::TabFocusReason);
            dialog->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        m_run->dialogs.answer(QMessageBox::Yes);
        command(ID_WAEHRUNG);
        QCOMPARE(messages(), QStringList{conversionQuestion});
        QCOMPARE(m_run->app->m_nWACur, 1);
        QCOMPARE(cost->m_waehrung.m_strName, CString("DM"));
        // An empty amount field names the new currency at once.
        cost->m_data.m_dKostenProNeuemStellplatz = 0;
        // Brings the changed data into the form, where the amount of 0 shows as an empty field
        // with its hint.
        cost->FillInputs();
        QCOMPARE(dynamic_cast<CNumEdit *>(BaukostenRun::Form(cost)->GetDlgItem(IDC_KOSTEN_NEUER_STELLPLATZ))
                     ->placeholderText(),
                 QStringLiteral("DM/Stpl."));

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("mark.rbk"));
        QVERIFY(cost->DoSave(path));
        // The document is closed so that opening the path again has to read the file and does not
        // meet the open document.
        cost->OnCloseDocument();
        settle();
        auto *opened = dynamic_cast<CBaukostenDoc *>(m_run->app->OpenDocumentFile(path));
        QVERIFY(opened);
        QCOMPARE(opened->m_waehrung.m_strName, CString("DM"));
        // The file holds the converted amount, 391166 marks, together with the currency it is in.
        QVERIFY(std::fabs(opened->m_data.m_dGrundstueckspreis - 200000 * 1.95583) < 1e-6);
    }

    // A typed number a field refused keeps the option dialogs closed, which would fill the form anew: its box comes
    // again and the text stays as typed.
    void aRefusedTypedNumberKeepsTheOptionsClosed_data()
    {
        QTest::addColumn<UINT>("command");
        // The cast gives the value the type of the column, which Qt Test requires to match
        // exactly.
        QTest::newRow("currencies") << UINT(ID_WAEHRUNG);
        QTest::newRow("price index") << UINT(ID_BAUPREISINDEX);
        QTest::newRow("presets") << UINT(ID_VOREINSTELLUNGEN);
    }

    void aRefusedTypedNumberKeepsTheOptionsClosed()
    {
        QFETCH(UINT, command);
        CBaukostenDoc *cost = costDocument();
        auto *field = dynamic_cast<CNumEdit *>(BaukostenRun::Form(cost)->GetDlgItem(IDC_GRUNDSTUECKSPREIS));
        field->setFocus();
        field->selectAll();
        // Two boxes are expected, both about the refused number, and no option dialog.
        m_run->dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QTest::keyClicks(field, QStringLiteral("1000000000000000"));
        // The local variable hides the member function of the same name, hence this->.
        this->command(command);
        // An option dialog would have been recorded too, so a count of 2 shows that none opened.
        QCOMPARE(m_run->dialogs.calls().size(), 2);
        QCOMPARE(m_run->dialogs.last().message.text, messages().first());
        QVERIFY(messages().first().startsWith(QStringLiteral("\"Grundstückspreis\": Diese Zahl ist zu groß.")));
        QCOMPARE(field->text(), QStringLiteral("1000000000000000"));
        // Set right, the dialogs open again.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("5"));
        // The same answer fits all three commands, as cancelling needs no knowledge of the
        // dialog's fields.
        m_run->dialogs.answerDialog(QDialog::Rejected);
        this->command(command);
        QCOMPARE(m_run->dialogs.last().kind, tests::RecordedDialog::Dialog);
    }

    // A currency without a value converts nothing: one box says so and the document stays as it was.
    void aConversionWithoutAFactorIsRefused()
    {
        CBaukostenDoc *cost = costDocument();
        // The loop takes references so that the 0 lands in the application's own currency list,
        // which the conversion reads.
        for (SWaehrungInf &currency : m_run->app->m_arrWaehrungen) {
            if (currency.m_strName == CString("DM"))
                currency.m_dFaktor = 0;
        }
        // The question still comes and is answered "Ja"; the missing value shows up after that, in
        // a second box.
        m_run->dialogs.answerDialog(chooseCurrency("DM")).answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        command(ID_WAEHRUNG);
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().last(), QStringLiteral("Die Umrechnung in DM ist nicht möglich: Für EUR oder DM ist in der "
                                                   "Währungsliste kein Wert festgelegt.\nDie Eingabedaten bleiben in "
                                                   "EUR."));
        QCOMPARE(cost->m_waehrung.m_strName, CString("EUR"));
        // Refused as a whole: neither the currency nor the amount has changed.
        QCOMPARE(fieldValue(cost, IDC_GRUNDSTUECKSPREIS), 200000.0);
    }

    void feeDocumentsStayInTheMarkOrTheEuro_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<double>("factor");
        QTest::newRow("mark, Ja") << "DM" << true << "DM" << 1.95583;
        // No question for the franc: the fee can be in marks or euro, so choosing CHF leaves it as
        // it is.
        QTest::newRow("mark, Nein") << "DM" << false << "EUR" << 1.0;
        // The fee stays in the euro it is in: nothing to convert, nothing asked.
        QTest::newRow("franc") << "CHF" << false << "EUR" << 1.0;
    }

    void feeDocumentsStayInTheMarkOrTheEuro()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, convert);
        QFETCH(QString, kept);
        QFETCH(double, factor);
        // Replaces the run from init(), which has no presets for fee documents.
        CHonorarDoc *fee = start<HonorarRun>()->NewHonorar();
        QVERIFY(fee);
        HonorarRun::FillExample(fee);
        // Keeps the bytes alive past command(), because chooseCurrency() stores just the pointer
        // it is given.
        const QByteArray name = chosen.toLatin1();
        const bool asked = chosen == QLatin1String("DM");
        m_run->dialogs.answerDialog(chooseCurrency(name.constData()));
        // An answer queued without a question would stay pending and fail cleanup().
        if (asked)
            m_run->dialogs.answer(convert ? QMessageBox::Yes : QMessageBox::No);
        // Creating the fee has already raised a message, so only what comes after this point is
        // compared.
        const int before = messages().size();
        command(ID_WAEHRUNG);
        QCOMPARE(fee->m_waehrung.m_strName, CString(kept));
        const double building = dynamic_cast<CNumEdit *>(HonorarRun::Form(fee)->GetDlgItem(IDC_KB_BAUWERK))->GetValue();
        // With the factor for marks, 400000 becomes 782332.
        QVERIFY(std::fabs(building - 400000 * factor) < 1e-6);
        // Calculated again in the document's currency, without a message after the question.
        QCOMPARE(messages().mid(before), asked ? QStringList{conversionQuestion} : QStringList());
        QVERIFY(HonorarRun::Result(fee)->GetResults().m_dAK14 > 0);
        // The calculated sum follows the inputs: 500000 euro become 977915 marks, with less than 1
        // of difference allowed.
        QVERIFY(std::fabs(HonorarRun::Result(fee)->GetResults().m_dAK14 - 500000 * factor) < 1);
    }

    // Pairs both document types with both answers, since the answer affects the cost estimate and
    // the sale or rental differently.
    void saleAndRentalTakeTheNewCurrency_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<bool>("convert");
        QTest::newRow("sale, Ja") << Twin::Verkauf << true;
        QTest::newRow("sale, Nein") << Twin::Verkauf << false;
        QTest::newRow("rental, Ja") << Twin::Vermietung << true;
        QTest::newRow("rental, Nein") << Twin::Vermietung << false;
    }

    // After "Nein" the cost estimate keeps its euro and amounts, while the sale or rental takes the
    // mark with its amounts unchanged.
    void saleAndRentalTakeTheNewCurrency()
    {
        QFETCH(Twin, twin);
        QFETCH(bool, convert);
        ErtragRun *run = start<ErtragRun>();
        // Uses the ErtragRun just started, as start() has put it into m_run.
        CBaukostenDoc *cost = costDocument();
        CErtragDoc *yield = run->NewErtrag(twin);
        QVERIFY(yield);
        ErtragRun::FillExample(yield, 10);
        run->dialogs.answerDialog(chooseCurrency("DM")).answer(convert ? QMessageBox::Yes : QMessageBox::No);
        command(ID_WAEHRUNG);
        // Compares the last message only, because making the documents may have raised others
        // before.
        QCOMPARE(messages().last(), conversionQuestion);
        const double factor = convert ? 1.95583 : 1.0;
        QCOMPARE(cost->m_waehrung.m_strName, CString(convert ? "DM" : "EUR"));
        QVERIFY(std::fabs(fieldValue(cost, IDC_GRUNDSTUECKSPREIS) - 200000 * factor) < 1e-6);
        // The new currency is expected with either answer, unlike in the cost estimate.
        QCOMPARE(yield->m_waehrung.m_strName, CString("DM"));
        const auto yieldValue = [yield](UINT id) {
            return dynamic_cast<CNumEdit *>(ErtragRun::Form(yield)->GetDlgItem(id))->GetValue();
        };
        // After "Ja" the total of 1000000 becomes 1955830 and the price of 10 becomes 19.5583,
        // hence the finer tolerance there.
        QVERIFY(std::fabs(yieldValue(IDC_GESAMTKOSTEN) - 1000000 * factor) < 1e-6);
        QVERIFY(std::fabs(yieldValue(IDC_ERTRAG_PREIS_A) - 10 * factor) < 1e-9);
        // The form's lists were loaded again and keep the choices.
        QCOMPARE(ErtragRun::List(yield, IDC_ZINSSATZ)->currentText(), QStringLiteral("6,5 %"));
        QCOMPARE(ErtragRun::List(yield, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Wohnen"));
        QVERIFY(ErtragRun::ResultTexts(yield).join(' ').contains(QStringLiteral("DM")));
    }

    // The question comes only where an open document's amounts would change their currency.
    void aConfirmedCurrencyDialogAsksOnlyWhereAmountsWouldChange()
    {
        // No document is open yet, and OK is pressed without choosing another currency.
        m_run->dialogs.answerDialog([](QDialog *shown) {
            static_cast<CDialog *>(shown)->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        command(ID_WAEHRUNG);
        QVERIFY(messages().isEmpty());

        CBaukostenDoc *cost = costDocument();
        // The same OK with a document open: the active currency is still the document's own, so
        // there is nothing to convert and no question.
        m_run->dialogs.answerDialog([](QDialog *shown) {
            static_cast<CDialog *>(shown)->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        command(ID_WAEHRUNG);
        QVERIFY(messages().isEmpty());
        QCOMPARE(fieldValue(cost, IDC_GRUNDSTUECKSPREIS), 200000.0);
        QCOMPARE(cost->m_waehrung.m_strName, CString("EUR"));

        // Cancel changes nothing and asks nothing.
        m_run->dialogs.answerDialog([](QDialog *shown) {
            auto *dialog = static_cast<CDialog *>(shown);
            auto *rows = dynamic_cast<CListCtrlEx *>(dialog->GetDlgItem(IDC_WAEHRUNG_LISTE));
            rows->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
            // The choice is made inside the dialog before Cancel, so the dialog must hold it back
            // until OK.
            dynamic_cast<CButton *>(dialog->GetDlgItem(IDC_ALS_AKTUELLE_WAEHRUNG))->click();
            dialog->SendMessage(WM_COMMAND, IDCANCEL);
            return shown->result();
        });
        command(ID_WAEHRUNG);
        QVERIFY(messages().isEmpty());
        QCOMPARE(m_run->app->m_nWACur, 2);
    }

    void anIndexChangeRepricesTheRows()
    {
        CBaukostenDoc *cost = costDocument();
        // Copied before the command, which recalculates the result.
        const double kg300Before = BaukostenRun::Result(cost)->GetResults().m_dKG300;
        m_run->dialogs.answerDialog([](QDialog *shown) {
            auto *dialog = static_cast<CDialog *>(shown);
            dialog->SetDlgItemText(IDC_INDEX_JAHR3, "130");
            // Entering a value does not select its year; the button makes year 3 the one that
            // prices are based on.
            dynamic_cast<CButton *>(dialog->GetDlgItem(IDC_BEZUGSJAHR3))->click();
            dialog->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        m_run->dialogs.answer(QMessageBox::Ok);
        command(ID_BAUPREISINDEX);
        QCOMPARE(messages(), QStringList{indexNotice});
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Information);
        QCOMPARE(m_run->app->m_nBISelYear, 3);
        QCOMPARE(m_run->app->m_dBIYear3Value, 130.0);
        // An index of 130 is a factor of 1.30, so the price is 2000 * 1.4347539 * 1.30 = 3730.36.
        // The document keeps the fraction, while the form shows the rounded "3.730" with a German
        // thousands point.
        const double rowPrice = 2000 * 1.4347539 * 1.30;
        QVERIFY(std::fabs(cost->m_zeilenPreise.m_dPreis[0] - rowPrice) < 1e-6);
        QCOMPARE(BaukostenRun::Form(cost)->GetItemText(IDC_PREIS_A), CString("3.730"));
        QVERIFY(BaukostenRun::Result(cost)->GetResults().m_dKG300 > kg300Before);
    }

    void anIndexChangeLeavesTheFeeAsItIs()
    {
        CHonorarDoc *fee = start<HonorarRun>()->NewHonorar();
        HonorarRun::FillExample(fee);
        // Calculates once so that there is a result to compare with after the command.
        fee->OnBerechnen(false);
        const double before = HonorarRun::Result(fee)->GetResults().m_dAK14;
        m_run->dialogs.answerDialog([](QDialog *shown) {
            // Changes the value of year 3 without selecting that year; the notice about the index
            // still follows.
            static_cast<CDialog *>(shown)->SetDlgItemText(IDC_INDEX_JAHR3, "130");
            static_cast<CDialog *>(shown)->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        m_run->dialogs.answer(QMessageBox::Ok);
        command(ID_BAUPREISINDEX);
        // The question about a cost estimate when the fee was made, then the notice.
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().last(), indexNotice);
        QCOMPARE(HonorarRun::Result(fee)->GetResults().m_dAK14, before);
    }

    void newPresetsReachSaleAndRental()
    {
        ErtragRun *run = start<ErtragRun>();
        CErtragDoc *rental = run->NewErtrag(Twin::Vermietung);
        ErtragRun::FillExample(rental, 10);
        CErtragDoc *sale = run->NewErtrag(Twin::Verkauf);
        ErtragRun::FillExample(sale, 2000);
        rental->RecalcSilently();
        const CCalcDataErtrag &before = rental->Results();
        // Takes the number itself and not the reference, because the command recalculates the
        // rental and the old value would be lost.
        const double maintenanceBefore = dynamic_cast<const CCalcDataVermietung &>(before).m_dInstandhaltung;
        run->dialogs.answerDialog([](QDialog *shown) {
            auto *sheet = static_cast<CPropertySheetEx2 *>(shown);
            sheet->GetPage(0)->SetDlgItemText(IDC_JOKER_NAME, "Remise");
            // In MFC a page's controls exist once the page has been shown, so page 1 is activated
            // before its field is set.
            sheet->SetActivePage(1);
            sheet->GetPage(1)->SetDlgItemText(IDC_INSTANDHALTUNG_KOSTEN, "24");
            sheet->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        run->dialogs.answer(QMessageBox::Ok);
        command(ID_VOREINSTELLUNGEN);
        QCOMPARE(messages().last(), pricesNotice);
        for (CErtragDoc *yield : {rental, sale}) {
            CComboBoxEx2 *useTypes = ErtragRun::List(yield, IDC_NUTZTYP_A);
            // The last entry of the list takes the new joker name, while the type chosen in the
            // row is kept when the list is filled again.
            QCOMPARE(useTypes->itemText(useTypes->count() - 1), QStringLiteral("Remise"));
            QCOMPARE(useTypes->currentText(), QStringLiteral("Wohnen"));
        }
        // The rental was calculated again with the new maintenance cost.
        const double maintenanceAfter = dynamic_cast<const CCalcDataVermietung &>(rental->Results()).m_dInstandhaltung;
        // The maintenance cost of 24 entered in the dialog is expected to double the rental's
        // earlier figure.
        QCOMPARE(maintenanceAfter, 2 * maintenanceBefore);
    }

    void aCancelledIndexDialogChangesNothing()
    {
        costDocument();
        m_run->dialogs.answerDialog([](QDialog *shown) {
            // The value is typed before Cancel, so the test fails if the dialog passes it on
            // without OK.
            static_cast<CDialog *>(shown)->SetDlgItemText(IDC_INDEX_JAHR3, "130");
            static_cast<CDialog *>(shown)->SendMessage(WM_COMMAND, IDCANCEL);
            return shown->result();
        });
        command(ID_BAUPREISINDEX);
        QVERIFY(messages().isEmpty());
        // Year 1 and the 124.4 of year 3 are the values the application starts with.
        QCOMPARE(m_run->app->m_nBISelYear, 1);
        QCOMPARE(m_run->app->m_dBIYear3Value, 124.4);
    }

    void newPricesReachTheOpenDocuments()
    {
        CBaukostenDoc *cost = costDocument();
        m_run->dialogs.answerDialog([](QDialog *shown) {
            auto *sheet = static_cast<CPropertySheetEx2 *>(shown);
            // The point groups thousands, so this is 2500. It is the price of the first use type,
            // which row A of the example uses.
            sheet->GetPage(0)->SetDlgItemText(IDC_NUTZTYP_PREIS_ERSTER, "2.500");
            sheet->GetPage(0)->SetDlgItemText(IDC_JOKER_NAME, "Remise");
            sheet->SendMessage(WM_COMMAND, IDOK);
            return shown->result();
        });
        m_run->dialogs.answer(QMessageBox::Ok);
        command(ID_VOREINSTELLUNGEN);
        QCOMPARE(messages(), QStringList{pricesNotice});
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Information);
        CComboBoxEx2 *useTypes = BaukostenRun::List(cost, IDC_NUTZTYP_A);
        QCOMPARE(useTypes->currentText(), QStringLiteral("Einfamilienhaus"));
        // The third entry is the joker type and carries the new name, while row A keeps its
        // Einfamilienhaus.
        QCOMPARE(useTypes->itemText(2), QStringLiteral("Remise"));
        QCOMPARE(BaukostenRun::Form(cost)->GetItemText(IDC_PREIS_A), CString("2.500"));
        // The other inputs stay.
        QCOMPARE(fieldValue(cost, IDC_GRUNDSTUECKSPREIS), 200000.0);
        QCOMPARE(BaukostenRun::List(cost, IDC_MAKLER)->currentText(), QStringLiteral("3,5 %"));
    }
};

// As with any Q_OBJECT class in a source file, the moc output has to be included after it.
WL_TEST_MAIN(TestPropagateChanges)
#include "tst_propagatechanges.moc"
