// bench-report-pdf: all daily reports of a generated project of 250 and of 8.000 reports (their rows, frozen
// companies, a photo on every ninth) to one PDF file as the PDF command writes them, each job the first of a fresh
// process, against a bare QPdfWriter in a fresh process of its own that writes the same pages in the same run: on
// each page a title, a header and a footer line and LinesPerPage lines of text, in the report's fonts, and every
// picture of the report's PDF on its page at the size it has there, read from the project and decoded as the
// report reads and decodes it. The measure is the page rate.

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
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int Repetitions = 3;
const int LinesPerPage = 50;
const int PdfResolution = 150;
const char ReportMode[] = "--reports";
const char BareMode[] = "--bare";
const char BaselineConnection[] = "baseline";

using bench::require;

// Nothing is asked and the PDF is not opened.
class Answers : public platform::ui::ConsoleDialogs, public platform::shell::ShellHandler
{
public:
    bool openUrl(const QUrl &) override { return true; }
    bool startDetached(const QString &, const QStringList &, const QString &) override { return true; }
};

// The fonts a report job prints in, once its configuration has been read.
class ReportPdf : public CWlPrintoutReport
{
public:
    using CWlPrintoutReport::CWlPrintoutReport;
    QStringList fonts() const
    {
        QStringList names;
        for (const QFont &font : {normalFont, m_boldFont, m_smallFont, titleFont, headerFont, footerFont})
            names << font.toString();
        return names;
    }
};

// A picture of the report's PDF: its page (from 1) and its size in pixels.
struct Picture {
    int page;
    QSize size;
};

// The pages and pictures of the baseline: the report's fonts, one a line, then "<page> <width> <height>" per picture.
QString layoutPath(const QString &target)
{
    return target + QStringLiteral(".layout");
}

int pdfPageCount(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + path);
    return file.readAll().count(QByteArray("/Type /Page\n"));
}

// The pictures of a PDF as poppler lists them.
QVector<Picture> pdfPictures(const QString &path)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    require(list.waitForFinished(600000) && list.exitCode() == 0, QStringLiteral("pdfimages failed"));
    QVector<Picture> pictures;
    for (const QByteArray &line : list.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields.at(2) == "image" && fields.at(0).toInt() > 0)
            pictures.append({fields.at(0).toInt(), QSize(fields.at(3).toInt(), fields.at(4).toInt())});
    }
    return pictures;
}

// Every report of the project to target; prints the nanoseconds of the job and the pages, and writes the fonts to
// the layout file.
int printReports(const QString &project, const QString &target)
{
    VLXDocument document;
    require(document.openDocument(project), QStringLiteral("cannot open ") + project);
    VLXAllEntryTableModel *entries = document.modelEntryAll();
    QList<int> ids;
    for (int row = 0; row < rowCountFetched(entries); ++row)
        ids << entries->value(row, QStringLiteral("id")).toInt();
    // The check of the file's pages runs beside an open; a user prints after it has ended.
    while (document.findChild<ProjectFileCheck *>()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ReportPdf job(nullptr, ids);
    const qint64 time = Benchmark::nanoseconds([&] { job.print(CWlPrintout::PdfOutput, target, false); });
    QFile layout(layoutPath(target));
    require(layout.open(QIODevice::WriteOnly | QIODevice::Truncate), QStringLiteral("cannot write the layout"));
    layout.write(job.fonts().join(QLatin1Char('\n')).toUtf8() + '\n');
    QTextStream(stdout) << time << ' ' << pdfPageCount(target) << Qt::endl;
    require(document.closeDocument(), QStringLiteral("cannot close ") + project);
    return 0;
}

// The pages of the layout file with the pictures of the project to target; prints the nanoseconds.
int printBare(const QString &project, const QString &target, int pages)
{
    QFile layout(layoutPath(target));
    require(layout.open(QIODevice::ReadOnly), QStringLiteral("cannot read the layout"));
    const QList<QByteArray> lines = layout.readAll().split('\n');
    QVector<QFont> fonts;
    for (int line = 0; line < 6; ++line) {
        QFont font;
        require(font.fromString(QString::fromUtf8(lines.value(line))), QStringLiteral("no font in the layout"));
        fonts << font;
    }
    QVector<QVector<QSize>> pictures(pages + 1);
    for (int line = 6; line < lines.size(); ++line) {
        const QList<QByteArray> fields = lines.at(line).split(' ');
        if (fields.size() == 3 && fields.at(0).toInt() <= pages)
            pictures[fields.at(0).toInt()] << QSize(fields.at(1).toInt(), fields.at(2).toInt());
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(BaselineConnection));
    database.setDatabaseName(project);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    require(database.open(), QStringLiteral("cannot read ") + project);
    QVector<int> imageIds;
    QSqlQuery ids(QStringLiteral("SELECT id FROM image ORDER BY id"), database);
    while (ids.next())
        imageIds << ids.value(0).toInt();
    require(!imageIds.isEmpty(), QStringLiteral("no pictures in ") + project);
    QSqlQuery blob(database);
    blob.prepare(QStringLiteral("SELECT image FROM image WHERE id = ?"));

    int picture = 0;
    const qint64 time = Benchmark::nanoseconds([&] {
        QPdfWriter writer(target);
        writer.setResolution(PdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        const int lineHeight = page.height() / (LinesPerPage + 4);
        for (int number = 1; number <= pages; ++number) {
            if (number > 1)
                writer.newPage();
            painter.setFont(fonts.at(3));
            painter.drawText(0, lineHeight, QStringLiteral("Bautagesbericht Nr. %1").arg(number));
            painter.setFont(fonts.at(4));
            painter.drawText(0, 2 * lineHeight, QStringLiteral("Neubau Wohnanlage Nord, Bauabschnitt 2"));
            int y = 3 * lineHeight;
            for (const QSize &size : qAsConst(pictures.at(number))) {
                blob.addBindValue(imageIds.at(picture++ % imageIds.size()));
                require(blob.exec() && blob.next(), QStringLiteral("picture not read"));
                QBuffer buffer;
                buffer.setData(blob.value(0).toByteArray());
                QImageReader reader(&buffer);
                reader.setScaledSize(size);
                const QImage image = reader.read();
                require(!image.isNull(), QStringLiteral("picture not decoded"));
                const QRect shown = QRect(QPoint(0, y), size.scaled(page.width(), page.height() / 3, Qt::KeepAspectRatio));
                painter.drawImage(shown, image);
                y = shown.bottom() + lineHeight;
            }
            for (int line = 0; line < LinesPerPage && y < page.height() - lineHeight; ++line, y += lineHeight) {
                painter.setFont(fonts.at(line % 3));
                painter.drawText(0, y, QStringLiteral("Zeile %1 der Seite %2: Riss im Putz der Wand zwischen Achse und "
                                                      "Treppenhaus")
                                           .arg(line + 1)
                                           .arg(number));
            }
            painter.setFont(fonts.at(5));
            painter.drawText(0, page.height(), QStringLiteral("Seite %1 von %2").arg(number).arg(pages));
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
    require(process.waitForFinished(900000) && process.exitCode() == 0,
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
    int pictures = 0;
    for (int run = 0; run < Repetitions; ++run) {
        const QPair<qint64, int> job = runProcess({QLatin1String(ReportMode), project, target});
        require(job.second > 0 && (pages == 0 || job.second == pages), QStringLiteral("page count changed"));
        pages = job.second;
        reportTimes << job.first;
        // The baseline's layout: the fonts the job wrote, the pictures of its PDF.
        QFile layout(layoutPath(target));
        require(layout.open(QIODevice::ReadOnly), QStringLiteral("no layout"));
        QByteArray lines = layout.readAll();
        layout.close();
        const QVector<Picture> shown = pdfPictures(target);
        pictures = shown.size();
        for (const Picture &picture : shown)
            lines += QByteArray::number(picture.page) + ' ' + QByteArray::number(picture.size.width()) + ' '
                     + QByteArray::number(picture.size.height()) + '\n';
        QFile bareLayout(layoutPath(barePath));
        require(bareLayout.open(QIODevice::WriteOnly | QIODevice::Truncate) && bareLayout.write(lines) == lines.size(),
                QStringLiteral("cannot write the layout"));
        bareLayout.close();
        bareTimes << runProcess({QLatin1String(BareMode), project, barePath, QString::number(pages)}).first;
    }
    QTextStream(stdout) << "bench-report-pdf: " << reports << " reports, " << pages << " pages, " << pictures
                        << " pictures" << Qt::endl;
    Benchmark::printRates(QStringLiteral("daily reports to PDF, first job, at %1 reports").arg(reports), pages,
                          reportTimes, QStringLiteral("QPdfWriter of the same pages"), bareTimes);
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    // The processes of the runs inherit the run's folder for settings and temporary files.
    QTemporaryDir folder;
    const bool report = argc == 4 && qstrcmp(argv[1], ReportMode) == 0;
    const bool bare = argc == 5 && qstrcmp(argv[1], BareMode) == 0;
    if (!report && !bare)
        require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    Answers answers;
    platform::ui::DialogProvider::install(&answers);
    platform::shell::Shell::install(&answers);

    const QStringList arguments = QCoreApplication::arguments();
    if (report)
        return printReports(arguments.at(2), arguments.at(3));
    if (bare)
        return printBare(arguments.at(2), arguments.at(3), arguments.at(4).toInt());

    bench::measureProjects(
        folder.path(), [&folder](const QString &project, int reports) { measure(project, reports, folder.path()); },
        {250, 8000});
    return 0;
}
