// The printed reports of a house with long project texts, the widest choices and large amounts: no text prints
// over another.

#include "baukosten/resource.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/baukosten/model/referencehouse.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QPrinter>

#include <limits>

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
        QTest::newRow("Schnellrechner") << UINT(ID_DIREKTDRUCK_SCHNELL) << true << 1 << "Bauwerks-Konstruktion:" << 0
                                        << 140;
        QTest::newRow("Detailrechner") << UINT(ID_DIREKTDRUCK_DETAIL) << true << 2 << "Gesamtkosten" << 0 << 140;
        QTest::newRow("Plausibilitätsprüfung") << UINT(ID_DIREKTDRUCK_DETAIL) << false << 2 << "Hinweis:" << 0 << 140;
        // Texts of a megabyte from a file keep to their lines of the head: the figures stay on the page.
        QTest::newRow("Detailrechner, Megabyte") << UINT(ID_DIREKTDRUCK_DETAIL) << true << 2 << "Gesamtkosten"
                                                 << (1 << 20) << 140;
        // The largest areas a file holds: amounts of thirteen places print apart from their captions.
        QTest::newRow("Schnellrechner, größte Flächen") << UINT(ID_DIREKTDRUCK_SCHNELL) << true << 1
                                                        << "Bauwerks-Konstruktion:" << 0
                                                        << std::numeric_limits<qint32>::max();
    }

    void noTextPrintsOverAnother()
    {
        QFETCH(UINT, command);
        QFETCH(bool, plausible);
        QFETCH(int, pages);
        QFETCH(QString, shows);
        QFETCH(int, textLength);
        QFETCH(int, area);
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *doc = run.Document();
        if (plausible)
            ReferenceHouse::Fill(*doc);
        // The quick page's areas, which its calculation reads back from the page.
        doc->m_nWohnflaeche = area;
        doc->m_nKellerflaeche = area / 2;
        doc->m_strProjektname = "Neubau eines Einfamilienhauses mit Einliegerwohnung und Doppelgarage";
        doc->m_strProjektort = "50667 Köln-Altstadt-Nord, Brückenstraße 112 bis 118 (Hinterhaus)";
        doc->m_strBauherr = "Dr. Friederike Müller-Lüdenscheidt und Maximilian Müller-Lüdenscheidt";
        doc->m_strPlaner = "Architekturbüro Hoffmann-Schwarzenberger Partnerschaft mbB";
        if (textLength > 0) {
            for (CString *text : {&doc->m_strProjektname, &doc->m_strProjektort, &doc->m_strBauherr, &doc->m_strPlaner})
                *text = CString(text->ToQString().append(QLatin1Char(' ')).repeated(textLength / text->GetLength()));
        }
        // The widest choice of every list, and land far dearer than usual.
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
        QVERIFY(doc->UpdateViewData(false));
        doc->CalcSchnell();
        doc->RecalcDetail();

        const QString pdf = run.folder.filePath(QString::fromUtf8(QTest::currentDataTag()) + QStringLiteral(".pdf"));
        run.app->GetPrinter()->setOutputFileName(pdf);
        run.Command(command);
        QCOMPARE(tests::PdfText::pageCount(pdf), pages);
        const QString text = tests::PdfText::text(pdf);
        QVERIFY2(text.contains(shows), qPrintable(text));
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }
};

WL_TEST_MAIN(TestLongTextReport)
#include "tst_longtextreport.moc"
