// The printout of every kind of calculation, made with long project texts, large amounts and each entry of its
// lists: no text prints over another, and the project texts are found in the PDF as typed.

#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/longwords.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The project texts as long as a user may type them.
const QStringList LongProjectTexts = {
    QStringLiteral("Neubau eines Wohn- und Geschäftshauses mit Tiefgarage und Kindertagesstätte an der Brückenstraße"),
    QStringLiteral("Brückenstraße 112 bis 118, Hinterhaus Aufgang C"),
    QStringLiteral("50667 Köln-Altstadt-Nord (Gemarkung Innenstadt)"),
    QStringLiteral("Mittwoch, 1. April 2014, Stand nach Abstimmung")};

// Words with letters that fonts like to join, and Greek ones.
const QStringList SearchableProjectTexts = {
    QStringLiteral("Pfeiler, Auflager, Stoffiberg, Kaufleute, fix, Brandschutzfläche – Οικία Παπαδόπουλου"),
    QStringLiteral("Οδός Ερμού 12, Aufgang C"),
    QStringLiteral("54624 Θεσσαλονίκη (Kaufleute-Viertel)"),
    QStringLiteral("Mittwoch, 1. April 2014, Stand: Stoffiberg")};

// Words wider than a line of the head in name, street and place.
const QStringList LongWords = tests::longWords() << QStringLiteral("1. April 2014");

// Whether a text holds a word that its line cannot hold, which breaks inside.
bool holdsALongWord(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    return std::any_of(words.begin(), words.end(), [](const QString &word) { return word.size() > 40; });
}

void addTextColumn()
{
    QTest::addColumn<QStringList>("texts");
}

void setProjectTexts(CRamveroDoc *document, const QStringList &texts)
{
    const UINT ids[] = {IDC_PROJEKT, IDC_STRASSE, IDC_ORT, IDC_DATUM};
    for (int i = 0; i < texts.size(); ++i)
        BaukostenRun::SetText(document, ids[i], texts.at(i));
}

// Every number field as large as its amounts get.
void setLargeNumbers(CRamveroDoc *document, const QVector<UINT> &ids)
{
    for (const UINT id : ids)
        BaukostenRun::SetNumber(document, id, 987654321);
}

// Picks the entry of each list that its lines print widest: the longest text.
void pickLongestEntries(CRamveroDoc *document, const QVector<UINT> &ids)
{
    for (const UINT id : ids) {
        CComboBoxEx2 *list = BaukostenRun::List(document, id);
        int longest = 0;
        for (int i = 1; i < list->count(); ++i) {
            if (list->itemText(i).size() > list->itemText(longest).size())
                longest = i;
        }
        BaukostenRun::Pick(document, id, list->itemText(longest));
    }
}

} // namespace

class TestLongTextPages : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;

    // Prints both pages of the document into a PDF; its path.
    QString printed(BaukostenRun &run, CRamveroDoc *document)
    {
        const QString path = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        run.app->GetPrinter()->setOutputFileName(path);
        document->m_pInputView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return path;
    }

    // No text over another or off the page, and each page's head holds the project texts whole, wrapped where they
    // need it, a word wider than a line broken inside; the project line keeps its commas.
    static void verifyApart(const QString &pdf, const QStringList &texts)
    {
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        const QRectF paper(QPointF(), tests::PdfText::pageSize(pdf));
        for (const tests::PdfWord &word : tests::PdfText::words(pdf))
            QVERIFY2(paper.contains(word.box), qPrintable(word.text));
        const QString projectLine = tests::withoutBlanks(QStringLiteral("Projekt: ") + texts.mid(0, 3).join(", "));
        const QStringList pages = tests::PdfText::drawnText(pdf).split(QLatin1Char('\f'));
        for (int page = 0; page < 2; ++page) {
            const QString text = pages.at(page).simplified();
            QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
            const QString letters = tests::withoutBlanks(text);
            for (const QString &whole : texts) {
                const bool found = holdsALongWord(whole) ? letters.contains(tests::withoutBlanks(whole))
                                                         : text.contains(whole);
                QVERIFY2(found, qPrintable(QStringLiteral("page %1 lacks \"%2\": %3").arg(page + 1).arg(whole, text)));
            }
            QVERIFY2(letters.contains(projectLine), qPrintable(QStringLiteral("page %1: %2").arg(page + 1).arg(text)));
        }
    }

private slots:
    void costEstimate_data()
    {
        addTextColumn();
        QTest::newRow("lang") << LongProjectTexts;
        QTest::newRow("Ligaturen, griechisch") << SearchableProjectTexts;
        QTest::newRow("lange Wörter") << LongWords;
    }

    void costEstimate()
    {
        QFETCH(QStringList, texts);
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *document = run.NewDocument();
        QVERIFY(document);
        BaukostenRun::FillExample(document);
        setProjectTexts(document, texts);
        pickLongestEntries(document, {IDC_MAKLER, IDC_NOTAR, IDC_GRUNDERWERBSTEUER, IDC_ABBRUCH, IDC_NUTZTYP_A,
                                      IDC_AUSSENANLAGE, IDC_KUNSTWERKE, IDC_AUSBAU_A});
        setLargeNumbers(document, {IDC_GRUNDSTUECKSPREIS, IDC_ENTSCHAEDIGUNG, IDC_ERSCHLIESSUNG,
                                   IDC_ABLOESE_PRO_STELLPLATZ, IDC_PREIS_A, IDC_KOSTEN_NEUER_STELLPLATZ});
        // The example's basement besides new parking spaces asks to be checked.
        run.dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen();
        verifyApart(printed(run, document), texts);
    }

    void fee_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("rate");
        addTextColumn();
        for (const char *rate : {"Mindestsatz", "Viertelsatz", "Mittelsatz", "Dreiviertelsatz", "Höchstsatz"})
            QTest::newRow(rate) << "Zone III" << QString::fromUtf8(rate) << LongProjectTexts;
        QTest::newRow("Zone V") << "Zone V" << "Dreiviertelsatz" << LongProjectTexts;
        QTest::newRow("Ligaturen, griechisch") << "Zone III" << "Mittelsatz" << SearchableProjectTexts;
        QTest::newRow("lange Wörter") << "Zone III" << "Mittelsatz" << LongWords;
    }

    void fee()
    {
        QFETCH(QString, zone);
        QFETCH(QString, rate);
        QFETCH(QStringList, texts);
        HonorarRun run;
        QVERIFY(run.Start());
        CHonorarDoc *document = run.NewHonorar();
        QVERIFY(document);
        HonorarRun::FillExample(document);
        setProjectTexts(document, texts);
        HonorarRun::Pick(document, IDC_HONORARZONE, zone);
        HonorarRun::Pick(document, IDC_HONORARSATZ, rate);
        pickLongestEntries(document, {IDC_UMBAUZUSCHLAG, IDC_SONSTIGE_ZUSCHLAEGE, IDC_ABZUEGE});
        // The fee scale ends at costs of 25 million.
        HonorarRun::SetNumber(document, IDC_KB_BAUWERK, 19876543);
        HonorarRun::SetNumber(document, IDC_KB_TECHNIK, 4876543);
        setLargeNumbers(document, {IDC_BESONDERE_LEISTUNGEN, IDC_SONSTIGE_LEISTUNGEN, IDC_ZUSAETZLICHE_LEISTUNGEN,
                                   IDC_ZEITHONORAR, IDC_NEBENKOSTEN});
        document->OnBerechnen(true);
        verifyApart(printed(run, document), texts);
    }

    void saleAndRental_data()
    {
        QTest::addColumn<Twin>("twin");
        addTextColumn();
        QTest::newRow("Verkauf") << Twin::Verkauf << LongProjectTexts;
        QTest::newRow("Vermietung") << Twin::Vermietung << LongProjectTexts;
        QTest::newRow("Verkauf, Ligaturen, griechisch") << Twin::Verkauf << SearchableProjectTexts;
        QTest::newRow("Vermietung, Ligaturen, griechisch") << Twin::Vermietung << SearchableProjectTexts;
        QTest::newRow("Verkauf, lange Wörter") << Twin::Verkauf << LongWords;
        QTest::newRow("Vermietung, lange Wörter") << Twin::Vermietung << LongWords;
    }

    void saleAndRental()
    {
        QFETCH(Twin, twin);
        QFETCH(QStringList, texts);
        ErtragRun run;
        QVERIFY(run.Start());
        CErtragDoc *document = run.NewErtrag(twin);
        QVERIFY(document);
        ErtragRun::FillExample(document, twin == Twin::Verkauf ? 2400 : 10);
        setProjectTexts(document, texts);
        pickLongestEntries(document, {IDC_ZINSSATZ, IDC_EK_ZINSSATZ, IDC_NUTZTYP_A, IDC_NUTZTYP_A + 1});
        setLargeNumbers(document, {IDC_GESAMTKOSTEN, IDC_EIGENKAPITAL, IDC_ERTRAG_PREIS_A, IDC_PREIS_PRO_STELLPLATZ});
        ErtragRun::SetNumber(document, IDC_STELLPLAETZE, 40);
        document->OnBerechnen(true);
        verifyApart(printed(run, document), texts);
    }
};

WL_TEST_MAIN(TestLongTextPages)
#include "tst_longtextpages.moc"
