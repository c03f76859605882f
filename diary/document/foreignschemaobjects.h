#pragma once

class QSqlDatabase;
class QString;
class QStringList;

// What a project file from someone else may carry besides the diary's own schema: triggers, views, and tables and
// indexes the diary never makes. A trigger would run its statements on the user's edits and a view on reading,
// so the open drops them all from the working copy; SQLite's own objects stay.
class ForeignSchemaObjects
{
public:
    // Functions and virtual tables named in the file's schema (views, triggers, defaults, indexes) run only where
    // SQLite knows them to be harmless. For every connection to a project file.
    static void distrust(const QSqlDatabase &database);

    // Drops every foreign object of the main schema, in one transaction; removed gets "<type> <name>" of each.
    // False with the reason when one cannot be dropped, and then nothing is.
    static bool strip(const QSqlDatabase &database, QStringList *removed, QString *error);
};
