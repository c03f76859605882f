#include "platform/reportkit/ncreport.h"

#include "platform/files/replacingfile.h"
#include "platform/reportkit/reportrenderer.h"
#include "platform/reportkit/reporttemplate.h"
#include "platform/ui/modaldialog.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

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

bool NCReport::render()
{
    m_error.clear();
    ReportTemplate report;
    QString error;
    NCReportOutput output;
    if (!report.read(m_reportFile, &error) || !ReportRenderer::layout(report, m_language, &output.pages, &error))
        return fail(error);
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
    if (!m_output.paint(&printer))
        return fail(tr("Der Bericht %1 konnte nicht gedruckt werden.").arg(QDir::toNativeSeparators(m_reportFile)));
    return true;
}

bool NCReport::runReportToPDF(const QString &fileName)
{
    if (!render())
        return false;
    // Written beside the target and renamed over it, so a failed run leaves an older file as it was.
    platform::files::ReplacingFile file(fileName);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Werklog"));
        written = m_output.paint(&writer);
    }
    if (!written || !file.commit())
        return fail(tr("Die PDF-Datei %1 konnte nicht geschrieben werden:\n%2")
                        .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return true;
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
