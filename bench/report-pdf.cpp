// bench-report-pdf: daily reports to one PDF file as the PDF command writes them, each job the first of a fresh
// process, against a bare QPdfWriter loop in a fresh process of its own that draws 50 lines of text on each of
// as many pages, in the same run. The reports are the last 200 of the generated projects of 2.000 and 8.000
// reports (their rows, frozen companies, and a photo on every ninth); the measure is the page rate.

#include "bench/benchmark.h"
#include "bench/generatedproject.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/helpers.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/report/cwlprintoutreport.h"
#include "platform/shell/shell.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int Repetitions = 5;
const int PrintedReports = 200;
const int LinesPerPage = 50;
const int PdfResolution = 150;
const char ReportMode[] = "--reports";
const char BareMode[] = "--bare";

using bench::require;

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

int pdfPageCount(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + path);
    return file.readAll().count(QByteArray("/Type /Page\n"));
}

// The last PrintedReports reports of the project to target; prints the nanoseconds of the job and the pages.
int printReports(const QString &project, const QString &target)
{
    VLXDocument document;
    require(document.openDocument(project), QStringLiteral("cannot open ") + project);
    VLXAllEntryTableModel *entries = document.modelEntryAll();
    QList<int> ids;
    for (int row = 0; row < rowCountFetched(entries); ++row)
        ids << entries->value(row, QStringLiteral("id")).toInt();
    std::sort(ids.begin(), ids.end());
    ids = ids.mid(ids.size() - PrintedReports);
    // The check of the file's pages runs beside an open; a user prints after it has ended.
    while (document.findChild<ProjectFileCheck *>()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const qint64 time =
        Benchmark::nanoseconds([&] { ReportPdf(nullptr, ids).print(CWlPrintout::PdfOutput, target, false); });
    QTextStream(stdout) << time << ' ' << pdfPageCount(target) << Qt::endl;
    require(document.closeDocument(), QStringLiteral("cannot close ") + project);
    return 0;
}

// As many pages of lines as the reports took, in the font of the reports; prints the nanoseconds.
int printBare(const QString &target, int pages)
{
    const QFont font = ReportPdf(nullptr, {}).normalFont;
    const qint64 time = Benchmark::nanoseconds([&] {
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
                                 QStringLiteral("Zeile %1 der Seite %2: Riss im Putz der Wand zwischen Achse und "
                                                "Treppenhaus")
                                     .arg(line + 1)
                                     .arg(page + 1));
        }
        require(painter.end(), QStringLiteral("baseline PDF not written"));
    });
    QTextStream(stdout) << time << " 0" << Qt::endl;
    return 0;
}

// A process of this program in one of its modes; the two figures it printed.
QPair<qint64, int> runProcess(const QStringList &arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    require(process.waitForFinished(600000) && process.exitCode() == 0,
            QStringLiteral("%1 failed: %2").arg(arguments.join(QLatin1Char(' ')),
                                                QString::fromLocal8Bit(process.readAllStandardError())));
    const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
    require(figures.size() == 2, QStringLiteral("%1 printed no figures").arg(arguments.join(QLatin1Char(' '))));
    return {figures.at(0).toLongLong(), figures.at(1).toInt()};
}

void measure(const QString &project, int reports, const QString &folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("reports.pdf"));
    const QString barePath = QDir(folder).filePath(QStringLiteral("bare.pdf"));
    QVector<qint64> reportTimes, bareTimes;
    int pages = 0;
    for (int run = 0; run < Repetitions; ++run) {
        const QPair<qint64, int> job = runProcess({QLatin1String(ReportMode), project, target});
        require(job.second > 0 && (pages == 0 || job.second == pages), QStringLiteral("page count changed"));
        pages = job.second;
        reportTimes << job.first;
        bareTimes << runProcess({QLatin1String(BareMode), barePath, QString::number(pages)}).first;
    }
    QTextStream(stdout) << "bench-report-pdf: the last " << PrintedReports << " of " << reports << " reports, "
                        << pages << " pages" << Qt::endl;
    Benchmark::printRates(QStringLiteral("daily reports to PDF, first job, at %1 reports").arg(reports), pages,
                          reportTimes, QStringLiteral("bare QPdfWriter"), bareTimes);
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    // The processes of the runs inherit the run's folder for settings and temporary files.
    QTemporaryDir folder;
    const bool child = argc == 4 && (qstrcmp(argv[1], ReportMode) == 0 || qstrcmp(argv[1], BareMode) == 0);
    if (!child)
        require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    Answers answers;
    platform::ui::DialogProvider::install(&answers);
    platform::shell::Shell::install(&answers);

    const QStringList arguments = QCoreApplication::arguments();
    if (child && arguments.at(1) == QLatin1String(ReportMode))
        return printReports(arguments.at(2), arguments.at(3));
    if (child)
        return printBare(arguments.at(2), arguments.at(3).toInt());

    bench::measureProjects(folder.path(),
                           [&folder](const QString &project, int reports) { measure(project, reports, folder.path()); });
    return 0;
}
