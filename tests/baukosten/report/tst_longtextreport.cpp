// The printed reports of a house with long project texts, the widest choices and large amounts: no text prints
// over another or off its page, the head holds the project texts whole and no figure of the body is lost.

#include "baukosten/resource.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/baukosten/model/referencehouse.h"
#include "tests/support/longwords.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QPrinter>

#include <algorithm>
#include <limits>

namespace {

// Name, place, client and planner as a user may type them.
const QStringList LongTexts = {
    QStringLiteral("Neubau eines Einfamilienhauses mit Einliegerwohnung und Doppelgarage"),
    QStringLiteral("50667 Köln-Altstadt-Nord, Brückenstraße 112 bis 118 (Hinterhaus)"),
    QStringLiteral("Dr. Friederike Müller-Lüdenscheidt und Maximilian Müller-Lüdenscheidt"),
    QStringLiteral("Architekturbüro Hoffmann-Schwarzenberger Partnerschaft mbB")};

// Each text five times over: more lines than the head and the body leave room for on one page.
QStringList manyLines()
{
    QStringList texts;
    for (const QString &text : LongTexts)
        texts << QString(text + QLatin1Char(' ')).repeated(5).trimmed();
    return texts;
}

// Words a PDF viewer finds as typed, Greek ones too, with letters that fonts like to join.
const QStringList SearchableTexts = {
    QStringLiteral("Pfeiler, Auflager, Stoffiberg und Kaufleute am Ελαιώνας"),
    QStringLiteral("Brandschutzfläche fix, Οδός Αθηνάς 12, Θεσσαλονίκη"),
    QStringLiteral("Ιωάννης Παπαδόπουλος"),
    QStringLiteral("Büro Äffle & Pfiff")};

// Words wider than a line of the head as name, place and client.
const QStringList LongWords = tests::longWords() << QStringLiteral("Architekturbüro Hoffmann");

// The words of the PDF's pages that hold a digit: the figures.
QStringList figures(const QString &pdf)
{
    QStringList found;
    for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
        if (std::any_of(word.text.begin(), word.text.end(), [](QChar c) { return c.isDigit(); }))
            found << word.text;
    }
    found.sort();
    return found;
}

} // namespace

class TestLongTextReport : public QObject
{
    Q_OBJECT

private slots:
    void noTextPrintsOverAnother_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<bool>("plausible");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<int>("textLength");
        QTest::addColumn<int>("area");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Schnellrechner") << UINT(ID_DIREKTDRUCK_SCHNELL) << true << 1 << "Bauwerks-Konstruktion:" << 0
                                        << 140 << LongTexts;
        QTest::newRow("Detailrechner") << UINT(ID_DIREKTDRUCK_DETAIL) << true << 2 << "Gesamtkosten" << 0 << 140
                                       << LongTexts;
        QTest::newRow("Plausibilitätsprüfung") << UINT(ID_DIREKTDRUCK_DETAIL) << false << 2 << "Hinweis:" << 0 << 140
                                               << LongTexts;
        // Texts of a megabyte from a file share a page of their own; the figures follow on the next.
        QTest::newRow("Detailrechner, Megabyte") << UINT(ID_DIREKTDRUCK_DETAIL) << true << 4 << "Gesamtkosten"
                                                 << (1 << 20) << 140 << LongTexts;
        // The largest areas a file holds: amounts of thirteen places print apart from their captions.
        QTest::newRow("Schnellrechner, größte Flächen") << UINT(ID_DIREKTDRUCK_SCHNELL) << true << 1
                                                        << "Bauwerks-Konstruktion:" << 0
                                                        << std::numeric_limits<qint32>::max() << LongTexts;
        // Texts of many lines print whole; a body they leave no room for moves to the next page, a short one down.
        QTest::newRow("Schnellrechner, viele Zeilen") << UINT(ID_DIREKTDRUCK_SCHNELL) << true << 2
                                                      << "Bauwerks-Konstruktion:" << 0 << 140 << manyLines();
        QTest::newRow("Detailrechner, viele Zeilen") << UINT(ID_DIREKTDRUCK_DETAIL) << true << 4 << "Gesamtkosten"
                                                     << 0 << 140 << manyLines();
        QTest::newRow("Plausibilitätsprüfung, viele Zeilen") << UINT(ID_DIREKTDRUCK_DETAIL) << false << 2
                                                             << "Hinweis:" << 0 << 140 << manyLines();
        QTest::newRow("Schnellrechner, griechisch") << UINT(ID_DIREKTDRUCK_SCHNELL) << true << 1
                                                    << "Bauwerks-Konstruktion:" << 0 << 140 << SearchableTexts;
        QTest::newRow("Detailrechner, griechisch") << UINT(ID_DIREKTDRUCK_DETAIL) << true << 2 << "Gesamtkosten"
                                                   << 0 << 140 << SearchableTexts;
    }

    void noTextPrintsOverAnother()
    {
        QFETCH(UINT, command);
        QFETCH(bool, plausible);
        QFETCH(int, pages);
        QFETCH(QString, shows);
        QFETCH(int, textLength);
        QFETCH(int, area);
        QFETCH(QStringList, texts);
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *doc = run.Document();
        if (plausible)
            ReferenceHouse::Fill(*doc);
        // The quick page's areas, which its calculation reads back from the page.
        doc->m_nWohnflaeche = area;
        doc->m_nKellerflaeche = area / 2;
        fill(doc);
        QVERIFY(doc->UpdateViewData(false));
        const QString reference = print(run, command, QStringLiteral("kurz"));
        doc->m_strProjektname = CString(texts.at(0));
        doc->m_strProjektort = CString(texts.at(1));
        doc->m_strBauherr = CString(texts.at(2));
        doc->m_strPlaner = CString(texts.at(3));
        if (textLength > 0) {
            for (CString *text : {&doc->m_strProjektname, &doc->m_strProjektort, &doc->m_strBauherr, &doc->m_strPlaner})
                *text = CString(text->ToQString().append(QLatin1Char(' ')).repeated(textLength / text->GetLength()));
        }
        const QString pdf = print(run, command, QString::fromUtf8(QTest::currentDataTag()));
        QCOMPARE(tests::PdfText::pageCount(pdf), pages);
        const QString text = tests::PdfText::text(pdf);
        QVERIFY2(text.contains(shows), qPrintable(text));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        const QSizeF page = tests::PdfText::pageSize(pdf);
        for (const tests::PdfWord &word : tests::PdfText::words(pdf))
            QVERIFY2(QRectF(QPointF(), page).contains(word.box), qPrintable(word.text));
        // The figures of the body are the same as under a short head, less those of the texts themselves.
        QStringList shown = figures(pdf);
        for (const QString &figure : figures(reference)) {
            if (!shown.removeOne(figure))
                QFAIL(qPrintable(QStringLiteral("lost: ") + figure));
        }
        if (textLength > 0)
            return;
        // The head's texts whole, their words rebuilt from the lines they wrap over.
        const QString drawn = tests::PdfText::drawnText(pdf).simplified();
        QVERIFY2(!drawn.contains(QChar(0x2026)), qPrintable(drawn));
        const QStringList heads = {texts.at(0), texts.at(1), QStringLiteral("Bauherr: ") + texts.at(2),
                                   QStringLiteral("Planer: ") + texts.at(3)};
        for (const QString &head : heads)
            QVERIFY2(drawn.contains(head), qPrintable(QStringLiteral("\"%1\" not in: %2").arg(head, drawn)));
    }

    // A word wider than a line of the head breaks inside, as in the diary's printouts: every letter prints, inside
    // the page and over no other text.
    void longWordsBreakInsideTheHead_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::newRow("Schnellrechner") << UINT(ID_DIREKTDRUCK_SCHNELL);
        QTest::newRow("Detailrechner") << UINT(ID_DIREKTDRUCK_DETAIL);
    }

    void longWordsBreakInsideTheHead()
    {
        QFETCH(UINT, command);
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *doc = run.Document();
        ReferenceHouse::Fill(*doc);
        fill(doc);
        doc->m_strProjektname = CString(LongWords.at(0));
        doc->m_strProjektort = CString(LongWords.at(1));
        doc->m_strBauherr = CString(LongWords.at(2));
        doc->m_strPlaner = CString(LongWords.at(3));
        QVERIFY(doc->UpdateViewData(false));
        const QString pdf = print(run, command, QString::fromUtf8(QTest::currentDataTag()));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        const QRectF page(QPointF(), tests::PdfText::pageSize(pdf));
        for (const tests::PdfWord &word : tests::PdfText::words(pdf))
            QVERIFY2(page.contains(word.box), qPrintable(word.text));
        const QString drawn = tests::PdfText::drawnText(pdf);
        const QString letters = tests::withoutBlanks(drawn);
        QVERIFY2(!drawn.contains(QChar(0x2026)), qPrintable(drawn));
        for (const QString &head : {LongWords.at(0), LongWords.at(1), QStringLiteral("Bauherr: ") + LongWords.at(2),
                                    QStringLiteral("Planer: ") + LongWords.at(3)})
            QVERIFY2(letters.contains(tests::withoutBlanks(head)),
                     qPrintable(QStringLiteral("\"%1\" not in: %2").arg(head, drawn)));
    }

    // Each text of the head keeps a column of its own: the project name and the place on the left, "Bauherr:" and
    // "Planer:" with their texts on the right, a long one in lines of its column, never beside or under the other.
    void eachHeadTextKeepsItsColumn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("client");
        const QString longName = QStringLiteral("Neubau Nordflügel ").repeated(8).trimmed();
        const QString longClient = QStringLiteral("Friederike Müller-Lüdenscheidt ").repeated(4).trimmed();
        QTest::newRow("long name, short client") << longName << QStringLiteral("Meier");
        QTest::newRow("short name, long client") << QStringLiteral("Neubau") << longClient;
        QTest::newRow("both long") << longName << longClient;
    }

    void eachHeadTextKeepsItsColumn()
    {
        QFETCH(QString, name);
        QFETCH(QString, client);
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *doc = run.Document();
        fill(doc);
        doc->m_strProjektname = CString(name);
        doc->m_strBauherr = CString(client);
        QVERIFY(doc->UpdateViewData(false));
        const QString pdf = print(run, ID_DIREKTDRUCK_SCHNELL, QStringLiteral("kopf"));
        const QStringList nameWords = name.split(QLatin1Char(' '));
        QStringList clientWords = client.split(QLatin1Char(' '));
        clientWords << QStringLiteral("Bauherr:");
        qreal nameRight = 0;
        qreal clientLeft = std::numeric_limits<qreal>::max();
        qreal clientTop = std::numeric_limits<qreal>::max();
        qreal nameTop = std::numeric_limits<qreal>::max();
        int nameCount = 0;
        int clientCount = 0;
        for (const tests::PdfWord &word : tests::PdfText::words(pdf)) {
            if (nameWords.contains(word.text)) {
                nameRight = std::max(nameRight, word.box.right());
                nameTop = std::min(nameTop, word.box.top());
                ++nameCount;
            } else if (clientWords.contains(word.text)) {
                clientLeft = std::min(clientLeft, word.box.left());
                clientTop = std::min(clientTop, word.box.top());
                ++clientCount;
            }
        }
        QCOMPARE(nameCount, nameWords.size());
        QCOMPARE(clientCount, clientWords.size());
        QVERIFY2(nameRight < clientLeft, qPrintable(QStringLiteral("%1 >= %2").arg(nameRight).arg(clientLeft)));
        // Both start on the head's line.
        QVERIFY(qAbs(nameTop - clientTop) < 2);
    }

private:
    // The widest choice of every list, and land far dearer than usual.
    static void fill(CBaukostenDoc *doc)
    {
        doc->m_strProjektname = "Haus";
        doc->m_strProjektort = "Ort";
        doc->m_strBauherr = "Bauherr";
        doc->m_strPlaner = "Planer";
        doc->m_strBauwerkstyp = "Mehrfamilienhaus";
        doc->m_strGeometrie = "einfach, klar";
        doc->m_strDachform = "Krüppelwalmdach";
        doc->m_strGrundrisse = "offen, klare Struktur";
        doc->m_strGruendung = "Flachgründung";
        doc->m_strFertigteile = "Wände und Decken";
        doc->m_strWintergarten = "groß / zweigeschossig";
        doc->m_strZuwegung = "beengte Baustelle";
        doc->m_strMakler = "6,5 %";
        doc->m_strNotar = "1,8 %";
        doc->m_bGrunderwerbsteuer = 1;
        doc->m_nGrundstueck = 987654321;
        doc->m_nErschliessung = 98765432;
        doc->m_nFreiflaechen = 98765;
        doc->m_strNonHonorarzone = "HZ III";
        doc->m_strNonHonorarsatz = "Mittelsatz";
    }

    // The report the command prints, as a PDF file named `name`, of the document calculated afresh.
    static QString print(BaukostenRun &run, UINT command, const QString &name)
    {
        CBaukostenDoc *doc = run.Document();
        doc->CalcSchnell();
        doc->RecalcDetail();
        const QString pdf = run.folder.filePath(name + QStringLiteral(".pdf"));
        run.app->GetPrinter()->setOutputFileName(pdf);
        run.Command(command);
        return pdf;
    }
};

WL_TEST_MAIN(TestLongTextReport)
#include "tst_longtextreport.moc"
