#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class VLXDocument;

// Rows written straight into the open document's file, for states the document itself would not make. The
// models are made again afterwards, so that they show the rows.
namespace projectfixture {

struct Report {
    QString number;
    bool locked = false;
    QDate date = QDate(2024, 5, 6);
};

// Reports numbered as given, all of one date; a number without the draft suffix is a locked report.
QVector<Report> reports(const QStringList &numbers, const QDate &date = QDate(2024, 5, 6));
// Replaces every report of the file, with ids from 1 on; new reports take the ids after them.
void setReports(VLXDocument *document, const QVector<Report> &reports);
// Replaces the report numbers of predecessor files.
void setPredecessorNumbers(VLXDocument *document, const QVector<QPair<QString, QString>> &numbersAndPaths);
// Adds rows to a table, each with a value per column (an invalid value stores NULL), and moves the table's id
// counter to its largest id, so that appended rows take the ids after them.
void insertRows(VLXDocument *document, const QString &table, const QStringList &columns,
                const QVector<QVariantList> &rows);
// Runs statements on the file, for shapes of tables and triggers that no document makes.
void execute(VLXDocument *document, const QStringList &statements);
// Saves a new document as the given file (current schema, report 1, persons 1 to 3); empty on failure.
QString savedNewDocument(const QString &file);
// The first value of a query on the document's connection; invalid when it yields no row.
QVariant queryValue(const QString &sql);
QVariantList queryColumn(const QString &sql);
// The tables of the document's file with a column of that name but no index that starts with it, by name.
QStringList tablesWithoutIndexOn(const QString &column);

} // namespace projectfixture
