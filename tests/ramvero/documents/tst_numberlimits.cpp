// The numbers of the four document kinds up to what their files hold: every number field at the largest
// number a field takes saves and reopens equal field by field, shown whole; a typed number or a conversion
// past it is refused with one box before anything changes; the files an earlier version wrote open with their
// amounts, and the crafted ones of the fuzz corpus are refused by field and value.

#include "platform/mfc-core/cfile.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/documents/certragdoc.h"
#include "ramvero/documents/chonorardoc.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>

#include <cmath>

namespace {

enum Kind { Cost, Fee, Sale, Rental };

const double largest = 999999999999999;

// Every number of the document's current record, with the name its form gives it.
std::vector<FieldRange::Named> numbersOf(CRamveroDoc *document)
{
    if (auto *cost = dynamic_cast<CBaukostenDoc *>(document))
        return cost->m_data.Numbers();
    if (auto *fee = dynamic_cast<CHonorarDoc *>(document))
        return fee->m_data.Numbers();
    return static_cast<CErtragDoc *>(document)->Data().Numbers();
}

QList<CNumEdit *> numberFields(CRamveroDoc *document)
{
    return document->m_pInputView->findChildren<CNumEdit *>();
}

QString fileName(const QString &stem, Kind kind)
{
    const char *const extensions[] = {".rbk", ".rhn", ".rvk", ".rvm"};
    return stem + QLatin1String(extensions[kind]);
}

QString dataFile(const QString &name)
{
    return QStringLiteral(TEST_DATA "/") + name;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestNumberLimits : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // A new document of the kind with its example, whose lists the calculation needs.
    static CRamveroDoc *newExample(BaukostenRun &run, Kind kind)
    {
        if (kind == Cost) {
            CBaukostenDoc *cost = run.NewDocument();
            BaukostenRun::FillExample(cost);
            return cost;
        }
        run.dialogs.answer(QMessageBox::No);
        const UINT command = kind == Fee ? ID_FILE_NEW_HONORAR
                                         : ErtragRun::NewCommand(kind == Sale ? Twin::Verkauf : Twin::Vermietung);
        run.Frame()->SendMessage(WM_COMMAND, command);
        auto *document = dynamic_cast<CRamveroDoc *>(run.Frame()->GetActiveDocument());
        if (auto *fee = dynamic_cast<CHonorarDoc *>(document))
            HonorarRun::FillExample(fee);
        else if (auto *yield = dynamic_cast<CErtragDoc *>(document))
            ErtragRun::FillExample(yield, 3000);
        return document;
    }

    // A number field of the kind that its example fills.
    static UINT amountField(Kind kind)
    {
        return kind == Cost ? IDC_GRUNDSTUECKSPREIS : kind == Fee ? IDC_KB_BAUWERK : IDC_GESAMTKOSTEN;
    }

private slots:
    void largestTypedNumbersReopenEqual_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const auto &[kind, name] : {std::pair{Cost, "cost"}, {Fee, "fee"}, {Sale, "sale"}, {Rental, "rental"}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, largest").arg(QLatin1String(name))))
                << kind << "999999999999999" << "999.999.999.999.999";
            QTest::newRow(qPrintable(QStringLiteral("%1, smallest").arg(QLatin1String(name))))
                << kind << "-999999999999999" << "-999.999.999.999.999";
        }
    }

    void largestTypedNumbersReopenEqual()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        CRamveroDoc *document = newExample(run, kind);
        QVERIFY(document);
        const QList<CNumEdit *> fields = numberFields(document);
        QVERIFY(!fields.isEmpty());
        for (CNumEdit *field : fields)
            field->SetWindowText(CString(typed));
        const QString path = m_files.filePath(fileName(QStringLiteral("gross"), kind));
        QVERIFY(document->DoSave(path));
        std::vector<double> saved;
        for (const FieldRange::Named &number : numbersOf(document))
            saved.push_back(*number.value);
        document->OnCloseDocument();
        settle();

        run.dialogs.clear();
        auto *reopened = dynamic_cast<CRamveroDoc *>(run.app->OpenDocumentFile(path));
        QVERIFY(reopened);
        QVERIFY(run.dialogs.calls().isEmpty());
        const std::vector<FieldRange::Named> numbers = numbersOf(reopened);
        QCOMPARE(numbers.size(), saved.size());
        for (std::size_t i = 0; i < numbers.size(); ++i)
            QVERIFY2(*numbers[i].value == saved[i], numbers[i].field);
        // Every field shows its number whole, and the number shown is the one calculated with.
        for (CNumEdit *field : numberFields(reopened)) {
            QCOMPARE(field->text(), shown);
            QCOMPARE(field->GetValue(), QLocale::c().toDouble(QString(shown).remove(QLatin1Char('.'))));
            QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) < field->width(),
                     qPrintable(QStringLiteral("%1 is cut at a width of %2").arg(field->text()).arg(field->width())));
        }
        QVERIFY(!reopened->IsModified());
    }

    // A typed text whose number no file holds is refused in one box, the field and its value staying.
    void typedNumbersPastTheFileAreRefused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("cost, sixteen digits") << Cost << "9999999999999999" << "999999999999999";
        QTest::newRow("fee, sixteen digits") << Fee << "1000000000000000" << "100000000000000";
        QTest::newRow("sale, sixteen digits") << Sale << "1234567890123456" << "123456789012345";
        QTest::newRow("rental, sixteen digits") << Rental << "9000000000000000" << "900000000000000";
    }

    void typedNumbersPastTheFileAreRefused()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        CRamveroDoc *document = newExample(run, kind);
        QVERIFY(document);
        auto *field = dynamic_cast<CNumEdit *>(document->m_pInputView->GetDlgItem(amountField(kind)));
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        run.dialogs.clear();
        run.dialogs.answer(QMessageBox::Ok);
        QTest::keyClicks(field, typed);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text,
                 QStringLiteral("Diese Zahl ist zu groß: Ein Zahlenfeld nimmt höchstens 15 Stellen vor dem Komma auf."));
        QCOMPARE(field->text(), kept);
        QVERIFY(CNumEdit::Holds(field->GetValue()));
    }

    // A conversion that would make an amount no file holds is refused in one box; the document keeps its
    // currency and amounts. One that stays within converts every amount.
    void conversionPastTheFileIsRefused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("converted");
        QTest::newRow("cost, converted") << Cost << 1500000000.0 << true;
        QTest::newRow("cost, past the file") << Cost << 600000000000000.0 << false;
        QTest::newRow("fee, past the file") << Fee << 900000000000000.0 << false;
        QTest::newRow("sale, converted") << Sale << 1500000000.0 << true;
        QTest::newRow("rental, past the file") << Rental << 700000000000000.0 << false;
    }

    void conversionPastTheFileIsRefused()
    {
        QFETCH(Kind, kind);
        QFETCH(double, amount);
        QFETCH(bool, converted);
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        CRamveroDoc *document = newExample(run, kind);
        QVERIFY(document);
        const UINT field = kind == Cost ? IDC_GRUNDSTUECKSPREIS : kind == Fee ? IDC_BESONDERE_LEISTUNGEN
                                                                              : IDC_GESAMTKOSTEN;
        BaukostenRun::SetNumber(document, field, amount);
        const QString path = m_files.filePath(fileName(QStringLiteral("euro"), kind));
        QVERIFY(document->DoSave(path));
        document->OnCloseDocument();
        settle();

        // Opened with the mark active, the question to convert answered "Ja".
        run.app->m_nWACur = 1;
        run.dialogs.clear();
        run.dialogs.answer(QMessageBox::Yes);
        if (!converted)
            run.dialogs.answer(QMessageBox::Ok);
        auto *opened = dynamic_cast<CRamveroDoc *>(run.app->OpenDocumentFile(path));
        QVERIFY(opened);
        QCOMPARE(run.dialogs.calls().size(), converted ? 1 : 2);
        const CString currency = opened->m_waehrung.m_strName;
        const double shown = dynamic_cast<CNumEdit *>(opened->m_pInputView->GetDlgItem(field))->GetValue();
        if (converted) {
            QCOMPARE(currency, CString("DM"));
            QCOMPARE(std::round(shown), std::round(amount * 1.95583));
            return;
        }
        const QString name = kind == Cost ? "Grundstückspreis" : kind == Fee ? "Besondere Leistungen"
                                                                             : "Gesamtsumme Kosten brutto";
        QCOMPARE(run.dialogs.last().message.text,
                 QStringLiteral("Die Umrechnung in DM ist nicht möglich: \"%1\" ergäbe %2. Diese Zahl ist zu groß: "
                                "Ein Zahlenfeld nimmt höchstens 15 Stellen vor dem Komma auf.\nDie Eingabedaten "
                                "bleiben in EUR.")
                     .arg(name, CNumEdit::FormatWhole(amount * 1.95583).ToQString()));
        QCOMPARE(currency, CString("EUR"));
        QCOMPARE(shown, amount);
        for (const FieldRange::Named &number : numbersOf(opened))
            QVERIFY2(CNumEdit::Holds(*number.value), number.field);
    }

    // Files the previous version wrote, with amounts it took but then refused to open, open with every
    // amount; so do the files of the fuzz corpus that hold numbers a calculation can use.
    void filesOfEarlierVersionsOpen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<UINT>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cost") << "previous-version/kosten-grundstueck-1500000000.rbk" << UINT(IDC_GRUNDSTUECKSPREIS)
                              << "1.500.000.000";
        QTest::newRow("fee") << "previous-version/honorar-bauwerk-1234567890.rhn" << UINT(IDC_KB_BAUWERK)
                             << "1.234.567.890";
        QTest::newRow("sale") << "previous-version/verkauf-kosten-1234567890.rvk" << UINT(IDC_GESAMTKOSTEN)
                              << "1.234.567.890";
        QTest::newRow("rental") << "previous-version/vermietung-kosten-1234567890.rvm" << UINT(IDC_GESAMTKOSTEN)
                                << "1.234.567.890";
    }

    void filesOfEarlierVersionsOpen()
    {
        QFETCH(QString, file);
        QFETCH(UINT, field);
        QFETCH(QString, shown);
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        auto *document = dynamic_cast<CRamveroDoc *>(run.app->OpenDocumentFile(dataFile(file)));
        QVERIFY(document);
        QVERIFY(run.dialogs.calls().isEmpty());
        auto *edit = dynamic_cast<CNumEdit *>(document->m_pInputView->GetDlgItem(field));
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->GetValue(), QLocale::c().toDouble(QString(shown).remove(QLatin1Char('.'))));
        QVERIFY(!document->IsModified());
        // Calculated as it opened, with the amount: the fee's costs lie beyond its table and get no fee.
        const double amount = edit->GetValue();
        if (auto *cost = dynamic_cast<CBaukostenDoc *>(document))
            QVERIFY(BaukostenRun::Result(cost)->GetResults().m_dGesamt > amount);
        else if (auto *yield = dynamic_cast<CErtragDoc *>(document))
            QVERIFY(yield->Results().m_dKostenSumme > 0);
    }

    // The corpus' crafted files hold 10^308 in every number: no calculation can use it, and the refusal
    // names the first field with it.
    void craftedHugeFilesAreRefusedByField_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("field");
        QTest::newRow("sale") << "huge-verkauf.bin" << ".rvk" << "Eigenkapital";
        QTest::newRow("rental") << "huge-vermietung.bin" << ".rvm" << "Eigenkapital";
    }

    void craftedHugeFilesAreRefusedByField()
    {
        QFETCH(QString, file);
        QFETCH(QString, extension);
        QFETCH(QString, field);
        QFile corpus(dataFile(QStringLiteral("document-corpus/") + file));
        QVERIFY(corpus.open(QIODevice::ReadOnly));
        // The first byte chooses the fuzz target's kind; the file follows.
        const QString path = m_files.filePath(QStringLiteral("gross") + extension);
        QFile target(path);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(corpus.readAll().mid(1));
        target.close();
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!run.app->OpenDocumentFile(path));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text,
                 QStringLiteral("Unerwartetes Dateiformat.\nDas Feld \"%1\" enthält den Wert 1e+308, mit dem nicht "
                                "gerechnet werden kann.")
                     .arg(field));
    }
};

WL_TEST_MAIN(TestNumberLimits)
#include "tst_numberlimits.moc"
