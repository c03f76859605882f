#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;
class VLXDocument;
class VLXSqlTableModel;

// Writes both company lists as the *.wlm file the handheld edition reads: five lines per company (type, firm,
// last name, list number, empty), each ended by CR LF. True when the file was written.
bool exportCompanyListPocketPC(QWidget *parent, VLXDocument *document);

// The rows of a company list model, fetched completely, without the frozen copies (category not above 0).
QList<int> exportedCompanyRows(VLXSqlTableModel *model);
// Replaces path with bytes; false after a box over parent that names the file and the reason.
bool writeExportFile(QWidget *parent, const QString &path, const QByteArray &bytes);
// Shows the export's success box.
void showExportSucceeded(QWidget *parent);
