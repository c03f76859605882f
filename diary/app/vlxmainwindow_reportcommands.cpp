// The main window's report, navigation and view commands, and what it does on the signals of the report
// editor and the report list.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/vlxentrydatewidget.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "diary/sync/vlxmaildialog.h"
#include "diary/widgets/lineeditwidth.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QDate>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QStatusBar>

#include <algorithm>

namespace {

// The bus event by which the report list and the tables follow a row chosen here.
constexpr int ShowReportRowEvent = 1003;

// isHidden reports whether the widget itself was hidden, not whether it can be seen right now. A
// bar of a window that is not on screen therefore still counts as shown, and the command hides it.
void toggleVisibility(QWidget *widget)
{
    if (widget->isHidden())
        widget->show();
    else
        widget->hide();
}

} // namespace

// The common gate for leaving or changing the current report. An invalid document ends the test
// before the editor is asked; false also means that the editor did not let the pending edits go,
// and callers must then leave the report as it is.
bool VLXMainWindow::submitPendingEdits()
{
    return document->state_valid() && ui.widgetEntry->actionAskForSubmit();
}

// The wait comes first because storing the edits is itself a write. If the wait fails, the edits
// are not touched and the command does not run.
bool VLXMainWindow::submitPendingEditsToWrite()
{
    // A working copy still being written is waited for with the window painting, not within the write.
    return document->awaitWorkingCopy() && submitPendingEdits();
}

// New, insert, copy and delete all write to the diary, so they use the gate that also waits for
// the working copy. The navigation commands below only need submitPendingEdits.
void VLXMainWindow::on_actionEntryNew_triggered()
{
    if (submitPendingEditsToWrite())
        ui.widgetEntry->actionNew();
}

void VLXMainWindow::on_actionEntryInsert_triggered()
{
    if (submitPendingEditsToWrite())
        ui.widgetEntry->actionInsert();
}

void VLXMainWindow::on_actionEntryCopy_triggered()
{
    if (submitPendingEditsToWrite())
        ui.widgetEntry->actionCopy();
}

void VLXMainWindow::on_actionEntryDelete_triggered()
{
    if (submitPendingEditsToWrite())
        ui.widgetEntry->actionDelete();
}

// Changing the number waits for the working copy but does not go through submitPendingEdits. The
// window's state is refreshed afterwards whether or not a number was changed.
void VLXMainWindow::on_actionEntryAlterNumber_triggered()
{
    if (!document->awaitWorkingCopy())
        return;
    ui.widgetEntry->actionAlterNumber();
    updateGui();
}

void VLXMainWindow::on_actionEntryGotoNumber_triggered()
{
    if (!submitPendingEdits())
        return;
    // The typed text is first brought to the form in which the document keeps its numbers. The
    // search and the error message both use that form, so the message can differ from what was
    // typed.
    const QString number = document->entryNumberAtWidth(lineEditEntryNumber->text());
    if (!ui.widgetEntry->actionGotoNumber(number))
        platform::ui::MessageBox::critical(this, tr("Fehler"),
                                           tr("Der Baubericht %1 konnte nicht aufgerufen werden!").arg(number),
                                           QMessageBox::Ok);
}

void VLXMainWindow::on_actionFileExit_triggered()
{
    // close() sends the window a close event, so leaving through the menu takes the same way as
    // closing the window and can still be refused there.
    close();
}

void VLXMainWindow::on_actionEntryGotoFirst_triggered()
{
    // hasPrevious is asked first, so on the first report the command ends without troubling the
    // user about pending edits. The same order holds for the three commands that follow.
    if (ui.widgetEntry->hasPrevious() && submitPendingEdits())
        ui.widgetEntry->actionToFirst();
}

void VLXMainWindow::on_actionEntryGotoPrevious_triggered()
{
    if (ui.widgetEntry->hasPrevious() && submitPendingEdits())
        ui.widgetEntry->actionToPrevious();
}

void VLXMainWindow::on_actionEntryGotoNext_triggered()
{
    if (ui.widgetEntry->hasNext() && submitPendingEdits())
        ui.widgetEntry->actionToNext();
}

void VLXMainWindow::on_actionEntryGotoLast_triggered()
{
    if (ui.widgetEntry->hasNext() && submitPendingEdits())
        ui.widgetEntry->actionToLast();
}

void VLXMainWindow::on_actionViewToolbar_triggered()
{
    toggleVisibility(ui.mainToolBar);
}

void VLXMainWindow::on_actionViewStatusbar_triggered()
{
    toggleVisibility(statusBar());
}

void VLXMainWindow::on_actionViewEntryList_triggered()
{
    toggleVisibility(dockEntryList);
}

void VLXMainWindow::on_actionEntrySearchByDate_triggered()
{
    toggleVisibility(dockEntryDate);
}

void VLXMainWindow::on_actionSettingsSearch_triggered()
{
    toggleVisibility(dockSearch);
}

void VLXMainWindow::on_widgetEntry_currentRowChanged(int row)
{
    // Row -1 stands for no current report and empties the number field; the document is asked for
    // a number only for a real row.
    const QString number = row == -1 ? QString() : document->entryNumberText(row);
    lineEditEntryNumber->setText(number);
    // Every digit shows; the field keeps one width for the numbers the diary gives, up to five digits and a letter.
    lineEditEntryNumber->setFixedWidth(std::max(lineEditWidthFor(lineEditEntryNumber, QStringLiteral("00000m")),
                                                lineEditWidthFor(lineEditEntryNumber, number)));
    // showReportDay reads the current row from the editor instead of taking this parameter, so the
    // editor must already have moved to the new row when it sends the signal.
    showReportDay();
}

void VLXMainWindow::showReportDay()
{
    const int row = ui.widgetEntry->currentRow();
    // Without a current report or a valid document the calendar goes to today. The model is read
    // only after both tests have passed.
    const QDate day = row == -1 || !document->state_valid()
                          ? QDate::currentDate()
                          : document->modelEntryAll()->record(row).value(QStringLiteral("inspection_date")).toDate();
    // A report whose date is empty or unreadable gives an invalid QDate, and the calendar then
    // keeps the day it had.
    if (day.isValid())
        dockWidgetEntryDate->slot_dateSelected(day);
}

void VLXMainWindow::showPhotos(VLXImageManagerWidget *photos)
{
    // The hint is shown again at each opening, because the three photo windows are kept and
    // reused, and a hint hidden earlier would stay hidden.
    photos->hintLabel->show();
    platform::ui::ModalDialog::exec(photos);
}

void VLXMainWindow::on_widgetEntry_displayPhotos1()
{
    showPhotos(imageManager1);
}

void VLXMainWindow::on_widgetEntry_displayPhotos2()
{
    showPhotos(imageManager2);
}

void VLXMainWindow::on_widgetEntry_displayPhotos3()
{
    showPhotos(imageManager3);
}

// Makes the list's row the editor's current report and then posts the row on the event bus. The
// event follows the move, so listeners react when the editor has already been sent to that report.
void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllDisplay(int row)
{
    ui.widgetEntry->actionAskForSubmit();
    ui.widgetEntry->actionGoto(row, -1);
    WlEventsController::instance()->post(ShowReportRowEvent, row);
}

// Copy and delete act on the report the list chose, which they make current first.
void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllCopy(int row)
{
    slot_dockWidgetEntryList_doEntryAllDisplay(row);
    ui.widgetEntry->actionCopy();
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllDelete(int row)
{
    slot_dockWidgetEntryList_doEntryAllDisplay(row);
    ui.widgetEntry->actionDelete();
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryAllMail(int row)
{
    // Edits are stored before the mail dialog opens, so the stored report is up to date when it is
    // mailed; a refusal cancels the mail.
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    // The dialog is kept between uses and must get the id of the chosen report before each run, or
    // it would still hold the previous one.
    mailDialog->setEntryId(document->modelEntryAll()->value(row, QStringLiteral("id")).toInt());
    platform::ui::ModalDialog::exec(mailDialog);
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryDisableDelete()
{
    // The flag keeps the list's answer beyond this call, while the action shows it at once.
    reportDeletable = false;
    ui.actionEntryDelete->setEnabled(false);
}

void VLXMainWindow::slot_dockWidgetEntryList_doEntryEnableDelete()
{
    reportDeletable = true;
    // The list's permission alone is not enough: the action is enabled only while the document is
    // valid. The flag is set in either case.
    ui.actionEntryDelete->setEnabled(document->state_valid());
}
