// The report template commands of the main window: the project data sheet and the user's own templates to
// the printer, into a PDF file or into the preview window, and the template designer. The templates read
// the open project through the document's connection themselves; the window passes the template, the language
// and the project's participants, and chooses the output.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/statementbound.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/printing/pdfviewer.h"
#include "platform/files/programsidefolder.h"
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/reportkit/ncreport.h"
#include "platform/reportkit/ncreportpreviewwindow.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSettings>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using platform::ui::FileDialog;
using platform::ui::MessageBox;

namespace {

const char ReportSettingsGroup[] = "Reports";
const char StdReportDirKey[] = "stdReportDir";
const char StdProjectDataRepKey[] = "stdProjectDataRep";
const char UserReportDirKey[] = "userReportDir";
const char PdfExportSettingsGroup[] = "PDFExport";
const char ProjectDataPdfDirKey[] = "stdProjectDataPDFDir";
const char ReportPdfDirKey[] = "stdReportPDFDir";
const char ProjectDataReportName[] = "ProjectDataReport.xml";

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString reportsFolder()
{
    return programFolder() + QLatin1String("/reports");
}

QString folderOfFile(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// The report kit's language: the first two letters of the default locale's name.
QString reportLanguage()
{
    return QLocale().name().left(2);
}

QString reportTemplateFilter()
{
    return VLXMainWindow::tr("Berichtsvorlage Dateien (*.xml)");
}

// Shows the kit's error of the last run of report; true when there is none. A run stopped with "Abbrechen"
// did not succeed, and needs no box.
bool reportRunSucceeded(const NCReport &report)
{
    // The kit's reading of the sources replaced the bound of the document's statements with its own.
    StatementBound::install(VLXDocument::database());
    if (report.wasCancelled())
        return false;
    if (!report.hasError())
        return true;
    MessageBox::critical(nullptr, VLXMainWindow::tr("Fehler bei Berichtsvorlage"), report.lastErrorMsg(),
                         QMessageBox::Ok);
    return false;
}

// The project's three participants in the company-related output format, which the templates cannot build in
// SQL, as the parameters "participant1" to "participant3"; empty where none is chosen or its row is gone.
void addParticipants(NCReport &report)
{
    QSqlQuery project(VLXDocument::database());
    const bool read = project.exec(QStringLiteral("SELECT address1, address2, address3 FROM vlx WHERE id = 1"))
                      && project.next();
    QSqlQuery company(VLXDocument::database());
    company.prepare(QStringLiteral("SELECT * FROM company WHERE id = :id"));
    for (int i = 0; i < 3; ++i) {
        QString participant;
        company.bindValue(QStringLiteral(":id"), read ? project.value(i).toInt() : 0);
        if (read && company.exec() && company.next()) {
            QMap<QString, QString> record;
            for (int field = 0; field < company.record().count(); ++field)
                record.insert(company.record().fieldName(field), company.value(field).toString().trimmed());
            participant = formatCompanyOutput1FromMap(record, false);
        }
        report.addParameter(QStringLiteral("participant%1").arg(i + 1), participant);
    }
}

// A report object for templatePath that has run to the preview's output; null after the kit's error box.
std::unique_ptr<NCReport> runToPreview(const QString &templatePath)
{
    auto report = std::make_unique<NCReport>(nullptr);
    report->setReportFile(templatePath);
    report->setCurrentLanguage(reportLanguage());
    addParticipants(*report);
    report->runReportToPreview();
    return reportRunSucceeded(*report) ? std::move(report) : nullptr;
}

// The window's PDF export of templatePath proposing fileName in the folder of "PDFExport/<folderKey>"; the
// folder of the written file is stored there.
void exportToPdfFolder(VLXMainWindow &window, const QString &templatePath, const char *folderKey,
                       const QString &defaultFolder, const QString &fileName)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(PdfExportSettingsGroup));
    QString pdf = settings.value(QLatin1String(folderKey), defaultFolder).toString() + QLatin1Char('/') + fileName;
    if (window.exportReportToPdf(templatePath, pdf))
        settings.setValue(QLatin1String(folderKey), folderOfFile(pdf));
}

} // namespace

QString VLXMainWindow::projectDataReportFile()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(ReportSettingsGroup));
    const QString path = QStringLiteral("%1/%2").arg(
        settings.value(QLatin1String(StdReportDirKey), reportsFolder()).toString(),
        settings.value(QLatin1String(StdProjectDataRepKey), QLatin1String(ProjectDataReportName)).toString());
    if (QFileInfo::exists(path))
        return path;
    MessageBox::warning(nullptr, tr("Fehler beim Öffnen der Berichtsvorlage"),
                        tr("Konnte die Berichtsvorlage %1 nicht öffnen, bitte Berichtsdatei auswählen.").arg(path),
                        QMessageBox::Ok);
    const QString picked =
        FileDialog::getOpenFileName(this, tr("Berichtsvorlage auswählen"), programFolder(), reportTemplateFilter());
    // The sheet's file name stays: the next run looks for it in the picked folder.
    if (!picked.isEmpty())
        settings.setValue(QLatin1String(StdReportDirKey), folderOfFile(picked));
    return picked;
}

QString VLXMainWindow::pickUserReport()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(ReportSettingsGroup));
    const QString picked = FileDialog::getOpenFileName(
        this, tr("Berichtsvorlage auswählen"), settings.value(QLatin1String(UserReportDirKey), reportsFolder()).toString(),
        reportTemplateFilter());
    if (!picked.isEmpty())
        settings.setValue(QLatin1String(UserReportDirKey), folderOfFile(picked));
    return picked;
}

QString VLXMainWindow::projectName() const
{
    VLXSqlTableModel *project = document ? document->modelVlx() : nullptr;
    return project ? project->valueById(1, QStringLiteral("name")).toString() : QString();
}

void VLXMainWindow::on_actionProjektdatenblatt_triggered()
{
    const QString report = projectDataReportFile();
    if (!report.isEmpty())
        printReport(report);
}

void VLXMainWindow::on_actionProjektdatenblatt2PDF_triggered()
{
    const QString report = projectDataReportFile();
    if (!report.isEmpty())
        exportToPdfFolder(*this, report, ProjectDataPdfDirKey,
                          platform::files::ProgramSideFolder::writable(programFolder() + QLatin1String("/PDF"),
                                                                       QStandardPaths::DocumentsLocation),
                          projectNameForFiles() + QLatin1String(" - ") + tr(" Projektdatenblatt.pdf"));
}

void VLXMainWindow::on_actionEigene_Berichte_triggered()
{
    const QString report = pickUserReport();
    if (!report.isEmpty())
        printReport(report);
}

void VLXMainWindow::on_actionReport2PDF_triggered()
{
    const QString report = pickUserReport();
    if (report.isEmpty())
        return;
    QString name = QFileInfo(report).fileName();
    if (name.endsWith(QLatin1String("xml")))
        name.chop(4);
    exportToPdfFolder(*this, report, ReportPdfDirKey,
                      platform::files::ProgramSideFolder::writable(folderOfFile(report),
                                                                   QStandardPaths::DocumentsLocation),
                      projectNameForFiles() + QLatin1String(" - ") + name + QLatin1String(".pdf"));
}

void VLXMainWindow::on_actionBerichte_bearbeiten_triggered()
{
    auto *report = new NCReport(this);
    auto *designer = new NCRDMainWindow(nullptr, Qt::WindowFlags());
    designer->setReport(report);
    designer->setWindowTitle(tr("Werklog - Berichtseditor"));
    designer->setAttribute(Qt::WA_DeleteOnClose);
    designers.removeAll(nullptr);
    designers.append(designer);
    designer->show();
}

void VLXMainWindow::previewReport(const QString &templatePath)
{
    std::unique_ptr<NCReport> report = runToPreview(templatePath);
    if (!report)
        return;
    auto *preview = new NCReportPreviewWindow(nullptr, Qt::WindowFlags());
    preview->setWindowTitle(tr("Bericht erstellen"));
    preview->setOutput(report->output());
    // The window owns the report from here on, and with it the output it shows.
    preview->setReport(report.release());
    preview->setWindowModality(Qt::ApplicationModal);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
}

void VLXMainWindow::printReport(const QString &templatePath)
{
    const std::unique_ptr<NCReport> report = runToPreview(templatePath);
    if (report) {
        report->runReportToPrinter(1, true, nullptr);
        reportRunSucceeded(*report);
    }
}

bool VLXMainWindow::exportReportToPdf(const QString &templatePath, QString &pdfPath)
{
    if (templatePath.isEmpty())
        return false;
    const std::unique_ptr<NCReport> report = runToPreview(templatePath);
    if (!report)
        return false;
    QString fileName = FileDialog::getSaveFileName(nullptr, tr("Speichern als PDF-Dokument"), pdfPath,
                                                   tr("Pdf files (*.pdf)"));
    if (fileName.isEmpty())
        return false;
    if (QFileInfo(fileName).suffix().toLower() != QLatin1String("pdf"))
        fileName += QLatin1String(".pdf");
    report->runReportToPDF(fileName);
    if (!reportRunSucceeded(*report))
        return false;
    PdfViewer::open(fileName);
    pdfPath = fileName;
    return true;
}
