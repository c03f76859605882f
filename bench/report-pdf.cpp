// bench-report-pdf: 50 daily reports of about two pages each written to one PDF file as the PDF command does,
// against a bare QPdfWriter loop that draws 50 lines on each of as many pages in the same run. The measure is
// the page rate.
//
// The project is made through the document: each report with its workforce and time recording, 20 defects,
// materials and notes; no photos.

#include "bench/benchmark.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/report/cwlprintoutreport.h"
#include "platform/shell/shell.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>

#include <cstdlib>

namespace {

const int Repetitions = 5;
const int ReportCount = 50;
const int DefectsPerReport = 20;
const int LinesPerPage = 50;
const int PdfResolution = 150;

[[noreturn]] void fail(const QString &what)
{
    QTextStream(stderr) << "bench-report-pdf: " << what << '\n';
    std::exit(1);
}

void require(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

// Nothing is asked and the PDF is not opened.
class Answers : public platform::ui::ConsoleDialogs, public platform::shell::ShellHandler
{
public:
    bool openUrl(const QUrl &) override { return true; }
    bool startDetached(const QString &, const QStringList &, const QString &) override { return true; }
};

class ReportPdf : public CWlPrintoutReport
{
public:
    using CWlPrintoutReport::CWlPrintoutReport;
    using CWlPrintoutReport::normalFont;
};

void setValues(VLXSqlTableModel *model, int row, const QVariantMap &values)
{
    require(row >= 0, QStringLiteral("no row appended to ") + model->tableName());
    for (auto value = values.begin(); value != values.end(); ++value)
        model->setValue(row, value.key(), value.value(), Qt::EditRole);
}

void fillReport(VLXDocument &document, int row, const QList<int> &companies)
{
    VLXAllEntryTableModel *entries = document.modelEntryAll();
    const int id = entries->value(row, QStringLiteral("id")).toInt();
    const QString text = QStringLiteral("Arbeiten am Rohbau, Abschnitt Nord: Schalung, Bewehrung und Betonage der "
                                        "Decke über dem Erdgeschoss nach Plan; Abnahme der Bewehrung durch den Prüfer.");
    setValues(entries, row,
              {{QStringLiteral("progress"), text},
               {QStringLiteral("env_weather1"), QStringLiteral("sonnig")},
               {QStringLiteral("notice"), text + QLatin1Char(' ') + text}});
    require(entries->submitAllLogged(), QStringLiteral("report not stored"));

    VLXSqlTableModel *workforce = document.modelEntryWorkforce(id);
    VLXSqlTableModel *times = document.modelEntryTimeRecording(id);
    for (int company : companies) {
        const int workforceRow = document.appendEntryWorkforce(id);
        setValues(workforce, workforceRow,
                  {{QStringLiteral("company_id"), company}, {QStringLiteral("comment"), QStringLiteral("Rohbau")}});
        require(workforce->submitAllLogged(), QStringLiteral("workforce not stored"));
        const int workforceId = workforce->value(workforceRow, QStringLiteral("id")).toInt();
        for (const char *type : {"Maurer", "Helfer"})
            setValues(times, document.appendEntryTimeRecording(id, workforceId),
                      {{QStringLiteral("person_count"), 2},
                       {QStringLiteral("person_type"), QLatin1String(type)},
                       {QStringLiteral("time_from"), QTime(7, 0)},
                       {QStringLiteral("time_to"), QTime(16, 0)},
                       {QStringLiteral("hours"), 16.0}});
    }
    VLXSqlTableModel *defects = document.modelEntryDfcy(id);
    for (int defect = 0; defect < DefectsPerReport; ++defect)
        setValues(defects, document.appendEntryDfcy(id),
                  {{QStringLiteral("description"),
                    QStringLiteral("Riss im Putz der Wand zwischen Achse %1 und Treppenhaus; vor dem Anstrich schließen.")
                        .arg(defect + 1)},
                   {QStringLiteral("company_id"), companies.at(defect % companies.size())}});
    VLXSqlTableModel *materials = document.modelEntryConstructionmaterial(id);
    for (const char *material : {"Beton C25/30", "Betonstahl B500"})
        setValues(materials, document.appendEntryConstructionmaterial(id),
                  {{QStringLiteral("material"), QLatin1String(material)},
                   {QStringLiteral("quantity"), 42.5},
                   {QStringLiteral("unit"), QStringLiteral("t")}});
    for (VLXSqlTableModel *model : {times, defects, materials})
        require(model->submitAllLogged(), QStringLiteral("rows of ") + model->tableName() + QStringLiteral(" not stored"));
}

// The ids of the project's reports.
QList<int> makeProject(VLXDocument &document, const QString &path)
{
    require(document.newDocument(), QStringLiteral("no new document"));
    VLXSqlTableModel *companies = document.modelCompany2();
    for (const char *name : {"Rohbau Maier GmbH", "Elektro Vogt", "Dach und Wand KG"})
        setValues(companies, document.appendCompany2(),
                  {{QStringLiteral("type"), QStringLiteral("Gewerk")}, {QStringLiteral("company"), QLatin1String(name)}});
    require(companies->submitAllLogged(), QStringLiteral("companies not stored"));
    QList<int> companyIds;
    for (int row = 0; row < 3; ++row)
        companyIds << companies->value(row, QStringLiteral("id")).toInt();

    VLXAllEntryTableModel *entries = document.modelEntryAll();
    while (rowCountFetched(entries) < ReportCount) {
        require(document.appendEntry() >= 0, QStringLiteral("no report made"));
        require(entries->submitAllLogged(), QStringLiteral("report not stored"));
    }
    QList<int> ids;
    for (int row = 0; row < ReportCount; ++row) {
        fillReport(document, row, companyIds);
        ids << entries->value(row, QStringLiteral("id")).toInt();
    }
    require(document.saveDocument(path) == 0, QStringLiteral("cannot save ") + path);
    return ids;
}

int pdfPageCount(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + path);
    return file.readAll().count(QByteArray("/Type /Page\n"));
}

void printReports(const QList<int> &ids, const QString &target)
{
    ReportPdf(nullptr, ids).print(CWlPrintout::PdfOutput, target, false);
    require(QFile::exists(target), QStringLiteral("no PDF written"));
}

void printBare(const QString &target, const QFont &font, int pages)
{
    QPdfWriter writer(target);
    writer.setResolution(PdfResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(font);
    const int lineHeight = painter.viewport().height() / LinesPerPage;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        for (int line = 0; line < LinesPerPage; ++line)
            painter.drawText(0, (line + 1) * lineHeight,
                             QStringLiteral("Zeile %1 der Seite %2: Riss im Putz der Wand zwischen Achse und Treppenhaus")
                                 .arg(line + 1)
                                 .arg(page + 1));
    }
    require(painter.end(), QStringLiteral("baseline PDF not written"));
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The project, the PDFs, settings and temporary files stay inside the run's folder.
    QTemporaryDir folder;
    require(folder.isValid(), QStringLiteral("no temporary folder"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    Answers answers;
    platform::ui::DialogProvider::install(&answers);
    platform::shell::Shell::install(&answers);
    const QString target = folder.filePath(QStringLiteral("reports.pdf"));
    const QString barePath = folder.filePath(QStringLiteral("bare.pdf"));

    VLXDocument document;
    const QList<int> ids = makeProject(document, folder.filePath(QStringLiteral("project.wl2")));
    printReports(ids, target);
    const int pages = pdfPageCount(target);
    require(pages > 0, QStringLiteral("no pages printed"));
    QTextStream(stdout) << "bench-report-pdf: " << ids.size() << " reports, " << pages << " pages\n";

    const QFont font = ReportPdf(nullptr, ids).normalFont;
    QVector<qint64> reportTimes, bareTimes;
    for (int run = 0; run < Repetitions; ++run) {
        reportTimes << Benchmark::nanoseconds([&] { printReports(ids, target); });
        require(pdfPageCount(target) == pages, QStringLiteral("page count changed"));
        bareTimes << Benchmark::nanoseconds([&] { printBare(barePath, font, pages); });
    }
    Benchmark::printRates(QStringLiteral("daily reports to PDF"), pages, reportTimes, QStringLiteral("bare QPdfWriter"),
                          bareTimes);
    require(document.closeDocument(), QStringLiteral("cannot close the project"));
    return 0;
}
