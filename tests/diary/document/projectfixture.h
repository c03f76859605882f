#pragma once

#include <QDate>
#include <QPair>
#include <QString>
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

// Replaces every report of the file, with ids from 1 on; new reports take the ids after them.
void setReports(VLXDocument *document, const QVector<Report> &reports);
// Replaces the report numbers of predecessor files.
void setPredecessorNumbers(VLXDocument *document, const QVector<QPair<QString, QString>> &numbersAndPaths);
// The first value of a query on the document's connection; invalid when it yields no row.
QVariant queryValue(const QString &sql);
QVariantList queryColumn(const QString &sql);

} // namespace projectfixture
