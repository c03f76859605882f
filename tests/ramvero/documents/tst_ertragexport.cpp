/*
 * Fills placeholder templates for a sale and a rental calculation through the export commands of a
 * running application and compares the written files with expected texts. Each test starts its own
 * ErtragRun, writes a template named after the document type into that run's folder, calculates an
 * example in the form and sends the command to the frame window. The dialogs are scripted, so an
 * answer has to be queued before the command that will ask for it. Tab exports go through
 * valuesOf(), which turns them back into a map of placeholder names and values.
 */
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

// Both documents' placeholders, then those of the sale and those of the rental document.
const QStringList commonPlaceholders{
    "PROJEKT_NAME", "PROJEKT_STRASSE", "PROJEKT_ORT", "PROJEKT_DATUM", "WRG",    "IN_GP",    "IN_EK",
    "IN_NF",        "IN_ZS",           "IN_EKZINSSATZ", "IN_NUA",      "IN_NUB", "IN_NUC",   "IN_NUD",
    "IN_NUAVH",     "IN_NUBVH",        "IN_NUCVH",  "IN_NUDVH",        "IN_NUAPR", "IN_NUBPR", "IN_NUCPR",
    "IN_NUDPR",     "IN_NEWSTELLPL",   "IN_NEWSTELLPLKOSTEN", "OUT_Z", "OUT_EKZ", "OUT_KSUMME", "OUT_NUA",
    "OUT_NUB",      "OUT_NUC",         "OUT_NUD",   "OUT_NA",          "OUT_NB",   "OUT_NC",   "OUT_ND",
    "OUT_NSTPL",    "OUT_NSUMME",      "OUT_UEBER_UNTER", "OUT_SUMME", "OUT_REN"};
// Kept apart from the common names because a document leaves the other type's placeholders
// standing in its export, which placeholdersInTheirForms() checks with one name from each list.
const QStringList salePlaceholders{"OUT_GP", "OUT_Z_B"};
const QStringList rentalPlaceholders{"OUT_IH", "OUT_VW", "OUT_MA", "OUT_FA", "OUT_FA_TEXT"};

using Values = QMap<QString, QString>;

// Truncates, since placeholdersInTheirForms() writes a second, shorter template over its first. A
// failure ends the whole test program through qFatal, as no later comparison would mean anything
// without the template.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A partly written file counts as a failure too, hence the comparison with the full size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file that cannot be opened reads as empty, so an export that wrote nothing surfaces in the
// caller's comparisons and not here.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text template of one line "NAME<tab>[[NAME]]" per placeholder.
QByteArray tabTemplate(const QStringList &names)
{
    QByteArray text;
    for (const QString &name : names)
        text += name.toLatin1() + "\t[[" + name.toLatin1() + "]]\r\n";
    return text;
}

// Reverses tabTemplate() after the export: the line "IN_GP<tab>1.000.000" becomes the entry IN_GP
// with the value "1.000.000". A name that occurs twice keeps its last value.
Values valuesOf(const QByteArray &exported)
{
    Values values;
    for (const QByteArray &line : exported.split('\n')) {
        // The split at the line feed leaves the carriage return at the end of the piece. Decoding
        // as code page 1252 is what lets "ÜBERSCHUSS" compare equal.
        const QString text = CString::FromCp1252(line.endsWith('\r') ? line.chopped(1) : line).ToQString();
        const int tab = text.indexOf(QLatin1Char('\t'));
        // Skips pieces without a tab, such as the empty one after the last line end, and lines
        // without a name. An empty value stays in the map, so PROJEKT_ORT still counts as
        // exported.
        if (tab > 0)
            values.insert(text.left(tab), text.mid(tab + 1));
    }
    return values;
}

} // namespace

// The export of the sale and the rental document: every placeholder of each in its form, with
// the values of R2's examples, and the project texts escaped in Rich Text only.
class TestErtragExport : public QObject
{
    Q_OBJECT

private:
    // Replaced for each test function and each data row by init() and cleanup(), so no document,
    // template or queued answer carries over.
    std::unique_ptr<ErtragRun> m_run;
    // Lives as long as the test object, unlike the run's own folder. Export targets are therefore
    // kept apart from the templates.
    QTemporaryDir m_files;

    QString templatePath(Twin twin, const char *extension) const
    {
        // Gives for example "VERKAUF-TEMPLATE.txt" in the folder of the current run, so it needs a
        // run made by init().
        return m_run->folder.filePath(QStringLiteral("%1-TEMPLATE.%2")
                                          .arg(twin == Twin::Verkauf ? "VERKAUF" : "VERMIETUNG", extension));
    }

    // The example calculated through the form: the sale at 2,400 per m², the rental at 10 per m²
    // and month, with 4 parking spaces at 10,000 or 50.
    CErtragDoc *calculatedExample(Twin twin)
    {
        CErtragDoc *document = m_run->NewErtrag(twin);
        const bool sale = twin == Twin::Verkauf;
        ErtragRun::FillExample(document, sale ? 2400 : 10);
        ErtragRun::SetNumber(document, IDC_STELLPLAETZE, 4);
        ErtragRun::SetNumber(document, IDC_PREIS_PRO_STELLPLATZ, sale ? 10000 : 50);
        ErtragRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        ErtragRun::SetText(document, IDC_STRASSE, QStringLiteral("Hauptstr. 1"));
        document->OnBerechnen(true);
        // Drops whatever was recorded so far, so that a test counting dialogs afterwards sees
        // those of the export alone.
        m_run->dialogs.clear();
        return document;
    }

    // Exports through the window's command into a new file and returns what was written.
    QByteArray exportThrough(UINT command, const QString &name)
    {
        const QString target = m_files.filePath(name);
        // The file answer has to be waiting before the command is sent: SendMessage returns after
        // the command has been handled, and the target is asked for in between.
        m_run->dialogs.answerFile(target);
        m_run->Frame()->SendMessage(WM_COMMAND, command);
        return readFile(target);
    }

private slots:
    void init()
    {
        m_run = std::make_unique<ErtragRun>();
        // When the start fails here, Qt Test skips the test function, so the tests may rely on a
        // running application.
        QVERIFY(m_run->Start());
    }

    void cleanup() { m_run.reset(); }

    void placeholdersInTheirForms_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<Values>("expected");
        // Amounts are expected with German thousands points and rates with a decimal comma.
        // Placeholders without an expected value here, such as PROJEKT_DATUM, are covered by the
        // count of names alone.
        const Values common{{"PROJEKT_NAME", "Neubau"},
                            {"PROJEKT_STRASSE", "Hauptstr. 1"},
                            {"PROJEKT_ORT", ""},
                            {"WRG", "EUR"},
                            {"IN_GP", "1.000.000"},
                            {"IN_EK", "200.000"},
                            {"IN_NF", "500"},
                            {"IN_ZS", "6,5"},
                            {"IN_EKZINSSATZ", "4,0"},
                            {"IN_NUA", "Wohnen"},
                            {"IN_NUB", ""},
                            {"IN_NUAVH", "100"},
                            {"IN_NUBVH", "0"},
                            {"IN_NEWSTELLPL", "4"},
                            {"OUT_NUA", "Wohnen"},
                            {"OUT_ND", "0"},
                            {"OUT_EKZ", "8.000"}};
        Values sale = common;
        // The figures depend on each other: 500 m² at 2,400 give 1,200,000, and 4 spaces at 10,000
        // add 40,000. Less the costs of 1,000,000 + 52,000 + 8,000 = 1,060,000 this leaves
        // 180,000, which is 16.98 % of the costs.
        sale.insert({{"IN_NUAPR", "2.400"},
                     {"IN_NEWSTELLPLKOSTEN", "10.000"},
                     {"OUT_Z", "52.000"},
                     {"OUT_KSUMME", "1.060.000"},
                     {"OUT_NA", "1.200.000"},
                     {"OUT_NSTPL", "40.000"},
                     {"OUT_NSUMME", "1.240.000"},
                     {"OUT_UEBER_UNTER", "ÜBERSCHUSS"},
                     {"OUT_SUMME", "180.000"},
                     {"OUT_REN", "16,98"},
                     {"OUT_GP", "1.000.000"},
                     {"OUT_Z_B", "13.000"}});
        Values rental = common;
        // A year's rent is 500 * 10 * 12 = 60,000, and the parking spaces add 4 * 50 * 12 = 2,400.
        // The costs 54,600 + 8,000 + 6,000 + 2,496 + 3,120 make 74,216, so 62,400 falls short by
        // 11,816. The factor 16 is 1,000,000 / 62,400 rounded.
        rental.insert({{"IN_NUAPR", "10"},
                       {"IN_NEWSTELLPLKOSTEN", "50"},
                       {"OUT_Z", "54.600"},
                       {"OUT_NA", "60.000"},
                       {"OUT_NSTPL", "2.400"},
                       {"OUT_NSUMME", "62.400"},
                       {"OUT_IH", "6.000"},
                       {"OUT_VW", "2.496"},
                       {"OUT_MA", "3.120"},
                       {"OUT_KSUMME", "74.216"},
                       {"OUT_UEBER_UNTER", "UNTERDECKUNG"},
                       {"OUT_SUMME", "-11.816"},
                       {"OUT_REN", "6,24"},
                       {"OUT_FA", "16"},
                       {"OUT_FA_TEXT", "nicht uninteressant und sollte auf Optimierungsmöglichkeiten überprüft "
                                       "werden."}});
        QTest::newRow("sale") << Twin::Verkauf << sale;
        QTest::newRow("rental") << Twin::Vermietung << rental;
    }

    void placeholdersInTheirForms()
    {
        QFETCH(Twin, twin);
        QFETCH(Values, expected);
        const QStringList names =
            commonPlaceholders + (twin == Twin::Verkauf ? salePlaceholders : rentalPlaceholders);
        writeFile(templatePath(twin, "txt"), tabTemplate(names));
        calculatedExample(twin);
        const QByteArray exported = exportThrough(ID_EXPORT_TAB, QStringLiteral("export.txt"));
        // An empty export would pass this check; the count of names below is what catches it.
        QVERIFY(!exported.contains("[["));
        const Values values = valuesOf(exported);
        QCOMPARE(values.keys().size(), names.size());
        // Comparing pairs puts the placeholder's name into the failure message, not just the two
        // values.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(qMakePair(it.key(), values.value(it.key())), qMakePair(it.key(), it.value()));
        // The other document's results are no placeholders of this one.
        writeFile(templatePath(twin, "txt"), "[[OUT_Z_B]][[OUT_FA]]");
        // Goes to a new target, so the result cannot be the file left by the first export.
        const QByteArray other = exportThrough(ID_EXPORT_TAB, QStringLiteral("andere.txt"));
        QCOMPARE(other.contains("[[OUT_Z_B]]"), twin == Twin::Vermietung);
        QCOMPARE(other.contains("[[OUT_FA]]"), twin == Twin::Verkauf);
    }

    void rentalOfTheDoneExample()
    {
        // Without parking spaces the rental example is short of 14,000 with a factor of 17.
        writeFile(templatePath(Twin::Vermietung, "txt"), tabTemplate(commonPlaceholders + rentalPlaceholders));
        // Built by hand and not by calculatedExample(), which would add the parking spaces.
        CErtragDoc *document = m_run->NewErtrag(Twin::Vermietung);
        ErtragRun::FillExample(document, 10);
        document->OnBerechnen(true);
        // Income is 60,000 against costs of 74,000, hence -14,000. The factor is 1,000,000 /
        // 60,000 = 16.67, rounded to 17, and that one step up from 16 already selects a different
        // text.
        const Values values = valuesOf(exportThrough(ID_EXPORT_TAB, QStringLiteral("miete.txt")));
        QCOMPARE(values.value("IN_ZS"), QStringLiteral("6,5"));
        QCOMPARE(values.value("OUT_UEBER_UNTER"), QStringLiteral("UNTERDECKUNG"));
        QCOMPARE(values.value("OUT_SUMME"), QStringLiteral("-14.000"));
        QCOMPARE(values.value("OUT_FA"), QStringLiteral("17"));
        QCOMPARE(values.value("OUT_FA_TEXT"),
                 QStringLiteral("nicht besonders aussichtsreich. Denken Sie über grundlegende Maßnahmen zur "
                                "Optimierung nach."));
    }

    void projectTextsEscapedInRichTextOnly_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::newRow("sale") << Twin::Verkauf;
        QTest::newRow("rental") << Twin::Vermietung;
    }

    void projectTextsEscapedInRichTextOnly()
    {
        QFETCH(Twin, twin);
        // The braces of the template itself must come through untouched; only those in the
        // inserted project name are to gain a backslash.
        writeFile(templatePath(twin, "rtf"), "{\\rtf1\\ansi\r\n[[PROJEKT_NAME]] [[IN_NUA]]\\par}");
        writeFile(templatePath(twin, "txt"), "[[PROJEKT_NAME]]\r\n[[IN_NUA]]");
        CErtragDoc *document = calculatedExample(twin);
        ErtragRun::SetText(document, IDC_PROJEKT, QStringLiteral("a{b}"));
        // The export takes the form's project texts as they were last taken.
        document->CollectInputs();
        // The line break after \ansi comes out as a single space in Rich Text, while the text
        // export below keeps its line break.
        QCOMPARE(exportThrough(ID_EXPORT_RTF, QStringLiteral("export.rtf")),
                 QByteArray("{\\rtf1\\ansi a\\{b\\} Wohnen\\par}"));
        QCOMPARE(exportThrough(ID_EXPORT_TAB, QStringLiteral("export.txt")), QByteArray("a{b}\r\nWohnen"));
    }

    void exportNeedsTheTemplateOfItsType()
    {
        // The sale template is not the rental document's.
        writeFile(templatePath(Twin::Verkauf, "txt"), "[[IN_GP]]");
        calculatedExample(Twin::Vermietung);
        // One OK is queued and no file name, because the export is expected to stop at the message
        // before it asks for a target.
        m_run->dialogs.answer(QMessageBox::Ok);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_TAB);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Es exisitiert keine Template-Datei, welche als Vorlage genutzt werden kann."));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the program to link.
WL_TEST_MAIN(TestErtragExport)
#include "tst_ertragexport.moc"
