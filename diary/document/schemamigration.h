#pragma once

#include "diary/document/vlxdocument.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>

class QSqlQuery;

// The steps that bring a project file of an older program version to the current schema, in the order they
// run, and what each of them does. Every step looks at the file's catalogue and runs only where the file lacks
// what the step brings, so a file of any older state gets exactly the steps it needs. When the steps run and how
// a failure ends the open is the document's business.
class SchemaMigration
{
public:
    enum class Condition {
        ColumnMissing,    // the table has no such column
        TableMissing,     // the file has no such table
        ColumnDeclaredAs, // the table's column is declared exactly as declaredType
        ColumnPresent,    // the table has the column
    };
    enum class Work {
        Statements,          // each statement takes effect on its own
        RebuildStatements,   // the statements rebuild a table and belong together
        WorkforceConversion, // the head-count pairs of the workforce become time rows
        MaterialConversion,  // the yes/no columns of the materials are folded into their texts
        Index,               // an index of the schema, made where it is missing; older versions read the file
                             // as before, so it does not count as a migration
    };
    struct Step {
        int number;
        Condition condition;
        QString table;
        QString column;
        QString declaredType;
        // A file that lacks the table by the time the step comes cannot be opened.
        bool tableRequired;
        Work work;
        QStringList statements;
    };

    static const QVector<Step> &steps();
    // The tables every project file has had from the start; one without them is no project file.
    static QStringList requiredTables();

    // Names are looked up without regard to letter case, as SQLite treats them; declared types are compared
    // exactly.
    static bool hasTable(const VLXDocument::TableDefinitions &definitions, const QString &table);
    static bool hasColumn(const VLXDocument::TableDefinitions &definitions, const QString &table, const QString &column);
    static bool applies(const Step &step, const VLXDocument::TableDefinitions &definitions);
    // Whether the step's condition reads the declared types afresh, as changed by the steps before it.
    static bool needsFreshDefinitions(const Step &step);

    // Does the step's work on the connection of the two queries: query runs the statements and reads, writer
    // stores converted rows. The error of the statement that failed; an invalid error when all went through.
    static QSqlError run(const Step &step, QSqlQuery &query, QSqlQuery &writer);

private:
    static QSqlError runStatements(const QStringList &statements, QSqlQuery &query);
    static QSqlError convertWorkforce(QSqlQuery &query, QSqlQuery &writer);
    static QSqlError convertMaterial(QSqlQuery &query, QSqlQuery &writer);
};
