/*
 * Drives the fee document through its form, menu commands and scripted dialogs, then checks its
 * data, the calculated results, the drawn page and the saved files. Each test gets a fresh
 * HonorarRun, and several replace it with one started from a different ini. Input travels from the
 * form through CollectInputs() into m_data, and OnBerechnen() checks the cost range before the
 * result view shows anything. Answers to dialogs are queued in the order in which the application
 * will ask, and the recorded calls are counted afterwards. Files are written either by the
 * application or directly through FeeFile and CostFile, which allows contents the form would not
 * produce.
 */
#include "platform/gdi/crecordingdc.h"
#include "ramvero/app/csettings.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/costfile.h"
#include "tests/ramvero/documents/feefile.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

namespace {

// The reference currency with factor 1. The mark below has 1.95583 units to the euro, the factor
// behind the converted amounts and bounds in the tests.
const SWaehrungInf euro("EUR", "Euro", 1, 2, true);
const SWaehrungInf mark("DM", "Deutsche Mark", 1.95583, 1, true);

// The input fields that hold money and so show the document's currency as their hint; zones, rates
// and phase shares are not among them.
const UINT amountFields[] = {IDC_KB_BAUWERK, IDC_KB_TECHNIK, IDC_KA_BAUWERK, IDC_KA_TECHNIK,
                             IDC_KF_BAUWERK, IDC_KF_TECHNIK, IDC_BESONDERE_LEISTUNGEN, IDC_SONSTIGE_LEISTUNGEN,
                             IDC_ZUSAETZLICHE_LEISTUNGEN, IDC_ZEITHONORAR, IDC_NEBENKOSTEN};

const QString buildingCostsMessage = QStringLiteral(
    "Bitte geben Sie mindestens einmal die Baukosten an.\nKosten nach § 4 HOAI ermittelt gem. DIN 276-1:2008-12:.");
// Spelled out for a document kept in euro. rangeFollowsTheDocumentsCurrency() has its own texts,
// since both the currency name and the bounds change.
const QString freeFeeMessage = QStringLiteral(
    "Bei Bauwerken, deren Kosten geringer als EUR 25000,- oder größer als EUR 25000000,- sind, wird das Honorar "
    "frei vereinbart.");

// Keeps the order of the list, so a comparison also checks the sequence in which the entries were
// read.
QStringList entries(CComboBoxEx2 *list)
{
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The texts the result view draws on the screen.
QStringList resultTexts(CHonorarDoc *document)
{
    // Records the drawing calls in place of painting, so an emptied result page can be recognised
    // by a list without texts. The view prepares the device context before it draws, as it would
    // on the screen.
    CRecordingDC dc(RecordingDevice::screen());
    CHonorarOutputView *view = HonorarRun::Result(document);
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    return dc.texts();
}

// For amounts that went through a currency factor, where the last binary digits may differ. The
// tolerance is absolute, which is enough for the amounts of up to about a million compared here.
bool near(double actual, double expected)
{
    return qAbs(actual - expected) < 1e-6;
}

} // namespace

// Needed for the currency column in openingConvertsOnRequest_data(). The macro has to stand
// outside any namespace and before the first use of the type with QVariant.
Q_DECLARE_METATYPE(SWaehrungInf)

// The fee document with its window in a running calculator: the lists of section HONORAR, the
// currency it is kept in, the range of costs it calculates, the file, the building costs taken
// from a cost estimate, and the save question.
class TestCHonorarDoc : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HonorarRun> m_run;
    // Outlives the single run, so a file can be written under one configuration and opened under
    // another, as missingSectionMakesNoDocument() does.
    QTemporaryDir m_files;

    // Clears the dialogs recorded while the document was made, so callers count from zero. Tests
    // that care about the questions asked on creation use NewHonorarAsScripted() directly.
    CHonorarDoc *newDocument()
    {
        CHonorarDoc *document = m_run->NewHonorar();
        // QVERIFY cannot be used here, because on failure it returns without a value and this
        // function has to return a pointer.
        if (!document)
            qFatal("no new fee document");
        m_run->dialogs.clear();
        return document;
    }

    // The example has building costs of 400,000 and installations of 100,000, so its chargeable
    // costs m_dAK14 are 500,000.
    CHonorarDoc *calculatedExample()
    {
        CHonorarDoc *document = newDocument();
        HonorarRun::FillExample(document);
        document->OnBerechnen(true);
        return document;
    }

    QString filePath(const QString &name) const { return m_files.filePath(name); }

    // R4's cost example saved with its window; the project texts "Neubau" and "Köln".
    QString savedCostExample()
    {
        // Made by the application itself, so the takeover tests read a real file. Leaves no open
        // window behind, which keeps the cost document out of the way of the fee document's test.
        CBaukostenDoc *costs = m_run->NewDocument();
        BaukostenRun::FillExample(costs);
        BaukostenRun::SetText(costs, IDC_PROJEKT, QStringLiteral("Neubau"));
        BaukostenRun::SetText(costs, IDC_ORT, QStringLiteral("Köln"));
        const QString path = filePath(QStringLiteral("kosten.rbk"));
        if (!costs->DoSave(path))
            qFatal("cost example not saved");
        // The close command goes to the active window, which is still the cost document at this
        // point.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        return path;
    }

private slots:
    void init()
    {
        // Starts with the ini that HonorarRun supplies by default; tests needing other settings
        // end this run and start their own.
        m_run = std::make_unique<HonorarRun>();
        QVERIFY(m_run->Start());
    }

    void cleanup() { m_run.reset(); }

    void listsComeFromTheIni()
    {
        // Has to be queued before the document is made, as the question comes up during its
        // creation.
        m_run->dialogs.answer(QMessageBox::No);
        CHonorarDoc *document = m_run->NewHonorarAsScripted();
        QVERIFY(document);
        // The one question of a new document.
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Sollen Daten aus einer Baukostenermittlung übernommen werden?"));
        QCOMPARE(m_run->dialogs.last().message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Question);
        QCOMPARE(m_run->app->m_listHonorarDocs, QList<CDocument *>({document}));

        CComboBoxEx2 *zones = HonorarRun::List(document, IDC_HONORARZONE);
        QCOMPARE(entries(zones), QStringList({"Zone I", "Zone II", "Zone III", "Zone IV", "Zone V"}));
        // The default "zone iii" is found ignoring case.
        QCOMPARE(zones->currentText(), QStringLiteral("Zone III"));
        QCOMPARE(HonorarRun::List(document, IDC_HONORARSATZ)->currentText(), QStringLiteral("Mindestsatz"));
        QCOMPARE(HonorarRun::List(document, IDC_LPHASE8)->currentText(), QStringLiteral("32 %"));
        QCOMPARE(HonorarRun::List(document, IDC_SONSTIGE_ZUSCHLAEGE)->currentText(), QStringLiteral("0 %"));
        // As in the shipped file, the deductions' default is the section's last line; it selects
        // its entry as every other line does.
        QCOMPARE(HonorarRun::List(document, IDC_ABZUEGE)->currentText(), QStringLiteral("0 %"));
        // Names and values are separate ini entries and are matched by position; the five names
        // belong to the rates, of which 0, 25 and 50 appear in these tests.
        QCOMPARE(document->m_arrHonorarsatzNamen.size(), 5);
        // The amount fields show the currency as their hint.
        for (UINT id : amountFields)
            QCOMPARE(HonorarRun::Hint(document, id), QStringLiteral("EUR"));

        // Read without a call to CollectInputs(): the defaults selected in the lists are already
        // in the data of a new document. The nine phase shares add up to 100.
        const CDataHonorar &d = document->m_data;
        QCOMPARE(d.m_dHonorarzone, 3.0);
        QCOMPARE(d.m_dHonorarsatz, 0.0);
        QCOMPARE(d.m_dLeistungsphase, (std::array<double, 9>{2, 7, 15, 3, 25, 10, 4, 32, 2}));
        QCOMPARE(d.m_dKostenberechnungBauwerk, 0.0);
        QCOMPARE(d.m_dNebenkosten, 0.0);
        QCOMPARE(d.m_dAbzuege, 0.0);
        QCOMPARE(document->GetHonorarzoneName(3), CString("Zone III"));
        QCOMPARE(document->GetHonorarsatzName(25), CString("Viertelsatz"));
        // No rate has the value 30, so the lookup gives an empty name and does not fall back to a
        // neighbouring rate.
        QCOMPARE(document->GetHonorarsatzName(30), CString());
    }

    void missingListsReadAsZero()
    {
        // Ends the old run first. Without this, make_unique would build the second one while the
        // first still exists, since the assignment destroys the old object last.
        m_run.reset();
        m_run = std::make_unique<HonorarRun>(HonorarRun::ini()
                                                 .remove("HONORAR", "lphase5")
                                                 .remove("HONORAR", "lphase5data")
                                                 .remove("HONORAR", "abdata")
                                                 .set("HONORAR", "honorarsatzdefault", "Kein Satz"));
        QVERIFY(m_run->Start());
        CHonorarDoc *document = newDocument();
        QCOMPARE(HonorarRun::List(document, IDC_LPHASE5)->GetCount(), 0);
        // "Kein Satz" matches no entry, so nothing is selected, and the rate is then read as 0
        // below.
        QCOMPARE(HonorarRun::List(document, IDC_HONORARSATZ)->GetCurSel(), -1);
        // Names without values: the entry is picked, its value is missing.
        HonorarRun::Pick(document, IDC_ABZUEGE, QStringLiteral("5 %"));
        // Pick() changes the form; the data is compared only after it has been collected from
        // there.
        document->CollectInputs();
        // The array counts from 0, so index 4 is phase 5, whose list was removed. Index 7 is phase
        // 8 and shows that the other phases keep their values.
        QCOMPARE(document->m_data.m_dLeistungsphase[4], 0.0);
        QCOMPARE(document->m_data.m_dHonorarsatz, 0.0);
        QCOMPARE(document->m_data.m_dAbzuege, 0.0);
        QCOMPARE(document->m_data.m_dLeistungsphase[7], 32.0);

        // Calculated all the same: the phase has no fee.
        HonorarRun::SetNumber(document, IDC_KB_BAUWERK, 400000);
        HonorarRun::SetNumber(document, IDC_KB_TECHNIK, 100000);
        document->OnBerechnen(true);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dH5, 0.0);
        QVERIFY(HonorarRun::Result(document)->GetResults().m_dH1 > 0);
        // Without a zone there is no fee.
        HonorarRun::List(document, IDC_HONORARZONE)->SetCurSel(-1);
        // The costs are still added up to 500,000 although the fee is 0, so a missing zone does
        // not stop the calculation or raise a message.
        document->OnBerechnen(true);
        QCOMPARE(document->m_data.m_dHonorarzone, 0.0);
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dH, 0.0);
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dAK14, 500000.0);
    }

    void missingSectionMakesNoDocument()
    {
        const QString path = filePath(QStringLiteral("alt.rhn"));
        // A sound file with costs inside the range, so that the failure to open it further down
        // can come from the configuration alone.
        FeeFile::withCosts(400000, 100000, euro).write(path);
        m_run.reset();
        m_run = std::make_unique<HonorarRun>(BaukostenRun::ini());
        QVERIFY(m_run->Start());
        QVERIFY(!m_run->NewHonorarAsScripted());
        // Making a new document fails without a message, while opening a file reports the failed
        // views once.
        QVERIFY(m_run->dialogs.calls().isEmpty());

        m_run->dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_run->OpenHonorar(path));
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Fehler beim initialisieren der Views!"));
        settle();
        // The failed attempts must leave neither an entry in the application's list nor a child
        // window.
        QVERIFY(m_run->app->m_listHonorarDocs.isEmpty());
        QVERIFY(m_run->Frame()->MDIGetChildren().isEmpty());
    }

    void newDocumentsTakeTheMarkOrTheEuro_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<CString>("currency");
        // The number selects the application's active currency: 2 gives the euro and 1 the mark.
        // With 5, the franc, a new document falls back to the euro.
        QTest::newRow("euro active") << 2 << CString("EUR");
        QTest::newRow("mark active") << 1 << CString("DM");
        QTest::newRow("franc active") << 5 << CString("EUR");
    }

    void newDocumentsTakeTheMarkOrTheEuro()
    {
        QFETCH(int, active);
        QFETCH(CString, currency);
        // Set before the document is made, because the currency is taken over on creation.
        m_run->app->m_nWACur = active;
        CHonorarDoc *document = newDocument();
        QCOMPARE(document->m_waehrung.m_strName, currency);
        QCOMPARE(HonorarRun::Hint(document, IDC_NEBENKOSTEN), currency.ToQString());
        QCOMPARE(document->ConversionTarget()->m_strName, currency);
    }

    void calculationNeedsCostsWithinTheRange_data()
    {
        QTest::addColumn<double>("building");
        QTest::addColumn<double>("installations");
        QTest::addColumn<QString>("message");
        // The rows sit closely around the bounds. At the lower end 24,000 + 999.5 = 24,999.5 still
        // calculates and 24,999 does not; at the upper end 25,000,000.5 does and 25,000,001 does
        // not. Installations of 30,000 alone lie inside the range but are refused for lack of
        // building costs.
        QTest::newRow("just above the lower bound") << 24000.0 << 999.5 << QString();
        QTest::newRow("below the lower bound") << 24000.0 << 999.0 << freeFeeMessage;
        QTest::newRow("upper bound") << 25000000.5 << 0.0 << QString();
        QTest::newRow("above the upper bound") << 25000001.0 << 0.0 << freeFeeMessage;
        QTest::newRow("installations only") << 0.0 << 30000.0 << buildingCostsMessage;
    }

    void calculationNeedsCostsWithinTheRange()
    {
        QFETCH(double, building);
        QFETCH(double, installations);
        QFETCH(QString, message);
        // Starts from a calculated page, so that results left standing after a refusal would be
        // noticed.
        CHonorarDoc *document = calculatedExample();
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dAK14, 500000.0);
        HonorarRun::SetNumber(document, IDC_KB_BAUWERK, building);
        HonorarRun::SetNumber(document, IDC_KB_TECHNIK, installations);
        HonorarRun::SetText(document, IDC_PROJEKT, QStringLiteral("Halle"));

        if (!message.isEmpty())
            m_run->dialogs.answer(QMessageBox::Ok);
        // Enter is pressed in the installations field on purpose: the focus found on the building
        // costs later must then have been moved by the refusal.
        m_run->PressEnterIn(document, IDC_KB_TECHNIK);
        const CCalcDataHonorar &shown = HonorarRun::Result(document)->GetResults();
        if (message.isEmpty()) {
            QVERIFY(m_run->dialogs.calls().isEmpty());
            // A changed sum shows that the page was calculated anew and is not the one from the
            // start.
            QVERIFY(shown.m_dAK14 != 500000.0);
            QVERIFY(resultTexts(document).contains("Projekt: Halle"));
            return;
        }
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text, message);
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(m_run->dialogs.last().message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(HonorarRun::FocusedControl(document), UINT(IDC_KB_BAUWERK));
        // The page of the previous results, which belong to other inputs, is emptied.
        QVERIFY(resultTexts(document).isEmpty());
        // The application's recalculation shows nothing.
        document->OnBerechnen(false);
        // The count is still 1, so the call with false did not add a second message for the same
        // refused costs.
        QCOMPARE(m_run->dialogs.calls().size(), 1);
    }

    void rangeFollowsTheDocumentsCurrency()
    {
        // Makes the mark the active currency first, so the new document is kept in marks and
        // 40,000 lies below its lower bound.
        m_run->app->m_nWACur = 1;
        CHonorarDoc *document = newDocument();
        HonorarRun::SetNumber(document, IDC_KB_BAUWERK, 40000);
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen(true);
        // 25,000 euro are 48,895.75 marks; the upper bound 48,895,750 marks.
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Bei Bauwerken, deren Kosten geringer als DM 48895,- oder größer als DM 48895750,- "
                                "sind, wird das Honorar frei vereinbart."));
        // 25,000 * 1.95583 is 48,895.75, and the message names the bound without its fraction. An
        // amount of 48,895 is accepted accordingly, and the dialog count stays at 1.
        HonorarRun::SetNumber(document, IDC_KB_BAUWERK, 48895);
        document->OnBerechnen(true);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dAK14, 48895.0);

        // A document kept in a currency of many units: bounds beyond the range of an int.
        const SWaehrungInf lira("ITL", "Lira", 1936.27, 7, true);
        m_run->app->m_arrWaehrungen.append(lira);
        document->m_waehrung = lira;
        HonorarRun::SetNumber(document, IDC_KB_BAUWERK, 100);
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen(true);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Bei Bauwerken, deren Kosten geringer als ITL 48406750,- oder größer als ITL "
                                "48406750000,- sind, wird das Honorar frei vereinbart."));
    }

    void savedFileHoldsTheForm()
    {
        CHonorarDoc *document = calculatedExample();
        HonorarRun::Pick(document, IDC_UMBAUZUSCHLAG, QStringLiteral("20 %"));
        HonorarRun::SetNumber(document, IDC_NEBENKOSTEN, 1500);
        HonorarRun::SetText(document, IDC_PROJEKT, QStringLiteral("Schule"));
        HonorarRun::SetText(document, IDC_DATUM, QStringLiteral("1.4.2014"));
        const QString path = filePath(QStringLiteral("honorar.rhn"));
        // The form was changed after the calculation and nothing collected it since, so the 20 %
        // and the 1,500 in the file show that saving reads the form itself.
        QVERIFY(document->DoSave(path));

        const FeeFile file = FeeFile::read(path);
        const CDataHonorar &r = file.record;
        QCOMPARE(r.m_dHonorarzone, 3.0);
        // The list entry "Mittelsatz" is stored as its value 50, and opening the file finds the
        // entry again by that value.
        QCOMPARE(r.m_dHonorarsatz, 50.0);
        QCOMPARE(r.m_dKostenberechnungBauwerk, 400000.0);
        QCOMPARE(r.m_dKostenberechnungTechnik, 100000.0);
        QCOMPARE(r.m_dKostenanschlagBauwerk, 0.0);
        QCOMPARE(r.m_dLeistungsphase, (std::array<double, 9>{2, 7, 15, 3, 25, 10, 4, 32, 2}));
        QCOMPARE(r.m_dUmbauzuschlag, 20.0);
        QCOMPARE(r.m_dNebenkosten, 1500.0);
        QVERIFY(file.currency.IsEqual(euro));
        QCOMPARE(file.project.m_strProjekt, CString("Schule"));
        QCOMPARE(file.project.m_strDatum, CString("1.4.2014"));
        // Nothing may follow the project block in the file.
        QVERIFY(file.endsAfterProject);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        // Saving has cleared the changed state, so closing asks no question.
        QVERIFY(m_run->dialogs.calls().isEmpty());

        // Opened again: the form as it was, calculated at once and quietly.
        CHonorarDoc *opened = m_run->OpenHonorar(path);
        QVERIFY(opened);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QCOMPARE(HonorarRun::List(opened, IDC_HONORARSATZ)->currentText(), QStringLiteral("Mittelsatz"));
        QCOMPARE(HonorarRun::List(opened, IDC_UMBAUZUSCHLAG)->currentText(), QStringLiteral("20 %"));
        QCOMPARE(HonorarRun::Shown(opened, IDC_KB_BAUWERK), CString("400.000"));
        QCOMPARE(HonorarRun::Shown(opened, IDC_NEBENKOSTEN), CString("1.500"));
        // An amount of 0 shows as the field nobody filled, with its currency hint.
        QCOMPARE(HonorarRun::Shown(opened, IDC_SONSTIGE_LEISTUNGEN), CString());
        QCOMPARE(HonorarRun::Shown(opened, IDC_PROJEKT), CString("Schule"));
        // The same 70,673 as the example gives elsewhere without a conversion surcharge: the 20 %
        // picked above are not part of m_dH.
        QCOMPARE(HonorarRun::Result(opened)->GetResults().m_dH, 70673.0);
        QCOMPARE(HonorarRun::Result(opened)->GetResults().m_dNK, 1500.0);
        // An opened document is titled after its file, although its project is "Schule"; an
        // unsaved one takes the project name.
        QCOMPARE(opened->GetTitle(), CString("honorar.rhn"));
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(m_run->app->m_listHonorarDocs.isEmpty());
    }

    void openedFilesCalculateAtOnceWhenTheCalculationWould_data()
    {
        QTest::addColumn<double>("building");
        QTest::addColumn<double>("installations");
        QTest::addColumn<bool>("calculatedAtOnce");
        QTest::addColumn<bool>("calculatedByEnter");
        // The sums are 25,566, exactly 25,000, 30,000 without installations, 30,000 without
        // building costs, and 25,564,594. The two flags agree in each row: what opening
        // calculates, Enter calculates too.
        QTest::newRow("inside the range") << 20000.0 << 5566.0 << true << true;
        QTest::newRow("sum 25,000") << 20000.0 << 5000.0 << true << true;
        QTest::newRow("no installations") << 30000.0 << 0.0 << true << true;
        QTest::newRow("only installations") << 0.0 << 30000.0 << false << false;
        QTest::newRow("above the range") << 25000000.0 << 564594.0 << false << false;
    }

    void openedFilesCalculateAtOnceWhenTheCalculationWould()
    {
        QFETCH(double, building);
        QFETCH(double, installations);
        QFETCH(bool, calculatedAtOnce);
        QFETCH(bool, calculatedByEnter);
        const QString path = filePath(QStringLiteral("grenze.rhn"));
        FeeFile::withCosts(building, installations, euro).write(path);
        CHonorarDoc *document = m_run->OpenHonorar(path);
        QVERIFY(document);
        // Opening stays silent even where the costs cannot be calculated; the message is left to
        // the user's own calculation.
        QVERIFY(m_run->dialogs.calls().isEmpty());
        // False for installations alone as well, though 30,000 lies between the bounds, so the
        // check covers the missing building costs too.
        QCOMPARE(document->CheckCostRange(), calculatedAtOnce);
        QCOMPARE(resultTexts(document).isEmpty(), !calculatedAtOnce);
        if (!calculatedByEnter)
            m_run->dialogs.answer(QMessageBox::Ok);
        // Repeats the calculation as a user would start it. For refused costs this brings the one
        // message that opening held back.
        m_run->PressEnterIn(document);
        QCOMPARE(m_run->dialogs.calls().size(), calculatedByEnter ? 0 : 1);
        QCOMPARE(resultTexts(document).isEmpty(), !calculatedAtOnce && !calculatedByEnter);
        // The 1,000 come from FeeFile::withCosts(), which sets additional costs besides the two
        // amounts passed in.
        if (calculatedByEnter)
            QCOMPARE(HonorarRun::Result(document)->GetResults().m_dNK, 1000.0);
    }

    void shippedConfigurationMakesADocument()
    {
        m_run.reset();
        m_run = std::make_unique<HonorarRun>();
        // Reads the ini from the directory named by WL_BIN_DIR. If the variable is not set, the
        // path becomes "/rmv.ini" and the check on opening the file reports it.
        QFile shipped(qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/rmv.ini"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // Must happen before Start(), so that the application reads these bytes as its
        // configuration.
        RmvIniFixture::writeBytes(m_run->folder.path(), shipped.readAll());
        QVERIFY(m_run->Start());
        CHonorarDoc *document = newDocument();
        QCOMPARE(HonorarRun::List(document, IDC_HONORARZONE)->currentText(), QStringLiteral("Zone III"));
        QCOMPARE(HonorarRun::List(document, IDC_HONORARSATZ)->currentText(), QStringLiteral("Mindestsatz"));
        QCOMPARE(HonorarRun::List(document, IDC_LPHASE9)->currentText(), QStringLiteral("2 %"));
        QCOMPARE(HonorarRun::List(document, IDC_ABZUEGE)->currentText(), QStringLiteral("0 %"));
        HonorarRun::FillExample(document);
        document->OnBerechnen(true);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        // The shipped lists have to lead to the same fee as the ini of the other tests, and with
        // the default of 0 % there is no deduction.
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dH, 70673.0);
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dAB, 0.0);
    }

    void openingConvertsOnRequest_data()
    {
        QTest::addColumn<SWaehrungInf>("fileCurrency");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<CString>("currency");
        QTest::addColumn<double>("factor");
        // The factor is what each amount must be multiplied by after opening. It stays 1 both
        // where no question is asked and where the conversion is declined.
        QTest::newRow("euro file, euro active") << euro << 2 << false << CString("EUR") << 1.0;
        QTest::newRow("mark file, franc active") << mark << 5 << false << CString("DM") << 1.0;
        QTest::newRow("mark file, converted to the euro") << mark << 2 << true << CString("EUR") << 1 / 1.95583;
        QTest::newRow("euro file, converted to the mark") << euro << 1 << true << CString("DM") << 1.95583;
    }

    void openingConvertsOnRequest()
    {
        QFETCH(SWaehrungInf, fileCurrency);
        QFETCH(int, active);
        QFETCH(bool, convert);
        QFETCH(CString, currency);
        QFETCH(double, factor);
        m_run->app->m_nWACur = active;
        const QString path = filePath(QStringLiteral("waehrung.rhn"));
        FeeFile file = FeeFile::withCosts(400000, 100000, fileCurrency);
        // Adds amounts from other parts of the record, so the conversion is not checked on the
        // building costs alone.
        file.record.m_dKostenfeststellungTechnik = 20000;
        file.record.m_dZeithonorar = 3000;
        file.write(path);
        // The file is compared with the currency a new document would take, not with the active
        // one: with the franc active that is the euro, so a mark file still raises the question.
        const bool asks = fileCurrency.m_strName != (active == 1 ? "DM" : "EUR");
        if (asks)
            m_run->dialogs.answer(convert ? QMessageBox::Yes : QMessageBox::No);
        CHonorarDoc *document = m_run->OpenHonorar(path);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), asks ? 1 : 0);
        if (asks)
            QCOMPARE(m_run->dialogs.last().message.text,
                     QStringLiteral("Die währungsbezogenen Eingabedaten des Dokuments liegen in einer anderen "
                                    "Währung vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet "
                                    "werden?"));
        QCOMPARE(document->m_waehrung.m_strName, currency);
        const CDataHonorar &d = document->m_data;
        QVERIFY(near(d.m_dKostenberechnungBauwerk, 400000 * factor));
        QVERIFY(near(d.m_dKostenfeststellungTechnik, 20000 * factor));
        QVERIFY(near(d.m_dZeithonorar, 3000 * factor));
        QVERIFY(near(d.m_dNebenkosten, 1000 * factor));
        // Rates and shares are no amounts.
        QCOMPARE(d.m_dHonorarsatz, 50.0);
        QCOMPARE(d.m_dLeistungsphase[8], 2.0);
        // The page is filled in each case, since the sum stays in range: 500,000 marks, for
        // example, become about 255,646 euro.
        QVERIFY(!resultTexts(document).isEmpty());
    }

    void costEstimateTakenOver()
    {
        const QString path = savedCostExample();
        // The answers follow the order of the questions: take over data, which file, and the
        // confirmation at the end.
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(path).answer(QMessageBox::Ok);
        CHonorarDoc *document = m_run->NewHonorarAsScripted();
        QVERIFY(document);
        const QVector<tests::RecordedDialog> calls = m_run->dialogs.calls();
        QCOMPARE(calls.size(), 3);
        const platform::ui::FileRequest request = calls.at(1).file;
        QCOMPARE(request.kind, platform::ui::FileDialogKind::Open);
        QCOMPARE(request.defaultSuffix, QStringLiteral("rbk"));
        QCOMPARE(request.filter, QStringLiteral("Baukosten-Dokument (*.rbk);;Alle Programm-Dateien (*.r*);;Alle "
                                                "Dateien (*.*)"));
        QCOMPARE(calls.at(2).message.text, QStringLiteral("Die Daten wurden aus \"%1\" übernommen.").arg(path));
        QCOMPARE(calls.at(2).message.icon, QMessageBox::Information);

        // Cost groups 300 and 400 of the estimate.
        QCOMPARE(HonorarRun::Shown(document, IDC_KB_BAUWERK), CString("941.850"));
        QCOMPARE(HonorarRun::Shown(document, IDC_KB_TECHNIK), CString("228.150"));
        QCOMPARE(HonorarRun::Shown(document, IDC_PROJEKT), CString("Neubau"));
        QCOMPARE(HonorarRun::Shown(document, IDC_ORT), CString("Köln"));
        QCOMPARE(HonorarRun::Hint(document, IDC_NEBENKOSTEN), QStringLiteral("EUR"));
        // The takeover fills the data as well as the form, so no CollectInputs() is needed before
        // reading it.
        QCOMPARE(document->m_data.m_dKostenberechnungBauwerk, 941850.0);
        QCOMPARE(document->m_projekt.m_strProjekt, CString("Neubau"));
        QCOMPARE(document->GetTitle(), CString("Neubau"));
        QCOMPARE(m_run->app->m_listHonorarDocs, QList<CDocument *>({document}));

        // Taken over as the new document's state: closing asks nothing; calculating works.
        m_run->dialogs.clear();
        document->OnBerechnen(true);
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dAK14, 1170000.0);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    void unusableFilesStillMakeADocument_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The texts keep their %1 until the test knows the path. The words "fee", "short" and
        // "none" are not file contents but tell the test which file to prepare; an empty file is
        // the case without a word.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Die Datei \"%1\" ist fehlerhaft!");
        QTest::newRow("fee file") << QByteArray("fee") << QStringLiteral("Fehler beim übernehmen der Daten aus: %1");
        QTest::newRow("cut short") << QByteArray("short") << QStringLiteral("Fehler beim übernehmen der Daten aus: %1");
        QTest::newRow("cancelled") << QByteArray("none") << QString();
    }

    void unusableFilesStillMakeADocument()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QString path = filePath(QStringLiteral("kaputt.rbk"));
        if (content == "fee") {
            FeeFile::withCosts(400000, 100000, euro).write(path);
        } else if (content == "short") {
            // Saves a complete estimate first and then copies its first 100 bytes, so the file
            // begins correctly and ends too early.
            QFile whole(savedCostExample());
            QVERIFY(whole.open(QIODevice::ReadOnly));
            QFile cut(path);
            QVERIFY(cut.open(QIODevice::WriteOnly));
            cut.write(whole.readAll().left(100));
        } else if (content == "none") {
            // An empty path as the answer stands for a cancelled file dialog, which ends the
            // takeover without a message.
            path.clear();
        } else {
            // Opening for writing creates the file with no content. Like the cut copy above, it is
            // closed at the end of its block, before the application reads it.
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        // Saving the cost example may have left recorded dialogs, which would spoil the count
        // below.
        m_run->dialogs.clear();
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(path);
        if (!message.isEmpty())
            m_run->dialogs.answer(QMessageBox::Ok);
        CHonorarDoc *document = m_run->NewHonorarAsScripted();
        QVERIFY(document);
        // The takeover question and the file dialog come in each case; a message is the third.
        QCOMPARE(m_run->dialogs.calls().size(), message.isEmpty() ? 2 : 3);
        if (!message.isEmpty()) {
            QCOMPARE(m_run->dialogs.last().message.text, message.arg(path));
            QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        }
        // The form as a new document has it; the document works.
        QCOMPARE(HonorarRun::Hint(document, IDC_KB_BAUWERK), QStringLiteral("EUR"));
        QCOMPARE(HonorarRun::Shown(document, IDC_PROJEKT), CString());
        QCOMPARE(document->m_waehrung.m_strName, CString("EUR"));
        QCOMPARE(document->GetTitle(), CString("Honorar1"));
        m_run->dialogs.clear();
        HonorarRun::FillExample(document);
        document->OnBerechnen(true);
        QCOMPARE(HonorarRun::Result(document)->GetResults().m_dH, 70673.0);
    }

    void costEstimateInAnotherCurrency_data()
    {
        QTest::addColumn<bool>("convert");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }

    void costEstimateInAnotherCurrency()
    {
        QFETCH(bool, convert);
        const QString saved = savedCostExample();
        // Changes nothing but the currency of the saved estimate and writes it under a new name,
        // so its typed figures stay as numbers and now count as marks.
        CostFile file = CostFile::read(saved);
        file.currency = mark;
        const QString path = filePath(QStringLiteral("mark.rbk"));
        file.write(path);

        // The conversion question comes third, after the file has been chosen and before the
        // confirmation.
        m_run->dialogs.answer(QMessageBox::Yes)
            .answerFile(path)
            .answer(convert ? QMessageBox::Yes : QMessageBox::No)
            .answer(QMessageBox::Ok);
        CHonorarDoc *document = m_run->NewHonorarAsScripted();
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), 4);
        QCOMPARE(m_run->dialogs.calls().at(2).message.text,
                 QStringLiteral("Die währungsbezogenen Eingabedaten der Baukostenermittlung liegen in einer anderen "
                                "Währung vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?"));
        QCOMPARE(m_run->dialogs.calls().at(2).message.icon, QMessageBox::Question);

        // The estimate calculated in marks: preset prices converted, typed prices as they are.
        CCalcDataBaukosten costs;
        // The expected costs are calculated from the same record, because their value in marks
        // depends on the preset prices of the running application.
        costs.Calc(file.record, 1, *m_run->app, *g_pSettings);
        // Guards the comparisons below: if the currency had no influence, the estimate would still
        // give the 941,850 of the euro file.
        QVERIFY(costs.m_dKG300 != 941850.0);
        document->CollectInputs();
        if (convert) {
            QCOMPARE(document->m_waehrung.m_strName, CString("EUR"));
            // Converting from marks to euro divides by 1.95583, and the document keeps the euro it
            // was created with.
            QVERIFY(near(document->m_data.m_dKostenberechnungBauwerk, costs.m_dKG300 / 1.95583));
            QVERIFY(near(document->m_data.m_dKostenberechnungTechnik, costs.m_dKG400 / 1.95583));
            QCOMPARE(HonorarRun::Hint(document, IDC_NEBENKOSTEN), QStringLiteral("EUR"));
            return;
        }
        // Declining the conversion makes the document take over the estimate's currency, so its
        // amounts stay correct without being changed.
        QVERIFY(document->m_waehrung.IsEqual(mark));
        QCOMPARE(document->m_data.m_dKostenberechnungBauwerk, costs.m_dKG300);
        QCOMPARE(document->m_data.m_dKostenberechnungTechnik, costs.m_dKG400);
        for (UINT id : amountFields) {
            // These two fields were filled from the estimate; the hint is checked on the amounts
            // that are still empty.
            if (id != IDC_KB_BAUWERK && id != IDC_KB_TECHNIK)
                QCOMPARE(HonorarRun::Hint(document, id), QStringLiteral("DM"));
        }
    }

    void closingAsksOnlyAfterChanges()
    {
        CHonorarDoc *document = newDocument();
        QCOMPARE(document->GetTitle(), CString("Honorar1"));
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->dialogs.calls().isEmpty());

        document = newDocument();
        // Types real key strokes into the field, because the title is expected to follow the
        // project name while it is being entered.
        QTest::keyClicks(HonorarRun::Form(document)->GetDlgItem(IDC_PROJEKT)->GetSafeHwnd(), QStringLiteral("Kita"));
        QCOMPARE(document->GetTitle(), CString("Kita"));
        HonorarRun::SetText(document, IDC_PROJEKT, QString());
        // With the project name gone the title returns to the document's own number. That is 2, as
        // the count goes on although the first document was closed.
        QCOMPARE(document->GetTitle(), CString("Honorar2"));
        HonorarRun::Pick(document, IDC_LPHASE1, QStringLiteral("1 %"));
        // Cancel must keep the document open, which the list size of 1 confirms; the later answer
        // No closes it without saving.
        m_run->dialogs.answer(QMessageBox::Cancel);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Änderungen in Honorar2 speichern?"));
        QCOMPARE(m_run->app->m_listHonorarDocs.size(), 1);
        m_run->dialogs.answer(QMessageBox::No);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->app->m_listHonorarDocs.isEmpty());
    }
};

WL_TEST_MAIN(TestCHonorarDoc)
#include "tst_feedoc.moc"
