/*
 * Exports both company lists as plain lines for the handheld, and supplies the steps the other
 * company export shares: choosing the rows, writing the file and reporting success. The whole text
 * is collected first and handed over in one piece, so the target is replaced once and the success
 * box follows only a finished write.
 */
#include "diary/projectdata/exportcompanylistpocketpc.h"

#include "diary/document/helpers.h"
#include "diary/document/savefailurebox.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/files/filewrite.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QTextCodec>

using platform::ui::MessageBox;

QList<int> exportedCompanyRows(VLXSqlTableModel *model)
{
    QList<int> rows;
    if (!model)
        return rows;
    // The count is taken with all rows fetched, since a SQL model may report just those loaded so
    // far.
    const int count = rowCountFetched(model);
    for (int row = 0; row < count; ++row) {
        // toInt gives 0 for an empty or non-numeric category, so such rows are left out too.
        if (model->value(row, QStringLiteral("category")).toInt() > 0)
            rows << row;
    }
    return rows;
}

bool writeExportFile(QWidget *parent, const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (platform::files::FileWrite::replace(path, bytes, &reason))
        return true;
    SaveFailureBox::show(parent, path, reason);
    return false;
}

void showExportSucceeded(QWidget *parent)
{
    MessageBox::information(parent, QCoreApplication::translate("VLXExportoptionsDialog", "Export"),
                            QCoreApplication::translate("VLXExportoptionsDialog",
                                                        "Export wurde erfolgreich abgeschlossen!"));
}

bool exportCompanyListPocketPC(QWidget *parent, VLXDocument *document)
{
    const QString path = VLXFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("VLXMainWindow", "Firmenliste nach Pocket PC exportieren"), QString(),
        QCoreApplication::translate("VLXMainWindow", "Export-Dateien (*.wlm)"), nullptr, {},
        VLXFileDialog::ImportExport);
    // No path means the choice was cancelled, which needs no box.
    if (path.isEmpty())
        return false;

    // The handheld reads CR LF line ends, whatever the desktop's convention.
    const QString lineEnd = QStringLiteral("\r\n");
    QString text;
    // The order matters: the index plus 1 is written as the list number.
    const QList<VLXSqlTableModel *> lists = {document->modelCompany1(), document->modelCompany2()};
    for (int list = 0; list < lists.size(); ++list) {
        VLXSqlTableModel *model = lists.at(list);
        for (int row : exportedCompanyRows(model)) {
            // An empty value still gets its line, so the count of lines per company stays fixed.
            for (const char *field : {"type", "company", "lastname"})
                text += model->value(row, QLatin1String(field), Qt::DisplayRole).toString() + lineEnd;
            // The first line end closes the number, the second makes the empty fifth line.
            text += QString::number(list + 1) + lineEnd + lineEnd;
        }
    }
    // The handheld reads the system's 8-bit encoding, without byte-order mark.
    if (!writeExportFile(parent, path, QTextCodec::codecForLocale()->fromUnicode(text)))
        return false;
    showExportSucceeded(parent);
    return true;
}
