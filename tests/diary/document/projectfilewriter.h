#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Writes into an SQLite file through a connection of its own, for project files in shapes that the document no
// longer makes. The connection closes when the writer goes, before the document opens the file.
class ProjectFileWriter
{
public:
    explicit ProjectFileWriter(const QString &path);
    ~ProjectFileWriter();
    ProjectFileWriter(const ProjectFileWriter &) = delete;
    ProjectFileWriter &operator=(const ProjectFileWriter &) = delete;

    // The tables of the first project files, before any of today's columns and tables were added: the project
    // row without its print flags, addresses and second logo, workforce rows with three pairs of a head count
    // and a type, materials with yes/no columns for conditions and workflow, progress without a date. Adds the
    // meta row "fileversion" with version and the project row.
    void createOldestLayout(const QString &version);
    // Runs statements in order; a failure fails the test.
    void execute(const QStringList &statements);
    // Adds rows to a table, each with a value per column (an invalid value stores NULL).
    void insertRows(const QString &table, const QStringList &columns, const QVector<QVariantList> &rows);

private:
    QString m_connection;
};
