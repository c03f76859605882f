#pragma once

#include "platform/reportkit/ncreportoutput.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

class QWidget;

// A run of one report template: to the preview's output, to a printer or into a PDF file. The template's
// data sources read the open document through the connection "WLGDOC" and cannot change it; they are read in a
// thread of their own within bounds, and the pages are painted in one, each under a box with "Abbrechen" when it
// takes longer. After a failed run hasError() is set and lastErrorMsg() says why, naming the template.
class NCReport : public QObject
{
    Q_OBJECT

public:
    explicit NCReport(QObject *parent = nullptr);

    void setReportFile(const QString &path);
    // Two-letter code; texts marked with another language are left out.
    void setCurrentLanguage(const QString &code);
    // A value the template's parameter fields and conditions read under name.
    void addParameter(const QString &name, const QString &value);

    // Each run reads the template and the data again; false after an error or when cancelled.
    bool runReportToPreview();
    // Cancelling the printer dialog prints nothing and is no error.
    bool runReportToPrinter(int copies, bool showDialog, QWidget *parent);
    bool runReportToPDF(const QString &fileName);

    bool hasError() const;
    QString lastErrorMsg() const;
    // The last run was stopped with "Abbrechen": no error, and no new output (no PDF, no printed pages).
    bool wasCancelled() const;
    // The pages of the last successful run.
    NCReportOutput *output();

private:
    bool render();
    // Writes the pages of the last run into the PDF file.
    bool writePdf(const QString &fileName);
    // Runs paint in a thread of its own under the wait box; stop is set by "Abbrechen", which makes the run
    // cancelled: false then.
    bool paintPages(const std::function<void(const std::atomic<bool> &stop)> &paint);
    bool fail(const QString &message);

    QString m_reportFile;
    QString m_language;
    QHash<QString, QString> m_parameters;
    QString m_error;
    bool m_cancelled = false;
    NCReportOutput m_output;
};
