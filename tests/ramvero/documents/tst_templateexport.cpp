/*
 * Runs the template export from end to end: a test writes a template with [[NAME]] placeholders
 * into the program folder, fills a document, sends the frame's export command and compares the
 * written file with expected text. Dialogs are answered in advance, so an answer has to be queued
 * before the command that opens the box. The export reads the document's record and its last
 * results, so a changed form field shows only after a calculation or CollectInputs. Each test
 * function gets a fresh run with its own program folder, while the folder for exported files is
 * shared by the whole class.
 */
#include "platform/mfc-core/cstring.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "ramvero/views/formatamount.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

// A name may stand here only once: costPlaceholdersInTheirForms compares the number of names with
// the number of entries read back, and a repeated name would fold into one map entry.
const char *const costPlaceholders[] = {
    "PROJEKT_NAME", "PROJEKT_STRASSE", "PROJEKT_ORT", "PROJEKT_DATUM", "WRG", "IN_GP", "IN_MAKLER", "IN_NOTAR",
    "IN_GSTEUER", "IN_FREIM", "IN_ERSCHL", "IN_ABBRUCH", "IN_ABBRUCHKOSTEN", "IN_STELLPL", "IN_STELLPLKOSTEN",
    "IN_NF", "IN_NUA", "IN_NUAVH", "IN_NUAPPQ", "IN_NUAAU", "IN_NUB", "IN_NUBVH", "IN_NUBPPQ", "IN_NUBAU", "IN_NUC",
    "IN_NUCVH", "IN_NUCPPQ", "IN_NUCAU", "IN_NUD", "IN_NUDVH", "IN_NUDPPQ", "IN_NUDAU", "IN_NEWSTELLPL",
    "IN_NEWSTELLPLKOSTEN", "IN_FBG", "IN_BF", "IN_AUSSENFLPREIS", "IN_KUNSTPREIS", "IN_MEMIA", "IN_MEMIB",
    "IN_MEMIC", "IN_MEMID", "IN_MEMIE", "IN_MEMIF", "IN_MEMIGA", "IN_MEMIGB", "IN_MEMIHA", "IN_MEMIHB",
    "OUT_KG100", "OUT_KG200", "OUT_KG300", "OUT_KG400", "OUT_KG500", "OUT_KG600", "OUT_KG700", "OUT_UNVORHER",
    "OUT_STEUERN", "OUT_GESAMTS", "OUT_INV"};

// A text template with one line "NAME=[[NAME]]" per placeholder, in code page 1252.
QByteArray lineTemplate(const QStringList &names)
{
    // "WRG" becomes the line "WRG=[[WRG]]", so the name in front of the equals sign survives the
    // export and tells exportedValues which value it reads.
    QByteArray text;
    for (const QString &name : names)
        text += name.toLatin1() + "=[[" + name.toLatin1() + "]]\r\n";
    return text;
}

// `last` points behind the last name, as std::end gives it, and is not read.
QStringList namesOf(const char *const *first, const char *const *last)
{
    QStringList names;
    for (const char *const *name = first; name != last; ++name)
        names << QLatin1String(*name);
    return names;
}

// Replaces a file that is already there. A failure ends the whole test program, because QVERIFY
// would only leave this helper and the test would go on without its template.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file that cannot be opened reads as empty, the same as a file without content. Callers that
// compare with expected bytes or values still fail then.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines "NAME=value" of an exported text file, values as texts.
QMap<QString, QString> exportedValues(const QString &path)
{
    // The bytes are decoded from code page 1252, so that "Köln" compares as text. Only the first
    // equals sign divides a line, so a value may contain more of them. The empty piece after the
    // final line break has none and is skipped, while "PROJEKT_STRASSE=" is kept with an empty
    // value.
    QMap<QString, QString> values;
    for (const QByteArray &line : readFile(path).split('\n')) {
        const QString text = CString::FromCp1252(line.endsWith('\r') ? line.chopped(1) : line).ToQString();
        const int equals = text.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(text.left(equals), text.mid(equals + 1));
    }
    return values;
}

} // namespace

// Export of the cost and fee documents through the templates of the program folder: every
// placeholder in its form, the template missing, the dialog cancelled, the target unwritable, and
// the Rich Text template's breaks and escapes.
class TestTemplateExport : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test function, so a template written by one test is not found by the
    // next; failuresOfTheExport depends on starting without one.
    std::unique_ptr<HonorarRun> m_run;
    // Outlives the single test functions, so an exported file stays there for later ones.
    QTemporaryDir m_files;

    QString programFile(const QString &name) const { return m_run->folder.filePath(name); }
    QString target(const QString &name) const { return m_files.filePath(name); }

    // Leaves a calculated document whose record holds the name and the place. The answer for the
    // calculation's box is queued first, and the seam is cleared at the end so that callers count
    // only the dialogs of their own export.
    CBaukostenDoc *calculatedCostExample()
    {
        CBaukostenDoc *document = m_run->NewDocument();
        BaukostenRun::FillExample(document);
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        BaukostenRun::SetText(document, IDC_ORT, QStringLiteral("Köln"));
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen();
        m_run->dialogs.clear();
        return document;
    }

    // Exports through the frame's command into `path`; the calls of the dialog seam it made.
    QVector<tests::RecordedDialog> exportTab(const QString &path)
    {
        // Clearing first drops answers and calls left from earlier steps. An empty path stands for
        // a cancelled file dialog. A test that expects a message box as well has to queue its
        // answers and send the command itself.
        m_run->dialogs.clear();
        m_run->dialogs.answerFile(path);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_TAB);
        return m_run->dialogs.calls();
    }

private slots:
    // Qt Test calls this before each test function and skips that function if the check fails.
    void init()
    {
        m_run = std::make_unique<HonorarRun>();
        QVERIFY(m_run->Start());
    }

    // Ends the old run before the next one starts. With the assignment in init alone, the new run
    // would be built while the old one still existed.
    void cleanup() { m_run.reset(); }

    void costPlaceholdersInTheirForms()
    {
        const QStringList names = namesOf(std::begin(costPlaceholders), std::end(costPlaceholders));
        writeFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.txt")), lineTemplate(names));
        CBaukostenDoc *document = calculatedCostExample();
        // These ticks change only the form, so the second calculation below is needed to bring
        // them into the record and the results.
        BaukostenRun::Tick(document, IDC_KONJUNKTUR_TIEF);
        BaukostenRun::Tick(document, IDC_LAGE_ZENTRAL);
        BaukostenRun::Tick(document, IDC_GRUENDUNG);
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen();

        const QString path = target(QStringLiteral("kosten.txt"));
        const QVector<tests::RecordedDialog> calls = exportTab(path);
        // The file dialog is the only call: an export that succeeds shows no message.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().kind, tests::RecordedDialog::File);
        const QMap<QString, QString> values = exportedValues(path);
        // Proves that no line was lost. The comparison below could not tell, since value() returns
        // an empty text for a missing name just as for an empty value.
        QCOMPARE(values.size(), names.size());
        // Holds the inputs only; the calculated amounts are compared with the result view further
        // down. A ticked box exports as "X" and an unticked one as a single blank, not as an empty
        // text.
        const QMap<QString, QString> expected = {
            {"PROJEKT_NAME", "Neubau"}, {"PROJEKT_STRASSE", ""}, {"PROJEKT_ORT", "Köln"}, {"PROJEKT_DATUM", ""},
            {"WRG", "EUR"}, {"IN_GP", "200.000"},
            // Tenths of a percent as percent with one decimal.
            {"IN_MAKLER", "3,5"}, {"IN_NOTAR", "1,5"}, {"IN_GSTEUER", "5,0"},
            {"IN_FREIM", "0"}, {"IN_ERSCHL", "20.000"}, {"IN_ABBRUCH", "100"}, {"IN_ABBRUCHKOSTEN", "normal"},
            {"IN_STELLPL", "2"}, {"IN_STELLPLKOSTEN", "5.000"}, {"IN_NF", "500"},
            {"IN_NUA", "Einfamilienhaus"}, {"IN_NUAVH", "100"}, {"IN_NUAPPQ", "2.000"}, {"IN_NUAAU", "mittel"},
            // Rows without a use type: no name, but the fit-out preselected in the form.
            {"IN_NUB", ""}, {"IN_NUBVH", "0"}, {"IN_NUBPPQ", "0"}, {"IN_NUBAU", "mittel"},
            {"IN_NUC", ""}, {"IN_NUCVH", "0"}, {"IN_NUCPPQ", "0"}, {"IN_NUCAU", "mittel"},
            {"IN_NUD", ""}, {"IN_NUDVH", "0"}, {"IN_NUDPPQ", "0"}, {"IN_NUDAU", "mittel"},
            {"IN_NEWSTELLPL", "10"}, {"IN_NEWSTELLPLKOSTEN", "15.000"}, {"IN_FBG", "1.000"}, {"IN_BF", "400"},
            {"IN_AUSSENFLPREIS", "minimal"}, {"IN_KUNSTPREIS", "minimal"},
            {"IN_MEMIA", "X"}, {"IN_MEMIB", " "}, {"IN_MEMIC", " "}, {"IN_MEMID", " "}, {"IN_MEMIE", "X"},
            {"IN_MEMIF", " "}, {"IN_MEMIGA", " "}, {"IN_MEMIGB", "X"}, {"IN_MEMIHA", "X"}, {"IN_MEMIHB", " "},
        };
        // Collects the deviations, so that one failed run shows them together instead of stopping
        // at the first.
        QStringList differing;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (values.value(it.key()) != it.value())
                differing << it.key() + "=" + values.value(it.key());
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(", ")));
        const CCalcDataBaukosten &r = BaukostenRun::Result(document)->GetResults();
        // Without a real total the loop below could pass by comparing zeros with zeros.
        QVERIFY(r.m_dGesamt > 0);
        const std::pair<const char *, double> results[] = {
            {"OUT_KG100", r.m_dKG100}, {"OUT_KG200", r.m_dKG200}, {"OUT_KG300", r.m_dKG300},
            {"OUT_KG400", r.m_dKG400}, {"OUT_KG500", r.m_dKG500}, {"OUT_KG600", r.m_dKG600},
            {"OUT_KG700", r.m_dKG700}, {"OUT_UNVORHER", r.m_dUnvorher}, {"OUT_STEUERN", r.m_dSteuern},
            {"OUT_GESAMTS", r.m_dGesamt}, {"OUT_INV", r.m_dInvProQm}};
        // The export must print the amounts as FormatAmount does without decimals, so the figures
        // in the file agree with the unrounded results of the view.
        for (const auto &[name, amount] : results)
            QCOMPARE(values.value(QLatin1String(name)), FormatAmount(amount, 0).ToQString());
        // The foundation raises the building costs.
        QCOMPARE(values.value("OUT_KG100"), QStringLiteral("210.000"));
        // The same example without the three ticks gives 1.993.066, as the next test expects, so
        // the ticks add 1.293.
        QCOMPARE(values.value("OUT_GESAMTS"), QStringLiteral("1.994.359"));
    }

    void exportTakesNeitherTheFormNorACalculation()
    {
        writeFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.txt")),
                  lineTemplate({"IN_GP", "PROJEKT_NAME", "OUT_KG100", "OUT_GESAMTS"}));
        // The price of 50000 typed below is neither calculated nor collected, so the record still
        // holds 0 and the file must say so.
        CBaukostenDoc *fresh = m_run->NewDocument();
        BaukostenRun::SetNumber(fresh, IDC_GRUNDSTUECKSPREIS, 50000);
        const QString never = target(QStringLiteral("nie.txt"));
        exportTab(never);
        // Never calculated: results 0, the record as the new document took it.
        QCOMPARE(exportedValues(never),
                 (QMap<QString, QString>{{"IN_GP", "0"}, {"PROJEKT_NAME", ""}, {"OUT_KG100", "0"},
                                          {"OUT_GESAMTS", "0"}}));

        // The first document stays open; the command now exports this one. Its form is changed
        // after the calculation to 300000 and "Anbau", but the file must show the 200.000 and
        // "Neubau" that belong to the results.
        CBaukostenDoc *document = calculatedCostExample();
        BaukostenRun::SetNumber(document, IDC_GRUNDSTUECKSPREIS, 300000);
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Anbau"));
        const QString path = target(QStringLiteral("alt.txt"));
        exportTab(path);
        QCOMPARE(exportedValues(path),
                 (QMap<QString, QString>{{"IN_GP", "200.000"}, {"PROJEKT_NAME", "Neubau"}, {"OUT_KG100", "210.000"},
                                          {"OUT_GESAMTS", "1.993.066"}}));
        // The export must not take the form into the record either, or the inputs would no longer
        // match the results calculated from them.
        QCOMPARE(document->m_data.m_dGrundstueckspreis, 200000.0);
    }

    void placeholdersTwiceAndUnknown()
    {
        // Both [[WRG]] are replaced. A name the export does not know stays with its brackets, and
        // [[wrg]] counts as unknown because case matters.
        writeFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.txt")),
                  "[[WRG]]\t[[IN_XY]]\t[[WRG]]\t[[wrg]]\r\n");
        calculatedCostExample();
        const QString path = target(QStringLiteral("zweimal.txt"));
        exportTab(path);
        QCOMPARE(readFile(path), QByteArray("EUR\t[[IN_XY]]\tEUR\t[[wrg]]\r\n"));
    }

    void failuresOfTheExport()
    {
        // The document itself is not used here, but the export command needs an open one to work
        // on.
        calculatedCostExample();
        // No template: the message, and no file dialog.
        m_run->dialogs.answer(QMessageBox::Ok).answerFile(target(QStringLiteral("nie.txt")));
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_TAB);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().kind, tests::RecordedDialog::Message);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Es exisitiert keine Template-Datei, welche als Vorlage genutzt werden kann."));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        // The file answer queued behind the Ok is still waiting, which proves that no file dialog
        // opened.
        QCOMPARE(m_run->dialogs.pendingAnswers(), 1);

        writeFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.txt")), "[[WRG]]");
        // Cancelled: no message, no file.
        const int files = QDir(m_files.path()).count();
        // exportTab drops that waiting answer first. The entries are counted with a new QDir each
        // time, since a QDir that is kept may return the listing it has already read.
        QCOMPARE(exportTab(QString()).size(), 1);
        QCOMPARE(QDir(m_files.path()).count(), files);

        // A target that cannot be written.
        m_run->dialogs.clear();
        // The folder "fehlt" is not created, so the file cannot be opened. The answers are queued
        // in the order of the boxes: first the file, then the message.
        m_run->dialogs.answerFile(target(QStringLiteral("fehlt/kosten.txt"))).answer(QMessageBox::Ok);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_TAB);
        QCOMPARE(m_run->dialogs.calls().size(), 2);
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Fehler beim schreiben der Datei."));
        QCOMPARE(m_run->dialogs.last().message.icon, QMessageBox::Warning);
        // The template stays as it was.
        QCOMPARE(readFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.txt"))), QByteArray("[[WRG]]"));
    }

    void richTextTemplate()
    {
        // One break splits a placeholder, which must still be found. The others show the two
        // treatments: after a control word such as \ansi or \par the break becomes a blank,
        // because "\parText" would read as another control word; elsewhere, as between [[WRG]] and
        // [[UNBEKANNT]], it disappears.
        writeFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.rtf")),
                  "{\\rtf1\\ansi\r\n{\\b [[PROJEKT_\r\nNAME]]}\\par\r\nText [[WRG]]\n[[UNBEKANNT]]}\r\n");
        // The counterpart for plain text: line breaks stay as they are, and the last line gets
        // none added.
        writeFile(programFile(QStringLiteral("BAUKOSTEN-TEMPLATE.txt")), "[[PROJEKT_NAME]]\t[[WRG]]\r\n[[WRG]]");
        CBaukostenDoc *document = calculatedCostExample();
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("a{b}\\c"));
        // The name was typed after the calculation, so without this step the export would still
        // write "Neubau".
        document->CollectInputs();

        const QString rtf = target(QStringLiteral("kosten.rtf"));
        m_run->dialogs.answerFile(rtf);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_RTF);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(m_run->dialogs.last().file.defaultSuffix, QStringLiteral("rtf"));
        QCOMPARE(m_run->dialogs.last().file.filter, QStringLiteral("RTF-Dateien (*.rtf);;Alle Dateien (*.*)"));
        // Braces and backslashes of the value are escaped, so "a{b}\c" cannot open a group or
        // start a control word. The template's own braces stay.
        QCOMPARE(readFile(rtf), QByteArray("{\\rtf1\\ansi {\\b a\\{b\\}\\\\c}\\par Text EUR[[UNBEKANNT]]}"));

        const QString tab = target(QStringLiteral("kosten.txt"));
        exportTab(tab);
        QCOMPARE(m_run->dialogs.last().file.defaultSuffix, QStringLiteral("txt"));
        // The same name goes into the text file without escapes.
        QCOMPARE(readFile(tab), QByteArray("a{b}\\c\tEUR\r\nEUR"));
    }

    void feePlaceholdersInTheirForms()
    {
        const QStringList names = {
            "PROJEKT_NAME", "PROJEKT_STRASSE", "PROJEKT_ORT", "PROJEKT_DATUM", "WRG", "IN_HZ", "IN_HS",
            "IN_AK14K3", "IN_AK14K4", "IN_AK57K3", "IN_AK57K4", "IN_AK89K3", "IN_AK89K4", "IN_LP1", "IN_LP2",
            "IN_LP3", "IN_LP4", "IN_LP5", "IN_LP6", "IN_LP7", "IN_LP8", "IN_LP9", "IN_BL", "IN_SL", "IN_ZL",
            "IN_ZH", "IN_UZ", "IN_NK", "IN_SZ", "IN_AB", "OUT_AK14", "OUT_AK57", "OUT_AK89", "OUT_H1", "OUT_H2",
            "OUT_H3", "OUT_H4", "OUT_H5", "OUT_H6", "OUT_H7", "OUT_H8", "OUT_H9", "OUT_H", "OUT_BL", "OUT_ZL",
            "OUT_SL", "OUT_ZH", "OUT_NK", "OUT_UZ_H", "OUT_SZ_H", "OUT_AB_H", "OUT_Z", "OUT_H_Z", "OUT_H_Z_MWST",
            "OUT_H_Z_BRUTTO"};
        // The fee document looks for a template of its own name, not for the cost estimate's.
        writeFile(programFile(QStringLiteral("HONORAR-TEMPLATE.txt")), lineTemplate(names));
        CHonorarDoc *document = m_run->NewHonorar();
        HonorarRun::FillExample(document);
        HonorarRun::Pick(document, IDC_UMBAUZUSCHLAG, QStringLiteral("20 %"));
        HonorarRun::Pick(document, IDC_SONSTIGE_ZUSCHLAEGE, QStringLiteral("5 %"));
        HonorarRun::Pick(document, IDC_ABZUEGE, QStringLiteral("5 %"));
        HonorarRun::SetNumber(document, IDC_NEBENKOSTEN, 1500);
        HonorarRun::SetNumber(document, IDC_ZEITHONORAR, 800.6);
        HonorarRun::SetText(document, IDC_DATUM, QStringLiteral("1.4.2014"));
        document->OnBerechnen(true);

        const QString path = target(QStringLiteral("honorar.txt"));
        QCOMPARE(exportTab(path).size(), 1);
        const QMap<QString, QString> values = exportedValues(path);
        QCOMPARE(values.size(), names.size());
        // The time fee of 800.6 enters the sum as 801: with 800.6 the extras would be 16,435.2 and
        // print as 16.435. The sums themselves are rounded only for printing: 87,108.6 and its tax
        // of 16,550.63 make 103,659.23, so the file shows 103.659 although the printed 87.109 and
        // 16.551 add up to 103.660.
        const QMap<QString, QString> expected = {
            {"PROJEKT_NAME", ""}, {"PROJEKT_DATUM", "1.4.2014"}, {"WRG", "EUR"},
            {"IN_HZ", "Zone III"}, {"IN_HS", "Mittelsatz"}, {"IN_AK14K3", "400.000"}, {"IN_AK14K4", "100.000"},
            {"IN_AK57K3", "0"}, {"IN_AK89K4", "0"}, {"IN_LP1", "2,00"}, {"IN_LP8", "32,00"}, {"IN_LP9", "2,00"},
            // A field the user never filled exports empty.
            {"IN_BL", ""}, {"IN_ZH", "801"}, {"IN_UZ", "20,00"}, {"IN_NK", "1.500"}, {"IN_SZ", "5,00"},
            // Deductions as a negative percentage, and their amount negative.
            {"IN_AB", "-5,00"}, {"OUT_AB_H", "-3.534"},
            {"OUT_AK14", "500.000"}, {"OUT_AK57", "500.000"}, {"OUT_AK89", "500.000"}, {"OUT_H1", "1.413"},
            {"OUT_H8", "22.616"}, {"OUT_H", "70.673"}, {"OUT_ZH", "801"}, {"OUT_NK", "1.500"},
            {"OUT_UZ_H", "14.135"}, {"OUT_SZ_H", "3.534"},
            // 801 + 1,500 + 14,134.6 + 3,533.65 - 3,533.65, and the total with the tax of 19 %.
            {"OUT_Z", "16.436"}, {"OUT_H_Z", "87.109"}, {"OUT_H_Z_MWST", "16.551"}, {"OUT_H_Z_BRUTTO", "103.659"},
        };
        QStringList differing;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (values.value(it.key()) != it.value())
                differing << it.key() + "=" + values.value(it.key());
        }
        QVERIFY2(differing.isEmpty(), qPrintable(differing.join(", ")));

        // A value the lists no longer hold has no name.
        document->m_data.m_dHonorarzone = 7;
        // The zone was set in the record directly, and the export picks it up without a
        // calculation. The file of the first export is overwritten.
        exportTab(path);
        // A missing line would give an empty text too; the rate checked next shows that the file
        // was written and only the zone lost its name.
        QCOMPARE(exportedValues(path).value("IN_HZ"), QString());
        QCOMPARE(exportedValues(path).value("IN_HS"), QStringLiteral("Mittelsatz"));
    }

    void feeRichText()
    {
        // The break after \par has to come out as a blank here as well, in front of "Zone III".
        writeFile(programFile(QStringLiteral("HONORAR-TEMPLATE.rtf")), "{\\b [[OUT_H]] [[WRG]]}\\par\r\n[[IN_HZ]]");
        CHonorarDoc *document = m_run->NewHonorar();
        HonorarRun::FillExample(document);
        document->OnBerechnen(true);
        const QString path = target(QStringLiteral("honorar.rtf"));
        m_run->dialogs.answerFile(path);
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_RTF);
        QCOMPARE(readFile(path), QByteArray("{\\b 70.673 EUR}\\par Zone III"));
        // The cost estimate's template is not the fee's.
        m_run->dialogs.answer(QMessageBox::Ok);
        // Only the Rich Text template exists in this run, and it does not stand in for the text
        // template. The file dialog of the first export is still recorded, so the check looks at
        // the last call.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_EXPORT_TAB);
        QCOMPARE(m_run->dialogs.last().message.text,
                 QStringLiteral("Es exisitiert keine Template-Datei, welche als Vorlage genutzt werden kann."));
    }

    void useTypeNameByItsKey()
    {
        // Names and prices belong together by index, and the price is the key. 1200 finds "Lager"
        // although its price is 1200.4, and the first match counts ahead of "Halle" at 1200.9. Of
        // "Joker{}Frei" only the part behind the braces is the name. The key 0 finds nothing,
        // which is why rows without a use type export an empty name.
        CBaukostenDoc *document = m_run->NewDocument();
        document->m_arrNutzTypNamen = {"Lager", "Halle", "Joker{}Frei"};
        document->m_arrNutzTypPreise = {1200.4, 1200.9, 800};
        QCOMPARE(document->GetNutztypName(1200), CString("Lager"));
        QCOMPARE(document->GetNutztypName(800), CString("Frei"));
        QCOMPARE(document->GetNutztypName(0), CString());
        // Other lists by exact value.
        QCOMPARE(document->GetAbbruchName(30), CString("normal"));
        // Cut to a whole number, as a use type's price may be, 30.5 would find "normal"; this list
        // must not do that.
        QCOMPARE(document->GetAbbruchName(30.5), CString());
        QCOMPARE(document->GetKunstwName(40), CString("exquisit"));
    }
};

// The class with Q_OBJECT stands in a source file, so the moc output included below has to follow
// its definition.
WL_TEST_MAIN(TestTemplateExport)
#include "tst_templateexport.moc"
