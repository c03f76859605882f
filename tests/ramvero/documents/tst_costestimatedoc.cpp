/*
 * Drives a running calculator through its cost-estimate form, with controls set and picked as a
 * user would, and compares the record, the drawn result page, the saved file and the recorded
 * message boxes with fixed expectations. A test gets its own calculator from init and loses it in
 * cleanup, while one temporary folder serves the whole test object. Answers to message boxes are
 * queued before the action that raises them, in the order in which the boxes appear. The helpers
 * ahead of the class read back what the page shows and build a file without using the form.
 */
#include "platform/gdi/crecordingdc.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/baukostenrun.h"
#include "tests/ramvero/documents/costfile.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

#include <functional>

namespace {

// The controls of the four use rows have consecutive ids, so row A plus 1 is row B and plus 2 is
// row C. Loops over the rows rely on the same order, with offsets 0 to 3.
const UINT useTypeB = IDC_NUTZTYP_A + 1;
const UINT useTypeC = IDC_NUTZTYP_A + 2;
const UINT shareB = IDC_ANTEIL_A + 1;
const UINT shareC = IDC_ANTEIL_A + 2;
const UINT fitOutB = IDC_AUSBAU_A + 1;

using FormChange = std::function<void(CBaukostenDoc *)>;

// Expected by three rows of the check table: row A without a share, another chosen row without
// one, and a sum other than 100 %.
const QString shareMessage = QStringLiteral(
    "Geben Sie für jede Nutzung einen Anteil an der Hauptnutzfläche an. Die Summe aller Anteile muß 100% betragen. "
    "Wenn Sie nur eine Nutzung haben, so ist deren Anteil 100%.");
// Shown as information, not as a warning: the calculation goes on after it.
const QString basementNote = QStringLiteral(
    "Wenn die Kosten für \"Keller oder Tiefgarage\" bereits bei \"Herstellbare PKW-Stellplätze\" vollständig "
    "berücksichtigt wurden, brauchen Sie diesen Punkt nicht zu aktivieren.");

// The texts the result view draws on the screen.
QStringList resultTexts(CBaukostenDoc *document)
{
    // Drawing into a recording context gives the texts in drawing order, so a test can check the
    // position of a text as well as its presence. An empty list means that the page shows no
    // result.
    CRecordingDC dc(RecordingDevice::screen());
    CBaukostenOutputView *view = BaukostenRun::Result(document);
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    return dc.texts();
}

// The texts as the list displays them, in list order; they can differ from what the record stores,
// as the free use type shows.
QStringList entries(CComboBoxEx2 *list)
{
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts << list->itemText(i);
    return texts;
}

// A file of the example in the given currency: 200,000 land and 2,000 per m² in row A.
CostFile exampleFile(const SWaehrungInf &currency)
{
    // Built directly from the record's fields, so a test can open a file whose currency or content
    // the form would not produce by itself. What is not set here keeps the default of CostFile.
    CostFile file;
    file.record.m_dGrundstueckspreis = 200000;
    file.record.m_dHauptnutzflaeche = 500;
    // Rates are stored in tenths of a percent: 35 stands for the list entry "3,5 %".
    file.record.m_dMakler = 35;
    // Base price, share and fit-out of row A: 2,000 per m², 100 % and 100 %. The price per m² set
    // below is the product of base price and fit-out, again 2,000.
    file.record.m_nutzung[0] = {2000, 100, 100};
    file.record.m_strNutzTyp[0] = "Einfamilienhaus";
    file.record.m_dPreisProQm[0] = 2000;
    file.record.m_dKostenProNeuemStellplatz = 15000;
    file.record.m_dNeueStellplaetze = 10;
    file.currency = currency;
    file.project.m_strProjekt = "Altbau";
    file.prices.m_dPreis = {2000, 0, 0, 0};
    return file;
}

} // namespace

// Needed for these types to be columns of a test table. The declarations have to stand outside the
// unnamed namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(FormChange)
Q_DECLARE_METATYPE(SWaehrungInf)

// The cost-estimate document with its window in a running calculator: the lists of the form, the
// example calculated through the form, the checks of the calculation, the file, the save question,
// the window title and the currency of opened files.
class TestCBaukostenDoc : public QObject
{
    Q_OBJECT

private:
    // Replaced by tests that need another rmv.ini. They call reset() first, because a plain
    // assignment would build the new run while the old one still exists.
    std::unique_ptr<BaukostenRun> m_run;
    // Outlives the single runs, so a file written under one calculator can be opened in the next.
    // Tests share the folder and reuse names such as kosten.rbk, so each has to write its file
    // before reading it.
    QTemporaryDir m_files;

    // Stops the program instead of returning null, so callers use the result unchecked; QVERIFY
    // cannot be used in a function that returns a value. Tests that expect no document call
    // NewDocument of the run directly.
    CBaukostenDoc *newDocument()
    {
        CBaukostenDoc *document = m_run->NewDocument();
        if (!document)
            qFatal("no new cost estimate");
        return document;
    }

    QString filePath(const QString &name) const { return m_files.filePath(name); }

private slots:
    // Qt Test calls this before each test function and again for each row of a table, so no
    // document or recorded box carries over from one row to the next.
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        QVERIFY(m_run->Start());
    }

    void cleanup() { m_run.reset(); }

    // Checks the lists twice: first what the form shows after a document is made, then what
    // CollectInputs takes from them into the record.
    void listsComeFromTheIniAndThePresets()
    {
        // A fresh document, with no field touched, so the current texts are the defaults of the
        // lists.
        CBaukostenDoc *document = newDocument();
        CComboBoxEx2 *brokers = BaukostenRun::List(document, IDC_MAKLER);
        QCOMPARE(entries(brokers), QStringList({"keine", "3,5 %", "5,95 %"}));
        QCOMPARE(brokers->currentText(), QStringLiteral("keine"));
        QCOMPARE(BaukostenRun::List(document, IDC_NOTAR)->currentText(), QStringLiteral("1,0 %"));
        QCOMPARE(BaukostenRun::List(document, IDC_ABBRUCH)->currentText(), QStringLiteral("normal"));
        QCOMPARE(BaukostenRun::List(document, IDC_AUSSENANLAGE)->currentText(), QStringLiteral("- standard -"));
        for (UINT row = 0; row < 4; ++row) {
            CComboBoxEx2 *useTypes = BaukostenRun::List(document, IDC_NUTZTYP_A + row);
            // The free use type is shown without its prefix and marked.
            QCOMPARE(entries(useTypes), QStringList({"Einfamilienhaus", "Büroraum", "Garage"}));
            // The item data tells the free use type, 1, from the ordinary ones, 0. Index 2 is
            // "Garage", the last of the three entries.
            QCOMPARE(useTypes->GetItemData(2), quintptr(1));
            QCOMPARE(useTypes->GetItemData(0), quintptr(0));
            // "(keine)" names no entry.
            QCOMPARE(useTypes->GetCurSel(), -1);
            QCOMPARE(BaukostenRun::List(document, IDC_ANTEIL_A + row)->currentText(), QStringLiteral("0 %"));
            // The default "MITTEL" is found ignoring case.
            QCOMPARE(BaukostenRun::List(document, IDC_AUSBAU_A + row)->currentText(), QStringLiteral("mittel"));
        }
        // The unit beside the price of a parking space is made from the current currency, here
        // EUR.
        QCOMPARE(BaukostenRun::Hint(document, IDC_KOSTEN_NEUER_STELLPLATZ), QStringLiteral("EUR/Stpl."));
        QCOMPARE(m_run->app->m_listBaukostenDocs, QList<CDocument *>({document}));

        // Lists without a selection read as nothing chosen; the free use type keeps its prefix.
        document->CollectInputs();
        // The key has to be 0 and the name empty for a list at -1; the checks of the calculation
        // take such a row as one without a use type.
        QCOMPARE(document->m_data.m_nutzung[0].m_nSchluessel, 0);
        QCOMPARE(document->m_data.m_strNutzTyp[0], CString());
        BaukostenRun::Pick(document, useTypeB, QStringLiteral("Garage"));
        document->CollectInputs();
        // The list shows "Garage", the record holds the name with its prefix. Comparing the
        // displayed text with the record would therefore miss this entry.
        QCOMPARE(document->m_data.m_strNutzTyp[1], CString("Joker{}Garage"));
        QCOMPARE(document->m_data.m_nutzung[1].m_nSchluessel, 500);
        QCOMPARE(document->m_data.m_dMakler, 0.0);
        // The untouched default "1,0 %" reads as 10, in tenths of a percent, and "keine" above as
        // 0.
        QCOMPARE(document->m_data.m_dNotar, 10.0);
    }

    // Runs the calculator on the real rmv.ini instead of the lists of the fixture, and calculates
    // with the fewest inputs the checks accept.
    void shippedConfigurationMakesADocument()
    {
        m_run.reset();
        m_run = std::make_unique<BaukostenRun>();
        // The environment has to name the folder with the shipped file. If it does not, opening
        // fails and the test stops here instead of passing on the fixture's lists.
        QFile shipped(qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/rmv.ini"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // Has to come after the run has been constructed and before Start, so that the calculator
        // starts on these bytes. The broker default checked below, "3,57 %", is not among the
        // fixture's entries and shows that they were used.
        RmvIniFixture::writeBytes(m_run->folder.path(), shipped.readAll());
        QVERIFY(m_run->Start());
        CBaukostenDoc *document = newDocument();
        QCOMPARE(BaukostenRun::List(document, IDC_MAKLER)->currentText(), QStringLiteral("3,57 %"));
        QCOMPARE(BaukostenRun::List(document, IDC_GRUNDERWERBSTEUER)->currentText(), QStringLiteral("5,0 %"));
        QCOMPARE(BaukostenRun::List(document, IDC_AUSSENANLAGE)->currentText(), QStringLiteral("- standard -"));
        CComboBoxEx2 *useTypes = BaukostenRun::List(document, IDC_NUTZTYP_A);
        QCOMPARE(useTypes->GetCurSel(), -1);
        QCOMPARE(useTypes->itemText(0), QStringLiteral("Einfamilienhaus"));
        // The free use type of the shipped presets has no name of its own.
        QCOMPARE(useTypes->GetItemData(useTypes->GetCount() - 1), quintptr(1));
        // An empty name is a valid entry here; the free use type is recognized by its item data
        // and not by its text.
        QCOMPARE(useTypes->itemText(useTypes->GetCount() - 1), QString());
        // The fit-out default is the section's last line; it selects its entry as any other does.
        QCOMPARE(BaukostenRun::List(document, IDC_AUSBAU_A)->currentText(), QStringLiteral("mittel"));

        // Area, use type and a share of 100 % are enough, since the fit-out is already selected by
        // default. Plot, parking spaces and basement stay unset, so none of the checks on pairs of
        // fields applies.
        BaukostenRun::SetNumber(document, IDC_HAUPTNUTZFLAECHE, 200);
        BaukostenRun::Pick(document, IDC_NUTZTYP_A, QStringLiteral("Einfamilienhaus"));
        BaukostenRun::Pick(document, IDC_ANTEIL_A, QStringLiteral("100 %"));
        // The point groups thousands: this is 1,290 per m². The price appears as soon as the use
        // type is picked, before any calculation.
        QCOMPARE(BaukostenRun::Form(document)->GetItemText(IDC_PREIS_A), CString("1.290"));
        document->OnBerechnen();
        // No warning and no basement note may have appeared, as nothing was answered in advance.
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(BaukostenRun::Result(document)->GetResults().m_dGesamt > 0);
    }

    // Each row names a key to be removed from section BAUKOSTEN. Some keys hold the names of a
    // list and others, ending in "data", its values: a list lacking either half has to stop the
    // document.
    void faultyListsStopTheDocument_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("broker names") << QByteArray("makler") << QStringLiteral("rmv.ini ist Fehlerhaft: Makler");
        QTest::newRow("notary values") << QByteArray("notardata") << QStringLiteral("rmv.ini ist Fehlerhaft: Notar");
        QTest::newRow("land tax values") << QByteArray("grewstdata")
                                         << QStringLiteral("rmv.ini ist Fehlerhaft: Grunderwerbsteuer");
        QTest::newRow("share names") << QByteArray("anteil") << QStringLiteral("rmv.ini ist Fehlerhaft: Anteil");
        QTest::newRow("fit-out values") << QByteArray("ausbaudata") << QStringLiteral("rmv.ini ist Fehlerhaft: Ausbau");
    }

    // Tries both ways to a document, the new one and the opened file, since both fill the form's
    // lists. Neither may leave a document or a window behind.
    void faultyListsStopTheDocument()
    {
        QFETCH(QByteArray, key);
        QFETCH(QString, message);
        // A file written while rmv.ini was complete.
        exampleFile(SWaehrungInf("EUR", "Euro", 1, 2, true)).write(filePath(QStringLiteral("alt.rbk")));
        // The file is already written at this point; only the calculator is replaced, now by one
        // whose rmv.ini lacks the key.
        m_run.reset();
        m_run = std::make_unique<BaukostenRun>(BaukostenRun::ini().remove("BAUKOSTEN", key));
        QVERIFY(m_run->Start());

        // A new document raises a single box, the one naming the faulty list.
        m_run->dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_run->NewDocument());
        QCOMPARE(m_run->dialogs.last().message.text, message);
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(m_run->dialogs.calls().size(), 1);

        // Opening raises two boxes: the list's message, then the general one about the views. The
        // record still holds the box of the new document at index 0, so the list's message is at
        // index 1 and the general one is last.
        m_run->dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(!m_run->Open(filePath(QStringLiteral("alt.rbk"))));
        QCOMPARE(m_run->dialogs.calls().at(1).message.text, message);
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Fehler beim initialisieren der Views!"));
        // Windows that are closed go only when the event loop deletes them, so the document and
        // window lists are checked after this.
        settle();
        QVERIFY(m_run->app->m_listBaukostenDocs.isEmpty());
        QVERIFY(m_run->Frame()->MDIGetChildren().isEmpty());
    }

    void missingSectionStopsTheDocument()
    {
        // The first run leaves the presets in the registry, so the second needs no section BAUKOSTEN.
        m_run.reset();
        // Only the version and one currency are given. The value of waehrungaktuell is the id 2
        // from waehrungid, not a position in the list; EUR is thus the current currency and the
        // start gets as far as making a document.
        RmvIniFixture withoutSection;
        withoutSection.set("INFO", "Version", "2.173")
            .set("SETTINGS", "waehrungid", "|2|")
            .set("SETTINGS", "waehrungname", "|EUR|")
            .set("SETTINGS", "waehrungtitle", "|Euro|")
            .set("SETTINGS", "waehrungfaktor", "|1|")
            .set("SETTINGS", "waehrungstatik", "|true|")
            .set("SETTINGS", "waehrungaktuell", "2");
        // Registry::Kept is what carries the presets of the first run over. With a fresh registry
        // the run would not reach the message tested here in the same way.
        m_run = std::make_unique<BaukostenRun>(withoutSection, BaukostenRun::Registry::Kept);
        QVERIFY(m_run->Start());
        m_run->dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_run->NewDocument());
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("rmv.ini ist Fehlerhaft: Section BAUKOSTEN"));
        QCOMPARE(m_run->dialogs.calls().size(), 1);
    }

    // Follows one calculation from the filled form over Enter to the drawn page.
    void exampleCalculatesThroughTheForm()
    {
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        // Picking the use type priced the row: the fit-out "mittel" is 100 % of 2,000.
        QCOMPARE(BaukostenRun::Form(document)->GetItemText(IDC_PREIS_A), CString("2.000"));
        // The base price of the row is kept apart from the price shown, so that the fit-out can be
        // applied to it. Here both are 2,000 because the fit-out is 100 %.
        QCOMPARE(document->m_zeilenPreise.m_dPreis[0], 2000.0);
        // Filling the form draws nothing; the page stays empty until a calculation has succeeded.
        QVERIFY(resultTexts(document).isEmpty());

        // Queued before Enter, since the box opens while the key press is still being handled.
        m_run->dialogs.answer(QMessageBox::Ok);
        m_run->PressEnter(document);
        // Parking spaces with a basement: a note, then the calculation goes on.
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text, basementNote);
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Information);
        // The note leaves the focus on the box it speaks of, although the calculation is not
        // stopped.
        QCOMPARE(BaukostenRun::FocusedControl(document), UINT(IDC_KELLER));

        // The total belongs to the example's 500 m² of main usable area: 1,993,066 / 500 =
        // 3,986.13, drawn below as "3.986 EUR".
        QCOMPARE(BaukostenRun::Result(document)->GetResults().m_dGesamt, 1993066.0);
        const QStringList texts = resultTexts(document);
        for (const char *text : {"Ergebnis - Baukostenüberschlag", "KGr. 100    Grundstück", "210.000 EUR",
                                 "Gesamtsumme", "brutto", "1.993.066 EUR", "3.986 EUR"})
            QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
        // One other text is drawn between the heading and its amount. The fixed distance ties
        // 210,000 to the plot's line; finding the amount somewhere on the page would not.
        QVERIFY(texts.indexOf("210.000 EUR") == texts.indexOf("KGr. 100    Grundstück") + 2);
    }

    // Each row spoils the example, which otherwise passes, and names the one message and the
    // control that must get the focus. The rows also fix the order of the checks where a change
    // breaks more than one rule.
    void checksStopTheCalculation_data()
    {
        QTest::addColumn<FormChange>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<UINT>("focus");
        // The typed parameters matter: a column accepts only its exact type, so a bare lambda, a
        // string literal or a control id of another integer type has to be converted before it is
        // streamed into the row.
        const auto row = [](const char *name, const FormChange &change, const QString &message, UINT focus) {
            QTest::newRow(name) << change << message << focus;
        };
        // Zero counts as not given. The other inputs stay valid, so only the area can be the
        // cause.
        row("no main usable area", [](CBaukostenDoc *d) { BaukostenRun::SetNumber(d, IDC_HAUPTNUTZFLAECHE, 0); },
            QStringLiteral("Die erzielbare Hauptnutzfläche ist das, was Sie bauen wollen. Wenn diese 0 beträgt, "
                           "entstehen zwar keine Kosten, aber auch kein Bauwerk."),
            IDC_HAUPTNUTZFLAECHE);
        // With no selection the row reads as one without a use type, and no other row has one
        // either.
        row("use type list without selection",
            [](CBaukostenDoc *d) { BaukostenRun::List(d, IDC_NUTZTYP_A)->SetCurSel(-1); },
            QStringLiteral("Geben Sie mindestens einen Nutzungstyp an."), IDC_NUTZTYP_A);
        // The use type stays picked, so the row itself lacks its share; the sum is 0 % as well.
        row("share of row A missing", [](CBaukostenDoc *d) { BaukostenRun::Pick(d, IDC_ANTEIL_A, "0 %"); },
            shareMessage, IDC_ANTEIL_A);
        row("fit-out list of row A without selection",
            [](CBaukostenDoc *d) { BaukostenRun::List(d, IDC_AUSBAU_A)->SetCurSel(-1); },
            QStringLiteral("Bitte füllen Sie die Felder von Nutzungstyp A vollständig aus!"), IDC_AUSBAU_A);
        // Row A still has 100 % and row C its default of 0 %, so the sum is right. The message
        // comes because a chosen use type needs a share of its own, and the focus goes to row C
        // instead of row A.
        row("row C without share",
            [](CBaukostenDoc *d) { BaukostenRun::Pick(d, useTypeC, "Büroraum"); }, shareMessage,
            shareC);
        // The shares add up to 100 + 40 = 140 %, yet the missing fit-out is reported: the fields
        // of a row are checked before the sum.
        row("row B without fit-out",
            [](CBaukostenDoc *d) {
                BaukostenRun::Pick(d, useTypeB, "Büroraum");
                BaukostenRun::Pick(d, shareB, "40 %");
                BaukostenRun::List(d, fitOutB)->SetCurSel(-1);
            },
            QStringLiteral("Bitte füllen Sie die Felder von Nutzungstyp B vollständig aus!"), fitOutB);
        // Row B takes no part in the calculation, but its share counts.
        row("shares 100 and 20 with row B empty", [](CBaukostenDoc *d) { BaukostenRun::Pick(d, shareB, "20 %"); },
            shareMessage, IDC_ANTEIL_A);
        // Plot and area to be built on are needed together, as the outdoor area is worked out from
        // both. Here the plot is 500 and the other field 0.
        row("plot without area to be built on",
            [](CBaukostenDoc *d) {
                BaukostenRun::SetNumber(d, IDC_GRUNDSTUECKSGROESSE, 500);
                BaukostenRun::SetNumber(d, IDC_BEBAUTE_FLAECHE, 0);
            },
            QStringLiteral("Wenn Sie eine \"Grundstücksgröße\" angeben, wird zur Ermittlung der Fläche der "
                           "Außenanlage auch die \"zu bebauende Grundstücksfläche\" benötigt."),
            IDC_BEBAUTE_FLAECHE);
        // The reverse case: the example's 400 m² to be built on remain while the plot is set to 0.
        row("area to be built on without plot",
            [](CBaukostenDoc *d) { BaukostenRun::SetNumber(d, IDC_GRUNDSTUECKSGROESSE, 0); },
            QStringLiteral("Wenn Sie eine \"zu bebauende Grundstücksfläche\" angeben, wird zur Ermittlung der "
                           "Fläche der Außenanlage auch die \"Grundstücksgröße\" benötigt."),
            IDC_GRUNDSTUECKSGROESSE);
        // Clears both fields of the pair. Clearing one alone would raise the message about the
        // pair and hide the check meant here.
        const FormChange noArea = [](CBaukostenDoc *d) {
            BaukostenRun::SetNumber(d, IDC_GRUNDSTUECKSGROESSE, 0);
            BaukostenRun::SetNumber(d, IDC_BEBAUTE_FLAECHE, 0);
        };
        // The example already has the basement ticked, so clearing the areas is the whole change.
        row("basement without area", noArea,
            QStringLiteral("Wenn Sie \"Keller oder Tiefgarage\" markieren, wird zur Ermittlung der Größenordnung die "
                           "\"zu bebauende Grundstücksfläche\" benötigt."),
            IDC_BEBAUTE_FLAECHE);
        // The basement has to be unticked, or its message would come first for the same missing
        // area. The helper is captured by value because the table keeps this function after the
        // local variable is gone.
        row("foundation without area",
            [noArea](CBaukostenDoc *d) {
                noArea(d);
                BaukostenRun::Tick(d, IDC_KELLER, false);
                BaukostenRun::Tick(d, IDC_GRUENDUNG);
            },
            QStringLiteral("Wenn Sie \"Aufwendige Gründung\" markieren, wird zur Ermittlung der Größenordnung die "
                           "\"zu bebauende Grundstücksfläche\" benötigt."),
            IDC_BEBAUTE_FLAECHE);
        // The example has 10 spaces at 15,000 each; setting one of the two to 0 leaves the other
        // without its partner. The focus goes to the empty field.
        row("price per space without spaces",
            [](CBaukostenDoc *d) { BaukostenRun::SetNumber(d, IDC_NEUE_STELLPLAETZE, 0); },
            QStringLiteral("Wenn Sie einen \"Preis pro Stellplatz\" eingeben, ist auch eine Angabe zu der Anzahl der "
                           "Stellplätze erfordelich. Lesen Sie hierzu auch die Hilfe."),
            IDC_NEUE_STELLPLAETZE);
        // The counterpart of the row above: the 10 spaces stay and the price is 0.
        row("spaces without price",
            [](CBaukostenDoc *d) { BaukostenRun::SetNumber(d, IDC_KOSTEN_NEUER_STELLPLATZ, 0); },
            QStringLiteral("Wenn Sie \"Herstellbare PKW-Stellplätze\" eingeben, ist auch eine Angabe zu den "
                           "Herstellkosten erforderlich erfordelich. Lesen Sie hierzu auch die Hilfe."),
            IDC_KOSTEN_NEUER_STELLPLATZ);
    }

    // Runs the change twice through the checks: directly for the verdict, then by Enter for
    // message, focus and page.
    void checksStopTheCalculation()
    {
        QFETCH(FormChange, change);
        QFETCH(QString, message);
        QFETCH(UINT, focus);
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        change(document);
        // The comma operator keeps the order: CollectInputs first brings the form into the record,
        // then CheckInputs judges it. The single box counted after Enter shows that this direct
        // check displays none.
        QVERIFY(!(document->CollectInputs(), document->CheckInputs()));

        m_run->dialogs.answer(QMessageBox::Ok);
        m_run->PressEnter(document);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text, message);
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(m_run->dialogs.last().message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(BaukostenRun::FocusedControl(document), focus);
        // A refused calculation must not leave figures on the page.
        QVERIFY(resultTexts(document).isEmpty());
    }

    // The sum is taken over all rows, even those without a use type: 60 % in row A and 40 % in the
    // otherwise empty row B make 100 % and pass.
    void sharesOfOtherRowsMayCompleteRowA()
    {
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        // Without this the example's parking spaces and basement would bring up the note, and the
        // check for no boxes would fail.
        BaukostenRun::Tick(document, IDC_KELLER, false);
        BaukostenRun::Pick(document, IDC_ANTEIL_A, QStringLiteral("60 %"));
        BaukostenRun::Pick(document, shareB, QStringLiteral("40 %"));
        m_run->PressEnter(document);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(BaukostenRun::Result(document)->GetResults().m_dGesamt > 0);
    }

    // Compares the calculation asked for by the user with the silent one on the same document. The
    // count of boxes stays at 1, the note of the first calculation.
    void silentRecalculationShowsNoMessage()
    {
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        m_run->dialogs.answer(QMessageBox::Ok);
        // This calculation does show the basement note, which takes the one queued answer.
        document->OnBerechnen();
        const double total = BaukostenRun::Result(document)->GetResults().m_dGesamt;
        QCOMPARE(total, 1993066.0);

        // Neither the basement note nor a failed check shows anything; the failed check empties
        // the page, whose figures belong to other inputs.
        BaukostenRun::SetNumber(document, IDC_GRUNDSTUECKSPREIS, 100000);
        document->RecalcSilently();
        // The plot line is the land price plus 5 %: 100,000 gives 105,000, as 200,000 gave 210,000
        // in the example. The new figure shows that the silent run read the form again.
        QCOMPARE(BaukostenRun::Result(document)->GetResults().m_dKG100, 105000.0);
        QVERIFY(resultTexts(document).contains("105.000 EUR"));
        BaukostenRun::SetNumber(document, IDC_HAUPTNUTZFLAECHE, 0);
        document->RecalcSilently();
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QVERIFY(resultTexts(document).isEmpty());
        // Messages have to be on again after a silent run, also after one whose check failed;
        // otherwise the next calculation by the user would fail without a word.
        QVERIFY(document->m_bShowMessages);
    }

    // Saves without calculating first, so the values in the file can only come from DoSave reading
    // the form. The file is then read back by CostFile and not by the calculator.
    void savedFileHoldsTheForm()
    {
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        BaukostenRun::SetText(document, IDC_ORT, QStringLiteral("Köln"));
        BaukostenRun::SetText(document, IDC_DATUM, QStringLiteral("1.4.2014"));
        const QString path = filePath(QStringLiteral("kosten.rbk"));
        QVERIFY(document->DoSave(path));

        const CostFile file = CostFile::read(path);
        const CDataBaukosten &r = file.record;
        QCOMPARE(r.m_dGrundstueckspreis, 200000.0);
        QCOMPARE(r.m_dGrundstuecksgroesse, 1000.0);
        QCOMPARE(r.m_dBebauteFlaeche, 400.0);
        QCOMPARE(r.m_dHauptnutzflaeche, 500.0);
        // The three rates are in tenths of a percent: 35, 15 and 50 are 3.5 %, 1.5 % and 5 %.
        QCOMPARE(r.m_dMakler, 35.0);
        QCOMPARE(r.m_dNotar, 15.0);
        QCOMPARE(r.m_dGrunderwerbsteuer, 50.0);
        QCOMPARE(r.m_dErschliessung, 20000.0);
        QCOMPARE(r.m_dAbbruchFlaeche, 100.0);
        QCOMPARE(r.m_dAbbruchPreis, 30.0);
        QCOMPARE(r.m_dStellplaetzeAbloese, 2.0);
        QCOMPARE(r.m_dAbloeseProStellplatz, 5000.0);
        // Base price, share and fit-out of the picked row. An unused row, checked next, has 0 for
        // the first two but still the 100 of its default fit-out "mittel".
        QCOMPARE(r.m_nutzung[0], (CDataBaukosten::SNutzung{2000, 100, 100}));
        QCOMPARE(r.m_nutzung[1], (CDataBaukosten::SNutzung{0, 0, 100}));
        QCOMPARE(r.m_dAussenanlagePreis, 40.0);
        QCOMPARE(r.m_dKunstPreis, 10.0);
        QCOMPARE(r.m_dPreisProQm, (std::array<double, 4>{2000, 0, 0, 0}));
        QCOMPARE(r.m_dMemi, (std::array<double, 8>{0, 0, 0, 0, 1, 0, 0, 0}));
        QCOMPARE(r.m_strNutzTyp, (std::array<CString, 4>{"Einfamilienhaus", "", "", ""}));
        QCOMPARE(r.m_dNeueStellplaetze, 10.0);
        QCOMPARE(r.m_dKostenProNeuemStellplatz, 15000.0);
        QVERIFY(file.currency.IsEqual(SWaehrungInf("EUR", "Euro", 1, 2, true)));
        QCOMPARE(file.project.m_strProjekt, CString("Neubau"));
        QCOMPARE(file.project.m_strStrasse, CString());
        QCOMPARE(file.project.m_strOrt, CString("Köln"));
        QCOMPARE(file.project.m_strDatum, CString("1.4.2014"));
        // Only the picked row has its base price.
        QCOMPARE(file.prices.m_dPreis, (std::array<double, 4>{2000, 0, 0, 0}));
        QVERIFY(file.endsAfterPrices);

        // A new document never picked saves four zeros.
        CBaukostenDoc *empty = newDocument();
        // The row base prices are written even when no use type was ever picked, so a reader can
        // count on four values.
        QVERIFY(empty->DoSave(filePath(QStringLiteral("leer.rbk"))));
        QCOMPARE(CostFile::read(filePath(QStringLiteral("leer.rbk"))).prices.m_dPreis,
                 (std::array<double, 4>{0, 0, 0, 0}));
    }

    // Takes one document through saving, closing and opening, and checks that neither opening nor
    // the two closings raise a box.
    void reopenedFileFillsTheFormAndCalculates()
    {
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        BaukostenRun::Tick(document, IDC_LAGE_AUSSERHALB);
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        const QString path = filePath(QStringLiteral("kosten.rbk"));
        QVERIFY(document->DoSave(path));
        // DoSave has left the document unchanged in the sense of the save question, so closing
        // asks nothing.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->dialogs.calls().isEmpty());

        // Opening calculates without the basement note; rows saved without a use type stay empty.
        CBaukostenDoc *opened = m_run->Open(path);
        QVERIFY(opened);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QCOMPARE(BaukostenRun::List(opened, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Einfamilienhaus"));
        for (UINT row = 1; row < 4; ++row)
            QCOMPARE(BaukostenRun::List(opened, IDC_NUTZTYP_A + row)->GetCurSel(), -1);
        QCOMPARE(BaukostenRun::List(opened, IDC_MAKLER)->currentText(), QStringLiteral("3,5 %"));
        QCOMPARE(BaukostenRun::Form(opened)->GetItemText(IDC_GRUNDSTUECKSPREIS), CString("200.000"));
        QCOMPARE(BaukostenRun::Form(opened)->GetItemText(IDC_PROJEKT), CString("Neubau"));
        // Location is a choice of one: picking "ausserhalb" before saving must come back with
        // "zentral" off, not with both ticked.
        QCOMPARE(BaukostenRun::Form(opened)->IsDlgButtonChecked(IDC_LAGE_AUSSERHALB), UINT(BST_CHECKED));
        QCOMPARE(BaukostenRun::Form(opened)->IsDlgButtonChecked(IDC_LAGE_ZENTRAL), UINT(BST_UNCHECKED));
        // No Enter was pressed on this document; opening has calculated by itself.
        QVERIFY(BaukostenRun::Result(opened)->GetResults().m_dGesamt > 0);
        QVERIFY(resultTexts(opened).contains("Projekt: Neubau"));

        // Filling the form and calculating on opening must not count as a change, or this would
        // raise the save question.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(m_run->app->m_listBaukostenDocs.isEmpty());
    }

    // Goes through the three answers to the save question in turn: Cancel, No and Yes.
    void closingAsksOnlyAfterChanges()
    {
        CBaukostenDoc *document = newDocument();
        BaukostenRun::FillExample(document);
        const QString path = filePath(QStringLiteral("kosten.rbk"));
        QVERIFY(document->DoSave(path));
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();

        // Only the project name changed: the question names the file, Cancel keeps the window.
        CBaukostenDoc *opened = m_run->Open(path);
        // The name is not confirmed by Enter or a calculation, so closing has to compare the form
        // itself with the record.
        BaukostenRun::SetText(opened, IDC_PROJEKT, QStringLiteral("Anbau"));
        m_run->dialogs.answer(QMessageBox::Cancel);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Änderungen in kosten.rbk speichern?"));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Information);
        QCOMPARE(m_run->dialogs.last().message.buttons,
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(m_run->app->m_listBaukostenDocs.size(), 1);

        // Taken by Enter and changed back, the name still counts as changed.
        m_run->dialogs.clear();
        m_run->dialogs.answer(QMessageBox::Ok);
        m_run->PressEnter(opened);
        // The field is empty again as in the file, but Enter has already taken "Anbau" into the
        // document. The question must therefore still come.
        BaukostenRun::SetText(opened, IDC_PROJEKT, QString());
        m_run->dialogs.answer(QMessageBox::No);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QCOMPARE(m_run->dialogs.calls().size(), 2);
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Änderungen in kosten.rbk speichern?"));
        QVERIFY(m_run->app->m_listBaukostenDocs.isEmpty());

        // A changed number of a new document names the window title; Yes saves to the file chosen.
        CBaukostenDoc *fresh = newDocument();
        // The number was typed but never calculated, and is expected in the saved file as 80.
        BaukostenRun::SetNumber(fresh, IDC_HAUPTNUTZFLAECHE, 80);
        const QString freshPath = filePath(QStringLiteral("neu.rbk"));
        m_run->dialogs.clear();
        // Two answers in the order of the dialogs: Yes to the question, then the path for the file
        // dialog that an unsaved document needs.
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(freshPath);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        // The number is 2 because this is the second new document of this run; the file opened in
        // between has not used up a number.
        QCOMPARE(m_run->dialogs.calls().first().message.text,
                 QStringLiteral("Änderungen in Baukostenüberschlag2 speichern?"));
        QCOMPARE(CostFile::read(freshPath).record.m_dHauptnutzflaeche, 80.0);
        QVERIFY(m_run->app->m_listBaukostenDocs.isEmpty());
    }

    // The title has three sources: the default name, the project name while it is not empty, and
    // the file name after saving or opening.
    void newDocumentTitleFollowsTheProjectName()
    {
        CBaukostenDoc *document = newDocument();
        QCOMPARE(document->GetTitle(), CString("Baukostenüberschlag1"));
        QCOMPARE(document->m_strDefaultTitle, CString("Baukostenüberschlag1"));
        // Real key presses, so the title is followed through the path a user takes; the later
        // changes set the text directly and must have the same effect.
        QTest::keyClicks(BaukostenRun::Form(document)->GetDlgItem(IDC_PROJEKT)->GetSafeHwnd(), QStringLiteral("Halle"));
        QCOMPARE(document->GetTitle(), CString("Halle"));
        QCOMPARE(BaukostenRun::Window(document)->windowTitle(), QStringLiteral("Halle"));
        // An empty project name brings back the default title that the document has kept.
        BaukostenRun::SetText(document, IDC_PROJEKT, QString());
        QCOMPARE(document->GetTitle(), CString("Baukostenüberschlag1"));

        // Also after saving, while a document opened from a file never follows.
        const QString path = filePath(QStringLiteral("halle.rbk"));
        // Saving puts the file name into the title even though the project field is empty; the
        // next change of that field replaces it.
        QVERIFY(document->DoSave(path));
        QCOMPARE(document->GetTitle(), CString("halle.rbk"));
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Halle 2"));
        QCOMPARE(document->GetTitle(), CString("Halle 2"));
        const QString other = filePath(QStringLiteral("andere.rbk"));
        // Written directly and then opened, so this document never was a new one and keeps its
        // file name whatever the project is called.
        exampleFile(SWaehrungInf("EUR", "Euro", 1, 2, true)).write(other);
        CBaukostenDoc *opened = m_run->Open(other);
        BaukostenRun::SetText(opened, IDC_PROJEKT, QStringLiteral("Halle 3"));
        QCOMPARE(opened->GetTitle(), CString("andere.rbk"));
    }

    // An empty typedFactor means that the dialog is confirmed with the factor it shows. Factors
    // appear with a decimal comma: 13.7603 is expected as "13,7603".
    void fileInAnotherCurrency_data()
    {
        QTest::addColumn<SWaehrungInf>("fileCurrency");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("shownFactor");
        QTest::addColumn<QString>("typedFactor");
        QTest::addColumn<double>("keptFactor");
        QTest::newRow("unknown name") << SWaehrungInf("ATS", "Schilling", 13.7603, 9, false)
                                      << QStringLiteral("Es wurde eine neue Währung in dem Dokument gefunden. Im "
                                                        "folgenden Dialog können Sie den Wert bearbeiten.")
                                      << QStringLiteral("13,7603") << QString() << 13.7603;
        // The calculator's list has DM at 1.95583, the file has 2.0. The dialog offers the file's
        // value, and the 2.5 typed over it is the one to be kept.
        QTest::newRow("known name, other factor")
            << SWaehrungInf("DM", "Deutsche Mark", 2.0, 1, true)
            << QStringLiteral("Es wurde in dem Dokument eine vorhandene Währung mit einem anderen Wert gefunden. Im "
                              "folgenden Dialog können Sie den Wert bearbeiten.")
            << QStringLiteral("2") << QStringLiteral("2,5") << 2.5;
    }

    // Three boxes are expected in a fixed order: the notice, the dialog for the factor, and the
    // question about converting, answered here with No.
    void fileInAnotherCurrency()
    {
        QFETCH(SWaehrungInf, fileCurrency);
        QFETCH(QString, notice);
        QFETCH(QString, shownFactor);
        QFETCH(QString, typedFactor);
        QFETCH(double, keptFactor);
        const QString path = filePath(QStringLiteral("fremd.rbk"));
        exampleFile(fileCurrency).write(path);

        // Filled in while the dialog is open and checked only after Open has returned: the
        // function run on the dialog returns a value, so QVERIFY and QCOMPARE cannot be used
        // inside it.
        bool cancelDisabled = false;
        bool nameLocked = false;
        QString shown;
        m_run->dialogs.answer(QMessageBox::Ok)
            .answerDialog([&](QDialog *dialog) {
                auto *value = dynamic_cast<CDialog *>(dialog);
                cancelDisabled = !value->GetDlgItem(IDCANCEL)->IsWindowEnabled();
                nameLocked = !value->GetDlgItem(IDC_WAEHRUNG_NAME)->IsWindowEnabled()
                             && !value->GetDlgItem(IDC_WAEHRUNG_TITEL)->IsWindowEnabled();
                CString factor;
                value->GetDlgItemText(IDC_WAEHRUNG_FAKTOR, factor);
                shown = factor.ToQString();
                // The close box does nothing without Cancel.
                dialog->reject();
                if (!typedFactor.isEmpty())
                    value->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, CString(typedFactor));
                // Sends the command of the OK button, so the dialog's own check and transfer of
                // the factor run before it closes.
                value->SendMessage(WM_COMMAND, IDOK);
                return dialog->result();
            })
            .answer(QMessageBox::No);
        CBaukostenDoc *document = m_run->Open(path);
        QVERIFY(document);

        const QVector<tests::RecordedDialog> calls = m_run->dialogs.calls();
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.at(0).message.text, notice);
        QCOMPARE(calls.at(0).message.icon, QMessageBox::Warning);
        QCOMPARE(calls.at(1).dialogTitle, QStringLiteral("Wert bearbeiten"));
        QVERIFY(cancelDisabled);
        QVERIFY(nameLocked);
        QCOMPARE(shown, shownFactor);
        QCOMPARE(calls.at(2).message.text,
                 QStringLiteral("Die währungsbezogenen Eingabedaten des Dokuments liegen in einer anderen Währung "
                                "vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?"));
        QCOMPARE(calls.at(2).message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(calls.at(2).message.icon, QMessageBox::Question);

        // "Nein": the file's currency and amounts stay; the list knows the currency now.
        QCOMPARE(document->m_waehrung.m_strName, fileCurrency.m_strName);
        // The factor confirmed in the dialog, which for DM is neither the list's 1.95583 nor the
        // file's 2.0.
        QCOMPARE(document->m_waehrung.m_dFaktor, keptFactor);
        QCOMPARE(document->m_data.m_dGrundstueckspreis, 200000.0);
        QCOMPARE(BaukostenRun::Form(document)->GetItemText(IDC_GRUNDSTUECKSPREIS), CString("200.000"));
        // Looked up by the id the document holds now and not by the one in the file. The whole
        // entry must match, so the edited factor has to have reached the list too.
        const SWaehrungInf *listed = m_run->app->FindCurrency(document->m_waehrung.m_nID);
        QVERIFY(listed);
        QVERIFY(listed->IsEqual(document->m_waehrung));
        // The unit beside the land price follows the document's currency, not the calculator's
        // EUR.
        QCOMPARE(BaukostenRun::Form(document)->GetItemText(IDC_EINHEIT_GRUNDSTUECKSPREIS), fileCurrency.m_strName);
        // Reconciled on opening, the document counts as unchanged.
        m_run->dialogs.clear();
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    // A factor of 0 in the file would make conversion impossible, so OK must not close the dialog
    // until a value above 0 is entered.
    void valueDialogRefusesAFactorOfZero()
    {
        const QString path = filePath(QStringLiteral("fremd.rbk"));
        exampleFile(SWaehrungInf("ATS", "Schilling", 0, 9, false)).write(path);
        // Starts at -1 so that the 0 expected later proves that the first OK was tried and left
        // the dialog without a result.
        int firstTry = -1;
        m_run->dialogs.answer(QMessageBox::Ok)
            .answerDialog([&](QDialog *dialog) {
                auto *value = dynamic_cast<CDialog *>(dialog);
                // The refusal opens its box inside this call. Its answer is therefore queued after
                // the dialog's function, although the dialog is still open at that time.
                value->SendMessage(WM_COMMAND, IDOK);
                firstTry = dialog->result();
                value->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, "13,76");
                value->SendMessage(WM_COMMAND, IDOK);
                return dialog->result();
            })
            .answer(QMessageBox::Ok)
            .answer(QMessageBox::No);
        // Four boxes in all: notice, dialog, refusal and the question about converting. The
        // refusal is thus at index 2.
        CBaukostenDoc *document = m_run->Open(path);
        QVERIFY(document);
        QCOMPARE(firstTry, 0);
        QCOMPARE(m_run->dialogs.calls().at(2).message.text,
                 QStringLiteral("Bitte geben Sie einen Wert größer als 0 ein."));
        QCOMPARE(m_run->dialogs.calls().at(2).message.icon, QMessageBox::Warning);
        QCOMPARE(document->m_waehrung.m_dFaktor, 13.76);
    }

    // The listed factor is matched exactly, so no value dialog appears. With Yes the land price
    // becomes 200,000 / 1.95583, about 102,258.38 EUR; with No both amount and currency stay those
    // of the file.
    void openingConvertsOnRequest_data()
    {
        QTest::addColumn<SWaehrungInf>("fileCurrency");
        QTest::addColumn<bool>("convert");
        QTest::addColumn<double>("landPrice");
        QTest::addColumn<CString>("currency");
        QTest::newRow("same currency asks nothing") << SWaehrungInf("EUR", "Euro", 1, 2, true) << false << 200000.0
                                                    << CString("EUR");
        QTest::newRow("listed currency, Nein") << SWaehrungInf("DM", "Deutsche Mark", 1.95583, 1, true) << false
                                               << 200000.0 << CString("DM");
        QTest::newRow("listed currency, Ja") << SWaehrungInf("DM", "Deutsche Mark", 1.95583, 1, true) << true
                                             << 200000 / 1.95583 << CString("EUR");
    }

    void openingConvertsOnRequest()
    {
        QFETCH(SWaehrungInf, fileCurrency);
        QFETCH(bool, convert);
        QFETCH(double, landPrice);
        QFETCH(CString, currency);
        const QString path = filePath(QStringLiteral("datei.rbk"));
        exampleFile(fileCurrency).write(path);
        // Id 2 is EUR, the calculator's current currency. For it no question may come, and the
        // column "convert" has no effect.
        const bool asks = fileCurrency.m_nID != 2;
        if (asks)
            m_run->dialogs.answer(convert ? QMessageBox::Yes : QMessageBox::No);
        CBaukostenDoc *document = m_run->Open(path);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), asks ? 1 : 0);
        QCOMPARE(document->m_waehrung.m_strName, currency);
        // The form keeps six decimals.
        const auto near = [](double actual, double expected) { return qAbs(actual - expected) < 1e-6; };
        QVERIFY(near(document->m_data.m_dGrundstueckspreis, landPrice));
        // The other amounts have to change by the same ratio as the land price. After Yes that is
        // about 0.51129, so 2,000 becomes about 1,022.58 and 15,000 about 7,669.38; otherwise it
        // is 1.
        QVERIFY(near(document->m_data.m_dPreisProQm[0], 2000 * landPrice / 200000));
        QVERIFY(near(document->m_data.m_dKostenProNeuemStellplatz, 15000 * landPrice / 200000));
        // Areas and the row base prices are not amounts of the document.
        QCOMPARE(document->m_data.m_dHauptnutzflaeche, 500.0);
        QCOMPARE(document->m_zeilenPreise.m_dPreis[0], 2000.0);
    }
};

// The include after this line is needed because the class with Q_OBJECT is defined in a source
// file: its generated code has to be compiled where the class is visible.
WL_TEST_MAIN(TestCBaukostenDoc)
#include "tst_costestimatedoc.moc"
