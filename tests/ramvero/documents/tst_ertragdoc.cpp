/*
 * Runs the sale and the rental document inside a started calculator and puts both through the same
 * tests. init gives each test row an ErtragRun of its own; the test queues answers for the dialogs
 * it expects, works the form by control ID and then compares dialogs, form, record and results.
 * Answers have to be queued before the step that opens the dialog. Inputs go from the form into
 * the record by CollectInputs and back by FillInputs, which needs loaded lists to select from.
 * Where a currency changes, amounts are converted by its factor or kept as numbers, as the user
 * answers.
 */
#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cfile.h"
#include "ramvero/app/csettings.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/costfile.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

#include <cmath>

#include <functional>

namespace {

using FormChange = std::function<void(CErtragDoc *)>;

// The arguments are name, title, factor, ID and the flag. The runs start with this currency
// active, so files written with it open without a question.
const SWaehrungInf euro("EUR", "Euro", 1, 2, true);
// The factor is marks for one euro: amounts in marks are divided by it on the way to euros and
// multiplied on the way back. Its ID 1 is the one that FindCurrency and m_nWACur get below.
const SWaehrungInf mark("DM", "Deutsche Mark", 1.95583, 1, true);

const QString shareMessage = QStringLiteral(
    "Geben Sie für jede Nutzung einen Anteil an der Hauptnutzfläche an. Die Summe aller Anteile muß 100% betragen. "
    "Wenn Sie nur eine Nutzung haben, so ist der Anteil 100 %.");
const QString takeOverQuestion = QStringLiteral("Sollen Daten aus einer Baukostenermittlung übernommen werden?");

// The four usage rows have consecutive control IDs, so a row's control is the ID of row A plus the
// row number. The loops over the rows depend on this as well.
const UINT useTypeB = IDC_NUTZTYP_A + 1;
const UINT shareB = IDC_ANTEIL_A + 1;
const UINT shareC = IDC_ANTEIL_A + 2;

// Collects the shown texts in list order, so one comparison covers both the entries and their
// order.
QStringList entries(CComboBoxEx2 *list)
{
    QStringList texts;
    for (int i = 0; i < list->GetCount(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The cast gives null for a control of another kind, and callers use the result at once. The ID
// therefore has to belong to a number field of the form.
CNumEdit *numEdit(CErtragDoc *document, UINT id)
{
    return dynamic_cast<CNumEdit *>(ErtragRun::Form(document)->GetDlgItem(id));
}

// The example as a file of the twin: 1,000,000 total cost, 200,000 equity, 6,5 % and 4,0 %,
// 500 m² "Wohnen" at 2,400 (rental 10), four parking spaces at 10,000 (rental 50).
void writeExampleFile(Twin twin, const QString &path, const SWaehrungInf &currency)
{
    CDataVerkauf sale;
    CDataVermietung rental;
    // Both records exist, but only the one of the twin is filled and written. The cast gives both
    // branches the common base type; WriteObject still names the real class of the record in the
    // file.
    CDataErtrag &record = twin == Twin::Verkauf ? static_cast<CDataErtrag &>(sale) : rental;
    record.m_dGesamtkosten = 1000000;
    record.m_dEigenkapital = 200000;
    record.m_nZinssatz = 65;
    record.m_nEigenkapitalZinssatz = 40;
    record.m_dHauptnutzflaeche = 500;
    record.m_nutzung[0] = {"Wohnen", 100, twin == Twin::Verkauf ? 2400.0 : 10.0};
    record.m_nutzung[1] = {"", 0, 0};
    record.m_dStellplaetze = 4;
    record.m_dPreisProStellplatz = twin == Twin::Verkauf ? 10000 : 50;
    SProjektAngaben project;
    project.m_strProjekt = "Altbau";
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    // Record, currency and project texts have to go out in the order in which the document reads
    // them.
    archive.WriteObject(record);
    currency.Write(archive);
    project.Write(archive);
    file.Close();
}

bool near(double actual, double expected)
{
    // An absolute limit, since converted amounts carry rounding errors from dividing or
    // multiplying by 1.95583. It is far below a cent for amounts of this size.
    return qAbs(actual - expected) < 1e-6;
}

// A check's message row for both twins; `saleMessage` and `rentalMessage` differ only where the
// two documents word a check differently.
void addCheckRow(const char *name, const FormChange &change, const QString &saleMessage,
                 const QString &rentalMessage, UINT focus)
{
    // One call adds a row for each twin, with a prefix that keeps the row names apart in the
    // output.
    QTest::newRow(qPrintable(QStringLiteral("sale: %1").arg(name))) << Twin::Verkauf << change << saleMessage << focus;
    QTest::newRow(qPrintable(QStringLiteral("rental: %1").arg(name)))
        << Twin::Vermietung << change << rentalMessage << focus;
}

// For tests that need nothing but the twin; the test then picks its own expectations by that
// value.
void addTwinRows()
{
    QTest::addColumn<Twin>("twin");
    QTest::newRow("sale") << Twin::Verkauf;
    QTest::newRow("rental") << Twin::Vermietung;
}

} // namespace

// Lets a table column carry a function, so that a row can say how it alters the form.
Q_DECLARE_METATYPE(FormChange)

// The sale and the rental document in a running calculator, one table for both: the lists of the
// form, the checks of the calculation, the silent calculation, the file, the save question, the
// take-over of a saved cost estimate, the currency of opened files and the operations that follow
// a change of currency or presets.
class TestErtragDoc : public QObject
{
    Q_OBJECT

private:
    // Replaced for each test row, so windows, documents and recorded dialogs do not pass from one
    // row to the next.
    std::unique_ptr<ErtragRun> m_run;
    // Shared by all rows of the class. Rows that use the same file name write the file again
    // before they open it.
    QTemporaryDir m_files;

    QString filePath(const QString &name) const { return m_files.filePath(name); }

    // Makes a new document and forgets the take-over question that came with it, so tests can
    // count dialogs from zero. qFatal ends the program because QVERIFY would need a function
    // without a return value.
    CErtragDoc *newDocument(Twin twin)
    {
        CErtragDoc *document = m_run->NewErtrag(twin);
        if (!document)
            qFatal("no new document");
        m_run->dialogs.clear();
        return document;
    }

    void closeActive()
    {
        // Goes through the menu command, so closing includes the question about saving. A test
        // that expects the question has to queue its answer first.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
    }

private slots:
    void init()
    {
        m_run = std::make_unique<ErtragRun>();
        QVERIFY(m_run->Start());
    }

    void cleanup() { m_run.reset(); }

    void newDocumentShowsTheSectionDefaults_data() { addTwinRows(); }

    void newDocumentShowsTheSectionDefaults()
    {
        QFETCH(Twin, twin);
        // NewErtrag is called directly here, since newDocument would clear the very question this
        // test looks at.
        CErtragDoc *document = m_run->NewErtrag(twin);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        const platform::ui::MessageRequest question = m_run->dialogs.last().message;
        QCOMPARE(question.text, takeOverQuestion);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.icon, QMessageBox::Question);

        const bool sale = twin == Twin::Verkauf;
        CComboBoxEx2 *rates = ErtragRun::List(document, IDC_ZINSSATZ);
        QCOMPARE(entries(rates), sale ? QStringList({"5,0 %", "6,5 %", "8,0 %"})
                                      : QStringList({"6,0 %", "6,5 %", "8,0 %"}));
        // The defaults select by the beginning of the text.
        QCOMPARE(rates->currentText(), QString::fromUtf8(sale ? "6,5 %" : "8,0 %"));
        QCOMPARE(ErtragRun::List(document, IDC_EK_ZINSSATZ)->currentText(), QStringLiteral("4,0 %"));
        for (UINT row = 0; row < 4; ++row) {
            CComboBoxEx2 *useTypes = ErtragRun::List(document, IDC_NUTZTYP_A + row);
            // The free use type shows the presets' name for it, none on a fresh registry.
            QCOMPARE(entries(useTypes), QStringList({"- keine -", "Einfamilienhaus", "Wohnen", "Büro", ""}));
            // Item data 1 marks the free use type. Its shown name can change or be empty, so the
            // mark and not the text tells it from the other entries.
            QCOMPARE(useTypes->GetItemData(4), quintptr(1));
            QCOMPARE(useTypes->GetItemData(1), quintptr(0));
            QCOMPARE(useTypes->currentText(), QStringLiteral("- keine -"));
            QCOMPARE(ErtragRun::List(document, IDC_ANTEIL_A + row)->currentText(), QStringLiteral("0 %"));
            QCOMPARE(ErtragRun::Hint(document, IDC_ERTRAG_PREIS_A + row), ErtragRun::PricePrompt(twin));
        }
        QCOMPARE(ErtragRun::Hint(document, IDC_PREIS_PRO_STELLPLATZ), ErtragRun::PricePrompt(twin));
        QCOMPARE(ErtragRun::Hint(document, IDC_STELLPLAETZE), QStringLiteral("Anzahl"));
        // The rates behind the list are whole tenths of a percent: "6,5 %" goes with 65.
        QCOMPARE(document->m_arrZinsWerte, (sale ? CArray<int>{50, 65, 80} : CArray<int>{60, 65, 80}));
        QCOMPARE(m_run->Family(twin), QList<CDocument *>({document}));
        QVERIFY(document->m_bNewDocument);
        QCOMPARE(document->m_strDefaultTitle, CString(sale ? "Verkauf1" : "Vermietung1"));

        // The prompts read as 0; the entry "- keine -" names no usage.
        const CDataErtrag &data = document->Data();
        QCOMPARE(data.m_nZinssatz, sale ? 65 : 80);
        QCOMPARE(data.m_nEigenkapitalZinssatz, 40);
        QCOMPARE(data.m_nutzung[0], (CDataErtrag::SNutzung{"", 0, 0}));
        QCOMPARE(data.m_dPreisProStellplatz, 0.0);
        QCOMPARE(data.m_dStellplaetze, 0.0);
    }

    void titleOfANewDocumentFollowsTheProjectName_data() { addTwinRows(); }

    // While a document is new, its title follows the project name and returns to the first title
    // when the name is emptied. A document opened from a file keeps the file name as title.
    void titleOfANewDocumentFollowsTheProjectName()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        const CString initial = document->GetTitle();
        // Real key presses are sent here, so the title has to follow the typing and not only a
        // text set from outside.
        QTest::keyClicks(ErtragRun::Form(document)->GetDlgItem(IDC_PROJEKT)->GetSafeHwnd(), QStringLiteral("Halle"));
        QCOMPARE(document->GetTitle(), CString("Halle"));
        ErtragRun::SetText(document, IDC_PROJEKT, QString());
        QCOMPARE(document->GetTitle(), initial);

        const QString path = filePath(QStringLiteral("halle") + ErtragRun::Extension(twin));
        writeExampleFile(twin, path, euro);
        CErtragDoc *opened = m_run->OpenErtrag(path);
        ErtragRun::SetText(opened, IDC_PROJEKT, QStringLiteral("Halle 2"));
        QCOMPARE(opened->GetTitle(), CString("halle") + CString(ErtragRun::Extension(twin)));
    }

    void freeUseTypeShowsThePresetsName_data() { addTwinRows(); }

    void freeUseTypeShowsThePresetsName()
    {
        QFETCH(Twin, twin);
        // The first run leaves the presets in the registry, where the free use type has its name.
        m_run.reset();
        m_run = std::make_unique<ErtragRun>(ErtragRun::ini(), BaukostenRun::Registry::Kept);
        QVERIFY(m_run->Start());
        CErtragDoc *document = newDocument(twin);
        CComboBoxEx2 *useTypes = ErtragRun::List(document, useTypeB);
        QCOMPARE(useTypes->itemText(4), QStringLiteral("Garage"));
        ErtragRun::Pick(document, useTypeB, QStringLiteral("Garage"));
        document->CollectInputs();
        // The record holds the marker "Joker{}" and not the shown name "Garage", so the name can
        // change in the presets without touching the record.
        QCOMPARE(document->Data().m_nutzung[1].m_strNutzTyp, CString("Joker{}"));
        // Filled again, the usage name finds its entry.
        useTypes->SetCurSel(0);
        document->FillInputs();
        QCOMPARE(useTypes->currentText(), QStringLiteral("Garage"));
    }

    void newDocumentStopsAtTheTotalCost_data() { addTwinRows(); }

    void newDocumentStopsAtTheTotalCost()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        m_run->dialogs.answer(QMessageBox::Ok);
        // Enter is pressed in the usable area, so the focus found on the total cost afterwards
        // must come from the failed check.
        m_run->PressEnter(document, IDC_ERTRAG_HAUPTNUTZFLAECHE);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Ohne Angaben zu den Kosten kann keine Kosten-Nutzen- Gegenüberstellung erfolgen"));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(ErtragRun::FocusedControl(document), UINT(IDC_GESAMTKOSTEN));
        QVERIFY(ErtragRun::ResultTexts(document).isEmpty());
    }

    // Each row spoils one thing in a form that is otherwise complete. The row "one usage" of
    // completeInputsCalculate shows that the same form passes without a change.
    void checksStopTheCalculation_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<FormChange>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<UINT>("focus");
        // The wording is the same for both twins, so the rental document also speaks of selling
        // here.
        addCheckRow("no main usable area",
                    [](CErtragDoc *d) { ErtragRun::SetNumber(d, IDC_ERTRAG_HAUPTNUTZFLAECHE, 0); },
                    QStringLiteral("Die erzielbare Hauptnutzfläche ist das, was Sie verkaufen wollen. Wenn diese 0 "
                                   "beträgt, haben Sie auch keine Einnahmen."),
                    QStringLiteral("Die erzielbare Hauptnutzfläche ist das, was Sie verkaufen wollen. Wenn diese 0 "
                                   "beträgt, haben Sie auch keine Einnahmen."),
                    IDC_ERTRAG_HAUPTNUTZFLAECHE);
        const QString noUseType = QStringLiteral("Geben Sie mindestens einen Nutzungstyp an.");
        // A list left without a selection reads as no use type.
        addCheckRow("use type list without selection",
                    [](CErtragDoc *d) { ErtragRun::List(d, IDC_NUTZTYP_A)->SetCurSel(-1); }, noUseType, noUseType,
                    IDC_NUTZTYP_A);
        addCheckRow("use type without usage name",
                    [](CErtragDoc *d) { ErtragRun::Pick(d, IDC_NUTZTYP_A, QStringLiteral("- keine -")); },
                    noUseType, noUseType, IDC_NUTZTYP_A);
        addCheckRow("shares 60 + 30 + 5 + 0",
                    [](CErtragDoc *d) {
                        // The shares add up to 95. The focus goes to the first share list,
                        // although the sum and not that entry is at fault.
                        ErtragRun::Pick(d, IDC_ANTEIL_A, QStringLiteral("60 %"));
                        ErtragRun::Pick(d, shareB, QStringLiteral("30 %"));
                        ErtragRun::Pick(d, shareC, QStringLiteral("5 %"));
                    },
                    shareMessage, shareMessage, IDC_ANTEIL_A);
        addCheckRow("share list without selection",
                    [](CErtragDoc *d) { ErtragRun::List(d, IDC_ANTEIL_A)->SetCurSel(-1); }, shareMessage,
                    shareMessage, IDC_ANTEIL_A);
        // ClearValue leaves the field empty with its prompt, which reads as a price of 0. The two
        // twins have their own messages for it.
        addCheckRow("first price still shows its prompt",
                    [](CErtragDoc *d) { numEdit(d, IDC_ERTRAG_PREIS_A)->ClearValue(); },
                    QStringLiteral("Ohne Angabe eines Verkaufspreises werden Sie keinen Überschuß erhalten"),
                    QStringLiteral("Ohne Angabe eines Mietpreises werden Sie keinen Übeschuß erhalten"),
                    IDC_ERTRAG_PREIS_A);
        // The example has no parking spaces, so a price alone leaves the pair incomplete. The
        // focus goes to the missing half, here the number of spaces and in the next row the price.
        addCheckRow("price per space without spaces",
                    [](CErtragDoc *d) { ErtragRun::SetNumber(d, IDC_PREIS_PRO_STELLPLATZ, 10000); },
                    QStringLiteral("Wenn Sie einen \"Preis pro Stellplatz\" eingeben, ist auch eine Angabe zu der "
                                   "Anzahl der Stellplätze erforderlich."),
                    QStringLiteral("Wenn Sie einen \"Preis pro Stellplatz\" eingeben, ist auch eine Angabe zu der "
                                   "Anzahl der Stellplätze erforderlich."),
                    IDC_STELLPLAETZE);
        addCheckRow("four spaces without a price",
                    [](CErtragDoc *d) { ErtragRun::SetNumber(d, IDC_STELLPLAETZE, 4); },
                    QStringLiteral("Wenn Sie \"Verkauf von PKW-Stellplätzen\" eingeben, ist auch eine Angabe zu dem "
                                   "Verkaufspreis erforderlich."),
                    QStringLiteral("Wenn Sie \"Vermietung von PKW-Stellplätzen\" eingeben, ist auch eine Angabe zu "
                                   "dem Vermietungspreis erforderlich."),
                    IDC_PREIS_PRO_STELLPLATZ);
    }

    void checksStopTheCalculation()
    {
        QFETCH(Twin, twin);
        QFETCH(FormChange, change);
        QFETCH(QString, message);
        QFETCH(UINT, focus);
        CErtragDoc *document = newDocument(twin);
        // The change comes after the example is filled in, because filling would overwrite it.
        ErtragRun::FillExample(document, 2400);
        change(document);
        m_run->dialogs.answer(QMessageBox::Ok);
        // Enter is pressed in the total cost, which is not the expected focus of any row, so the
        // comparison below shows that the check moved it.
        m_run->PressEnter(document, IDC_GESAMTKOSTEN);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text, message);
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(m_run->dialogs.last().message.buttons, QMessageBox::Ok);
        QCOMPARE(ErtragRun::FocusedControl(document), focus);
        // A failed check must leave the result view empty, not partly filled.
        QVERIFY(ErtragRun::ResultTexts(document).isEmpty());
        QVERIFY(!document->CheckInputs());
    }

    // The counterpart of checksStopTheCalculation: these inputs have to pass without a dialog.
    void completeInputsCalculate_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<FormChange>("change");
        for (const Twin twin : {Twin::Verkauf, Twin::Vermietung}) {
            const QString prefix = twin == Twin::Verkauf ? "sale: " : "rental: ";
            QTest::newRow(qPrintable(prefix + "one usage")) << twin << FormChange([](CErtragDoc *) {});
            QTest::newRow(qPrintable(prefix + "shares 60 + 40"))
                << twin << FormChange([](CErtragDoc *d) {
                       // 60 + 40 makes the full 100, and the second row gets a use type to go with
                       // its share. Its price stays empty, which does not stop the calculation.
                       ErtragRun::Pick(d, IDC_ANTEIL_A, QStringLiteral("60 %"));
                       ErtragRun::Pick(d, useTypeB, QStringLiteral("Büro"));
                       ErtragRun::Pick(d, shareB, QStringLiteral("40 %"));
                   });
            QTest::newRow(qPrintable(prefix + "spaces with a price")) << twin << FormChange([](CErtragDoc *d) {
                ErtragRun::SetNumber(d, IDC_STELLPLAETZE, 4);
                ErtragRun::SetNumber(d, IDC_PREIS_PRO_STELLPLATZ, 50);
            });
            // A rate list without a selection reads as 0 %.
            QTest::newRow(qPrintable(prefix + "no interest rate"))
                << twin << FormChange([](CErtragDoc *d) { ErtragRun::List(d, IDC_ZINSSATZ)->SetCurSel(-1); });
        }
    }

    void completeInputsCalculate()
    {
        QFETCH(Twin, twin);
        QFETCH(FormChange, change);
        CErtragDoc *document = newDocument(twin);
        ErtragRun::FillExample(document, 2400);
        change(document);
        m_run->PressEnter(document, IDC_GESAMTKOSTEN);
        // No answer was queued, and an empty list of calls shows that the checks stayed silent.
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(document->CheckInputs());
        QCOMPARE(document->Results().m_strNutzung[0], CString("Wohnen"));
        // Both sides are conditions: the interest is zero exactly when the rate is zero. In the
        // row without an interest rate both are true, in the others both are false.
        QCOMPARE(document->Results().m_dZins == 0, document->Data().m_nZinssatz == 0);
        QVERIFY(ErtragRun::ResultTexts(document).contains(twin == Twin::Verkauf ? "Verkauf Wohnen"
                                                                                 : "Vermietung Wohnen"));
    }

    void silentCalculationKeepsThePreviousResult_data() { addTwinRows(); }

    // RecalcSilently either calculates or leaves everything as it is. With inputs that fail the
    // checks it shows no message and keeps the last result.
    void silentCalculationKeepsThePreviousResult()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        ErtragRun::FillExample(document, 2400);
        document->OnBerechnen(true);
        const double proceeds = document->Results().m_dNutzenSumme;
        QVERIFY(proceeds > 0);

        // An area of 0 fails the checks, so the old proceeds have to survive.
        ErtragRun::SetNumber(document, IDC_ERTRAG_HAUPTNUTZFLAECHE, 0);
        document->RecalcSilently();
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QCOMPARE(document->Results().m_dNutzenSumme, proceeds);

        // The example has 500 m² and no parking spaces, so half the area means half the proceeds:
        // for the sale 500 x 2,400 = 1,200,000 becomes 600,000.
        ErtragRun::SetNumber(document, IDC_ERTRAG_HAUPTNUTZFLAECHE, 250);
        document->RecalcSilently();
        QCOMPARE(document->Results().m_dNutzenSumme, proceeds / 2);
    }

    void fileKeepsTheInputs_data() { addTwinRows(); }

    void fileKeepsTheInputs()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        ErtragRun::FillExample(document, 2400);
        // The second usage gets a name but no share and no price. It has to reach the file all the
        // same, although it adds nothing to the result.
        ErtragRun::Pick(document, useTypeB, QStringLiteral("Büro"));
        ErtragRun::SetNumber(document, IDC_STELLPLAETZE, 4);
        ErtragRun::SetNumber(document, IDC_PREIS_PRO_STELLPLATZ, 10000);
        ErtragRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        ErtragRun::SetText(document, IDC_DATUM, QStringLiteral("1.4.2014"));
        const QString path = filePath(QStringLiteral("ertrag") + ErtragRun::Extension(twin));
        QVERIFY(document->DoSave(path));

        // The file names its record class and holds what the form showed.
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray className = twin == Twin::Verkauf ? "CDataVerkauf" : "CDataVermietung";
        // The six bytes are the tag FFFF, schema 4 and the 16-bit length of the class name. The
        // length argument 4 is needed because the literal contains a zero byte.
        QCOMPARE(raw.read(6), QByteArray("\xff\xff\x04\x00", 4) + char(className.size()) + '\0');
        QCOMPARE(raw.read(className.size()), className);
        raw.close();
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        // The document's own record names the expected class, so one line serves both twins.
        const std::unique_ptr<CObject> read = archive.ReadObject(document->Data().GetRuntimeClass());
        const auto &record = static_cast<const CDataErtrag &>(*read);
        QCOMPARE(record.m_dGesamtkosten, 1000000.0);
        QCOMPARE(record.m_dEigenkapital, 200000.0);
        QCOMPARE(record.m_nZinssatz, 65);
        QCOMPARE(record.m_nEigenkapitalZinssatz, 40);
        QCOMPARE(record.m_dHauptnutzflaeche, 500.0);
        QCOMPARE(record.m_nutzung[0], (CDataErtrag::SNutzung{"Wohnen", 100, 2400}));
        QCOMPARE(record.m_nutzung[1], (CDataErtrag::SNutzung{"Büro", 0, 0}));
        QCOMPARE(record.m_dStellplaetze, 4.0);
        QCOMPARE(record.m_dPreisProStellplatz, 10000.0);
        SWaehrungInf currency;
        currency.Read(archive);
        QVERIFY(currency.IsEqual(euro));
        SProjektAngaben project;
        project.Read(archive);
        QCOMPARE(project.m_strProjekt, CString("Neubau"));
        QCOMPARE(project.m_strDatum, CString("1.4.2014"));
        // Nothing may follow the project texts, so the read position has to be the end of the
        // file.
        QCOMPARE(file.GetPosition(), file.GetLength());
        closeActive();
        // Saving made the present inputs the saved state, so closing asks nothing.
        QVERIFY(m_run->dialogs.calls().isEmpty());

        // Opened again: the form shows the file and the complete inputs are calculated at once.
        CErtragDoc *opened = m_run->OpenErtrag(path);
        QVERIFY(opened);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(!opened->m_bNewDocument);
        QCOMPARE(ErtragRun::Shown(opened, IDC_GESAMTKOSTEN), QStringLiteral("1.000.000"));
        QCOMPARE(ErtragRun::List(opened, IDC_ZINSSATZ)->currentText(), QStringLiteral("6,5 %"));
        QCOMPARE(ErtragRun::List(opened, IDC_EK_ZINSSATZ)->currentText(), QStringLiteral("4,0 %"));
        QCOMPARE(ErtragRun::List(opened, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Wohnen"));
        QCOMPARE(ErtragRun::List(opened, useTypeB)->currentText(), QStringLiteral("Büro"));
        QCOMPARE(ErtragRun::List(opened, IDC_ANTEIL_A)->currentText(), QStringLiteral("100 %"));
        QCOMPARE(ErtragRun::Shown(opened, IDC_ERTRAG_PREIS_A), QStringLiteral("2.400"));
        // A price of 0 is a field nobody filled: it shows its hint again.
        QCOMPARE(ErtragRun::Shown(opened, IDC_ERTRAG_PREIS_A + 1), QString());
        QCOMPARE(ErtragRun::Hint(opened, IDC_ERTRAG_PREIS_A + 1), ErtragRun::PricePrompt(twin));
        QCOMPARE(ErtragRun::Shown(opened, IDC_STELLPLAETZE), QStringLiteral("4"));
        QCOMPARE(ErtragRun::Shown(opened, IDC_PROJEKT), QStringLiteral("Neubau"));
        // Four spaces at 10,000 give 40,000 for the sale. The rental price is per month and
        // counted for twelve months, hence 480,000.
        QCOMPARE(opened->Results().m_dStellplaetze, twin == Twin::Verkauf ? 40000.0 : 480000.0);
        QVERIFY(ErtragRun::ResultTexts(opened).contains("Projekt: Neubau"));
        closeActive();
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(m_run->Family(twin).isEmpty());
    }

    void incompleteFileOpensWithoutResult_data() { addTwinRows(); }

    // Saving does not require inputs that pass the checks. On opening, the calculation that
    // follows stays silent and the result view stays empty.
    void incompleteFileOpensWithoutResult()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        ErtragRun::SetNumber(document, IDC_GESAMTKOSTEN, 5000);
        const QString path = filePath(QStringLiteral("halb") + ErtragRun::Extension(twin));
        QVERIFY(document->DoSave(path));
        closeActive();
        CErtragDoc *opened = m_run->OpenErtrag(path);
        QVERIFY(opened);
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(ErtragRun::ResultTexts(opened).isEmpty());
        QCOMPARE(ErtragRun::Shown(opened, IDC_GESAMTKOSTEN), QStringLiteral("5.000"));
        // The saved prompts come back as prompts.
        QCOMPARE(ErtragRun::Shown(opened, IDC_ERTRAG_PREIS_A), QString());
        QCOMPARE(ErtragRun::Hint(opened, IDC_ERTRAG_PREIS_A), ErtragRun::PricePrompt(twin));
        QCOMPARE(ErtragRun::Hint(opened, IDC_STELLPLAETZE), QStringLiteral("Anzahl"));
    }

    void fileOfTheOtherTwinIsRefused_data() { addTwinRows(); }

    void fileOfTheOtherTwinIsRefused()
    {
        QFETCH(Twin, twin);
        const Twin other = twin == Twin::Verkauf ? Twin::Vermietung : Twin::Verkauf;
        const QString path = filePath(QStringLiteral("fremd") + ErtragRun::Extension(twin));
        // The file has the ending of one twin and the record of the other. The class name in the
        // record decides, and the message names the kind of document that the ending promised.
        writeExampleFile(other, path, euro);
        m_run->dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_run->OpenErtrag(path));
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Unerwartetes Dateiformat.\nDatei: %1\nDie Datei ist kein %2.")
                     .arg(path, twin == Twin::Verkauf ? QStringLiteral("Verkauf-Dokument (*.rvk)")
                                                      : QStringLiteral("Vermietung-Dokument (*.rvm)")));
        // Lets the refused document finish closing before the list of open documents is looked at.
        settle();
        QVERIFY(m_run->Family(twin).isEmpty());
    }

    void closingAsksOnlyAfterChanges_data() { addTwinRows(); }

    void closingAsksOnlyAfterChanges()
    {
        QFETCH(Twin, twin);
        const QString name = QStringLiteral("beispiel") + ErtragRun::Extension(twin);
        writeExampleFile(twin, filePath(name), euro);
        CErtragDoc *opened = m_run->OpenErtrag(filePath(name));
        QVERIFY(opened);
        ErtragRun::SetNumber(opened, IDC_ERTRAG_PREIS_A, 3000);
        // Cancel has to keep the document open, which the next step needs.
        m_run->dialogs.answer(QMessageBox::Cancel);
        closeActive();
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Änderungen in %1 speichern?").arg(name));
        QCOMPARE(m_run->Family(twin).size(), 1);

        // Changed back, nothing is asked.
        m_run->dialogs.clear();
        // With the old price back, the inputs equal the saved ones. The question depends on this
        // comparison, not on whether something was edited in between.
        ErtragRun::SetNumber(opened, IDC_ERTRAG_PREIS_A, twin == Twin::Verkauf ? 2400 : 10);
        closeActive();
        QVERIFY(m_run->dialogs.calls().isEmpty());
        QVERIFY(m_run->Family(twin).isEmpty());
    }

    void takeOverFromACostEstimate_data() { addTwinRows(); }

    // Answering the question with Yes leads to a file dialog and, after the data is taken, to a
    // confirmation. The answers are queued in that order before MakeErtrag, since the dialogs come
    // up while it runs.
    void takeOverFromACostEstimate()
    {
        QFETCH(Twin, twin);
        const QString path = filePath(QStringLiteral("kosten.rbk"));
        m_run->SaveCostExample(path);
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(path).answer(QMessageBox::Ok);
        CErtragDoc *document = m_run->MakeErtrag(twin);
        QVERIFY(document);

        const QVector<tests::RecordedDialog> calls = m_run->dialogs.calls();
        // The count comes first because the lines below reach into the list by position.
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.at(0).message.text, takeOverQuestion);
        const platform::ui::FileRequest request = calls.at(1).file;
        QCOMPARE(request.kind, platform::ui::FileDialogKind::Open);
        QCOMPARE(request.defaultSuffix, QStringLiteral("rbk"));
        QCOMPARE(request.filter, twin == Twin::Verkauf
                                     ? QStringLiteral("Baukosten-Dokument (*.rbk);;Alle Kalkuvo Dateien (*.r*);;"
                                                      "Alle Dateien (*.*)")
                                     : QStringLiteral("Baukosten-Dokument (*.rbk);;Alle Ramvero-Dateien (*.r*);;"
                                                      "Alle Dateien (*.*)"));
        QCOMPARE(calls.at(2).message.text, QStringLiteral("Die Daten wurden aus \"%1\" übernommen.").arg(path));
        QCOMPARE(calls.at(2).message.icon, QMessageBox::Information);

        // The grand total of the cost example, its area, usage mix and parking spaces.
        QCOMPARE(ErtragRun::Shown(document, IDC_GESAMTKOSTEN), QStringLiteral("1.993.066"));
        QCOMPARE(document->Data().m_dGesamtkosten, 1993066.0);
        QCOMPARE(ErtragRun::Shown(document, IDC_ERTRAG_HAUPTNUTZFLAECHE), QStringLiteral("500"));
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Einfamilienhaus"));
        QCOMPARE(document->Data().m_nutzung[0].m_strNutzTyp, CString("Einfamilienhaus"));
        QCOMPARE(ErtragRun::List(document, IDC_ANTEIL_A)->currentText(), QStringLiteral("100 %"));
        // Rows without a use type select the first entry, the empty name being its beginning.
        QCOMPARE(ErtragRun::List(document, useTypeB)->currentText(), QStringLiteral("- keine -"));
        QCOMPARE(ErtragRun::Shown(document, IDC_STELLPLAETZE), QStringLiteral("10"));
        QCOMPARE(ErtragRun::Shown(document, IDC_PROJEKT), QStringLiteral("Neubau"));
        QCOMPARE(ErtragRun::Shown(document, IDC_ORT), QStringLiteral("Köln"));
        // Equity, rates and prices are not taken over.
        QCOMPARE(ErtragRun::Shown(document, IDC_EIGENKAPITAL), QString());
        QCOMPARE(ErtragRun::List(document, IDC_EK_ZINSSATZ)->currentText(), QStringLiteral("4,0 %"));
        QCOMPARE(ErtragRun::Hint(document, IDC_ERTRAG_PREIS_A), ErtragRun::PricePrompt(twin));
        QCOMPARE(m_run->Family(twin), QList<CDocument *>({document}));
        // The estimate is in the active currency, so no question about converting came up among
        // the three dialogs.
        QVERIFY(document->m_waehrung.IsEqual(euro));

        // The taken data is the document's saved state.
        m_run->dialogs.clear();
        closeActive();
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    void takeOverSelectsTheMarkedEntryForTheFreeUseType_data() { addTwinRows(); }

    void takeOverSelectsTheMarkedEntryForTheFreeUseType()
    {
        QFETCH(Twin, twin);
        const QString path = filePath(QStringLiteral("garage.rbk"));
        m_run->SaveCostExample(path, QStringLiteral("Garage"));
        // The cost file keeps the marker followed by the shown name, while the record of this
        // document keeps the marker alone. The take-over has to match by the marker, as the texts
        // are not equal.
        QCOMPARE(CostFile::read(path).record.m_strNutzTyp[0], CString("Joker{}Garage"));
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(path).answer(QMessageBox::Ok);
        CErtragDoc *document = m_run->MakeErtrag(twin);
        QVERIFY(document);
        // Entry 4 is the free use type, the one with item data 1.
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->GetCurSel(), 4);
        QCOMPARE(document->Data().m_nutzung[0].m_strNutzTyp, CString("Joker{}"));
    }

    // An empty file has a message of its own; the other rows share the general one. The %1 stands
    // for the path, which is only known in the test.
    void takeOverFailureStillMakesTheDocument_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        for (const Twin twin : {Twin::Verkauf, Twin::Vermietung}) {
            const QString prefix = twin == Twin::Verkauf ? "sale: " : "rental: ";
            QTest::newRow(qPrintable(prefix + "empty file"))
                << twin << QByteArray() << QStringLiteral("Die Datei \"%1\" ist fehlerhaft!");
            QTest::newRow(qPrintable(prefix + "damaged file"))
                << twin << QByteArray("\xff\xff\x07\x00\x0e\x00" "CDataBaukosten" "\x05" "12")
                << QStringLiteral("Fehler beim übernehmen der Daten aus: %1");
            QTest::newRow(qPrintable(prefix + "no cost estimate"))
                << twin << QByteArray("kein Dokument") << QStringLiteral("Fehler beim übernehmen der Daten aus: %1");
        }
    }

    void takeOverFailureStillMakesTheDocument()
    {
        QFETCH(Twin, twin);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = filePath(QStringLiteral("defekt.rbk"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // The third answer is for the warning, which takes the place of the confirmation.
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(path).answer(QMessageBox::Ok);
        CErtragDoc *document = m_run->MakeErtrag(twin);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), 3);
        QCOMPARE(m_run->dialogs.last().message.text, message.arg(path));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(m_run->Family(twin), QList<CDocument *>({document}));
        // A failed take-over must not leave part of the data behind, so the form has to look like
        // that of a new document.
        QCOMPARE(ErtragRun::Shown(document, IDC_GESAMTKOSTEN), QString());
        QCOMPARE(ErtragRun::Shown(document, IDC_PROJEKT), QString());
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->currentText(), QStringLiteral("- keine -"));
    }

    void takeOverCancelledMakesTheDocument_data() { addTwinRows(); }

    void takeOverCancelledMakesTheDocument()
    {
        QFETCH(Twin, twin);
        // An empty path is a cancelled file dialog. The document is made all the same, with no
        // third dialog to explain anything.
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(QString());
        CErtragDoc *document = m_run->MakeErtrag(twin);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), 2);
        QCOMPARE(ErtragRun::Hint(document, IDC_ERTRAG_PREIS_A), ErtragRun::PricePrompt(twin));
    }

    void takeOverOfAnEstimateInAnotherCurrency_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<bool>("convert");
        QTest::newRow("sale, Ja") << Twin::Verkauf << true;
        QTest::newRow("sale, Nein") << Twin::Verkauf << false;
        QTest::newRow("rental, Ja") << Twin::Vermietung << true;
        QTest::newRow("rental, Nein") << Twin::Vermietung << false;
    }

    void takeOverOfAnEstimateInAnotherCurrency()
    {
        QFETCH(Twin, twin);
        QFETCH(bool, convert);
        const QString path = filePath(QStringLiteral("mark.rbk"));
        m_run->SaveCostExample(path);
        CostFile file = CostFile::read(path);
        // Only the currency is exchanged; the amounts keep their numbers and now count as marks.
        file.currency = *m_run->app->FindCurrency(1);
        file.write(path);
        CCalcDataBaukosten inMarks;
        // The expected total comes from calculating the same record in currency 1. It has to be
        // calculated and not converted from the euro total, because the calculation itself takes
        // the currency into account.
        inMarks.Calc(file.record, 1, *m_run->app, *g_pSettings);

        // The question about the currency comes between the file dialog and the confirmation,
        // which makes it the third of four dialogs, index 2.
        m_run->dialogs.answer(QMessageBox::Yes)
            .answerFile(path)
            .answer(convert ? QMessageBox::Yes : QMessageBox::No)
            .answer(QMessageBox::Ok);
        CErtragDoc *document = m_run->MakeErtrag(twin);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), 4);
        const platform::ui::MessageRequest question = m_run->dialogs.calls().at(2).message;
        QCOMPARE(question.text,
                 QStringLiteral("Die währungsbezogenen Eingabedaten der Baukostenermittlung liegen in einer anderen "
                                "Währung vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?"));
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.icon, QMessageBox::Question);

        if (convert) {
            QVERIFY(document->m_waehrung.IsEqual(euro));
            // The total is calculated in marks and then divided, without rounding the quotient.
            QVERIFY(near(document->Data().m_dGesamtkosten, inMarks.m_dGesamt / 1.95583));
        } else {
            // The document takes the estimate's currency, and its lists are loaded again.
            QCOMPARE(document->m_waehrung.m_strName, CString("DM"));
            QVERIFY(near(document->Data().m_dGesamtkosten, inMarks.m_dGesamt));
            QCOMPARE(ErtragRun::Form(document)->GetItemText(IDC_EINHEIT_GESAMTKOSTEN), CString("DM"));
            QCOMPARE(ErtragRun::List(document, IDC_ZINSSATZ)->GetCount(), 3);
        }
        // Area and parking spaces are no amounts, so they stay the same whichever answer is given.
        QCOMPARE(document->Data().m_dHauptnutzflaeche, 500.0);
        QCOMPARE(document->Data().m_dStellplaetze, 10.0);
    }

    void openingAFileInAnotherCurrency_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<bool>("convert");
        QTest::newRow("sale, Ja") << Twin::Verkauf << true;
        QTest::newRow("sale, Nein") << Twin::Verkauf << false;
        QTest::newRow("rental, Ja") << Twin::Vermietung << true;
        QTest::newRow("rental, Nein") << Twin::Vermietung << false;
    }

    void openingAFileInAnotherCurrency()
    {
        QFETCH(Twin, twin);
        QFETCH(bool, convert);
        const QString path = filePath(QStringLiteral("mark") + ErtragRun::Extension(twin));
        // The file is in marks while the run works in euros, which is what brings up the question
        // on opening.
        writeExampleFile(twin, path, mark);
        m_run->dialogs.answer(convert ? QMessageBox::Yes : QMessageBox::No);
        CErtragDoc *document = m_run->OpenErtrag(path);
        QVERIFY(document);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Die währungsbezogenen Eingabedaten des Dokuments liegen in einer anderen Währung "
                                "vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?"));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Question);

        // Marks divided by 1.95583 give euros. Without converting the numbers stay, and the
        // document keeps marks as its currency.
        const double factor = convert ? 1 / 1.95583 : 1;
        const double price = twin == Twin::Verkauf ? 2400 : 10;
        const CDataErtrag &data = document->Data();
        QCOMPARE(document->m_waehrung.m_strName, CString(convert ? "EUR" : "DM"));
        QVERIFY(near(data.m_dGesamtkosten, 1000000 * factor));
        QVERIFY(near(data.m_dEigenkapital, 200000 * factor));
        QVERIFY(near(data.m_nutzung[0].m_dPreis, price * factor));
        QVERIFY(near(data.m_dPreisProStellplatz, (twin == Twin::Verkauf ? 10000 : 50) * factor));
        // 1,000,000 / 1.95583 is 511,291.88. The form shows it rounded to 511.292, while the
        // record keeps the exact value, as the check above demands.
        QCOMPARE(ErtragRun::Shown(document, IDC_GESAMTKOSTEN), QString::fromUtf8(convert ? "511.292" : "1.000.000"));
        // Areas, counts, shares and rates are no amounts.
        QCOMPARE(data.m_dHauptnutzflaeche, 500.0);
        QCOMPARE(data.m_dStellplaetze, 4.0);
        QCOMPARE(data.m_nutzung[0].m_nAnteil, 100);
        QCOMPARE(data.m_nZinssatz, 65);
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Wohnen"));
        // Calculated in the document's currency.
        QVERIFY(near(document->Results().m_dNutzenSumme,
                     std::round(500 * price * factor * (twin == Twin::Verkauf ? 1 : 12))
                         + std::round(4 * (twin == Twin::Verkauf ? 10000 : 50 * 12) * factor)));

        // The file's state counts as saved.
        m_run->dialogs.clear();
        // Converting changes the amounts in the record, and still closing must not ask about it.
        closeActive();
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    void openingAFileInTheActiveCurrencyAsksNothing_data() { addTwinRows(); }

    void openingAFileInTheActiveCurrencyAsksNothing()
    {
        QFETCH(Twin, twin);
        const QString path = filePath(QStringLiteral("euro") + ErtragRun::Extension(twin));
        writeExampleFile(twin, path, euro);
        QVERIFY(m_run->OpenErtrag(path));
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    void missingSectionStopsTheDocument_data() { addTwinRows(); }

    // A document cannot be set up without its section in the configuration. Making a new one then
    // fails without a word, before the take-over question; opening a file shows a warning.
    void missingSectionStopsTheDocument()
    {
        QFETCH(Twin, twin);
        const QString path = filePath(QStringLiteral("alt") + ErtragRun::Extension(twin));
        // The file itself is in order, so the failure to open it further down comes from the
        // missing section alone.
        writeExampleFile(twin, path, euro);
        // The first run leaves the presets in the registry, so the second needs none of the sections.
        m_run.reset();
        m_run = std::make_unique<ErtragRun>(ErtragRun::ini(), BaukostenRun::Registry::Kept);
        const QByteArray section = twin == Twin::Verkauf ? "VERKAUF" : "VERMIETUNG";
        QByteArray bytes = ErtragRun::ini().bytes();
        const int start = bytes.indexOf("{START}[" + section + "]");
        const QByteArray end = "{END}[" + section + "]\r\n";
        // Cuts from the start marker through the line break after the end marker, so no part of
        // the section is left over. The other twin's section stays.
        bytes.remove(start, bytes.indexOf(end) + end.size() - start);
        // The changed configuration has to be in place before Start, which makes it the one this
        // run works with.
        RmvIniFixture::writeBytes(m_run->folder.path(), bytes);
        QVERIFY(m_run->Start());

        QVERIFY(!m_run->MakeErtrag(twin));
        QVERIFY(m_run->dialogs.calls().isEmpty());
        m_run->dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_run->OpenErtrag(path));
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Fehler beim initialisieren der Views!"));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        settle();
        // Neither attempt may leave a document or a window behind.
        QVERIFY(m_run->Family(twin).isEmpty());
        QVERIFY(m_run->Frame()->MDIGetChildren().isEmpty());
    }

    void shippedConfigurationMakesADocument_data() { addTwinRows(); }

    // Uses the rmv.ini that goes with the program instead of the one made for the tests. The
    // environment variable WL_BIN_DIR has to name its folder, or opening the file fails the test.
    void shippedConfigurationMakesADocument()
    {
        QFETCH(Twin, twin);
        // The run started by init had the test configuration, so a new one is needed whose folder
        // gets the other file before Start.
        m_run.reset();
        m_run = std::make_unique<ErtragRun>();
        QFile shipped(qEnvironmentVariable("WL_BIN_DIR") + QStringLiteral("/rmv.ini"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        RmvIniFixture::writeBytes(m_run->folder.path(), shipped.readAll());
        QVERIFY(m_run->Start());
        CErtragDoc *document = newDocument(twin);
        QCOMPARE(ErtragRun::List(document, IDC_ZINSSATZ)->currentText(),
                 QString::fromUtf8(twin == Twin::Verkauf ? "6,5 %" : "8,0 %"));
        QCOMPARE(ErtragRun::List(document, IDC_ZINSSATZ)->GetCount(), twin == Twin::Verkauf ? 7 : 9);
        QCOMPARE(ErtragRun::List(document, IDC_ANTEIL_A)->GetCount(), 21);
        CComboBoxEx2 *useTypes = ErtragRun::List(document, IDC_NUTZTYP_A);
        QCOMPARE(useTypes->itemText(1), QStringLiteral("Wohnen"));
        // The free use type is the last entry here as well, although the list is another one than
        // in the test configuration.
        QCOMPARE(useTypes->GetItemData(useTypes->GetCount() - 1), quintptr(1));
        // The use-type default selects "- keine -", which names no usage, also where it is the
        // last line of its section (VERKAUF).
        QCOMPARE(useTypes->GetCurSel(), 0);

        // The use type is left out on purpose while total cost, area and share are given, so the
        // check for the use type is the first to fail. Equity is never entered and is not asked
        // for.
        ErtragRun::SetNumber(document, IDC_GESAMTKOSTEN, 1000000);
        ErtragRun::SetNumber(document, IDC_ERTRAG_HAUPTNUTZFLAECHE, 500);
        ErtragRun::Pick(document, IDC_ANTEIL_A, QStringLiteral("100 %"));
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen(true);
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Geben Sie mindestens einen Nutzungstyp an."));
        QCOMPARE(document->Data().m_nutzung[1].m_strNutzTyp, CString());
        ErtragRun::Pick(document, IDC_NUTZTYP_A, QStringLiteral("Wohnen"));
        ErtragRun::SetNumber(document, IDC_ERTRAG_PREIS_A, 10);
        document->OnBerechnen(true);
        // Still the one message from the first attempt; the second calculation ran without a
        // dialog.
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(document->Results().m_strNutzung[0], CString("Wohnen"));
    }

    // What the application's propagation of a change of currency or presets runs on an open
    // document: its form into the record, the lists emptied and loaded again, the amounts
    // converted on request, the form filled again, the silent calculation and the labels.
    void followingAChangeOfCurrency_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<bool>("convert");
        QTest::newRow("sale, converted") << Twin::Verkauf << true;
        QTest::newRow("sale, kept") << Twin::Verkauf << false;
        QTest::newRow("rental, converted") << Twin::Vermietung << true;
        QTest::newRow("rental, kept") << Twin::Vermietung << false;
    }

    void followingAChangeOfCurrency()
    {
        QFETCH(Twin, twin);
        QFETCH(bool, convert);
        const QString path = filePath(QStringLiteral("euro") + ErtragRun::Extension(twin));
        writeExampleFile(twin, path, euro);
        CErtragDoc *document = m_run->OpenErtrag(path);
        QVERIFY(document);
        // Kept as the euro value for the comparison at the end, since the results are overwritten
        // below.
        const double invest = document->Results().m_dKostenSumme;

        // The active currency has to change first, because the document switches to whatever is
        // active. The calculation follows the switch so that the results are in the new currency,
        // and the labels are set last.
        m_run->app->m_nWACur = 1;
        document->SwitchToActiveCurrency(convert);
        document->RecalcSilently();
        document->m_pInputView->UpdateCurrencyLabels(true);
        QVERIFY(m_run->dialogs.calls().isEmpty());

        // Here the way leads from euros to marks, so amounts are multiplied: 1,000,000 becomes
        // 1,955,830. Without converting the number stays and only the currency changes.
        const double factor = convert ? 1.95583 : 1;
        QCOMPARE(document->m_waehrung.m_strName, CString("DM"));
        QVERIFY(near(document->Data().m_dGesamtkosten, 1000000 * factor));
        QVERIFY(near(document->Data().m_dEigenkapital, 200000 * factor));
        QCOMPARE(document->Data().m_dHauptnutzflaeche, 500.0);
        QCOMPARE(document->Data().m_dStellplaetze, 4.0);
        // The lists were emptied and loaded again, so these selections must have been restored
        // from the record.
        QCOMPARE(ErtragRun::List(document, IDC_ZINSSATZ)->currentText(), QStringLiteral("6,5 %"));
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Wohnen"));
        QCOMPARE(ErtragRun::Form(document)->GetItemText(IDC_EINHEIT_GESAMTKOSTEN), CString("DM"));
        // The label of the last of the four price rows, which shows that the rows after the first
        // are updated too.
        QCOMPARE(ErtragRun::Form(document)->GetItemText(IDC_EINHEIT_PREIS_A + 3), CString("DM / m2"));
        QCOMPARE(ErtragRun::Form(document)->GetItemText(IDC_EINHEIT_PREIS_STELLPLATZ), CString("DM / Stpl."));
        if (twin == Twin::Verkauf) {
            QVERIFY(near(document->Results().m_dKostenSumme, std::round(invest * factor)));
        } else {
            // The maintenance preset follows the document's currency also without converting.
            QCOMPARE(static_cast<CVermietungDoc *>(document)->m_calc.m_dInstandhaltung, std::round(12 * 500 * 1.95583));
        }
    }

    void listsLoadedAgainKeepTheInputs_data() { addTwinRows(); }

    // Goes through emptying and loading the lists step by step, without a change of currency.
    void listsLoadedAgainKeepTheInputs()
    {
        QFETCH(Twin, twin);
        const QString path = filePath(QStringLiteral("euro") + ErtragRun::Extension(twin));
        writeExampleFile(twin, path, euro);
        CErtragDoc *document = m_run->OpenErtrag(path);
        QVERIFY(document);
        // The inputs have to be in the record before the lists are emptied, because the selections
        // disappear together with the entries.
        document->CollectInputs();
        document->ClearLists();
        // Looks at one list of each kind, for the usage rows at the last one, so that emptying
        // only the first row would show.
        QCOMPARE(ErtragRun::List(document, IDC_ZINSSATZ)->GetCount(), 0);
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A + 3)->GetCount(), 0);
        QCOMPARE(ErtragRun::List(document, IDC_ANTEIL_A + 3)->GetCount(), 0);
        QCOMPARE(ErtragRun::List(document, IDC_EK_ZINSSATZ)->GetCount(), 0);
        // The values behind the entries have to go as well. If they stayed, loading would add to
        // them, and they would no longer match the positions in the lists.
        QVERIFY(document->m_arrZinsWerte.isEmpty() && document->m_arrAnteilWerte.isEmpty()
                && document->m_arrEKZinsWerte.isEmpty() && document->m_arrNutzTypDaten.isEmpty());

        QVERIFY(document->LoadIniSection());
        // The hints come back; the values stay.
        QCOMPARE(numEdit(document, IDC_ERTRAG_PREIS_A)->placeholderText(), ErtragRun::PricePrompt(twin));
        QCOMPARE(numEdit(document, IDC_ERTRAG_PREIS_A)->GetValue(),
                 twin == Twin::Verkauf ? 2400.0 : 10.0);
        // The number fields kept their values on their own, but the lists need this call to find
        // their entries again from the record.
        document->FillInputs();
        QCOMPARE(ErtragRun::Shown(document, IDC_ERTRAG_PREIS_A), QString::fromUtf8(twin == Twin::Verkauf ? "2.400" : "10"));
        QCOMPARE(ErtragRun::List(document, IDC_ZINSSATZ)->currentText(), QStringLiteral("6,5 %"));
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Wohnen"));
        // Emptying and loading must not count as a change of the inputs, so closing has nothing to
        // ask.
        m_run->dialogs.clear();
        closeActive();
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }
};

WL_TEST_MAIN(TestErtragDoc)
#include "tst_ertragdoc.moc"
