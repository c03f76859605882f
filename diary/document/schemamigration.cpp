/*
 * Keeps the ordered table of schema steps and carries out the work of a single step when asked.
 * steps() builds the table once, applies() holds a step's condition against the definitions the
 * caller passes in, and run() executes the step's statements or one of two row conversions on the
 * caller's queries. Both conversions read rows through one query, store them in a temporary table
 * through the other, then drop, recreate and refill the old table. No transaction is opened here
 * and work stops at the first failed statement, so undoing a half-done step is up to the caller.
 */
#include "diary/document/schemamigration.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <iterator>

namespace {

using Condition = SchemaMigration::Condition;
using Work = SchemaMigration::Work;
using Step = SchemaMigration::Step;

// The condition also holds when the whole table is absent, because a missing table has no columns
// either. ALTER TABLE would then fail, so tableRequired marks the steps where the table's absence
// has to be noticed beforehand.
Step addColumn(int number, const char *table, const char *column, QStringList statements, bool tableRequired = false)
{
    return {number,        Condition::ColumnMissing, QLatin1String(table), QLatin1String(column), QString(),
            tableRequired, Work::Statements,         statements};
}

// The statements stay empty for a step whose work is a conversion, as with entry_time_recording:
// convertWorkforce() creates that table itself.
Step addTable(int number, const char *table, Work work, QStringList statements = QStringList())
{
    return {number, Condition::TableMissing, QLatin1String(table), QString(), QString(), false, work, statements};
}

// One step per index of the schema, on the table and first column it names; the statements say
// "IF NOT EXISTS", so a file that has the index is left as it is.
QVector<Step> indexSteps()
{
    // Capture 1 is the table and capture 2 the first indexed column: "CREATE INDEX IF NOT EXISTS i
    // ON entry_photo (entry_id)" gives entry_photo and entry_id. A statement worded differently,
    // such as CREATE UNIQUE INDEX, does not match and gets no step.
    static const QRegularExpression index(QStringLiteral("^CREATE INDEX IF NOT EXISTS \\w+ ON (\\w+) ?\\((\\w+)"));
    QVector<Step> steps;
    for (const QString &statement : VLXDocument::schemaStatements()) {
        // simplified() turns line breaks and runs of spaces into single spaces, which the pattern
        // relies on.
        const QRegularExpressionMatch match = index.match(statement.simplified());
        if (match.hasMatch()) {
            // With ColumnPresent the index is passed over where its table or first column is
            // absent, instead of failing on it. All index steps share the number 38, so a number
            // does not identify one step.
            steps.append({38, Condition::ColumnPresent, match.captured(1), match.captured(2), QString(), false,
                          Work::Index, {statement}});
        }
    }
    return steps;
}

// The statements of the workforce conversion, in the order they run.
const char CreateTimeRecording[] =
    "CREATE TABLE entry_time_recording(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,workforce_id INTEGER "
    "NOT NULL,person_count INTEGER,person_type TEXT NOT NULL,time_from TIME,time_to TIME,breaks INTEGER,hours REAL);";
// The conversion reads these columns by position: 0 is the id, 1 the entry, and from 2 on each
// count is followed by its type. A changed order here has to be matched in convertWorkforce().
const char SelectWorkforcePairs[] = "SELECT id, entry_id, count1, type1, count2, type2, count3, type3 FROM entry_workforce";
// The times, breaks and hours are not named, so they are NULL in converted rows; the old pairs
// hold no such values.
const char InsertTimeRow[] = "INSERT INTO entry_time_recording (id, entry_id, workforce_id, person_count, person_type) "
                             "\t\t\t\t\t\t    VALUES (:id, :entry_id, :workforce_id, :count, :type);";
const char InsertTimeRowCounter[] = "INSERT INTO id_generator (id_table, id_counter)\tVALUES (:tablename, :id);";
// The columns must be the same, and in the same order, as those of the table created in
// ReplaceWorkforce, since the rows go back with SELECT *.
const char CreateWorkforceBackup[] =
    "CREATE TEMPORARY TABLE entry_workforce_backup(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT "
    "NULL,company_id INTEGER,comment TEXT NOT NULL,person_count INTEGER NOT NULL,person_type  TEXT NOT NULL,man_hours "
    "REAL);";
const char SelectWorkforce[] = "SELECT * FROM entry_workforce";
// man_hours is left out and stays NULL, because the head counts say nothing about hours.
const char InsertWorkforceBackup[] =
    "INSERT INTO entry_workforce_backup (id, entry_id, company_id, comment, person_count, person_type) VALUES (:id, "
    ":entry_id, :company_id, :comment, :count, :type);";
// The old table can only go once the backup holds all its rows, and the new one can only take the
// name after that. The copy back matches columns by position, not by name.
const char *const ReplaceWorkforce[] = {
    "DROP TABLE entry_workforce;",
    ("CREATE TABLE entry_workforce(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,company_id "
     "INTEGER,comment TEXT NOT NULL,person_count INTEGER NOT NULL,person_type  TEXT NOT NULL,man_hours REAL);"),
    "INSERT INTO entry_workforce SELECT * FROM entry_workforce_backup;",
    "DROP TABLE entry_workforce_backup;",
};

// The statements of the material conversion, in the order they run.
const char CreateMaterialBackup[] =
    "CREATE TEMPORARY TABLE entry_constructionmaterial_backup(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT "
    "NULL,material TEXT NOT NULL,quantity REAL,unit TEXT,process TEXT NOT NULL,company_id INTEGER,material_temperature "
    "INTEGER NOT NULL,conditions TEXT NOT NULL,workflow TEXT NOT NULL,note TEXT NOT NULL,document TEXT);";
const char SelectMaterial[] = "SELECT * FROM entry_constructionmaterial";
// quantity and unit are left out and so are NULL for every converted row: they are new columns,
// and the conversion has no value to put in them.
const char InsertMaterialBackup[] =
    "INSERT INTO entry_constructionmaterial_backup (id, entry_id, material, process, company_id, material_temperature, "
    "conditions, workflow, note, document) VALUES (:id, :entry_id, :material, :process, :company_id, "
    ":material_temperature, :conditions, :workflow, :note, :document);";
// The literals of the CREATE TABLE have no commas between them and form one statement; a comma
// there would split it into pieces that fail. As with the workforce, the backup and the new table
// need the same column order for the SELECT * copy.
const char *const ReplaceMaterial[] = {
    "DROP TABLE entry_constructionmaterial;",
    "CREATE TABLE entry_constructionmaterial(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,material TEXT "
    "NOT NULL,quantity REAL,unit TEXT,process TEXT NOT NULL,company_id INTEGER,material_temperature INTEGER NOT "
    "NULL,conditions TEXT NOT NULL,workflow TEXT NOT NULL,note TEXT NOT NULL,document TEXT);",
    "INSERT INTO entry_constructionmaterial SELECT * FROM entry_constructionmaterial_backup;",
    "DROP TABLE entry_constructionmaterial_backup;",
};

// Takes a half-open range: last points behind the final statement and is never read, which fits
// std::begin and std::end of the arrays above.
QStringList statementList(const char *const *first, const char *const *last)
{
    QStringList statements;
    for (const char *const *statement = first; statement != last; ++statement)
        statements << QString::fromLatin1(*statement);
    return statements;
}

// Old files may hold NULL where a type of worker was never entered; it reads as no type.
QString typeText(const QVariant &value)
{
    // A null string would be bound as SQL NULL, which the NOT NULL person_type columns refuse. An
    // empty string is accepted and still counts as no type in the checks of convertWorkforce().
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

// The declared type of a column; null when the table or column is missing.
QString declaredTypeOf(const VLXDocument::TableDefinitions &definitions, const QString &table, const QString &column)
{
    // The keys keep the spelling of the file, so a direct lookup would miss a table or column
    // written in other letter case; hence the walk through all entries.
    for (auto tableEntry = definitions.cbegin(); tableEntry != definitions.cend(); ++tableEntry) {
        if (tableEntry.key().compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (auto columnEntry = tableEntry->cbegin(); columnEntry != tableEntry->cend(); ++columnEntry) {
            // SQLite allows a column without a type. It is returned as an empty string rather than
            // a null one, since hasColumn() takes null to mean that the column does not exist.
            if (columnEntry.key().compare(column, Qt::CaseInsensitive) == 0)
                return columnEntry.value().isNull() ? QStringLiteral("") : columnEntry.value();
        }
    }
    return QString();
}

} // namespace

const QVector<Step> &SchemaMigration::steps()
{
    // The order matters. Step 34 recreates entry_workforce without pos, so step 35 has to follow
    // it, and its UPDATE gives the old rows their id as position. The index steps come last
    // because dropping a table in SQLite drops its indexes too, and steps 27, 34 and 36 rebuild
    // tables. Two steps carry the number 27: a file without the date column gets it as DATE, which
    // the exact comparison with DATE NOT NULL then leaves alone, so the rebuild is for files that
    // already had the stricter column.
    static const QVector<Step> all = QVector<Step>{
        addColumn(1, "entry_photo", "company_id", {"ALTER TABLE entry_photo ADD company_id INTEGER"}),
        addColumn(2, "entry_scheduleddelivery", "document", {"ALTER TABLE entry_scheduleddelivery ADD document TEXT"}),
        addColumn(3, "vlx", "projectnumber", {"ALTER TABLE vlx ADD projectnumber TEXT"}),
        addColumn(4, "vlx", "projectaddress", {"ALTER TABLE vlx ADD projectaddress TEXT"}),
        addColumn(5, "vlx", "projectdescription", {"ALTER TABLE vlx ADD projectdescription TEXT"}),
        addColumn(6, "vlx", "show_projectname", {"ALTER TABLE vlx ADD show_projectname INTEGER NOT NULL DEFAULT 0"}),
        addColumn(7, "vlx", "show_projectnumber", {"ALTER TABLE vlx ADD show_projectnumber INTEGER NOT NULL DEFAULT 0"}),
        addColumn(8, "vlx", "show_headleft", {"ALTER TABLE vlx ADD show_headleft INTEGER NOT NULL DEFAULT 0"}),
        addColumn(9, "vlx", "show_headcenter", {"ALTER TABLE vlx ADD show_headcenter INTEGER NOT NULL DEFAULT 0"}),
        addColumn(10, "vlx", "show_headright", {"ALTER TABLE vlx ADD show_headright INTEGER NOT NULL DEFAULT 0"}),
        addColumn(11, "vlx", "show_footerleft", {"ALTER TABLE vlx ADD show_footerleft INTEGER NOT NULL DEFAULT 0"}),
        addColumn(12, "vlx", "show_footercenter", {"ALTER TABLE vlx ADD show_footercenter INTEGER NOT NULL DEFAULT 0"}),
        addColumn(13, "vlx", "show_footerright", {"ALTER TABLE vlx ADD show_footerright INTEGER NOT NULL DEFAULT 0"}),
        addColumn(14, "vlx", "show_projectaddress",
                  {"ALTER TABLE vlx ADD show_projectaddress INTEGER NOT NULL DEFAULT 0"}),
        addColumn(15, "vlx", "show_projectdescription",
                  {"ALTER TABLE vlx ADD show_projectdescription INTEGER NOT NULL DEFAULT 0"}),
        addColumn(16, "vlx", "show_address1", {"ALTER TABLE vlx ADD show_address1 INTEGER DEFAULT 0"}),
        addColumn(17, "vlx", "show_address2", {"ALTER TABLE vlx ADD show_address2 INTEGER DEFAULT 0"}),
        addColumn(18, "vlx", "show_address3", {"ALTER TABLE vlx ADD show_address3 INTEGER DEFAULT 0"}),
        addColumn(19, "vlx", "address1", {"ALTER TABLE vlx ADD address1 INTEGER DEFAULT -1"}),
        addColumn(20, "vlx", "address2", {"ALTER TABLE vlx ADD address2 INTEGER DEFAULT -1"}),
        addColumn(21, "vlx", "address3", {"ALTER TABLE vlx ADD address3 INTEGER DEFAULT -1"}),
        addColumn(22, "vlx", "logo2_image_id", {"ALTER TABLE vlx ADD COLUMN logo2_image_id INTEGER NOT NULL DEFAULT 0;"}),
        addColumn(23, "vlx", "logo2_align", {"ALTER TABLE vlx ADD COLUMN logo2_align INTEGER NOT NULL DEFAULT 0;"}),
        addColumn(24, "entry_constructionmaterial", "document",
                  {"ALTER TABLE entry_constructionmaterial ADD COLUMN document TEXT;"}, true),
        addColumn(25, "entry_constructionmeasure", "location",
                  {"ALTER TABLE entry_constructionmeasure ADD COLUMN location TEXT;"}, true),
        addColumn(26, "entry_constructionmeasure", "kks", {"ALTER TABLE entry_constructionmeasure ADD COLUMN kks TEXT;"}),
        addColumn(27, "entry_progress", "date", {"ALTER TABLE entry_progress ADD COLUMN date DATE;"}, true),
        // Older files declared the date NOT NULL; the rebuild keeps every row and drops only that.
        {27,
         Condition::ColumnDeclaredAs,
         QStringLiteral("entry_progress"),
         QStringLiteral("date"),
         QStringLiteral("DATE NOT NULL"),
         false,
         Work::RebuildStatements,
         {"CREATE TEMPORARY TABLE entry_progress_backup(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type "
          "INTEGER NOT NULL,description TEXT NOT NULL,company_id INTEGER,date DATE);",
          "INSERT INTO entry_progress_backup SELECT id,entry_id,type,description,company_id,date FROM entry_progress;",
          "DROP TABLE entry_progress;",
          "CREATE TABLE entry_progress(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type INTEGER NOT "
          "NULL,description TEXT NOT NULL,company_id INTEGER,date DATE);",
          "INSERT INTO entry_progress SELECT id,entry_id,type,description,company_id,date FROM entry_progress_backup;",
          "DROP TABLE entry_progress_backup;"}},
        addTable(28, "external_entry_number", Work::Statements,
                 {"CREATE TABLE external_entry_number(number TEXT NOT NULL,filepath TEXT NOT NULL);"}),
        addColumn(29, "entry", "notice", {"ALTER TABLE entry ADD notice TEXT"}),
        addColumn(30, "entry", "print_notice", {"ALTER TABLE entry ADD print_notice INTEGER NOT NULL DEFAULT 1;"}),
        addColumn(31, "entry", "print_telephone_notice",
                  {"ALTER TABLE entry ADD print_telephone_notice INTEGER NOT NULL DEFAULT 1;"}),
        addTable(32, "entry_telephone_notice", Work::Statements,
                 {"CREATE TABLE entry_telephone_notice(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT "
                  "NULL,description TEXT NOT NULL,company_id INTEGER,time TIME NOT NULL);"}),
        addTable(33, "entry_concern", Work::Statements,
                 {"CREATE TABLE entry_concern(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,description "
                  "TEXT NOT NULL,company_id INTEGER);"}),
        addTable(34, "entry_time_recording", Work::WorkforceConversion),
        addColumn(35, "entry_workforce", "pos",
                  {"ALTER TABLE entry_workforce ADD COLUMN pos INTEGER NOT NULL DEFAULT 0;",
                   "UPDATE entry_workforce SET pos=id;"}),
        {36,
         Condition::ColumnMissing,
         QStringLiteral("entry_constructionmaterial"),
         QStringLiteral("quantity"),
         QString(),
         false,
         Work::MaterialConversion,
         {}},
        addTable(37, "entry_equipment", Work::Statements,
                 {"CREATE TABLE entry_equipment(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,equipment "
                  "TEXT NOT NULL,operating_zone TEXT NOT NULL,company_id INTEGER,entry_time TIME,exit_time "
                  "TIME,operating_time INTEGER,downtime INTEGER,downtime_reasons TEXT NOT NULL,comment TEXT NOT NULL);"}),
    } + indexSteps();
    return all;
}

QStringList SchemaMigration::requiredTables()
{
    // These are the tables that steps 1 to 23 alter. Those steps do not set tableRequired, so
    // their ALTER TABLE statements count on this list having been checked first.
    return {QStringLiteral("vlx"), QStringLiteral("entry_photo"), QStringLiteral("entry_scheduleddelivery")};
}

bool SchemaMigration::hasTable(const VLXDocument::TableDefinitions &definitions, const QString &table)
{
    for (auto entry = definitions.cbegin(); entry != definitions.cend(); ++entry) {
        if (entry.key().compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool SchemaMigration::hasColumn(const VLXDocument::TableDefinitions &definitions, const QString &table,
                                const QString &column)
{
    // Null means missing, while an empty string is an existing column without a declared type, so
    // the test has to be isNull() and not isEmpty().
    return !declaredTypeOf(definitions, table, column).isNull();
}

bool SchemaMigration::applies(const Step &step, const VLXDocument::TableDefinitions &definitions)
{
    // There is no default branch, so a compiler can warn when a new condition is added without a
    // case here.
    switch (step.condition) {
    case Condition::ColumnMissing:
        return !hasColumn(definitions, step.table, step.column);
    case Condition::TableMissing:
        return !hasTable(definitions, step.table);
    case Condition::ColumnDeclaredAs:
        // The comparison is exact, constraint included: "DATE NOT NULL" matches the rebuild of
        // entry_progress, while "DATE" does not. A missing column yields a null string and does
        // not match either.
        return declaredTypeOf(definitions, step.table, step.column) == step.declaredType;
    case Condition::ColumnPresent:
        return hasColumn(definitions, step.table, step.column);
    }
    return false;
}

bool SchemaMigration::needsFreshDefinitions(const Step &step)
{
    // Of the steps in the table, only the rebuild of entry_progress has this condition. It follows
    // a step that may just have added the very column it looks at.
    return step.condition == Condition::ColumnDeclaredAs;
}

QSqlError SchemaMigration::run(const Step &step, QSqlQuery &query, QSqlQuery &writer)
{
    // Three kinds of work run the same way here; what sets them apart, such as whether the
    // statements belong together or count as a migration, matters only to the caller.
    switch (step.work) {
    case Work::Statements:
    case Work::RebuildStatements:
    case Work::Index:
        return runStatements(step.statements, query);
    case Work::WorkforceConversion:
        return convertWorkforce(query, writer);
    case Work::MaterialConversion:
        return convertMaterial(query, writer);
    }
    return QSqlError();
}

QSqlError SchemaMigration::runStatements(const QStringList &statements, QSqlQuery &query)
{
    // Stops at the first failure and leaves the statements before it in effect. An empty list
    // counts as success.
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            return query.lastError();
    }
    return QSqlError();
}

// Works in two passes over the old entry_workforce: the first turns its pairs into time rows, the
// second condenses each row into one total and one type text. The table may be replaced only after
// both, because the replacement no longer has the count and type columns. Two query objects are
// needed, since executing an insert on the reading query would discard its remaining rows.
QSqlError SchemaMigration::convertWorkforce(QSqlQuery &query, QSqlQuery &writer)
{
    if (!query.exec(QLatin1String(CreateTimeRecording)))
        return query.lastError();

    // Every head-count pair in use becomes a time row of its workforce row, numbered from 1.
    query.prepare(QLatin1String(SelectWorkforcePairs));
    if (!query.exec())
        return query.lastError();
    writer.prepare(QLatin1String(InsertTimeRow));
    int timeRows = 0;
    while (query.next()) {
        for (int pair = 0; pair < 3; ++pair) {
            // For pair 0, 1 and 2 the count is in column 2, 4 and 6 and the type in column 3, 5
            // and 7.
            const QVariant count = query.value(2 + 2 * pair);
            const QString type = typeText(query.value(3 + 2 * pair));
            // A pair is dropped only if it has neither a positive count nor a type. A count of 3
            // without a type is kept, and so is a type with a count of 0 or NULL.
            if (count.toInt() <= 0 && type.isEmpty())
                continue;
            // Counts up only for pairs that are stored, so the ids have no gaps: a first row with
            // two used pairs and a second with one get 1, 2 and 3.
            writer.bindValue(QStringLiteral(":id"), ++timeRows);
            writer.bindValue(QStringLiteral(":entry_id"), query.value(1));
            writer.bindValue(QStringLiteral(":workforce_id"), query.value(0));
            writer.bindValue(QStringLiteral(":count"), count);
            writer.bindValue(QStringLiteral(":type"), type);
            if (!writer.exec())
                return writer.lastError();
        }
    }
    // next() also returns false when reading fails. Without this check a broken read would look
    // like the end of the table, and the rows not yet read would be lost when the table is
    // replaced.
    if (query.lastError().isValid())
        return query.lastError();
    // The id allocator goes on after the converted rows.
    writer.prepare(QLatin1String(InsertTimeRowCounter));
    writer.bindValue(QStringLiteral(":tablename"), QStringLiteral("entry_time_recording"));
    // The value is the highest id given out, or 0 when no pair was in use. The entry is written
    // even then.
    writer.bindValue(QStringLiteral(":id"), timeRows);
    if (!writer.exec())
        return writer.lastError();

    // Each workforce row keeps one total and the distinct types of its pairs.
    if (!query.exec(QLatin1String(CreateWorkforceBackup)))
        return query.lastError();
    // Reads the table a second time, now by column name, since SELECT * leaves the positions to
    // the file.
    if (!query.exec(QLatin1String(SelectWorkforce)))
        return query.lastError();
    writer.prepare(QLatin1String(InsertWorkforceBackup));
    while (query.next()) {
        const QSqlRecord row = query.record();
        const QString type1 = typeText(row.value(QStringLiteral("type1")));
        const QString type2 = typeText(row.value(QStringLiteral("type2")));
        const QString type3 = typeText(row.value(QStringLiteral("type3")));
        QString personType = type1;
        // The separator is added only after existing text, so a row whose first type is empty does
        // not begin with a comma.
        const auto append = [&personType](const QString &type) {
            if (!personType.isEmpty())
                personType += QStringLiteral(", ");
            personType += type;
        };
        // Each type is compared with those before it: "A", "B", "A" becomes "A, B", and an empty
        // first type followed by "B" becomes "B". The comparison is exact, so types that differ in
        // letter case are both kept.
        if (!type2.isEmpty() && type2 != type1)
            append(type2);
        if (!type3.isEmpty() && type3 != type1 && type3 != type2)
            append(type3);
        // A NULL count adds 0, so 2, NULL and 3 give 5. The sum is therefore always a number, as
        // the NOT NULL person_count needs.
        const int total = row.value(QStringLiteral("count1")).toInt() + row.value(QStringLiteral("count2")).toInt()
                          + row.value(QStringLiteral("count3")).toInt();

        writer.bindValue(QStringLiteral(":id"), row.value(QStringLiteral("id")).toInt());
        writer.bindValue(QStringLiteral(":entry_id"), row.value(QStringLiteral("entry_id")).toInt());
        writer.bindValue(QStringLiteral(":company_id"), row.value(QStringLiteral("company_id")).toInt());
        writer.bindValue(QStringLiteral(":comment"), row.value(QStringLiteral("comment")).toString());
        writer.bindValue(QStringLiteral(":count"), total);
        writer.bindValue(QStringLiteral(":type"), personType);
        if (!writer.exec())
            return writer.lastError();
    }
    // This is the last point before the old table is dropped, so an incomplete read has to end the
    // conversion here.
    if (query.lastError().isValid())
        return query.lastError();
    // Releases the insert into the backup table before the statements below drop that table. The
    // finished SELECT needs no such call, because query itself runs those statements and gives up
    // its old result with the first.
    writer.finish();
    return runStatements(statementList(std::begin(ReplaceWorkforce), std::end(ReplaceWorkforce)), query);
}

// Takes the same path as the second half of convertWorkforce(): copy into the backup, then replace
// the table. The two flag columns disappear with it, so their meaning has to be in the texts by
// then.
QSqlError SchemaMigration::convertMaterial(QSqlQuery &query, QSqlQuery &writer)
{
    if (!query.exec(QLatin1String(CreateMaterialBackup)))
        return query.lastError();
    if (!query.exec(QLatin1String(SelectMaterial)))
        return query.lastError();
    writer.prepare(QLatin1String(InsertMaterialBackup));
    // With the flag set, "dry" becomes "OK, dry"; without it the text is taken over unchanged. A
    // NULL flag counts as not set.
    const auto folded = [](const QSqlRecord &row, const QString &text, const QString &flag) {
        const QString value = row.value(text).toString();
        return row.value(flag).toBool() ? QStringLiteral("OK, ") + value : value;
    };
    while (query.next()) {
        const QSqlRecord row = query.record();
        // The placeholders are named after the columns, so one name serves for reading and
        // binding. A field added here must also be in InsertMaterialBackup.
        for (const char *field : {"id", "entry_id", "company_id", "material_temperature"}) {
            writer.bindValue(QStringLiteral(":") + QLatin1String(field), row.value(QLatin1String(field)).toInt());
        }
        for (const char *field : {"material", "process", "note", "document"}) {
            writer.bindValue(QStringLiteral(":") + QLatin1String(field), row.value(QLatin1String(field)).toString());
        }
        writer.bindValue(QStringLiteral(":conditions"),
                         folded(row, QStringLiteral("conditions"), QStringLiteral("conditions_ok")));
        writer.bindValue(QStringLiteral(":workflow"), folded(row, QStringLiteral("workflow"), QStringLiteral("workflow_ok")));
        if (!writer.exec())
            return writer.lastError();
    }
    // As in the workforce conversion, a failed read must not pass for the end of the rows, because
    // the old table is dropped next.
    if (query.lastError().isValid())
        return query.lastError();
    // The prepared insert still refers to the backup table, which is dropped at the end of the
    // replacement.
    writer.finish();
    return runStatements(statementList(std::begin(ReplaceMaterial), std::end(ReplaceMaterial)), query);
}
