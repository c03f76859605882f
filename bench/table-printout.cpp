// bench-table-printout: a defect list of about 100 pages printed to PDF as the list-printout dialog does it
// (read, sort by date, print), against a bare QPdfWriter loop that draws the same cell texts onto as many pages
// in the same run. The measure is the page rate.
//
// The project is a new document with five companies and the defects of its first report, written by SQL.

#include "bench/benchmark.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlmangelprintout.h"
#include "platform/shell/shell.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QBitArray>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>


namespace {

const int Repetitions = 5;
// About 100 pages with the texts below.
const int DefectCount = 1500;
const int CompanyCount = 5;
const double Shares[] = {0.28, 0.28, 0.2, 0.24};
const int PdfResolution = 150;

using bench::fail;
using bench::require;

// The file dialog answers with the target; the PDF is not opened.
class Answers : public platform::ui::ConsoleDialogs, public platform::shell::ShellHandler
{
public:
    QString target;

    platform::ui::FileAnswer file(const platform::ui::FileRequest &) override { return {{target}, QString()}; }
    bool openUrl(const QUrl &) override { return true; }
    bool startDetached(const QString &, const QStringList &, const QString &) override { return true; }
};

class DefectList : public CWlMangelPrintout
{
public:
    using CWlMangelPrintout::CWlMangelPrintout;
    using CWlMangelPrintout::normalFont;
    using CWlMangelPrintout::pageCount;
    using CWlMangelPrintout::rows;
};

void makeProject(VLXDocument &document, const QString &path)
{
    require(document.newDocument(), QStringLiteral("no new document"));
    document.deleteModels();
    document.beginTransaction();
    QSqlQuery query(VLXDocument::database());
    const auto prepare = [&query](const QString &statement) {
        require(query.prepare(statement), statement + QStringLiteral(": ") + query.lastError().text());
    };
    const auto run = [&query] {
        const bool done = query.exec();
        require(done, query.lastQuery() + QStringLiteral(": ") + query.lastError().text());
    };
    prepare(QStringLiteral("INSERT INTO company (id, category, type, firstname, lastname, company, street, plz, city, "
                           "telephone, telefax, mobile, email) VALUES (?, 2, 'Gewerk', '', '', ?, 'Industriestraße 12', "
                           "'80331', 'München', '089 123456', '', '', '')"));
    const char *const companies[CompanyCount] = {"Rohbau Maier GmbH", "Elektro Vogt", "Dach und Wand KG",
                                                 "Sanitärtechnik Berger", "Fensterbau Lindner"};
    for (int company = 0; company < CompanyCount; ++company) {
        query.addBindValue(1000 + company);
        query.addBindValue(QString::fromUtf8(companies[company]));
        run();
    }
    const QStringList texts = {
        QStringLiteral("Kiesnester an der Stütze B%1"),
        QStringLiteral("Riss im Putz der Wand zwischen Achse %1 und Treppenhaus, etwa zwei Meter lang; Ursache klären "
                       "und vor dem Anstrich schließen."),
        QStringLiteral("Fenster %1 im Obergeschoss undicht, Anschlussfuge an der Laibung nachbessern"),
        QStringLiteral("Kabeltrasse im Flur %1 nicht befestigt"),
    };
    prepare(QStringLiteral("INSERT INTO entry_progress (id, entry_id, type, description, company_id, date) "
                           "VALUES (?, 1, 4, ?, ?, ?)"));
    for (int defect = 0; defect < DefectCount; ++defect) {
        query.addBindValue(1 + defect);
        query.addBindValue(texts.at(defect % texts.size()).arg(defect + 1));
        query.addBindValue(1000 + defect % CompanyCount);
        query.addBindValue(QDate(2026, 3, 1).addDays(defect % 90).toString(Qt::ISODate));
        run();
    }
    document.endTransaction();
    require(document.saveDocument(path) == 0, QStringLiteral("cannot save ") + path);
}

void readDefects(DefectList &list)
{
    require(list.read_data(QBitArray(3), false, QDate(), QDate(), {}), QStringLiteral("defects not read"));
    require(list.rows.size() == DefectCount, QStringLiteral("defects missing"));
}

// The list job as the list-printout dialog runs it; the number of pages printed.
int printList(const QString &target)
{
    DefectList list(nullptr, 1);
    readDefects(list);
    list.sortRows(QBitArray(2, true));
    list.printTable(true, target, Shares[0], Shares[1], Shares[2], Shares[3]);
    require(QFile::exists(target), QStringLiteral("no PDF written"));
    return list.pageCount;
}

// The baseline: the rows spread evenly over the pages, each cell drawn word-wrapped in its column.
void printBare(const QString &target, const QList<TableRow> &rows, const QFont &font, int pages)
{
    QPdfWriter writer(target);
    writer.setResolution(PdfResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.setFont(font);
    const int width = painter.viewport().width();
    const int perPage = (rows.size() + pages - 1) / pages;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        int y = 0;
        for (int row = page * perPage; row < qMin(rows.size(), (page + 1) * perPage); ++row) {
            int x = 0;
            int height = 0;
            for (int cell = 0; cell < 4; ++cell) {
                const int cellWidth = int(width * Shares[cell]);
                QRect drawn;
                painter.drawText(QRect(x, y, cellWidth, 10000), Qt::TextWordWrap, rows.at(row).at(cell), &drawn);
                height = qMax(height, drawn.height());
                x += cellWidth;
            }
            y += height;
        }
    }
    require(painter.end(), QStringLiteral("baseline PDF not written"));
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    // The project, the PDFs, settings and temporary files stay inside the run's folder.
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    Answers answers;
    platform::ui::DialogProvider::install(&answers);
    platform::shell::Shell::install(&answers);
    answers.target = folder.filePath(QStringLiteral("defects.pdf"));
    const QString barePath = folder.filePath(QStringLiteral("bare.pdf"));

    VLXDocument document;
    makeProject(document, folder.filePath(QStringLiteral("project.wl2")));
    const int pages = printList(answers.target);
    require(pages > 0, QStringLiteral("no pages printed"));
    QTextStream(stdout) << "bench-table-printout: " << DefectCount << " defects, " << pages << " pages\n";

    // The baseline draws the texts as read, in the list's font.
    DefectList cells(nullptr, 1);
    readDefects(cells);
    QVector<qint64> listTimes, bareTimes;
    for (int run = 0; run < Repetitions; ++run) {
        listTimes << Benchmark::nanoseconds(
            [&] { require(printList(answers.target) == pages, QStringLiteral("page count changed")); });
        bareTimes << Benchmark::nanoseconds([&] { printBare(barePath, cells.rows, cells.normalFont, pages); });
    }
    Benchmark::printRates(QStringLiteral("defect list to PDF"), pages, listTimes, QStringLiteral("bare QPdfWriter"),
                          bareTimes);
    require(document.closeDocument(), QStringLiteral("cannot close the project"));
    return 0;
}
