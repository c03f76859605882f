#pragma once

#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Reads an SQLite file through a connection of its own, closed again when the reader goes.
class ProjectFileReader
{
public:
    explicit ProjectFileReader(const QString &path);
    ~ProjectFileReader();
    ProjectFileReader(const ProjectFileReader &) = delete;
    ProjectFileReader &operator=(const ProjectFileReader &) = delete;

    bool isOpen() const;
    // Names of the tables in the order they were created.
    QStringList tableNames() const;
    // Columns of a table with their declared types, as written in its CREATE TABLE statement.
    QVector<QPair<QString, QString>> declaredColumns(const QString &table) const;
    // The first column of every row of a query.
    QVariantList column(const QString &sql) const;
    // Every row of a query, its columns as text joined by " | " (an empty text for NULL).
    QStringList rows(const QString &sql) const;
    // The first value of a query; invalid when it yields no row.
    QVariant value(const QString &sql) const;

private:
    QString m_connection;
};
