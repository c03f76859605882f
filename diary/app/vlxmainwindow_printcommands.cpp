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
#include "platform/files/filenames.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

// The pointer is tested first, because the other two calls go through it. The model is part of the
// test since callers read report rows from it without checking it again.
bool VLXMainWindow::isDocumentOpen() const
{
    return document && document->state_valid() && document->modelEntryAll();
}

// The project name goes through FileNames::fromText because it becomes part of a proposed file
// name. With no document or project model, projectName gives an empty string, and that is what
// gets converted.
QString VLXMainWindow::projectNameForFiles() const
{
    return platform::files::FileNames::fromText(projectName());
}

void VLXMainWindow::warnNoEntryChosen()
{
    platform::ui::MessageBox::warning(this, tr("Hinweis"), tr("Sie haben keinen Bautagesbericht ausgewählt!"),
                                      QMessageBox::Ok);
}

// The shared last step for one report or many: the ids choose the reports, and the mode chooses
// printer, PDF or preview. The file name is filled by the callers only for PDF output and is empty
// otherwise.
void VLXMainWindow::printEntries(int mode, const QList<int> &ids, const QString &fileName)
{
    CWlPrintoutReport printout(this, ids);
    printout.print(mode, fileName, true);
}

// The caller must have checked that the row is not negative and that the report model exists,
// since both are used here directly. The row is turned into the report's id, which is what the
// printout works with.
void VLXMainWindow::printEntryRow(int mode, int row)
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    const int id = entries->value(row, QStringLiteral("id")).toInt();
    QString fileName;
    if (mode == CWlPrintout::PdfOutput) {
        const QString number = entries->value(row, QStringLiteral("number")).toString();
        // Both texts go into one arg call, which replaces the markers in a single pass. With two
        // chained calls, a project name containing "%2" would be filled with the report number.
        // Project "Nord" and number "12" give "Nord - Bericht 12.pdf".
        fileName = tr("%1 - Bericht %2.pdf").arg(projectNameForFiles(), platform::files::FileNames::fromText(number));
    }
    printEntries(mode, {id}, fileName);
}

void VLXMainWindow::printChosenEntries(int mode)
{
    if (!document->state_valid())
        return;
    // Pending edits are stored before the selection opens, so the chosen reports are printed with
    // them. If the editor refuses, the command ends before the user has picked anything.
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    QList<int> ids;
    // selectEntries fills ids and returns false when there is nothing to print, which leads to the
    // warning instead of an empty printout.
    if (!selectEntries(ids)) {
        warnNoEntryChosen();
        return;
    }
    printEntries(mode, ids,
                 mode == CWlPrintout::PdfOutput ? projectNameForFiles() + QStringLiteral(" - ") + tr(" Berichte.pdf")
                                                : QString());
}

// Printer, PDF and preview of the report shown in the editor share this path. The checks come
// first, then the pending edits are stored, and only then is the current row read.
void VLXMainWindow::printCurrentEntry(int mode)
{
    if (!isDocumentOpen())
        return;
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    const int row = ui.widgetEntry->currentRow();
    if (row < 0) {
        // Without a current report only the preview tells the user so; printing and PDF export end
        // silently.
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
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    // The report list offers its menu only on a row of an open document; without its model there is no row.
    if (row < 0 || !document->modelEntryAll())
        return;
    // The row comes from the report list, so the printed report need not be the one open in the
    // editor.
    printEntryRow(CWlPrintout::PrinterOutput, row);
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllPdf(int row)
{
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    // This check follows the storing of edits, so pending edits are stored even when the row is
    // then turned down. It covers what printEntryRow relies on: an open document with its model
    // and a row that is not negative.
    if (!isDocumentOpen() || row < 0)
        return;
    printEntryRow(CWlPrintout::PdfOutput, row);
}

// Serves the twenty list commands below, two for each of the types 0 to 9. The dialog gets the id
// of the editor's current report, so without a current report the command does nothing.
void VLXMainWindow::printList(int listType, bool pdf)
{
    if (!isDocumentOpen())
        return;
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    const int row = ui.widgetEntry->currentRow();
    if (row < 0)
        return;
    const int entryId = document->modelEntryAll()->value(row, QStringLiteral("id")).toInt();
    CWlMangelListeDialog dialog(this, entryId, listType, pdf);
    // The project name has to be in place before the dialog runs, and it is set only for PDF
    // output.
    if (pdf)
        dialog.projectName = projectNameForFiles();
    platform::ui::ModalDialog::exec(&dialog);
}

// Each list has a pair of handlers that pass the same type number and differ only in the PDF flag.
// The number selects the list in the dialog, so it must agree with the dialog's own numbering.
void VLXMainWindow::on_actionMangelListe_triggered()
{
    printList(0, false);
}

void VLXMainWindow::on_actionMangelListePDF_triggered()
{
    printList(0, true);
}

void VLXMainWindow::on_actionObstructionList_triggered()
{
    printList(1, false);
}

void VLXMainWindow::on_actionObstructionListPDF_triggered()
{
    printList(1, true);
}

void VLXMainWindow::on_actionDelayList_triggered()
{
    printList(2, false);
}

void VLXMainWindow::on_actionDelayListPDF_triggered()
{
    printList(2, true);
}

void VLXMainWindow::on_actionDirectiveList_triggered()
{
    printList(3, false);
}

void VLXMainWindow::on_actionDirectiveListPDF_triggered()
{
    printList(3, true);
}

// Type 4; the menu action's name and this number are linked only here.
void VLXMainWindow::on_actionAuxiliaryServiceList_triggered()
{
    printList(4, false);
}

void VLXMainWindow::on_actionAuxiliaryServiceListPDF_triggered()
{
    printList(4, true);
}

void VLXMainWindow::on_actionMaterialList_triggered()
{
    printList(5, false);
}

void VLXMainWindow::on_actionMaterialListPDF_triggered()
{
    printList(5, true);
}

void VLXMainWindow::on_actionMeasureList_triggered()
{
    printList(6, false);
}

void VLXMainWindow::on_actionMeasureListPDF_triggered()
{
    printList(6, true);
}

void VLXMainWindow::on_actionDeliveryList_triggered()
{
    printList(7, false);
}

void VLXMainWindow::on_actionDeliveryListPDF_triggered()
{
    printList(7, true);
}

void VLXMainWindow::on_actionTimeRecording_triggered()
{
    printList(8, false);
}

void VLXMainWindow::on_actionTimeRecordingPDF_triggered()
{
    printList(8, true);
}

// Type 9 is the last one in use; a further list needs a number the dialog knows as well.
void VLXMainWindow::on_actionEquipment_triggered()
{
    printList(9, false);
}

void VLXMainWindow::on_actionEquipmentPDF_triggered()
{
    printList(9, true);
}

// Unlike the lists above, this needs a valid document but no current report, because the printout
// receives no report id.
void VLXMainWindow::printCompanyList(bool pdf)
{
    if (!document->state_valid())
        return;
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    CWlPrintFirmList printout(this);
    // The file name is built only for PDF output; the printer run gets an empty string.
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
    // Even for the empty form, pending edits are stored first, and a refusal cancels the print.
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    CWlPrintoutFormblatt printout(this);
    printout.print(false);
}

// The page settings can be opened without a document, so nothing is checked or stored here.
void VLXMainWindow::on_actionPrintoutSettings_triggered()
{
    CWlPrintoutSettings dialog(this);
    platform::ui::ModalDialog::exec(&dialog);
}
