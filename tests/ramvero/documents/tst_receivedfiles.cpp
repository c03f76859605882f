// Files of the four kinds as other hands made them: a number the calculator cannot hold (NaN, infinity, a size
// of 10^15 or more) makes the file a damaged one, refused in a box that names the field and the value; any
// other number, below 0 too, and texts of any length open. An
// opened file is never marked changed, and the pages printed of long texts keep every text apart.

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cfile.h"
#include "ramvero/documents/cdataverkauf.h"
#include "ramvero/documents/cdatavermietung.h"
#include "ramvero/documents/certragdoc.h"
#include "ramvero/documents/chonorardoc.h"
#include "ramvero/documents/szeilenpreise.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/documents/honorarrun.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <functional>
#include <limits>

namespace {

enum Kind { Cost, Fee, Sale, Rental };

const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
// The largest number a file holds, fifteen digits.
const double largest = 999999999999999;

// A text of a megabyte: words of a line's width and one word longer than any line.
CString megabyteText()
{
    QString text = QStringLiteral("Neubau eines Wohn- und Geschäftshauses ").repeated(1 << 14);
    text += QString(QLatin1Char('X')).repeated((1 << 20) - text.size());
    return CString(text);
}

// What a case changes in the file: the record as its kind's class, the currency and the project texts, the
// cost file's row prices.
struct FileParts {
    CDataBaukosten *cost = nullptr;
    CDataHonorar *fee = nullptr;
    CDataErtrag *yield = nullptr;
    SWaehrungInf currency;
    SProjektAngaben project;
    SZeilenPreise prices;
};

struct FileCase {
    const char *name;
    Kind kind;
    // The field and the value the refusal names; none for a file that opens.
    const char *refusedField;
    const char *refusedValue;
    std::function<void(FileParts &)> change;
};

const QVector<FileCase> &fileCases()
{
    static const QVector<FileCase> cases = {
        {"cost: land price NaN", Cost, "Grundstückspreis", "nan", [](FileParts &f) { f.cost->m_dGrundstueckspreis = nan; }},
        {"cost: main area infinite", Cost, "Erzielbare Hauptnutzfläche", "inf",
         [](FileParts &f) { f.cost->m_dHauptnutzflaeche = infinity; }},
        {"cost: fit-out NaN", Cost, "Ausbau der Nutzung A", "nan", [](FileParts &f) { f.cost->m_nutzung[0].m_dAusbau = nan; }},
        {"cost: row price infinite", Cost, "Baupreis der Nutzung C", "-inf",
         [](FileParts &f) { f.prices.m_dPreis[2] = -infinity; }},
        {"cost: currency factor NaN", Cost, "Faktor der Währung", "nan", [](FileParts &f) { f.currency.m_dFaktor = nan; }},
        {"cost: land price 1e308", Cost, "Grundstückspreis", "1e+308",
         [](FileParts &f) { f.cost->m_dGrundstueckspreis = 1e308; }},
        {"cost: row price of sixteen digits", Cost, "Baupreis der Nutzung A", "1.000.000.000.000.000",
         [](FileParts &f) { f.prices.m_dPreis[0] = largest + 1; }},
        {"fee: zone NaN", Fee, "Honorarzone", "nan", [](FileParts &f) { f.fee->m_dHonorarzone = nan; }},
        {"fee: building costs NaN", Fee, "Kostenberechnung: Bauwerk", "nan",
         [](FileParts &f) { f.fee->m_dKostenberechnungBauwerk = nan; }},
        {"fee: incidental costs infinite", Fee, "Nebenkosten", "inf", [](FileParts &f) { f.fee->m_dNebenkosten = infinity; }},
        {"fee: building costs of 40 digits", Fee, "Kostenberechnung: Bauwerk", "1e+39",
         [](FileParts &f) { f.fee->m_dKostenberechnungBauwerk = 1e39; }},
        {"sale: equity NaN", Sale, "Eigenkapital", "nan", [](FileParts &f) { f.yield->m_dEigenkapital = nan; }},
        {"sale: total costs infinite", Sale, "Gesamtsumme Kosten brutto", "inf",
         [](FileParts &f) { f.yield->m_dGesamtkosten = infinity; }},
        {"sale: main area below -10^15", Sale, "Erzielbare Hauptnutzfläche", "-1.000.000.000.000.000",
         [](FileParts &f) { f.yield->m_dHauptnutzflaeche = -largest - 1; }},
        {"rental: price NaN", Rental, "Preis der Nutzung A", "nan", [](FileParts &f) { f.yield->m_nutzung[0].m_dPreis = nan; }},
        {"rental: parking spaces 1e308", Rental, "PKW-Stellplätze", "1e+308",
         [](FileParts &f) { f.yield->m_dStellplaetze = 1e308; }},
        // Values the forms, the option lists of rmv.ini or an earlier version make open.
        {"cost: negative compensation", Cost, nullptr, nullptr, [](FileParts &f) { f.cost->m_dEntschaedigung = -5; }},
        {"cost: broker at 200 %", Cost, nullptr, nullptr, [](FileParts &f) { f.cost->m_dMakler = 2000; }},
        {"cost: share of 101 %", Cost, nullptr, nullptr, [](FileParts &f) { f.cost->m_nutzung[1].m_nAnteil = 101; }},
        {"cost: a box ticked twice", Cost, nullptr, nullptr,
         [](FileParts &f) { f.cost->m_dMemi[CDataBaukosten::KellerTiefgarage] = 2; }},
        {"cost: economy -2", Cost, nullptr, nullptr, [](FileParts &f) { f.cost->m_dMemi[CDataBaukosten::Konjunktur] = -2; }},
        {"cost: project name of a megabyte", Cost, nullptr, nullptr,
         [](FileParts &f) { f.project.m_strProjekt = megabyteText(); }},
        {"cost: use type of a megabyte", Cost, nullptr, nullptr,
         [](FileParts &f) { f.cost->m_strNutzTyp[1] = megabyteText(); }},
        {"fee: zone 7", Fee, nullptr, nullptr, [](FileParts &f) { f.fee->m_dHonorarzone = 7; }},
        {"fee: zone 2.5", Fee, nullptr, nullptr, [](FileParts &f) { f.fee->m_dHonorarzone = 2.5; }},
        {"fee: phase at 150 %", Fee, nullptr, nullptr, [](FileParts &f) { f.fee->m_dLeistungsphase[4] = 150; }},
        {"fee: rate below 0", Fee, nullptr, nullptr, [](FileParts &f) { f.fee->m_dHonorarsatz = -1; }},
        {"fee: street of a megabyte", Fee, nullptr, nullptr, [](FileParts &f) { f.project.m_strStrasse = megabyteText(); }},
        {"fee: date of a megabyte", Fee, nullptr, nullptr, [](FileParts &f) { f.project.m_strDatum = megabyteText(); }},
        {"sale: interest at 500 %", Sale, nullptr, nullptr, [](FileParts &f) { f.yield->m_nZinssatz = 5000; }},
        // In a row the example leaves empty, so that the shares still add up and both pages print.
        {"sale: share below 0", Sale, nullptr, nullptr, [](FileParts &f) { f.yield->m_nutzung[1].m_nAnteil = -1; }},
        {"sale: use type of a megabyte", Sale, nullptr, nullptr,
         [](FileParts &f) { f.yield->m_nutzung[1].m_strNutzTyp = megabyteText(); }},
        {"rental: parking spaces below 0", Rental, nullptr, nullptr, [](FileParts &f) { f.yield->m_dStellplaetze = -3; }},
        {"rental: equity interest below 0", Rental, nullptr, nullptr,
         [](FileParts &f) { f.yield->m_nEigenkapitalZinssatz = std::numeric_limits<int>::min(); }},
        {"rental: place of a megabyte", Rental, nullptr, nullptr, [](FileParts &f) { f.project.m_strOrt = megabyteText(); }},
        // The largest numbers a file holds: the amounts made of them keep apart from their captions.
        {"cost: main area of fifteen digits", Cost, nullptr, nullptr,
         [](FileParts &f) { f.cost->m_dHauptnutzflaeche = largest; }},
        {"fee: incidental costs of fifteen digits", Fee, nullptr, nullptr,
         [](FileParts &f) { f.fee->m_dNebenkosten = largest; }},
        {"sale: main area of fifteen digits", Sale, nullptr, nullptr,
         [](FileParts &f) { f.yield->m_dHauptnutzflaeche = largest; }},
        {"rental: price of fifteen digits", Rental, nullptr, nullptr,
         [](FileParts &f) { f.yield->m_nutzung[0].m_dPreis = largest; }},
    };
    return cases;
}

// Reads a file the program saved, lets the case change its parts and writes them back; the project texts written.
template <class Record>
SProjektAngaben rewrite(const QString &path, const std::function<void(FileParts &)> &change)
{
    FileParts parts;
    std::unique_ptr<Record> record;
    {
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        record = archive.ReadObject<Record>();
        parts.currency.Read(archive);
        parts.project.Read(archive);
        if constexpr (std::is_same_v<Record, CDataBaukosten>)
            parts.prices.Read(archive);
    }
    if constexpr (std::is_same_v<Record, CDataBaukosten>)
        parts.cost = record.get();
    else if constexpr (std::is_same_v<Record, CDataHonorar>)
        parts.fee = record.get();
    else
        parts.yield = record.get();
    change(parts);
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    archive.WriteObject(*record);
    parts.currency.Write(archive);
    parts.project.Write(archive);
    if constexpr (std::is_same_v<Record, CDataBaukosten>)
        parts.prices.Write(archive);
    file.Close();
    return parts.project;
}

// The lists of every kind of document.
RmvIniFixture everyList()
{
    return HonorarRun::ini(ErtragRun::ini());
}

} // namespace

class TestReceivedFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // A document of the kind with its example typed in and calculated, saved to `path` and closed.
    static bool saveExample(BaukostenRun &run, Kind kind, const QString &path)
    {
        CRamveroDoc *document = nullptr;
        if (kind == Cost) {
            CBaukostenDoc *cost = run.NewDocument();
            BaukostenRun::FillExample(cost);
            document = cost;
        } else {
            run.dialogs.answer(QMessageBox::No);
            const UINT command = kind == Fee ? ID_FILE_NEW_HONORAR
                                             : ErtragRun::NewCommand(kind == Sale ? Twin::Verkauf : Twin::Vermietung);
            run.Frame()->SendMessage(WM_COMMAND, command);
            document = dynamic_cast<CRamveroDoc *>(run.Frame()->GetActiveDocument());
            if (auto *fee = dynamic_cast<CHonorarDoc *>(document))
                HonorarRun::FillExample(fee);
            else if (auto *yield = dynamic_cast<CErtragDoc *>(document))
                ErtragRun::FillExample(yield, 3000);
        }
        if (!document)
            return false;
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Schule"));
        const bool saved = document->DoSave(path);
        document->OnCloseDocument();
        settle();
        return saved;
    }

    static QString extension(Kind kind)
    {
        const char *const extensions[] = {".rbk", ".rhn", ".rvk", ".rvm"};
        return QLatin1String(extensions[kind]);
    }

private slots:
    // The box about a file that cannot be read names it and what is wrong with it, below the first line.
    void aRefusedFileIsNamedWithItsFault_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << "empty" << "Die Datei ist leer.";
        QTest::newRow("ended early") << "cut" << "Die Datei endet vorzeitig.";
        QTest::newRow("no document") << "text" << "Die Datei ist kein Baukosten-Dokument (*.rbk).";
        QTest::newRow("written by a newer version") << "newer"
                                                    << "Die Datei wurde von einer neueren Version des Programms "
                                                       "geschrieben.";
    }

    void aRefusedFileIsNamedWithItsFault()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        ErtragRun run;
        QVERIFY(run.Start());
        const QString path = m_files.filePath(QStringLiteral("beschaedigt.rbk"));
        run.SaveCostExample(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (fault == QLatin1String("empty"))
            bytes.clear();
        else if (fault == QLatin1String("cut"))
            bytes.truncate(bytes.size() / 2);
        else if (fault == QLatin1String("text"))
            bytes = "Projekt Neubau, Köln: 250.000 EUR";
        else
            bytes[2] = char(8);  // the schema after the class tag
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        run.dialogs.clear();
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!run.app->OpenDocumentFile(path));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text,
                 QStringLiteral("Unerwartetes Dateiformat.\nDatei: %1\n%2").arg(path, reason));
        QCOMPARE(run.app->GetOpenDocumentCount(), 0);
    }

    void aNumberItCannotHoldDamagesTheFileAndTextsOpen_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < fileCases().size(); ++i)
            QTest::newRow(fileCases().at(i).name) << i;
    }

    void aNumberItCannotHoldDamagesTheFileAndTextsOpen()
    {
        QFETCH(int, index);
        const FileCase &fileCase = fileCases().at(index);
        BaukostenRun run(everyList());
        QVERIFY(run.Start());
        const QString path = m_files.filePath(QStringLiteral("case%1").arg(index) + extension(fileCase.kind));
        QVERIFY(saveExample(run, fileCase.kind, path));
        SProjektAngaben project;
        switch (fileCase.kind) {
        case Cost:
            project = rewrite<CDataBaukosten>(path, fileCase.change);
            break;
        case Fee:
            project = rewrite<CDataHonorar>(path, fileCase.change);
            break;
        case Sale:
            project = rewrite<CDataVerkauf>(path, fileCase.change);
            break;
        case Rental:
            project = rewrite<CDataVermietung>(path, fileCase.change);
            break;
        }
        run.dialogs.clear();
        if (fileCase.refusedField)
            run.dialogs.answer(QMessageBox::Ok);
        auto *document = dynamic_cast<CRamveroDoc *>(run.app->OpenDocumentFile(path));
        if (fileCase.refusedField) {
            QVERIFY(!document);
            QCOMPARE(run.dialogs.calls().size(), 1);
            QCOMPARE(run.dialogs.last().message.text,
                     QStringLiteral("Unerwartetes Dateiformat.\nDatei: %1\nDas Feld \"%2\" enthält den Wert %3, mit "
                                    "dem nicht gerechnet werden kann.")
                         .arg(path, QString::fromUtf8(fileCase.refusedField), QLatin1String(fileCase.refusedValue)));
            QCOMPARE(run.app->GetOpenDocumentCount(), 0);
            return;
        }
        QVERIFY(document);
        QVERIFY(run.dialogs.calls().isEmpty());
        // The form holds the texts whole, to be saved again as they came.
        QVERIFY(document->m_projekt.IsEqual(project));
        QVERIFY(!document->IsModified());
        QVERIFY(document->SaveModified());
        QVERIFY(run.dialogs.calls().isEmpty());

        // Both pages, the input page and the result page of the calculation the open made.
        const QString pdf = m_files.filePath(QStringLiteral("case%1.pdf").arg(index));
        run.app->GetPrinter()->setOutputFileName(pdf);
        document->m_pInputView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
        // A long text takes its room in the head: every page still ends on the paper with its last line.
        const QStringList pages = tests::PdfText::text(pdf).split(QLatin1Char('\f'));
        const char *const lastLines[][2] = {{"Außerhalb?", "vornehmen."},
                                            {"Abzüge:", "Gesamthonorar brutto"},
                                            {"PKW-Stellplätzen", "belegen."},
                                            {"PKW-Stellplätzen", "Ihren Steuerberater."}};
        for (int page = 0; page < 2; ++page) {
            const QString last = QString::fromUtf8(lastLines[fileCase.kind][page]);
            QVERIFY2(pages.at(page).contains(last), qPrintable(QStringLiteral("page %1 without \"%2\"").arg(page + 1).arg(last)));
        }
    }
};

WL_TEST_MAIN(TestReceivedFiles)
#include "tst_receivedfiles.moc"
