/*
 * Builds project files of a chosen size for the benchmarks. The first report is entered through
 * the document's own models and locked; SQL statements then multiply its rows, since entering
 * thousands of reports one by one would take far longer. The copies get shifted ids, texts drawn
 * from a fixed seed and, at intervals, a photo, so the same size gives the same texts again. The
 * steps build on one another: the copying looks for report 1 with its frozen companies, and the
 * texts and photos go to reports that already exist. measureProjects() makes one project at a
 * time, hands it to the measure and removes it.
 */
#include "bench/generatedproject.h"

#include "bench/benchmark.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

namespace {

// One photo on every ninth report.
const int PhotoSpacing = 9;

using bench::fail;
using bench::require;

void execute(const QString &statement)
{
    // For statements without a result; a failure is reported with the statement and the database's
    // error.
    QSqlQuery query(VLXDocument::database());
    if (!query.exec(statement))
        fail(statement + QStringLiteral(": ") + query.lastError().text());
}

QVariantList selectRow(const QString &statement)
{
    // Answers the first row only and treats no row as a failure. A query of MIN and COUNT still
    // gives a row when nothing matches, with a count of 0, which copyRows relies on.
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
    // The row comes straight from an append call, so a negative one means that the append failed.
    // The values go into the model only; the caller submits them. With an empty map this check is
    // all that happens.
    require(row >= 0, QStringLiteral("no row appended to ") + model->tableName());
    for (auto value = values.begin(); value != values.end(); ++value)
        model->setValue(row, value.key(), value.value(), Qt::EditRole);
}

// A picture of a site photo's size as JPEG: a gradient under noise, different for every number.
QString writePicture(const QString &folder, int number)
{
    // The number is the seed, so the same photo number gives the same picture in every project.
    QRandomGenerator random(number);
    QImage image(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = random.bounded(24);
            // The remainder keeps each colour within a byte. Only red can pass 255, from picture 5
            // on: at x = 799 in picture 7 with a noise of 23 it is 199 + 49 + 23 = 271, which
            // wraps to 15.
            line[x] = qRgb((x / 4 + number * 7 + noise) % 256, (y / 3 + noise) % 256, (x + y + noise) / 6 % 256);
        }
    }
    // QImage chooses the format by the suffix, so the file handed to createImage() is a bitmap.
    const QString path = QDir(folder).filePath(QStringLiteral("photo%1.bmp").arg(number));
    require(image.save(path), QStringLiteral("cannot write ") + path);
    return path;
}

// The first report with about fourteen rows naming five list companies, locked, and one photo.
void fillFirstReport(VLXDocument &document, const QString &pictureFolder)
{
    // Persons and companies are submitted before anything else, because the report's rows below
    // refer to them by id.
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
    // Counted from the end, so that persons already in a new document do not shift the two just
    // added: of five rows they are rows 3 and 4. The companies are read from rows 0 to 2 and so
    // must be the first of their list.
    const int person1 = persons->value(rowCountFetched(persons) - 2, QStringLiteral("id")).toInt();
    const int person2 = persons->value(rowCountFetched(persons) - 1, QStringLiteral("id")).toInt();
    const int company1 = companies->value(0, QStringLiteral("id")).toInt();
    const int company2 = companies->value(1, QStringLiteral("id")).toInt();
    const int company3 = companies->value(2, QStringLiteral("id")).toInt();

    VLXAllEntryTableModel *entries = document.modelEntryAll();
    const int id = entries->value(0, QStringLiteral("id")).toInt();
    // The SQL that copies and varies the reports names report 1 literally, so any other id would
    // make it work on the wrong rows or on none.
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
        // Ties the time recordings to this workforce row. The first company gets two of them and
        // the second one, three in all, so the copies also cover a workforce row with several
        // shifts.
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
    // This row and the material below are what varyTexts() later rewrites in each report; its
    // updates would pass without an error if they were not there.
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
    // The append call already gets the date, the text and the picture, so the empty map leaves
    // only the check of the row.
    setValues(document.modelEntryPhoto1(id),
              document.appendEntryPhoto1(id, QDate(2026, 3, 2), QStringLiteral("Bewehrung Decke"), imageId), {});
    // Rows were only appended to the models so far; they must be in the database before the report
    // is locked and before SQL copies them.
    for (VLXSqlTableModel *model :
         {document.modelEntryAttendee(id), document.modelEntryWorkforce(id), document.modelEntryTimeRecording(id),
          document.modelEntryDelay(id), document.modelEntryDfcy(id), document.modelEntryDirective(id),
          document.modelEntryConstructionmeasure(id), document.modelEntryConstructionmaterial(id),
          document.modelEntryScheduleddelivery(id), document.modelEntryEquipment(id), document.modelEntryPhoto1(id)})
        require(model->submitAllLogged(), QStringLiteral("rows of ") + model->tableName() + QStringLiteral(" not stored"));
    // Locking comes last, when the report is complete. copyFirstReport() then looks for the frozen
    // companies and stops if there are none.
    require(document.setEntryLocked(0, true), QStringLiteral("report not locked"));
}

// The select list that copies the rows of report 1 for report n: ids continue the table's sequence, company
// ids name the report's own frozen copies, the other columns as they are.
QString copiedColumns(const QString &table, const QMap<QString, QString> &replaced, QStringList *names)
{
    // The columns are read from the database, so a column added to a table is copied without a
    // change here. Names and expressions are collected in the same order, as INSERT pairs them by
    // position.
    const QSqlRecord record = VLXDocument::database().record(table);
    QStringList expressions;
    for (int column = 0; column < record.count(); ++column) {
        const QString name = record.fieldName(column);
        names->append(name);
        // A column without a replacement stands for itself. A replacement for a column the table
        // does not have is ignored, so callers may pass company_id for tables with and without it.
        // With entry_id replaced by n, the columns id, entry_id, comment become id, n, comment.
        expressions.append(replaced.value(name, name));
    }
    return expressions.join(QStringLiteral(", "));
}

// Reports 2 to reports as copies of report 1, each with its frozen companies and its rows.
void copyFirstReport(int reports)
{
    // Yields the numbers of the reports to make, 2 to reports. Its first row is there whatever the
    // limit, so reports must be at least 2.
    const QString series =
        QStringLiteral("WITH RECURSIVE report(n) AS (SELECT 2 UNION ALL SELECT n + 1 FROM report WHERE n < %1) ")
            .arg(reports);
    // Copies the rows of a table that match where once for each new report and answers how many
    // rows one report has. Callers need that count to shift references to these rows by the same
    // step as their ids.
    const auto copyRows = [&series](const QString &table, const QString &where, QMap<QString, QString> replaced) {
        const QVariantList range = selectRow(
            QStringLiteral("SELECT MIN(id), MAX(id), COUNT(*) FROM %1 WHERE %2").arg(table, where));
        const qlonglong count = range.at(2).toLongLong();
        // The first report has nothing in this table, so there is nothing to copy and the id
        // counter stays as it is.
        if (count == 0)
            return count;
        // The shift below gives unique ids only if the source rows are numbered without gaps: ids
        // 5 to 7 pass with a count of 3, as 7 - 5 + 1 = 3.
        require(range.at(1).toLongLong() - range.at(0).toLongLong() + 1 == count, table + QStringLiteral(" ids with gaps"));
        // Each report takes the next block of ids: rows 5 to 7 become 8 to 10 in report 2 and 11
        // to 13 in report 3. The source rows must be the last of their table, or the new ids would
        // meet existing ones.
        replaced.insert(QStringLiteral("id"), QStringLiteral("id + (n - 1) * %1").arg(count));
        QStringList names;
        const QString columns = copiedColumns(table, replaced, &names);
        // Joining the table with the series gives each source row once per n. The four texts go in
        // with one arg() call, which does not search inserted text for placeholders; with chained
        // calls the %04d in the column list of entry could be taken for one.
        execute(series + QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1, report WHERE %4")
                             .arg(table, names.join(QStringLiteral(", ")), columns, where));
        // The rows were inserted past the document's own append methods, so the table's id counter
        // is moved up to the highest id; otherwise the next row added could get an id already in
        // use.
        execute(QStringLiteral("UPDATE id_generator SET id_counter = (SELECT MAX(id) FROM %1) WHERE id_table = '%1'")
                    .arg(table));
        return count;
    };

    const QVariantList frozen = selectRow(QStringLiteral("SELECT MIN(id), COUNT(*) FROM company WHERE category < 0"));
    const qlonglong firstFrozen = frozen.at(0).toLongLong();
    // Companies are copied first, because their count goes into the expression that redirects the
    // company ids of the other tables.
    const qlonglong frozenCount = copyRows(QStringLiteral("company"), QStringLiteral("category < 0"), {});
    require(frozenCount > 0, QStringLiteral("no frozen companies"));
    // Points a copied row at its own report's frozen company. With frozen ids 6 to 8, company 7
    // becomes 7 + 2 * 3 = 13 in report 3; ids outside that range, and empty ones, stay as they
    // are.
    const QString companyId = QStringLiteral("CASE WHEN company_id BETWEEN %1 AND %2 THEN company_id + (n - 1) * %3 "
                                             "ELSE company_id END")
                                  .arg(firstFrozen)
                                  .arg(firstFrozen + frozenCount - 1)
                                  .arg(frozenCount);

    const QString ofFirstReport = QStringLiteral("entry_id = 1");
    const qlonglong workforceRows = copyRows(QStringLiteral("entry_workforce"), ofFirstReport,
                                             {{QStringLiteral("entry_id"), QStringLiteral("n")},
                                              {QStringLiteral("company_id"), companyId}});
    // The reference moves by the same step as the workforce ids: with two workforce rows,
    // workforce_id 2 becomes 2 + 3 * 2 = 8 in report 4. This needs the count from the call above,
    // hence the order.
    copyRows(QStringLiteral("entry_time_recording"), ofFirstReport,
             {{QStringLiteral("entry_id"), QStringLiteral("n")},
              {QStringLiteral("workforce_id"), QStringLiteral("workforce_id + (n - 1) * %1").arg(workforceRows)}});
    // Tables in which report 1 has no row are passed over by copyRows. The photos are not in this
    // list, as addPhotos() gives them to some of the reports only.
    for (const char *table : {"entry_attendee", "entry_progress", "entry_task", "entry_constructionmeasure",
                              "entry_constructionmaterial", "entry_scheduleddelivery", "entry_telephone_notice",
                              "entry_concern", "entry_equipment"})
        copyRows(QLatin1String(table), ofFirstReport,
                 {{QStringLiteral("entry_id"), QStringLiteral("n")}, {QStringLiteral("company_id"), companyId}});

    // Numbers have four digits beyond report 999, five beyond 9999, as the diary widens them.
    const QString digits = QString::number(reports > 9999 ? 5 : 4);
    // One source row with id 1 makes the id of each copy equal to its n, which varyTexts() and
    // addPhotos() rely on when they address reports by number. Report 12 gets the number 0012 and
    // a date eleven days after the first.
    copyRows(QStringLiteral("entry"), QStringLiteral("id = 1"),
             {{QStringLiteral("number"), QStringLiteral("printf('%0") + digits + QStringLiteral("d', n)")},
              {QStringLiteral("inspection_date"), QStringLiteral("date(inspection_date, '+' || (n - 1) || ' days')")}});
    // Report 1 got its number from the document, so it is brought to the width of the copies,
    // 00001 in a project of 10000 reports.
    execute(QStringLiteral("UPDATE entry SET number = printf('%0") + digits + QStringLiteral("d', 1) WHERE id = 1"));
    // The project's own counter has not seen the copies either and is set to the number of
    // reports.
    execute(QStringLiteral("UPDATE vlx SET entrycounter = %1").arg(reports));
}

// The texts of the reports: different words and lengths per report, from a fixed seed. The searched material
// ("Beton", also in words such as "Betonage") stands in the work of about a third of the reports.
const quint32 TextSeed = 20260302;
// The four shares are drawn independently, so a report stays without the searched word with 0.85 *
// 0.95 * 0.88 * 0.92 = 0.65, and about 35 of 100 have it.
const double ConcreteWorkShare = 0.15;
const double ConcreteNoticeShare = 0.05;
const double ConcreteMaterialShare = 0.12;
const double ConcreteMeasureShare = 0.08;

// The searched word must stay out of the ordinary lists and stand in each text of the concrete
// ones, or the shares above no longer tell how many reports a search finds.
const char *const Works[] = {"Schalung der Wände im Abschnitt %1", "Mauerwerk der Innenwände im Geschoss %1",
                             "Estrich im Treppenhaus eingebracht", "Dämmung der Kellerdecke",
                             "Einbau der Fenster in Achse %1", "Abdichtung der Bodenplatte",
                             "Leerrohre der Elektroinstallation verlegt", "Gerüst an der Südseite umgesetzt",
                             "Dachlattung und Konterlattung", "Innenputz in den Räumen %1 bis %2",
                             "Abbruch der alten Zwischenwand", "Erdarbeiten für die Zufahrt",
                             "Kanalanschluss hergestellt", "Ständerwerk für den Trockenbau gestellt",
                             "Fliesen im Bad von Wohnung %1", "Aufräumarbeiten auf der Baustelle"};
const char *const ConcreteWorks[] = {"Betonage der Decke über Geschoss %1", "Beton C25/30 für die Stützen eingebracht",
                                     "Betonstahl für den Unterzug in Achse %1 verlegt"};
const char *const Remarks[] = {"Abnahme durch den Prüfer ohne Mängel.", "Bauleiter vor Ort.",
                               "Lieferung um %1 Stunden verspätet.", "Regen ab Mittag, Arbeiten unterbrochen.",
                               "Nacharbeit an %1 Stellen erforderlich.", "Material vollständig geliefert.",
                               "Besprechung mit dem Bauherrn über den Terminplan.",
                               "Sicherheitsunterweisung für %1 neue Mitarbeiter."};
const char *const ConcreteRemarks[] = {"Betonprüfung: %1 Würfel entnommen."};
const char *const Weathers[] = {"sonnig", "bewölkt", "Regen", "Nebel", "Schnee", "windig", "heiter"};
const char *const Materials[] = {"Mauerziegel", "Bewehrungsstahl B500", "Zementestrich", "Dämmplatten EPS",
                                 "Gipskartonplatten", "Kies 16/32", "Kalkzementputz"};
const char *const ConcreteMaterials[] = {"Beton C25/30", "Transportbeton C30/37"};
const char *const Measures[] = {"Mauerarbeiten", "Schalung Wand", "Estricharbeiten", "Dachdeckung", "Abdichtung",
                                "Montage Fenster"};
const char *const ConcreteMeasures[] = {"Betonage Decke", "Betonage Fundament"};

// The array's length is part of its type, so the index stays in range when texts are added to a
// list.
template<size_t N>
QString pick(QRandomGenerator &random, const char *const (&texts)[N])
{
    // Both numbers are drawn even if the text has no place for them, so each pick takes the same
    // steps. The upper bounds are excluded: 1 to 9 and 10 to 19, which makes a text with both
    // numbers name a rising range.
    const int first = random.bounded(1, 10);
    const int second = random.bounded(10, 20);
    return QString::fromUtf8(texts[random.bounded(int(N))])
        .replace(QLatin1String("%1"), QString::number(first))
        .replace(QLatin1String("%2"), QString::number(second));
}

template<size_t N, size_t M>
QString pickEither(QRandomGenerator &random, double share, const char *const (&rare)[N],
                   const char *const (&usual)[M])
{
    // The drawn number is at least 0 and below 1, so a share of 0 would never take the rare list
    // and a share of 1 always would.
    return random.generateDouble() < share ? pick(random, rare) : pick(random, usual);
}

// The texts of one report, spread by varyTexts() over three tables: progress to temperature go to
// the report itself, the material with its quantity and the measure with its location to their own
// rows.
struct ReportTexts {
    QString progress;
    QString notice;
    QString weather;
    QString temperature;
    QString material;
    double quantity = 0;
    QString measure;
    QString location;
};

ReportTexts reportTexts(int report)
{
    // A generator for each report makes its texts depend on its number alone: report 7 reads the
    // same in a project of 100 and of 10000. The draws below follow a fixed order, so one added or
    // moved changes the texts after it.
    QRandomGenerator random(TextSeed + quint32(report));
    ReportTexts texts;
    QStringList works;
    const int workCount = random.bounded(1, 6);
    // Picks the place of the one concrete work among the one to five works; -1 matches no place,
    // so the report then has ordinary works only.
    const int concreteWork = random.generateDouble() < ConcreteWorkShare ? random.bounded(workCount) : -1;
    for (int work = 0; work < workCount; ++work)
        works << (work == concreteWork ? pick(random, ConcreteWorks) : pick(random, Works));
    texts.progress = works.join(QStringLiteral("; ")) + QStringLiteral(". ") + pick(random, Remarks);
    QStringList notices;
    // The count is drawn once, when the loop begins, and gives 0 to 2 remarks; without a concrete
    // remark the notice can stay empty.
    for (int notice = random.bounded(3); notice > 0; --notice)
        notices << pick(random, Remarks);
    if (random.generateDouble() < ConcreteNoticeShare)
        notices << pick(random, ConcreteRemarks);
    texts.notice = notices.join(QLatin1Char(' '));
    texts.weather = pick(random, Weathers);
    texts.temperature = QString::number(random.bounded(-5, 31));
    texts.material = pickEither(random, ConcreteMaterialShare, ConcreteMaterials, Materials);
    // Halves from 0.5 to 199.5, so the column also holds quantities that are not whole.
    texts.quantity = random.bounded(1, 400) / 2.0;
    texts.measure = pickEither(random, ConcreteMeasureShare, ConcreteMeasures, Measures);
    // The first axis is 1 to 4 and the second 5 to 11, so the range always rises.
    texts.location = QStringLiteral("Achse %1-%2").arg(random.bounded(1, 5)).arg(random.bounded(5, 12));
    return texts;
}

QSqlQuery prepared(const QString &statement)
{
    QSqlQuery query(VLXDocument::database());
    // Checked here, so that a wrong column name is reported with its statement before a value is
    // bound.
    require(query.prepare(statement), statement + QStringLiteral(": ") + query.lastError().text());
    return query;
}

void run(QSqlQuery &query)
{
    require(query.exec(), query.lastQuery() + QStringLiteral(": ") + query.lastError().text());
}

// Every report, the first too, gets texts of its own in its report fields, its material and its measure.
void varyTexts(int reports)
{
    // The three statements are prepared once and bound anew for each report, which spares the
    // database parsing them thousands of times.
    QSqlQuery entry = prepared(QStringLiteral("UPDATE entry SET progress = :progress, notice = :notice, "
                                              "env_weather1 = :weather, env_temperature = :temperature WHERE id = :id"));
    QSqlQuery material = prepared(QStringLiteral("UPDATE entry_constructionmaterial SET material = :material, "
                                                 "quantity = :quantity WHERE entry_id = :id"));
    QSqlQuery measure = prepared(QStringLiteral("UPDATE entry_constructionmeasure SET description = :measure, "
                                                "location = :location WHERE entry_id = :id"));
    // Starts at 1, as the text entered for the first report would otherwise stand out from the
    // rest.
    for (int report = 1; report <= reports; ++report) {
        const ReportTexts texts = reportTexts(report);
        entry.bindValue(QStringLiteral(":progress"), texts.progress);
        entry.bindValue(QStringLiteral(":notice"), texts.notice);
        entry.bindValue(QStringLiteral(":weather"), texts.weather);
        entry.bindValue(QStringLiteral(":temperature"), texts.temperature);
        entry.bindValue(QStringLiteral(":id"), report);
        run(entry);
        material.bindValue(QStringLiteral(":material"), texts.material);
        material.bindValue(QStringLiteral(":quantity"), texts.quantity);
        material.bindValue(QStringLiteral(":id"), report);
        run(material);
        measure.bindValue(QStringLiteral(":measure"), texts.measure);
        measure.bindValue(QStringLiteral(":location"), texts.location);
        measure.bindValue(QStringLiteral(":id"), report);
        run(measure);
    }
}

// The photo of report 1 again on every ninth report, each with a picture of its own.
void addPhotos(VLXDocument &document, int reports, const QString &pictureFolder)
{
    const qlonglong first = selectRow(QStringLiteral("SELECT id FROM entry_photo WHERE entry_id = 1")).at(0).toLongLong();
    QStringList names;
    // The placeholders stand where the column names would, so each insert takes its id, report and
    // picture from the bound values and the other columns from the photo of report 1.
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
    // Report 1 has its photo already, so counting starts at 1: photo 1 goes to report 10 and photo
    // 2 to report 19. With 20 reports it ends there, as photo 3 would need report 28.
    for (int photo = 1; 1 + photo * PhotoSpacing <= reports; ++photo) {
        const int imageId = document.createImage(writePicture(pictureFolder, photo));
        require(imageId > 0, QStringLiteral("picture not stored"));
        // Continues from the first photo's id, which must be the highest in the table; the counter
        // is moved up after the loop.
        insert.bindValue(QStringLiteral(":id"), first + photo);
        insert.bindValue(QStringLiteral(":entry"), 1 + photo * PhotoSpacing);
        insert.bindValue(QStringLiteral(":image"), imageId);
        require(insert.exec(), insert.lastError().text());
    }
    execute(QStringLiteral("UPDATE id_generator SET id_counter = (SELECT MAX(id) FROM entry_photo) "
                           "WHERE id_table = 'entry_photo'"));
}

} // namespace

namespace bench {

void makeProject(const QString &path, int reports, const QString &pictureFolder, ReportState state)
{
    VLXDocument document;
    require(document.newDocument(), QStringLiteral("no new document"));
    fillFirstReport(document, pictureFolder);
    // The SQL steps share one transaction, so the thousands of changes are not each committed on
    // their own. The first report is complete before it begins.
    document.beginTransaction();
    copyFirstReport(reports);
    varyTexts(reports);
    addPhotos(document, reports, pictureFolder);
    // Drafts are made from the locked copies at the very end, because the copying needs the frozen
    // companies. Report 1 stays locked, and the others get the ending that displayNumber() gives
    // an unlocked number.
    if (state == ReportState::Drafts)
        execute(QStringLiteral("UPDATE entry SET locked = 0, number = number || '%1' WHERE id <> 1")
                    .arg(VLXDocument::displayNumber(QString(), false)));
    document.endTransaction();
    // The project has been built in the open document; only this save puts it at path, where 0
    // means success.
    require(document.saveDocument(path) == 0, QStringLiteral("cannot save ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
}

void measureProjects(const QString &folder, const std::function<void(const QString &path, int reports)> &measure,
                     const QVector<int> &sizes, ReportState state)
{
    // One folder serves all sizes: the pictures are numbered from 0 in each project and overwrite
    // those of the one before.
    const QString pictures = QDir(folder).filePath(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    for (int reports : sizes) {
        const QString path = QDir(folder).filePath(QStringLiteral("project-%1.wl2").arg(reports));
        makeProject(path, reports, pictures, state);
        // The file is removed as soon as the measure returns, so measure must be done with it by
        // then; this way the large projects do not pile up on the disk.
        measure(path, reports);
        QFile::remove(path);
    }
}

} // namespace bench
