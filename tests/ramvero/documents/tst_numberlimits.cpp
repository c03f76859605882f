// The numbers of the four document kinds up to what their files hold: every number field at the largest
// number a field takes saves and reopens equal field by field, shown whole; a typed number past it keeps its
// text and is refused by field and range, a conversion past it in one box before anything changes; the files an earlier version wrote open with their
// amounts, and the crafted ones of the fuzz corpus are refused by field and value.

#include "platform/mfc-core/cfile.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/documents/certragdoc.h"
#include "ramvero/documents/chonorardoc.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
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

// Whether a number of the document's current record has the value.
bool holdsValue(CRamveroDoc *document, double value)
{
    const std::vector<FieldRange::Named> numbers = numbersOf(document);
    return std::any_of(numbers.begin(), numbers.end(),
                       [value](const FieldRange::Named &number) { return *number.value == value; });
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

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
        // Every field shows its number whole, and the number shown is the one calculated with; a field widened for
        // it covers no control shown beside it, and scrolls where it has no room.
        for (CNumEdit *field : numberFields(reopened)) {
            QCOMPARE(field->text(), shown);
            QCOMPARE(field->GetValue(), QLocale::c().toDouble(QString(shown).remove(QLatin1Char('.'))));
            for (const QWidget *other : field->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (other == field || !other->isVisibleTo(field->parentWidget())
                    || other->geometry().contains(field->geometry()))
                    continue;
                const auto place = [](const QRect &r) {
                    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
                };
                // A caption or unit covers what its text takes.
                QRect taken = other->geometry();
                if (const auto *label = qobject_cast<const QLabel *>(other))
                    taken.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
                QVERIFY2(!taken.intersects(field->geometry()),
                         qPrintable(QStringLiteral("field %1 at %2 covers a control at %3")
                                        .arg(field->GetDlgCtrlID())
                                        .arg(place(field->geometry()), place(taken))));
            }
        }
        QVERIFY(!reopened->IsModified());
    }

    // Every number field the user types into, typed as the user types: the largest number is calculated with,
    // saved and reopened as typed; one more keeps its text and the focus, one box names the field and the range it
    // takes, and neither a calculation nor a save takes anything in its place.
    void typedNumbersAreTakenAsTypedOrRefused_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("name");
        const std::pair<UINT, const char *> cost[] = {
            {IDC_GRUNDSTUECKSPREIS, "Grundstückspreis"},
            {IDC_GRUNDSTUECKSGROESSE, "Grundstücksgröße"},
            {IDC_BEBAUTE_FLAECHE, "Zu bebauende Grundstücksfläche"},
            {IDC_HAUPTNUTZFLAECHE, "Erzielbare Hauptnutzfläche"},
            {IDC_ENTSCHAEDIGUNG, "Entschädigung"},
            {IDC_ERSCHLIESSUNG, "Erschließungskosten"},
            {IDC_ABBRUCH_FLAECHE, "Abzubrechende Fläche"},
            {IDC_STELLPLAETZE_ABLOESE, "Abzulösende Stellplätze"},
            {IDC_ABLOESE_PRO_STELLPLATZ, "Ablösekosten pro Stellplatz"},
            {IDC_PREIS_A, "Kosten pro m² HNF der Nutzung A"},
            {IDC_PREIS_A + 3, "Kosten pro m² HNF der Nutzung D"},
            {IDC_NEUE_STELLPLAETZE, "Herstellbare PKW-Stellplätze"},
            {IDC_KOSTEN_NEUER_STELLPLATZ, "Kosten pro Stellplatz"}};
        for (const auto &[id, name] : cost)
            QTest::newRow(qPrintable(QStringLiteral("cost, ") + QString::fromUtf8(name))) << Cost << id << name;
        const std::pair<UINT, const char *> fee[] = {{IDC_KB_BAUWERK, "Kostenberechnung: Bauwerk"},
                                                     {IDC_KB_TECHNIK, "Kostenberechnung: Technik"},
                                                     {IDC_BESONDERE_LEISTUNGEN, "Besondere Leistungen"},
                                                     {IDC_SONSTIGE_LEISTUNGEN, "Sonstige L."},
                                                     {IDC_ZUSAETZLICHE_LEISTUNGEN, "Zusätzliche Leistungen"},
                                                     {IDC_ZEITHONORAR, "Zeithonorar"},
                                                     {IDC_NEBENKOSTEN, "Nebenkosten"}};
        for (const auto &[id, name] : fee)
            QTest::newRow(qPrintable(QStringLiteral("fee, ") + QString::fromUtf8(name))) << Fee << id << name;
        const std::pair<UINT, const char *> yield[] = {{IDC_GESAMTKOSTEN, "Gesamtsumme Kosten brutto"},
                                                       {IDC_EIGENKAPITAL, "Eigenkapital"},
                                                       {IDC_ERTRAG_HAUPTNUTZFLAECHE, "Erzielbare Hauptnutzfläche"},
                                                       {IDC_ERTRAG_PREIS_A, "Preis der Nutzung A"},
                                                       {IDC_ERTRAG_PREIS_A + 2, "Preis der Nutzung C"},
                                                       {IDC_STELLPLAETZE, "PKW-Stellplätze"},
                                                       {IDC_PREIS_PRO_STELLPLATZ, "Preis pro Stellplatz"}};
        for (const auto &[id, name] : yield) {
            QTest::newRow(qPrintable(QStringLiteral("sale, ") + QString::fromUtf8(name))) << Sale << id << name;
            QTest::newRow(qPrintable(QStringLiteral("rental, ") + QString::fromUtf8(name))) << Rental << id << name;
        }
    }

    void typedNumbersAreTakenAsTypedOrRefused()
    {
        QFETCH(Kind, kind);
        QFETCH(UINT, id);
        QFETCH(QString, name);
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        CRamveroDoc *document = newExample(run, kind);
        QVERIFY(document);
        const auto type = [&run](CRamveroDoc *into, UINT field, const QString &keys) {
            auto *edit = dynamic_cast<CNumEdit *>(into->m_pInputView->GetDlgItem(field));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, keys);
            return edit;
        };
        const auto holds = holdsValue;
        const auto calculate = [&run](CRamveroDoc *which) {
            // What the checks of the calculation say about a number this large is no refusal of the field.
            for (int i = 0; i < 3; ++i)
                run.dialogs.answer(QMessageBox::Ok);
            which->OnCmdMsg(ID_BERECHNEN, CN_COMMAND);
        };

        run.dialogs.clear();
        CNumEdit *field = type(document, id, QStringLiteral("999999999999999"));
        QVERIFY(run.dialogs.calls().isEmpty());
        QCOMPARE(field->GetValue(), largest);
        calculate(document);
        QVERIFY(holds(document, largest));
        const QString path = m_files.filePath(fileName(QStringLiteral("typed%1").arg(id), kind));
        QVERIFY(document->DoSave(path));
        document->OnCloseDocument();
        settle();
        run.dialogs.clear();
        auto *reopened = dynamic_cast<CRamveroDoc *>(run.app->OpenDocumentFile(path));
        QVERIFY(reopened);
        QCOMPARE(reopened->m_pInputView->GetItemText(id), CString("999.999.999.999.999"));
        QVERIFY(holds(reopened, largest));
        const QByteArray stored = fileBytes(path);

        // The price per m² of a use row may be below 0; the other fields take digits only.
        const bool signedField = kind == Cost && id >= IDC_PREIS_A && id <= IDC_PREIS_A + 3;
        const QString message = QLatin1Char('"') + name + QStringLiteral("\": Diese Zahl ist zu groß. Geben Sie eine Zahl von ")
                                + (signedField ? QStringLiteral("-999.999.999.999.999") : QStringLiteral("0"))
                                + QStringLiteral(" bis 999.999.999.999.999 ein.");
        run.dialogs.clear();
        run.dialogs.answer(QMessageBox::Ok);
        field = type(reopened, id, QStringLiteral("1000000000000000"));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text, message);
        QCOMPARE(field->text(), QStringLiteral("1000000000000000"));
        QCOMPARE(QApplication::focusWidget(), field);

        // Neither the calculation nor a save takes the number the field held before its last digit.
        run.dialogs.clear();
        run.dialogs.answer(QMessageBox::Ok);
        reopened->OnCmdMsg(ID_BERECHNEN, CN_COMMAND);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text, message);
        QCOMPARE(QApplication::focusWidget(), field);
        QVERIFY(!holds(reopened, 100000000000000.0));
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!reopened->DoSave(path));
        QCOMPARE(run.dialogs.last().message.text, message);
        QCOMPARE(fileBytes(path), stored);
        QCOMPARE(field->text(), QStringLiteral("1000000000000000"));

        // Set right, the field holds its number again.
        run.dialogs.answer(QMessageBox::Ok);
        type(reopened, id, QStringLiteral("999999999999999"));
        QVERIFY(field->HoldsTypedText());
    }

    // A text that is no number is left as typed, which may be on its way to a number; the calculation names it.
    void aTextThatIsNoNumberIsRefusedWhenTaken()
    {
        BaukostenRun run(HonorarRun::ini(ErtragRun::ini()));
        QVERIFY(run.Start());
        CRamveroDoc *document = newExample(run, Cost);
        QVERIFY(document);
        auto *field = dynamic_cast<CNumEdit *>(document->m_pInputView->GetDlgItem(IDC_PREIS_A));
        field->setFocus();
        field->selectAll();
        run.dialogs.clear();
        QTest::keyClicks(field, QStringLiteral("12a"));
        QVERIFY(run.dialogs.calls().isEmpty());
        run.dialogs.answer(QMessageBox::Ok);
        document->OnCmdMsg(ID_BERECHNEN, CN_COMMAND);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text,
                 QStringLiteral("\"Kosten pro m² HNF der Nutzung A\": \"12a\" ist keine Zahl. Geben Sie eine Zahl von "
                                "-999.999.999.999.999 bis 999.999.999.999.999 ein."));
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), QStringLiteral("12a"));
        QVERIFY(!holdsValue(document, 12));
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
                 QStringLiteral("Unerwartetes Dateiformat.\nDatei: %1\nDas Feld \"%2\" enthält den Wert 1e+308, mit "
                                "dem nicht gerechnet werden kann.")
                     .arg(path, field));
    }
};

WL_TEST_MAIN(TestNumberLimits)
#include "tst_numberlimits.moc"
