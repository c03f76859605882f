#include "ramvero/documents/chonorardoc.h"
#include "ramvero/views/chonorarinputview.h"
#include "ramvero/views/chonoraroutputview.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/views/pagerecords.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

enum class Kind { Cost, Fee, Sale, Rental };

} // namespace

Q_DECLARE_METATYPE(Kind)

namespace {

CNumEdit *numberField(CRamveroDoc *document, UINT id)
{
    return dynamic_cast<CNumEdit *>(document->m_pInputView->GetDlgItem(id));
}

// Types into a field as the user does: focus, then the keys.
void type(CRamveroDoc *document, UINT id, const QString &keys)
{
    CNumEdit *field = numberField(document, id);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
}

} // namespace

// What the user types into the number fields of the four forms, and what the printed pages make
// of the fields: unit hints are a grey cue that typing replaces, an untouched field reads 0 and
// prints empty, amounts print grouped and percentages with one sign.
class TestTypedInputs : public QObject
{
    Q_OBJECT

    std::unique_ptr<ErtragRun> m_run;
    QTemporaryDir m_files;

    // A new document of the kind; the question about a cost estimate is answered "Nein".
    CRamveroDoc *newDocument(Kind kind)
    {
        switch (kind) {
        case Kind::Cost:
            return m_run->NewDocument();
        case Kind::Fee: {
            m_run->dialogs.answer(QMessageBox::No);
            m_run->Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_HONORAR);
            return static_cast<CRamveroDoc *>(m_run->app->m_listHonorarDocs.value(0));
        }
        case Kind::Sale:
            return m_run->NewErtrag(Twin::Verkauf);
        case Kind::Rental:
            return m_run->NewErtrag(Twin::Vermietung);
        }
        return nullptr;
    }

    // The inputs every calculation of the kind needs, in the lists of the shipped rmv.ini; the
    // hinted fields a test types into are left alone.
    static void fillRequired(CRamveroDoc *document, Kind kind)
    {
        switch (kind) {
        case Kind::Cost:
            ErtragRun::SetNumber(document, IDC_HAUPTNUTZFLAECHE, 500);
            ErtragRun::Pick(document, IDC_NUTZTYP_A, QStringLiteral("Einfamilienhaus"));
            ErtragRun::Pick(document, IDC_ANTEIL_A, QStringLiteral("100 %"));
            break;
        case Kind::Fee:
            ErtragRun::SetNumber(document, IDC_KB_BAUWERK, 400000);
            ErtragRun::SetNumber(document, IDC_KB_TECHNIK, 100000);
            break;
        case Kind::Sale:
        case Kind::Rental:
            ErtragRun::SetNumber(document, IDC_GESAMTKOSTEN, 1000000);
            ErtragRun::SetNumber(document, IDC_ERTRAG_HAUPTNUTZFLAECHE, 500);
            ErtragRun::Pick(document, IDC_NUTZTYP_A, QStringLiteral("Wohnen"));
            ErtragRun::Pick(document, IDC_ANTEIL_A, QStringLiteral("100 %"));
            break;
        }
    }

    QString print(CRamveroDoc *document, const QString &name)
    {
        const QString path = m_files.filePath(name);
        m_run->app->GetPrinter()->setOutputFileName(path);
        document->m_pInputView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return path;
    }

    static void calculate(CRamveroDoc *document)
    {
        document->OnCmdMsg(ID_BERECHNEN, CN_COMMAND);
    }

private slots:
    void init()
    {
        m_run = std::make_unique<ErtragRun>();
        QFile shipped(tests::TestEnvironment::binFolder() + QStringLiteral("/rmv.ini"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        RmvIniFixture::writeBytes(m_run->folder.path(), shipped.readAll());
        QVERIFY(m_run->Start());
    }

    void cleanup() { m_run.reset(); }

    void typingReplacesTheUnitHint_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<UINT>("partner");
        QTest::newRow("cost, price per space") << Kind::Cost << UINT(IDC_KOSTEN_NEUER_STELLPLATZ) << "EUR/Stpl."
                                               << UINT(IDC_NEUE_STELLPLAETZE);
        QTest::newRow("fee, expenses") << Kind::Fee << UINT(IDC_NEBENKOSTEN) << "EUR" << 0u;
        QTest::newRow("fee, time fee") << Kind::Fee << UINT(IDC_ZEITHONORAR) << "EUR" << 0u;
        QTest::newRow("sale, price") << Kind::Sale << UINT(IDC_ERTRAG_PREIS_A) << "Preis" << 0u;
        QTest::newRow("sale, spaces") << Kind::Sale << UINT(IDC_STELLPLAETZE) << "Anzahl"
                                      << UINT(IDC_PREIS_PRO_STELLPLATZ);
        QTest::newRow("rental, rent") << Kind::Rental << UINT(IDC_ERTRAG_PREIS_A) << "Miete" << 0u;
        QTest::newRow("rental, rent per space") << Kind::Rental << UINT(IDC_PREIS_PRO_STELLPLATZ) << "Miete"
                                                << UINT(IDC_STELLPLAETZE);
    }

    void typingReplacesTheUnitHint()
    {
        QFETCH(Kind, kind);
        QFETCH(UINT, id);
        QFETCH(QString, hint);
        QFETCH(UINT, partner);
        CRamveroDoc *document = newDocument(kind);
        QVERIFY(document);
        fillRequired(document, kind);
        if ((kind == Kind::Sale || kind == Kind::Rental) && id != IDC_ERTRAG_PREIS_A)
            ErtragRun::SetNumber(document, IDC_ERTRAG_PREIS_A, 10);
        // A field that goes with the one typed into: a count for a price, a price for a count.
        if (partner != 0)
            ErtragRun::SetNumber(document, partner, 4);
        CNumEdit *field = numberField(document, id);
        QCOMPARE(field->placeholderText(), hint);
        QCOMPARE(field->text(), QString());
        QCOMPARE(field->GetValue(), 0.0);

        type(document, id, QStringLiteral("4500"));
        QCOMPARE(field->text(), QStringLiteral("4500"));
        QCOMPARE(field->GetValue(), 4500.0);
        m_run->dialogs.clear();
        calculate(document);
        QCOMPARE(m_run->dialogs.calls().size(), 0);
        switch (kind) {
        case Kind::Cost:
            QCOMPARE(static_cast<CBaukostenDoc *>(document)->m_data.m_dKostenProNeuemStellplatz, 4500.0);
            QVERIFY(ErtragRun::Result(static_cast<CBaukostenDoc *>(document))->GetResults().m_dGesamt > 0);
            break;
        case Kind::Fee: {
            const CCalcDataHonorar &results =
                static_cast<CHonorarOutputView *>(document->m_pOutputView)->GetResults();
            QVERIFY(results.m_dH > 0);
            if (id == IDC_NEBENKOSTEN)
                QCOMPARE(results.m_dNK, 4500.0);
            break;
        }
        case Kind::Sale:
        case Kind::Rental: {
            const CDataErtrag &data = static_cast<CErtragDoc *>(document)->Data();
            const double typed = id == IDC_ERTRAG_PREIS_A   ? data.m_nutzung[0].m_dPreis
                                 : id == IDC_STELLPLAETZE ? data.m_dStellplaetze
                                                          : data.m_dPreisProStellplatz;
            QCOMPARE(typed, 4500.0);
            QCOMPARE(static_cast<CErtragDoc *>(document)->Results().m_strNutzung[0], CString("Wohnen"));
            break;
        }
        }
    }

    void untouchedFieldsReadZeroAndPrintEmpty_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QList<UINT>>("hinted");
        QTest::newRow("cost") << Kind::Cost << QList<UINT>{IDC_KOSTEN_NEUER_STELLPLATZ};
        QTest::newRow("fee") << Kind::Fee
                             << QList<UINT>{IDC_KB_BAUWERK, IDC_KB_TECHNIK, IDC_BESONDERE_LEISTUNGEN,
                                            IDC_SONSTIGE_LEISTUNGEN, IDC_ZUSAETZLICHE_LEISTUNGEN, IDC_ZEITHONORAR,
                                            IDC_NEBENKOSTEN};
        const QList<UINT> ertrag{IDC_ERTRAG_PREIS_A,     IDC_ERTRAG_PREIS_A + 1, IDC_ERTRAG_PREIS_A + 2,
                                 IDC_ERTRAG_PREIS_A + 3, IDC_STELLPLAETZE,       IDC_PREIS_PRO_STELLPLATZ};
        QTest::newRow("sale") << Kind::Sale << ertrag;
        QTest::newRow("rental") << Kind::Rental << ertrag;
    }

    void untouchedFieldsReadZeroAndPrintEmpty()
    {
        QFETCH(Kind, kind);
        QFETCH(QList<UINT>, hinted);
        CRamveroDoc *document = newDocument(kind);
        QVERIFY(document);
        for (UINT id : hinted)
            QCOMPARE(numberField(document, id)->GetValue(), 0.0);
        const QStringList pages = PageRecords::pdfPages(print(document, QStringLiteral("leer.pdf")));
        QCOMPARE(pages.size(), 1);
        for (const char *word : {"Preis", "Miete", "Anzahl", "Stpl."})
            QVERIFY2(!pages.first().contains(QLatin1String(word)), word);
        // No currency without an amount; the cost page's usage table names it in its head.
        if (kind != Kind::Cost)
            QVERIFY(!pages.first().contains(QLatin1String("EUR")));
    }

    void aRefusedCalculationEmptiesTheResultPage_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<UINT>("emptied");
        QTest::newRow("cost without area") << Kind::Cost << UINT(IDC_HAUPTNUTZFLAECHE);
        QTest::newRow("fee without costs") << Kind::Fee << UINT(IDC_KB_BAUWERK);
        QTest::newRow("sale without costs") << Kind::Sale << UINT(IDC_GESAMTKOSTEN);
        QTest::newRow("rental without costs") << Kind::Rental << UINT(IDC_GESAMTKOSTEN);
    }

    void aRefusedCalculationEmptiesTheResultPage()
    {
        QFETCH(Kind, kind);
        QFETCH(UINT, emptied);
        CRamveroDoc *document = newDocument(kind);
        QVERIFY(document);
        fillRequired(document, kind);
        if (kind == Kind::Sale || kind == Kind::Rental)
            ErtragRun::SetNumber(document, IDC_ERTRAG_PREIS_A, 10);
        calculate(document);
        QCOMPARE(PageRecords::pdfPages(print(document, QStringLiteral("vorher.pdf"))).size(), 2);

        ErtragRun::SetNumber(document, emptied, 0);
        m_run->dialogs.clear();
        m_run->dialogs.answer(QMessageBox::Ok);
        calculate(document);
        QCOMPARE(m_run->dialogs.calls().size(), 1);
        QCOMPARE(PageRecords::pdfPages(print(document, QStringLiteral("nachher.pdf"))).size(), 1);
        CRecordingDC screen(RecordingDevice::screen());
        document->m_pOutputView->OnPrepareDC(&screen);
        document->m_pOutputView->OnDraw(&screen);
        QVERIFY(screen.texts().isEmpty());

        // The next calculation that passes shows its page again.
        ErtragRun::SetNumber(document, emptied, emptied == IDC_HAUPTNUTZFLAECHE ? 500 : 400000);
        calculate(document);
        QCOMPARE(PageRecords::pdfPages(print(document, QStringLiteral("wieder.pdf"))).size(), 2);
    }

    void aReopenedFeeShowsItsResult_data()
    {
        QTest::addColumn<double>("installations");
        QTest::newRow("both costs") << 100000.0;
        QTest::newRow("no installations") << 0.0;
    }

    void aReopenedFeeShowsItsResult()
    {
        QFETCH(double, installations);
        auto *document = static_cast<CHonorarDoc *>(newDocument(Kind::Fee));
        QVERIFY(document);
        fillRequired(document, Kind::Fee);
        ErtragRun::SetNumber(document, IDC_KB_TECHNIK, installations);
        calculate(document);
        const double fee = static_cast<CHonorarOutputView *>(document->m_pOutputView)->GetResults().m_dH;
        QVERIFY(fee > 0);
        const QString path = m_files.filePath(QStringLiteral("honorar.rhn"));
        QVERIFY(document->DoSave(path));
        document->OnCloseDocument();
        settle();

        m_run->dialogs.clear();
        auto *opened = dynamic_cast<CHonorarDoc *>(m_run->app->OpenDocumentFile(path));
        QVERIFY(opened);
        QCOMPARE(m_run->dialogs.calls().size(), 0);
        QCOMPARE(static_cast<CHonorarOutputView *>(opened->m_pOutputView)->GetResults().m_dH, fee);
        QCOMPARE(PageRecords::pdfPages(print(opened, QStringLiteral("wieder.pdf"))).size(), 2);
    }

    // A new sale or rental takes the use type over from a saved cost estimate; the prices typed
    // then are all the calculation still needs.
    void aTakenOverEstimateCalculatesOnceAPriceIsTyped_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::newRow("sale") << Twin::Verkauf;
        QTest::newRow("rental") << Twin::Vermietung;
    }

    void aTakenOverEstimateCalculatesOnceAPriceIsTyped()
    {
        QFETCH(Twin, twin);
        m_run.reset();
        m_run = std::make_unique<ErtragRun>();
        QVERIFY(m_run->Start());
        const QString path = m_files.filePath(QStringLiteral("kosten.rbk"));
        m_run->SaveCostExample(path);
        m_run->dialogs.answer(QMessageBox::Yes).answerFile(path).answer(QMessageBox::Ok);
        CErtragDoc *document = m_run->MakeErtrag(twin);
        QVERIFY(document);
        QCOMPARE(ErtragRun::List(document, IDC_NUTZTYP_A)->currentText(), QStringLiteral("Einfamilienhaus"));
        type(document, IDC_ERTRAG_PREIS_A, QStringLiteral("10"));
        // The estimate's ten parking spaces come over too, and want a price.
        type(document, IDC_PREIS_PRO_STELLPLATZ, QStringLiteral("50"));
        m_run->dialogs.clear();
        calculate(document);
        QCOMPARE(m_run->dialogs.calls().size(), 0);
        QCOMPARE(document->Results().m_strNutzung[0], CString("Einfamilienhaus"));
    }

    // Both pages of a calculated example, read back from the PDF file.
    void printedPagesShowEveryRowOnce_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cost") << Kind::Cost
                              << QStringList{"Maklercourtage", "Notar- und Gerichtskosten", "Grunderwerbsteuer",
                                             "Herstellbare PKW-Stellplätze", "Gesamtsumme"};
        QTest::newRow("fee") << Kind::Fee
                             << QStringList{"Kostenberechnung", "KG 300:", "KG 400:", "Nebenkost.:",
                                            "Sonstige Abzüge", "Gesamthonorar brutto"};
        QTest::newRow("sale") << Kind::Sale
                              << QStringList{"Zinssatz Zwischenfinanzierung", "Eigenkapitalverzinsung", "Rendite"};
        QTest::newRow("rental") << Kind::Rental
                                << QStringList{"Zins+Tilgung (langfrist. Kredit)", "Eigenkapitalverzinsung",
                                               "Anfängliche Nettomietrendite", "Mietfaktor"};
    }

    void printedPagesShowEveryRowOnce()
    {
        QFETCH(Kind, kind);
        QFETCH(QStringList, rows);
        CRamveroDoc *document = newDocument(kind);
        QVERIFY(document);
        fillRequired(document, kind);
        // Amounts typed as the user types them, without full stops.
        switch (kind) {
        case Kind::Cost:
            type(document, IDC_GRUNDSTUECKSPREIS, QStringLiteral("100000"));
            ErtragRun::Pick(document, IDC_MAKLER, QStringLiteral("3,57 %"));
            type(document, IDC_NEUE_STELLPLAETZE, QStringLiteral("10"));
            type(document, IDC_KOSTEN_NEUER_STELLPLATZ, QStringLiteral("15000"));
            break;
        case Kind::Fee:
            type(document, IDC_NEBENKOSTEN, QStringLiteral("1500"));
            break;
        case Kind::Sale:
        case Kind::Rental:
            type(document, IDC_EIGENKAPITAL, QStringLiteral("100000"));
            type(document, IDC_ERTRAG_PREIS_A, kind == Kind::Sale ? QStringLiteral("2400") : QStringLiteral("10"));
            break;
        }
        m_run->dialogs.clear();
        calculate(document);
        QCOMPARE(m_run->dialogs.calls().size(), 0);
        const QStringList pages = PageRecords::pdfPages(print(document, QStringLiteral("beispiel.pdf")));
        QCOMPARE(pages.size(), 2);
        const QString text = pages.join(QLatin1Char('\n'));
        for (const QString &row : rows)
            QVERIFY2(text.contains(row), qPrintable(row));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("%\\s*%"))), qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("-0(?![0-9,])"))), qPrintable(text));
        const QRegularExpressionMatch ungrouped =
            QRegularExpression(QStringLiteral("(?<![0-9.,])[0-9]{4,}")).match(text);
        QVERIFY2(!ungrouped.hasMatch(), qPrintable(ungrouped.captured()));
        QVERIFY(text.contains(kind == Kind::Fee ? QStringLiteral("1.500") : QStringLiteral("100.000")));
    }
};

WL_TEST_MAIN(TestTypedInputs)
#include "tst_typedinputs.moc"
