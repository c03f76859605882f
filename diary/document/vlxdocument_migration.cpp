// Bringing an older project file to the current schema while it is opened, and the catalogue it is read from.

#include "diary/document/vlxdocument.h"

#include "diary/document/diarytablecheck.h"
#include "diary/document/foreignschemaobjects.h"
#include "diary/document/schemamigration.h"
#include "platform/ui/messagebox.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

using platform::ui::MessageBox;

// Maps each table to its columns as declared in its CREATE statement. A closed database or a
// failed query gives an empty map, which looks the same as a file without tables.
VLXDocument::TableDefinitions VLXDocument::readTableDefinitions()
{
    TableDefinitions definitions;
    if (!database().isOpen())
        return definitions;
    QSqlQuery query(database());
    query.prepare(QStringLiteral("SELECT name,sql FROM sqlite_master WHERE type=:type"));
    query.bindValue(QStringLiteral(":type"), QStringLiteral("table"));
    if (!query.exec())
        return definitions;
    while (query.next())
        definitions.insert(query.value(0).toString(), parseTableColumns(query.value(1).toString()));
    return definitions;
}

// Maps column names to the rest of their declaration: "CREATE TABLE meta (key TEXT, value TEXT)"
// gives key with TEXT and value with TEXT.
VLXDocument::TableColumns VLXDocument::parseTableColumns(const QString &createStatement)
{
    TableColumns columns;
    const int open = createStatement.indexOf(QLatin1Char('('));
    const int close = createStatement.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close <= open)
        return columns;
    // Line breaks and runs of blanks become single blanks, so the first blank in a piece ends the
    // column name however the statement was laid out.
    const QString body = createStatement.mid(open + 1, close - open - 1).simplified();
    for (const QString &piece : body.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString definition = piece.trimmed();
        const int blank = definition.indexOf(QLatin1Char(' '));
        // A column declared by its name alone has no type to report and is left out.
        if (blank < 0)
            continue;
        columns.insert(definition.left(blank).trimmed(), definition.mid(blank + 1).trimmed());
    }
    return columns;
}

// Shows the reason itself before returning false, so the caller needs no message of its own.
bool VLXDocument::diaryTablesAreTables(const QString &path)
{
    const QString impostor = DiaryTableCheck::impostor(database());
    if (impostor.isEmpty())
        return true;
    showOpenFailure(path, DiaryTableCheck::refusal(impostor));
    return false;
}

// Reads the catalogue anew at each call, so it also sees tables made since the last one.
bool VLXDocument::hasRequiredTables()
{
    const TableDefinitions definitions = readTableDefinitions();
    for (const QString &table : SchemaMigration::requiredTables()) {
        if (!SchemaMigration::hasTable(definitions, table))
            return false;
    }
    return true;
}

bool VLXDocument::dropTriggers()
{
    QString error;
    if (!ForeignSchemaObjects::dropTriggers(database(), &m_triggersRemoved, &error)) {
        MessageBox::warning(nullptr, tr("SQL Error"), error, QMessageBox::Ok);
        return false;
    }
    return true;
}

// Runs the steps in their listed order and stops at the first failure; steps finished before it
// stay in the file. The definitions are a snapshot that does not follow the steps by itself, hence
// the two places that read them again.
bool VLXDocument::migrateSchema()
{
    TableDefinitions definitions = readTableDefinitions();
    m_migrated = false;
    bool indexesSeeAllTables = false;
    QSqlQuery query(database());
    QSqlQuery writer(database());
    for (const SchemaMigration::Step &step : SchemaMigration::steps()) {
        if (step.tableRequired && !SchemaMigration::hasTable(definitions, step.table))
            return false;
        // The indexes come last and go also on the tables the steps before them made.
        if (step.work == SchemaMigration::Work::Index && m_migrated && !indexesSeeAllTables) {
            // One new reading serves all index steps. If nothing was migrated, the definitions at
            // hand are still current and this is skipped.
            definitions = readTableDefinitions();
            indexesSeeAllTables = true;
        }
        // Later steps see the declared types as this one found them.
        if (SchemaMigration::needsFreshDefinitions(step) && SchemaMigration::hasColumn(definitions, step.table, step.column))
            definitions = readTableDefinitions();
        if (!SchemaMigration::applies(step, definitions))
            continue;

        // A step that converts data runs as one transaction, so that a failure leaves the table as it was and
        // the next open runs the step again.
        const bool transaction = step.work == SchemaMigration::Work::RebuildStatements
                                 || step.work == SchemaMigration::Work::WorkforceConversion
                                 || step.work == SchemaMigration::Work::MaterialConversion;
        if (transaction)
            beginTransaction();
        const QSqlError error = SchemaMigration::run(step, query, writer);
        if (error.isValid()) {
            // Rolled back before the message box, which waits for the user; otherwise the
            // exclusive transaction would stay open all that time.
            if (transaction)
                rollbackTransaction();
            MessageBox::warning(nullptr, tr("SQL Error"), error.text(), QMessageBox::Ok);
            return false;
        }
        if (transaction)
            endTransaction();
        // Index steps do not count as a migration, so a file that only gained indexes leaves
        // m_migrated false.
        if (step.work != SchemaMigration::Work::Index)
            m_migrated = true;
    }
    return true;
}

// SQLite's ROLLBACK ends the whole transaction, however deeply the begins were nested, so the
// depth goes straight to 0, from 2 as well as from 1. With a depth left over, the next
// beginTransaction() would only count up and send no BEGIN.
void VLXDocument::rollbackTransaction()
{
    QSqlQuery rollback(database());
    if (!rollback.exec(QStringLiteral("ROLLBACK TRANSACTION")))
        qDebug() << "VLXDocument::rollbackTransaction:" << rollback.lastError().text();
    m_transactionDepth = 0;
}
