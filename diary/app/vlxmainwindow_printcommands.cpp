// The print, PDF and preview commands: daily reports, the ten list printouts, the company list, the empty
// report form and the page settings. They check the document, store pending edits and hand over.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/printing/cwlprintfirmlist.h"
#include "diary/printing/cwlprintoutformblatt.h"
#include "diary/printing/cwlprintoutsettings.h"
#include "diary/report/cwlmangellistedialog.h"
#include "diary/report/cwlprintoutreport.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

bool VLXMainWindow::isDocumentOpen() const
{
    return document && document->state_valid() && document->modelEntryAll();
}

void VLXMainWindow::connectPrintCommands()
{
    // List type as the list-printout dialog knows it, to the printer or into a PDF file.
    const struct {
        QAction *action;
        int listType;
        bool pdf;
    } listCommands[] = {
        {ui.actionMangelListe, 0, false},          {ui.actionMangelListePDF, 0, true},
        {ui.actionObstructionList, 1, false},      {ui.actionObstructionListPDF, 1, true},
        {ui.actionDelayList, 2, false},            {ui.actionDelayListPDF, 2, true},
        {ui.actionDirectiveList, 3, false},        {ui.actionDirectiveListPDF, 3, true},
        {ui.actionAuxiliaryServiceList, 4, false}, {ui.actionAuxiliaryServiceListPDF, 4, true},
        {ui.actionMaterialList, 5, false},         {ui.actionMaterialListPDF, 5, true},
        {ui.actionMeasureList, 6, false},          {ui.actionMeasureListPDF, 6, true},
        {ui.actionDeliveryList, 7, false},         {ui.actionDeliveryListPDF, 7, true},
        {ui.actionTimeRecording, 8, false},        {ui.actionTimeRecordingPDF, 8, true},
        {ui.actionEquipment, 9, false},            {ui.actionEquipmentPDF, 9, true},
    };
    for (const auto &command : listCommands) {
        const int listType = command.listType;
        const bool pdf = command.pdf;
        connect(command.action, &QAction::triggered, this, [this, listType, pdf] { printList(listType, pdf); });
    }
}

QString VLXMainWindow::projectNameForFiles() const
{
    return document->modelVlx()->valueById(1, QStringLiteral("name")).toString();
}

void VLXMainWindow::warnNoEntryChosen()
{
    platform::ui::MessageBox::warning(this, tr("Hinweis"), tr("Sie haben keinen Bautagesbericht ausgewählt!"),
                                      QMessageBox::Ok);
}

void VLXMainWindow::printEntries(int mode, const QList<int> &ids, const QString &fileName)
{
    CWlPrintoutReport printout(this, ids);
    printout.print(mode, fileName, true);
}

void VLXMainWindow::printEntryRow(int mode, int row)
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    const int id = entries->value(row, QStringLiteral("id")).toInt();
    QString fileName;
    if (mode == CWlPrintout::PdfOutput)
        fileName = tr("%1 - Bericht %2.pdf")
                       .arg(projectNameForFiles(), entries->value(row, QStringLiteral("number")).toString());
    printEntries(mode, {id}, fileName);
}

void VLXMainWindow::printChosenEntries(int mode)
{
    if (!document->state_valid())
        return;
    ui.widgetEntry->actionAskForSubmit();
    QList<int> ids;
    if (!selectEntries(ids)) {
        warnNoEntryChosen();
        return;
    }
    printEntries(mode, ids,
                 mode == CWlPrintout::PdfOutput ? projectNameForFiles() + QStringLiteral(" - ") + tr(" Berichte.pdf")
                                                : QString());
}

void VLXMainWindow::printCurrentEntry(int mode)
{
    if (!isDocumentOpen())
        return;
    ui.widgetEntry->actionAskForSubmit();
    const int row = ui.widgetEntry->currentRow();
    if (row < 0) {
        if (mode == CWlPrintout::PreviewOutput)
            warnNoEntryChosen();
        return;
    }
    printEntryRow(mode, row);
}

void VLXMainWindow::on_actionFilePrintEntries_triggered()
{
    printChosenEntries(CWlPrintout::PrinterOutput);
}

void VLXMainWindow::on_actionFilePDFEntries_triggered()
{
    printChosenEntries(CWlPrintout::PdfOutput);
}

void VLXMainWindow::on_actionFilePrintCurEntry_triggered()
{
    printCurrentEntry(CWlPrintout::PrinterOutput);
}

void VLXMainWindow::on_actionFilePDFCurEntry_triggered()
{
    printCurrentEntry(CWlPrintout::PdfOutput);
}

void VLXMainWindow::on_actionFilePreviewEntry_triggered()
{
    printCurrentEntry(CWlPrintout::PreviewOutput);
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllPrint(int row)
{
    ui.widgetEntry->actionAskForSubmit();
    // The report list offers its menu only on a row of an open document; without its model there is no row.
    if (row < 0 || !document->modelEntryAll())
        return;
    printEntryRow(CWlPrintout::PrinterOutput, row);
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllPdf(int row)
{
    ui.widgetEntry->actionAskForSubmit();
    if (!isDocumentOpen() || row < 0)
        return;
    printEntryRow(CWlPrintout::PdfOutput, row);
}

void VLXMainWindow::printList(int listType, bool pdf)
{
    if (!isDocumentOpen())
        return;
    ui.widgetEntry->actionAskForSubmit();
    const int row = ui.widgetEntry->currentRow();
    if (row < 0)
        return;
    const int entryId = document->modelEntryAll()->value(row, QStringLiteral("id")).toInt();
    CWlMangelListeDialog dialog(this, entryId, listType, pdf);
    if (pdf)
        dialog.projectName = projectNameForFiles();
    platform::ui::ModalDialog::exec(&dialog);
}

void VLXMainWindow::printCompanyList(bool pdf)
{
    if (!document->state_valid())
        return;
    ui.widgetEntry->actionAskForSubmit();
    CWlPrintFirmList printout(this);
    printout.print(pdf, pdf ? projectNameForFiles() + QStringLiteral(" - ") + tr(" Firmenliste.pdf") : QString());
}

void VLXMainWindow::on_actionFilePrintCompanyList_triggered()
{
    printCompanyList(false);
}

void VLXMainWindow::on_actionCompanyListPDF_triggered()
{
    printCompanyList(true);
}

void VLXMainWindow::on_actionFilePrintEmptyEntry_triggered()
{
    if (!document->state_valid())
        return;
    ui.widgetEntry->actionAskForSubmit();
    CWlPrintoutFormblatt printout(this);
    printout.print(false);
}

void VLXMainWindow::on_actionPrintoutSettings_triggered()
{
    CWlPrintoutSettings dialog(this);
    platform::ui::ModalDialog::exec(&dialog);
}
