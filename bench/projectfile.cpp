// bench-project-file: opening, saving, closing, making reports and moving between them on a generated
// project of 2.000 reports, each against copying the same file with cp in the same run.
//
// The project is made through the document: the first report with its rows, locked so that its companies
// are frozen, and the photos' pictures. The other reports are that report's rows again, written by SQL in
// the form the document writes them, since making 2.000 reports one by one would take minutes.

#include "bench/benchmark.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/ui/consoledialogs.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>

#include <cstdlib>

namespace {

const int Repetitions = 5;
const int ReportCount = 2000;
const int SmallReportCount = 10;
// One photo on every ninth report.
const int PhotoSpacing = 9;
const int BackupCount = 5;
const char OpenAndCloseArgument[] = "--open-and-close";

[[noreturn]] void fail(const QString &what)
{
    QTextStream(stderr) << "bench-project-file: " << what << '\n';
    std::exit(1);
}

void require(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

void execute(const QString &statement)
{
    QSqlQuery query(VLXDocument::database());
    if (!query.exec(statement))
        fail(statement + QStringLiteral(": ") + query.lastError().text());
}

QVariantList selectRow(const QString &statement)
{
    QSqlQuery query(VLXDocument::database());
    if (!query.exec(statement) || !query.next())
        fail(statement + QStringLiteral(": ") + query.lastError().text());
    QVariantList values;
    for (int column = 0; column < query.record().count(); ++column)
        values << query.value(column);
    return values;
}

void setValues(VLXSqlTableModel *model, int row, const QVariantMap &values)
{
    require(row >= 0, QStringLiteral("no row appended to ") + model->tableName());
    for (auto value = values.begin(); value != values.end(); ++value)
        model->setValue(row, value.key(), value.value(), Qt::EditRole);
}

// A picture of a site photo's size as JPEG: a gradient under noise, different for every number.
QString writePicture(const QString &folder, int number)
{
    QRandomGenerator random(number);
    QImage image(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = random.bounded(24);
            line[x] = qRgb((x / 4 + number * 7 + noise) % 256, (y / 3 + noise) % 256, (x + y + noise) / 6 % 256);
        }
    }
    const QString path = QDir(folder).filePath(QStringLiteral("photo%1.bmp").arg(number));
    require(image.save(path), QStringLiteral("cannot write ") + path);
    return path;
}

// The first report with about fourteen rows naming five list companies, locked, and one photo.
void fillFirstReport(VLXDocument &document, const QString &pictureFolder)
{
    VLXSqlTableModel *persons = document.modelCompany1();
    for (const char *name : {"Huber", "Keller"})
        setValues(persons, document.appendCompany1(QStringLiteral("Polier")),
                  {{QStringLiteral("lastname"), QLatin1String(name)}, {QStringLiteral("company"), QStringLiteral("Bau GmbH")}});
    require(persons->submitAllLogged(), QStringLiteral("persons not stored"));
    VLXSqlTableModel *companies = document.modelCompany2();
    for (const char *name : {"Rohbau Maier", "Elektro Vogt", "Dach und Wand"})
        setValues(companies, document.appendCompany2(),
                  {{QStringLiteral("type"), QStringLiteral("Gewerk")}, {QStringLiteral("company"), QLatin1String(name)}});
    require(companies->submitAllLogged(), QStringLiteral("companies not stored"));
    const int person1 = persons->value(rowCountFetched(persons) - 2, QStringLiteral("id")).toInt();
    const int person2 = persons->value(rowCountFetched(persons) - 1, QStringLiteral("id")).toInt();
    const int company1 = companies->value(0, QStringLiteral("id")).toInt();
    const int company2 = companies->value(1, QStringLiteral("id")).toInt();
    const int company3 = companies->value(2, QStringLiteral("id")).toInt();

    VLXAllEntryTableModel *entries = document.modelEntryAll();
    const int id = entries->value(0, QStringLiteral("id")).toInt();
    require(id == 1, QStringLiteral("the first report's id is not 1"));
    const QString text = QStringLiteral("Arbeiten am Rohbau, Abschnitt Nord: Schalung, Bewehrung und Betonage der "
                                        "Decke über dem Erdgeschoss nach Plan; Abnahme der Bewehrung durch den Prüfer.");
    setValues(entries, 0,
              {{QStringLiteral("progress"), text},
               {QStringLiteral("env_weather1"), QStringLiteral("sonnig")},
               {QStringLiteral("env_temperature"), QStringLiteral("18")},
               {QStringLiteral("notice"), text}});
    require(entries->submitAllLogged(), QStringLiteral("report not stored"));

    for (int person : {person1, person2})
        setValues(document.modelEntryAttendee(id), document.appendEntryAttendee(id),
                  {{QStringLiteral("company_id"), person}, {QStringLiteral("comment"), QStringLiteral("anwesend")}});
    VLXSqlTableModel *workforce = document.modelEntryWorkforce(id);
    VLXSqlTableModel *times = document.modelEntryTimeRecording(id);
    for (int company : {company1, company2}) {
        const int row = document.appendEntryWorkforce(id);
        setValues(workforce, row,
                  {{QStringLiteral("company_id"), company},
                   {QStringLiteral("comment"), QStringLiteral("Rohbau")},
                   {QStringLiteral("person_count"), 4},
                   {QStringLiteral("person_type"), QStringLiteral("Maurer")},
                   {QStringLiteral("man_hours"), 32.0}});
        const int workforceId = workforce->value(row, QStringLiteral("id")).toInt();
        for (int shift = 0; shift < (company == company1 ? 2 : 1); ++shift)
            setValues(times, document.appendEntryTimeRecording(id, workforceId),
                      {{QStringLiteral("person_count"), 2},
                       {QStringLiteral("person_type"), QStringLiteral("Maurer")},
                       {QStringLiteral("time_from"), QTime(7, 0)},
                       {QStringLiteral("time_to"), QTime(16, 0)},
                       {QStringLiteral("hours"), 16.0}});
    }
    setValues(document.modelEntryDelay(id), document.appendEntryDelay(id),
              {{QStringLiteral("description"), QStringLiteral("Lieferverzug Bewehrung")}, {QStringLiteral("company_id"), company3}});
    setValues(document.modelEntryDfcy(id), document.appendEntryDfcy(id),
              {{QStringLiteral("description"), QStringLiteral("Kiesnester an der Stütze B4")}});
    setValues(document.modelEntryDirective(id), document.appendEntryDirective(id),
              {{QStringLiteral("description"), QStringLiteral("Schutzgeländer am Treppenauge anbringen")}});
    setValues(document.modelEntryConstructionmeasure(id), document.appendEntryConstructionmeasure(id),
              {{QStringLiteral("description"), QStringLiteral("Betonage Decke")}, {QStringLiteral("location"), QStringLiteral("Achse 1-4")}});
    setValues(document.modelEntryConstructionmaterial(id), document.appendEntryConstructionmaterial(id),
              {{QStringLiteral("material"), QStringLiteral("Beton C25/30")},
               {QStringLiteral("quantity"), 42.5},
               {QStringLiteral("unit"), QStringLiteral("m³")}});
    setValues(document.modelEntryScheduleddelivery(id), document.appendEntryScheduleddelivery(id),
              {{QStringLiteral("deliverynumber"), QStringLiteral("TWP-104")}, {QStringLiteral("deliveryindex"), QStringLiteral("c")}});
    setValues(document.modelEntryEquipment(id), document.appendEntryEquipment(id),
              {{QStringLiteral("equipment"), QStringLiteral("Turmdrehkran")}, {QStringLiteral("operating_zone"), QStringLiteral("Baufeld Nord")}});
    const int imageId = document.createImage(writePicture(pictureFolder, 0));
    require(imageId > 0, QStringLiteral("picture not stored"));
    setValues(document.modelEntryPhoto1(id),
              document.appendEntryPhoto1(id, QDate(2026, 3, 2), QStringLiteral("Bewehrung Decke"), imageId), {});
    for (VLXSqlTableModel *model :
         {document.modelEntryAttendee(id), document.modelEntryWorkforce(id), document.modelEntryTimeRecording(id),
          document.modelEntryDelay(id), document.modelEntryDfcy(id), document.modelEntryDirective(id),
          document.modelEntryConstructionmeasure(id), document.modelEntryConstructionmaterial(id),
          document.modelEntryScheduleddelivery(id), document.modelEntryEquipment(id), document.modelEntryPhoto1(id)})
        require(model->submitAllLogged(), QStringLiteral("rows of ") + model->tableName() + QStringLiteral(" not stored"));
    require(document.setEntryLocked(0, true), QStringLiteral("report not locked"));
}

// The select list that copies the rows of report 1 for report n: ids continue the table's sequence, company
// ids name the report's own frozen copies, the other columns as they are.
QString copiedColumns(const QString &table, const QMap<QString, QString> &replaced, QStringList *names)
{
    const QSqlRecord record = VLXDocument::database().record(table);
    QStringList expressions;
    for (int column = 0; column < record.count(); ++column) {
        const QString name = record.fieldName(column);
        names->append(name);
        expressions.append(replaced.value(name, name));
    }
    return expressions.join(QStringLiteral(", "));
}

// Reports 2 to reports as copies of report 1, each with its frozen companies and its rows.
void copyFirstReport(int reports)
{
    const QString series =
        QStringLiteral("WITH RECURSIVE report(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM report WHERE n < %1) ")
            .arg(reports);
    const auto copyRows = [&series](const QString &table, const QString &where, QMap<QString, QString> replaced) {
        const QVariantList range = selectRow(
            QStringLiteral("SELECT MIN(id), MAX(id), COUNT(*) FROM %1 WHERE %2").arg(table, where));
        const qlonglong count = range.at(2).toLongLong();
        if (count == 0)
            return count;
        require(range.at(1).toLongLong() - range.at(0).toLongLong() + 1 == count, table + QStringLiteral(" ids with gaps"));
        replaced.insert(QStringLiteral("id"), QStringLiteral("id + (n - 1) * %1").arg(count));
        QStringList names;
        const QString columns = copiedColumns(table, replaced, &names);
        execute(series + QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1, report WHERE %4")
                             .arg(table, names.join(QStringLiteral(", ")), columns, where));
        execute(QStringLiteral("UPDATE id_generator SET id_counter = (SELECT MAX(id) FROM %1) WHERE id_table = '%1'")
                    .arg(table));
        return count;
    };

    const QVariantList frozen = selectRow(QStringLiteral("SELECT MIN(id), COUNT(*) FROM company WHERE category < 0"));
    const qlonglong firstFrozen = frozen.at(0).toLongLong();
    const qlonglong frozenCount = copyRows(QStringLiteral("company"), QStringLiteral("category < 0"), {});
    require(frozenCount > 0, QStringLiteral("no frozen companies"));
    const QString companyId = QStringLiteral("CASE WHEN company_id BETWEEN %1 AND %2 THEN company_id + (n - 1) * %3 "
                                             "ELSE company_id END")
                                  .arg(firstFrozen)
                                  .arg(firstFrozen + frozenCount - 1)
                                  .arg(frozenCount);

    const QString ofFirstReport = QStringLiteral("entry_id = 1");
    const qlonglong workforceRows = copyRows(QStringLiteral("entry_workforce"), ofFirstReport,
                                             {{QStringLiteral("entry_id"), QStringLiteral("n")},
                                              {QStringLiteral("company_id"), companyId}});
    copyRows(QStringLiteral("entry_time_recording"), ofFirstReport,
             {{QStringLiteral("entry_id"), QStringLiteral("n")},
              {QStringLiteral("workforce_id"), QStringLiteral("workforce_id + (n - 1) * %1").arg(workforceRows)}});
    for (const char *table : {"entry_attendee", "entry_progress", "entry_task", "entry_constructionmeasure",
                              "entry_constructionmaterial", "entry_scheduleddelivery", "entry_telephone_notice",
                              "entry_concern", "entry_equipment"})
        copyRows(QLatin1String(table), ofFirstReport,
                 {{QStringLiteral("entry_id"), QStringLiteral("n")}, {QStringLiteral("company_id"), companyId}});

    // Numbers have four digits beyond report 999.
    copyRows(QStringLiteral("entry"), QStringLiteral("id = 1"),
             {{QStringLiteral("number"), QStringLiteral("printf('%04d', n)")},
              {QStringLiteral("inspection_date"), QStringLiteral("date(inspection_date, '+' || (n - 1) || ' days')")}});
    execute(QStringLiteral("UPDATE entry SET number = '0' || number WHERE id = 1"));
    execute(QStringLiteral("UPDATE vlx SET entrycounter = %1").arg(reports));
}

// The photo of report 1 again on every ninth report, each with a picture of its own.
void addPhotos(VLXDocument &document, int reports, const QString &pictureFolder)
{
    const qlonglong first = selectRow(QStringLiteral("SELECT id FROM entry_photo WHERE entry_id = 1")).at(0).toLongLong();
    QStringList names;
    const QString columns = copiedColumns(QStringLiteral("entry_photo"),
                                          {{QStringLiteral("id"), QStringLiteral(":id")},
                                           {QStringLiteral("entry_id"), QStringLiteral(":entry")},
                                           {QStringLiteral("photo_image_id"), QStringLiteral(":image")}},
                                          &names);
    QSqlQuery insert(VLXDocument::database());
    require(insert.prepare(QStringLiteral("INSERT INTO entry_photo (%1) SELECT %2 FROM entry_photo WHERE id = %3")
                               .arg(names.join(QStringLiteral(", ")), columns)
                               .arg(first)),
            insert.lastError().text());
    for (int photo = 1; 1 + photo * PhotoSpacing <= reports; ++photo) {
        const int imageId = document.createImage(writePicture(pictureFolder, photo));
        require(imageId > 0, QStringLiteral("picture not stored"));
        insert.bindValue(QStringLiteral(":id"), first + photo);
        insert.bindValue(QStringLiteral(":entry"), 1 + photo * PhotoSpacing);
        insert.bindValue(QStringLiteral(":image"), imageId);
        require(insert.exec(), insert.lastError().text());
    }
    execute(QStringLiteral("UPDATE id_generator SET id_counter = (SELECT MAX(id) FROM entry_photo) "
                           "WHERE id_table = 'entry_photo'"));
}

void makeProject(const QString &path, int reports, const QString &pictureFolder)
{
    VLXDocument document;
    require(document.newDocument(), QStringLiteral("no new document"));
    fillFirstReport(document, pictureFolder);
    document.beginTransaction();
    copyFirstReport(reports);
    addPhotos(document, reports, pictureFolder);
    document.endTransaction();
    require(document.saveDocument(path) == 0, QStringLiteral("cannot save ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
}

qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// The child's part of the whole-process measure: opens and closes the file, prints its peak memory.
int openAndClose(const QString &path)
{
    VLXDocument document;
    require(document.openDocument(path), QStringLiteral("cannot open ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
    QTextStream(stdout) << peakMemory() << '\n';
    return 0;
}

// Asks for the 18 models of a report and every row of them, as the report editor does when it shows it.
void showReport(VLXDocument &document, int id)
{
    for (VLXSqlTableModel *model :
         {document.modelEntryAttendee(id), document.modelEntryWorkforce(id), document.modelEntryTimeRecording(id),
          document.modelEntryDelay(id), document.modelEntryObstruction(id), document.modelEntryDfcy(id),
          document.modelEntryAcceptance(id), document.modelEntryPhoto1(id), document.modelEntryPhoto2(id),
          document.modelEntryPhoto3(id), document.modelEntryDirective(id), document.modelEntryAuxiliaryservice(id),
          document.modelEntryConstructionmeasure(id), document.modelEntryConstructionmaterial(id),
          document.modelEntryScheduleddelivery(id), document.modelEntryTelephoneNotice(id),
          document.modelEntryConcern(id), document.modelEntryEquipment(id)})
        rowCountFetched(model);
}

void makeReport(VLXDocument &document)
{
    require(document.appendEntry() >= 0, QStringLiteral("no report made"));
    require(document.modelEntryAll()->submitAllLogged(), QStringLiteral("report not stored"));
}

void deleteLastReport(VLXDocument &document)
{
    require(document.deleteEntry(rowCountFetched(document.modelEntryAll()) - 1), QStringLiteral("report not deleted"));
}

void measureOpenSaveClose(const QString &path, const QString &folder)
{
    VLXDocument document;
    QVector<qint64> open, close, copies;
    for (int run = 0; run < Repetitions; ++run) {
        open << Benchmark::nanoseconds([&] { require(document.openDocument(path), QStringLiteral("cannot open")); });
        close << Benchmark::nanoseconds([&] { require(document.closeDocument(), QStringLiteral("cannot close")); });
        copies << Benchmark::copyNanoseconds(path);
    }
    Benchmark::printTimes(QStringLiteral("open"), open, QStringLiteral("cp"), copies);
    Benchmark::printTimes(QStringLiteral("close"), close, QStringLiteral("cp"), copies);

    // The backups exist before the saves are timed, so that each timed save rotates all five.
    QSettings().setValue(QLatin1String(backupCountSettingsKey), BackupCount);
    require(document.openDocument(path), QStringLiteral("cannot open"));
    for (int backup = 0; backup < BackupCount; ++backup)
        require(document.saveDocument(QString()) == 0, QStringLiteral("cannot save in place"));
    require(document.closeDocument(), QStringLiteral("cannot close"));
    QVector<qint64> saveInPlace, saveAs, saveCopies, syncedCopies;
    const QString other = QDir(folder).filePath(QStringLiteral("saved-as.wl2"));
    for (int run = 0; run < Repetitions; ++run) {
        require(document.openDocument(path), QStringLiteral("cannot open"));
        saveInPlace << Benchmark::nanoseconds(
            [&] { require(document.saveDocument(QString()) == 0, QStringLiteral("cannot save in place")); });
        require(document.closeDocument(), QStringLiteral("cannot close"));
        require(document.openDocument(path), QStringLiteral("cannot open"));
        saveAs << Benchmark::nanoseconds([&] { require(document.saveDocument(other) == 0, QStringLiteral("cannot save as")); });
        require(document.closeDocument(), QStringLiteral("cannot close"));
        QFile::remove(other);
        saveCopies << Benchmark::copyNanoseconds(path);
        syncedCopies << Benchmark::syncedCopyNanoseconds(path);
    }
    Benchmark::printTimes(QStringLiteral("save in place with %1 backups").arg(BackupCount), saveInPlace,
                          QStringLiteral("cp"), saveCopies);
    Benchmark::printTimes(QStringLiteral("save as"), saveAs, QStringLiteral("cp"), saveCopies);
    // What the saves cost beyond the copy that waits for the disk, as each of them must.
    Benchmark::printTimes(QStringLiteral("save in place with %1 backups").arg(BackupCount), saveInPlace,
                          QStringLiteral("cp and sync"), syncedCopies);
    Benchmark::printTimes(QStringLiteral("save as"), saveAs, QStringLiteral("cp and sync"), syncedCopies);
}

void measureProcess(const QString &path)
{
    QVector<qint64> times, memory, copies, sizes;
    for (int run = 0; run < Repetitions; ++run) {
        QProcess child;
        times << Benchmark::nanoseconds([&] {
            child.start(QCoreApplication::applicationFilePath(), {QLatin1String(OpenAndCloseArgument), path});
            require(child.waitForFinished(-1) && child.exitCode() == 0, QStringLiteral("the open in a process failed"));
        });
        memory << child.readAllStandardOutput().trimmed().toLongLong();
        copies << Benchmark::copyNanoseconds(path);
        sizes << QFileInfo(path).size();
    }
    Benchmark::printTimes(QStringLiteral("open and close as a process"), times, QStringLiteral("cp"), copies);
    Benchmark::printSizes(QStringLiteral("open peak memory"), memory, QStringLiteral("file size"), sizes);
}

void measureReports(const QString &path, const QString &smallPath)
{
    VLXDocument document;
    QVector<qint64> large, small, moves, smallShows;
    // As in the large project, each report timed comes after another one was shown.
    require(document.openDocument(smallPath), QStringLiteral("cannot open the small project"));
    for (int run = 0; run < Repetitions; ++run) {
        showReport(document, SmallReportCount);
        smallShows << Benchmark::nanoseconds([&] { showReport(document, 1 + run); });
    }
    require(document.closeDocument(), QStringLiteral("cannot close"));

    require(document.newDocument(), QStringLiteral("no new document"));
    deleteLastReport(document);
    for (int run = 0; run < Repetitions; ++run) {
        small << Benchmark::nanoseconds([&] { makeReport(document); });
        deleteLastReport(document);
    }
    require(document.closeDocument(), QStringLiteral("cannot close"));

    require(document.openDocument(path), QStringLiteral("cannot open"));
    // Each jump goes to a report not shown before, starting at the last.
    for (int run = 0; run < Repetitions; ++run) {
        showReport(document, 1);
        moves << Benchmark::nanoseconds([&] { showReport(document, ReportCount - run); });
    }
    // Report 2.000 is made again each time.
    deleteLastReport(document);
    for (int run = 0; run < Repetitions; ++run) {
        large << Benchmark::nanoseconds([&] { makeReport(document); });
        deleteLastReport(document);
    }
    require(document.closeDocument(), QStringLiteral("cannot close"));
    Benchmark::printTimes(QStringLiteral("make report %1").arg(ReportCount), large, QStringLiteral("report 1"), small);
    Benchmark::printTimes(QStringLiteral("move from report 1 to %1").arg(ReportCount), moves,
                          QStringLiteral("report 1 of %1").arg(SmallReportCount), smallShows);
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings, backups of the settings and temporary files stay inside the run's folder.
    QTemporaryDir folder;
    if (argc < 3 || qstrcmp(argv[1], OpenAndCloseArgument) != 0) {
        require(folder.isValid(), QStringLiteral("no temporary folder"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    }
    QGuiApplication application(argc, argv);
    setDiaryApplicationNames();
    platform::ui::ConsoleDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String(OpenAndCloseArgument))
        return openAndClose(arguments.at(2));

    const QString path = folder.filePath(QStringLiteral("project.wl2"));
    const QString smallPath = folder.filePath(QStringLiteral("small.wl2"));
    QDir().mkpath(folder.filePath(QStringLiteral("pictures")));
    makeProject(path, ReportCount, folder.filePath(QStringLiteral("pictures")));
    makeProject(smallPath, SmallReportCount, folder.filePath(QStringLiteral("pictures")));
    QTextStream(stdout) << "bench-project-file: " << ReportCount << " reports, "
                        << QString::number(QFileInfo(path).size() / 1e6, 'f', 1) << " MB\n";

    measureOpenSaveClose(path, folder.path());
    measureProcess(path);
    measureReports(path, smallPath);
    return 0;
}
