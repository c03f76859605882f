/*
 * Produces a report in two stages that share m_output, m_error and m_cancelled. render() reads the
 * template and its data and lays out the pages in a worker thread; the printer and PDF runs then
 * paint the stored pages, again in a worker thread. A stop ends up in m_cancelled and a failure
 * goes through fail(), so that callers can tell the two apart after a false result. Path, language
 * and parameters are read during the run, so they are set before it, and they stay set for later
 * runs.
 */
#include "platform/reportkit/ncreport.h"

#include "platform/files/replacingfile.h"
#include "platform/reportkit/readonlyguard.h"
#include "platform/reportkit/reportrenderer.h"
#include "platform/reportkit/reportsourcereader.h"
#include "platform/reportkit/reporttemplate.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/waitbox.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSqlDatabase>

namespace {

const char ReportConnection[] = "WLGDOC";

} // namespace

NCReport::NCReport(QObject *parent)
    : QObject(parent)
{
}

void NCReport::setReportFile(const QString &path)
{
    m_reportFile = path;
}

void NCReport::setCurrentLanguage(const QString &code)
{
    m_language = code;
}

void NCReport::addParameter(const QString &name, const QString &value)
{
    // A second value under the same name replaces the first; a run does not clear the parameters.
    m_parameters.insert(name, value);
}

bool NCReport::render()
{
    m_error.clear();
    m_cancelled = false;
    const QString name = QDir::toNativeSeparators(m_reportFile);
    // The false keeps Qt from opening the connection itself: a missing or closed one ends the run
    // here with a message.
    const QSqlDatabase database = QSqlDatabase::database(QLatin1String(ReportConnection), false);
    if (!database.isValid() || !database.isOpen())
        return fail(tr("Die Berichtsvorlage %1 kann nicht ausgeführt werden: es ist kein Dokument geöffnet "
                       "(Verbindung \"%2\").")
                        .arg(name, QLatin1String(ReportConnection)));
    // The sources read the open project, which the template must not change.
    const ReadOnlyGuard readOnly(database);
    // An inactive guard restricts nothing, so no source may be read then. The guard is declared
    // before the reader and so outlives it, which keeps the connection read-only until the reader
    // is gone.
    if (!readOnly.isActive())
        return fail(tr("Die Berichtsvorlage %1 kann nicht ausgeführt werden: die Verbindung \"%2\" lässt sich "
                       "nicht auf Lesen beschränken.")
                        .arg(name, QLatin1String(ReportConnection)));

    // Reading even a template within its bound may take a while.
    ReportSourceReader reader(readOnly.connection());
    ReportTemplate report;
    NCReportOutput output;
    QString error;
    bool laidOut = false;
    const bool finished = platform::ui::WaitBox::runInThread(
        tr("Bericht erstellen"), tr("Die Daten des Berichts werden gelesen …"),
        [&] {
            QHash<QString, ReportSourceReader::Rows> rows;
            // Each step needs the result of the one before, so the first failure skips the rest.
            laidOut = report.read(m_reportFile, &error)
                      && reader.read(report.sources, name, &rows, &error) == ReportSourceReader::Outcome::Read
                      && ReportRenderer::layout(report, m_language, rows, m_parameters, &output.pages, &error);
        },
        [&reader] { reader.stop(); });
    // Asked before laidOut: a stopped reading may leave laidOut false too, and that has to count
    // as cancelled, not as an error.
    if (!finished) {
        m_cancelled = true;
        return false;
    }
    if (!laidOut)
        return fail(error);
    // m_output is replaced only after a full layout, so a failed or cancelled run leaves the
    // earlier pages in place.
    output.pageSize = report.pageSize;
    m_output = output;
    return true;
}

bool NCReport::fail(const QString &message)
{
    m_error = message;
    return false;
}

bool NCReport::runReportToPreview()
{
    return render();
}

bool NCReport::runReportToPrinter(int copies, bool showDialog, QWidget *parent)
{
    if (!render())
        return false;
    QPrinter printer;
    printer.setFullPage(true);
    printer.setCopyCount(copies);
    if (showDialog) {
        QPrintDialog dialog(&printer, parent);
        if (platform::ui::ModalDialog::exec(&dialog) != QDialog::Accepted)
            return true;
    }
    // Printed into a file, the report is written whole or not at all, as into a PDF.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName());
    bool painted = false;
    // False means stopped, with m_error still empty; painted tells a failing printer from that.
    if (!paintPages([&](const std::atomic<bool> &stop) { painted = m_output.paint(&printer, stop); }))
        return false;
    if (!painted)
        return fail(tr("Der Bericht %1 konnte nicht gedruckt werden.").arg(QDir::toNativeSeparators(m_reportFile)));
    return true;
}

bool NCReport::runReportToPDF(const QString &fileName)
{
    return render() && writePdf(fileName);
}

bool NCReport::writePdf(const QString &fileName)
{
    bool written = false;
    QString reason;
    const bool finished = paintPages([&](const std::atomic<bool> &stop) {
        // Written beside the target and renamed over it, so that a failed or stopped run leaves an older file as
        // it was.
        platform::files::ReplacingFile file(fileName);
        written = file.open(QIODevice::WriteOnly);
        if (written) {
            // The writer's scope ends before commit(), so that it is done with the file before the
            // file replaces the target.
            QPdfWriter writer(&file);
            writer.setCreator(QStringLiteral("Werklog"));
            written = m_output.paint(&writer, stop);
        }
        // stop is asked once more, since it may be set after the last text was painted.
        written = written && !stop && file.commit();
        // Fetched here because file ends with this lambda.
        reason = file.errorString();
    });
    if (!finished)
        return false;
    if (!written)
        return fail(tr("Die PDF-Datei %1 konnte nicht geschrieben werden:\n%2")
                        .arg(QDir::toNativeSeparators(fileName), reason));
    return true;
}

bool NCReport::paintPages(const std::function<void(const std::atomic<bool> &stop)> &paint)
{
    m_cancelled = !NCReportOutput::paintUnderWaitBox(paint);
    return !m_cancelled;
}

bool NCReport::wasCancelled() const
{
    return m_cancelled;
}

bool NCReport::hasError() const
{
    return !m_error.isEmpty();
}

QString NCReport::lastErrorMsg() const
{
    return m_error;
}

NCReportOutput *NCReport::output()
{
    return &m_output;
}
