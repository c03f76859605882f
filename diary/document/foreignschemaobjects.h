#pragma once

#include <QCoreApplication>

class QSqlDatabase;
class QString;
class QStringList;

// What a project file from someone else (a newer version, another tool, the user) may carry besides the diary's
// own schema: tables with their rows, indexes, views, virtual tables, statistics. All of it is kept as it is; only
// a trigger would run statements of its own on the user's edits, so the open drops the triggers from the working
// copy before anything is written.
class ForeignSchemaObjects
{
    Q_DECLARE_TR_FUNCTIONS(ForeignSchemaObjects)

public:
    // Functions and virtual tables named in the file's schema (views, defaults, indexes) run only where SQLite
    // knows them to be harmless, and no statement runs without end (StatementBound). For every connection to a
    // project file.
    static void distrust(const QSqlDatabase &database);

    // Drops every trigger of the main schema, in one transaction; removed gets a line naming each, with its table.
    // False with the reason when one cannot be dropped, and then none is.
    static bool dropTriggers(const QSqlDatabase &database, QStringList *removed, QString *error);
};
