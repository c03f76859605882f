/*
 * Carries out the report editor's commands: adding, inserting, copying, deleting, locking and
 * renumbering reports, and adding rows to the current report's sub-tables. The report list is kept
 * in number order, so a row number can stop naming the same report after a change; commands that
 * may move a report remember its id and end in showReport, which finds the row again. They share
 * m_currentRow, where -1 means no report, and documentModified. Number changes run through
 * chooseNumber, acceptNumber and raiseEntryCounter in that order, before the models are submitted.
 */
#include "diary/editor/vlxentrywidget.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxentryinsertdialog.h"
#include "diary/editor/vlxentrynumberdialog.h"
#include "diary/editor/vlxtimerecordingwidget.h"
#include "diary/widgets/newrowrefusalbox.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

using platform::ui::MessageBox;

namespace {

const QString EntryNumberField = QStringLiteral("number");
const QString EntryCounterField = QStringLiteral("entrycounter");
constexpr int ProjectRowId = 1;

} // namespace

// Opens the dialog filled with the current report's number and letter, or empty without a current
// report. A null string means the dialog was not accepted, and callers test for it with isNull.
// The letter is appended to the upper-cased number, so number "012" with letter A gives "012A"; a
// letter of 0 means there is none.
QString VLXEntryWidget::chooseNumber(ReportNumberDialog &dialog)
{
    const bool current = document && m_currentRow != -1;
    dialog.setNumber(current ? document->entryNumberText(m_currentRow) : QString());
    dialog.setLetter(current ? document->entryNumberLetter(m_currentRow).toLatin1() : 0);
    if (platform::ui::ModalDialog::exec(&dialog) != QDialog::Accepted)
        return QString();
    QString number = dialog.number().toUpper();
    if (dialog.letter() != 0)
        number += QLatin1Char(dialog.letter());
    return number;
}

// Decides in two stages whether a number may be used. A number held by another report of this
// document is refused outright, while one found in a predecessor file is left to the user.
// exceptRow is the row being renumbered, so that a report does not collide with itself; -1 leaves
// no row out. The comparison is on the whole text, so "12" and "12A" are different numbers.
bool VLXEntryWidget::acceptNumber(const QString &number, int exceptRow, QWidget *questionParent)
{
    const int count = entryCount();
    for (int row = 0; row < count; ++row) {
        if (row != exceptRow && document->entryNumberText(row) == number) {
            MessageBox::critical(this, tr("Fehler"), tr("Die Nummer %1 ist bereits vergeben!").arg(number),
                                 QMessageBox::Ok);
            return false;
        }
    }
    VLXSqlTableModel *predecessors = document->modelExternalEntryNumber();
    const int predecessorCount = rowCountFetched(predecessors);
    for (int row = 0; row < predecessorCount; ++row) {
        if (document->externalEntryNumberText(row) != number)
            continue;
        const QString file = predecessors->value(row, QStringLiteral("filepath")).toString();
        // The first predecessor with the number settles the matter: one question is asked, naming
        // its file, and later matches are not looked at. Only a No refuses.
        return MessageBox::question(questionParent, tr("Warnung"),
                                    tr("Die Nummer %1 ist bereits in der Vorgänger-Datei %2 vergeben!\n"
                                       "Nummer trotzdem vergeben?")
                                        .arg(number, file),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
               != QMessageBox::No;
    }
    return true;
}

// Lifts the project's counter to the given number but never lowers it: with the counter at 12,
// "015" makes it 15 and "007" leaves it alone. The change is only set in the project model here;
// the callers submit it with submitAllLogged.
void VLXEntryWidget::raiseEntryCounter(const QString &number)
{
    // A number with a letter converts to 0 and raises nothing.
    const uint value = number.toUInt(nullptr, 10);
    VLXSqlTableModel *project = document->modelVlx();
    if (project->valueById(ProjectRowId, EntryCounterField).toUInt() < value)
        project->setValueById(ProjectRowId, EntryCounterField, value);
}

// Makes the report with this id the current one, wherever it now stands in the list. When no row
// has the id, the editor is left without a report and the result is false, which actionCopy uses
// to fall back to the first report.
bool VLXEntryWidget::showReport(int entryId)
{
    // Nothing of the report being left is reverted: it was submitted or reverted before.
    m_currentRow = -1;
    const int row = document->modelEntryAll()->rowById(entryId);
    if (row == -1) {
        actionToInvalid();
        return false;
    }
    moveTo(row);
    return true;
}

// Appends a report and shows it. The report being left is reverted first, while m_currentRow still
// names it.
void VLXEntryWidget::actionNew()
{
    if (!document)
        return;
    if (m_currentRow != -1)
        actionRevert();
    // Found again by its id: a look-up by number would miss it where the width exceeds the number's digits.
    const int entryId = appendStoredReport();
    if (entryId != -1)
        showReport(entryId);
}

// Appends a report, submits it and returns its id, or -1 when nothing could be appended. The id is
// read while the returned row still names the new report, because callers need something that
// survives a change of order.
int VLXEntryWidget::appendStoredReport()
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    const int appended = document->appendEntry();
    if (appended == -1)
        return -1;
    const int entryId = entries->value(appended, IdField).toInt();
    entries->submitAllLogged();
    documentModified = true;
    return entryId;
}

// Adds a report under a number the user picks. It is first appended like any other, then given the
// chosen number, moved to its sorted place and submitted, so the row variable changes its meaning
// halfway and only the id is handed to showReport.
void VLXEntryWidget::actionInsert()
{
    if (!document)
        return;
    VLXEntryInsertDialog dialog(this);
    QString number = chooseNumber(dialog);
    // The number is settled before the current report is reverted, so cancelling the dialog or a
    // refused number leaves the editor as it was. With -1 every existing row is checked.
    if (number.isNull() || !acceptNumber(number, -1, nullptr))
        return;
    if (m_currentRow != -1)
        actionRevert();

    // The new report takes the chosen number before it is stored, so that it is stored where its number sorts it.
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    int row = document->appendEntry();
    if (row == -1)
        return;
    // The appended report has the largest number: when it made every number wider, the chosen one widens too.
    const int largest = document->entryNumberValue(row);
    // Suppose the appended report became number 1000. A chosen "042" has three digits against its
    // four and becomes "0042"; one zero is enough, because passing 1000 or 10000 widens the
    // numbers by exactly one digit. Without it the text would not have the width of the others.
    if ((largest == 1000 || largest == 10000)
        && VLXDocument::numberDigits(number) < document->entryNumberDigits(row))
        number.prepend(QLatin1Char('0'));
    entries->setValue(row, EntryNumberField, number);
    document->updateDisplayNumber(row);
    raiseEntryCounter(number);
    // placeRow may move the report, so its return value replaces the old row before anything else
    // is read from it. Reading the id with the earlier row could pick up a neighbour.
    row = entries->placeRow(row);
    const int entryId = entries->value(row, IdField).toInt();
    document->modelVlx()->submitAllLogged();
    entries->submitAllLogged();
    documentModified = true;
    showReport(entryId);
}

// Duplicates the current report and shows the copy. Unsaved input is reverted first, and
// m_currentRow is reset to -1 before the copy is shown. If there is no copy, or it cannot be found
// by its id, the first report is shown instead.
void VLXEntryWidget::actionCopy()
{
    if (!document || m_currentRow == -1)
        return;
    actionRevert();
    const int copy = document->copyEntry(m_currentRow);
    documentModified = true;
    m_currentRow = -1;
    // The copy stands where the list's order puts it.
    if (copy == -1 || !showReport(document->modelEntryAll()->value(copy, IdField).toInt()))
        actionToFirst();
}

// Deletes the current report after a question. A locked report is refused before the user is
// asked. The editor then shows the report that moved up into the freed row, or the last one when
// the deleted report stood at the end.
void VLXEntryWidget::actionDelete()
{
    if (!document || m_currentRow == -1)
        return;
    const QString title = tr("Bericht löschen");
    if (document->modelEntryAll()->value(m_currentRow, QStringLiteral("locked")).toBool()) {
        MessageBox::information(this, title, tr("Sie können einen abgeschlossenen Bericht nicht löschen!"),
                                QMessageBox::Ok);
        return;
    }
    // Named, so that the user sees which report goes.
    const QString question =
        tr("Möchten Sie den Bericht %1 wirklich löschen?").arg(document->entryNumberText(m_currentRow));
    // Only a No stops the deletion. Nothing has been reverted up to here, so declining keeps the
    // input in the editor.
    if (MessageBox::question(this, title, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::No)
        return;

    actionRevert();
    const int oldRow = m_currentRow;
    const bool deleted = document->deleteEntry(oldRow);
    // Some of its rows may be gone even when the report itself could not be deleted.
    documentModified = true;
    if (!deleted) {
        MessageBox::warning(this, title, tr("Der Bericht konnte nicht gelöscht werden."), QMessageBox::Ok);
        // The report still exists, so its row is loaded again. actionGoto is called directly
        // because the list need not be told to move.
        actionGoto(oldRow, -1);
        return;
    }

    const int count = entryCount();
    // Cleared before the move, as the row no longer belongs to the deleted report. With five
    // reports, deleting row 4 leaves four and shows row 3, while deleting row 1 shows the report
    // that had been row 2.
    m_currentRow = -1;
    if (count < 1)
        actionToInvalid();
    else
        moveTo(qMin(oldRow, count - 1));
}

// Offers to submit pending input before asking whether to lock, since the report takes no changes
// afterwards. actionDelete and actionAlterNumber both turn a locked report away.
void VLXEntryWidget::on_pushButtonFinish_clicked()
{
    actionAskForSubmit();
    if (MessageBox::question(this, tr("Bericht abschließen"),
                             tr("Wenn Sie den Bericht abschließen, können Sie keine Änderungen mehr daran "
                                "vornehmen. Fortsetzen?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::No)
        return;
    if (document)
        document->setEntryLocked(m_currentRow, true);
}

// Gives the current report another number. Pending input is dealt with before the dialog opens,
// and the current row is passed as the exception, so confirming the unchanged number is not
// reported as a duplicate.
void VLXEntryWidget::actionAlterNumber()
{
    if (!document)
        return;
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    if (entries->value(m_currentRow, QStringLiteral("locked")).toBool())
        return;
    actionAskForSubmit();
    VLXEntryNumberDialog dialog(this);
    const QString number = chooseNumber(dialog);
    if (number.isNull() || !acceptNumber(number, m_currentRow, this))
        return;

    applyNumber(number);
}

// Expects a number that acceptNumber has let through and a current report. The id is taken first,
// because placeRow can move the report away from m_currentRow. The counter goes into the project
// model, which is submitted before the reports.
void VLXEntryWidget::applyNumber(const QString &number)
{
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    const int entryId = currentEntryId();
    entries->setValue(m_currentRow, EntryNumberField, number);
    document->updateDisplayNumber(m_currentRow);
    raiseEntryCounter(number);
    document->modelVlx()->submitAllLogged();
    entries->submitAllLogged();
    entries->placeRow(m_currentRow);

    // The report stays current wherever the new number sorts it.
    showReport(entryId);
}

void VLXEntryWidget::slot_rehighlight()
{
    ui.entrydataProgress->slot_rehighlight();
    ui.entrydataDeficiencies->slot_rehighlight();
}

void VLXEntryWidget::on_pushButtonPhotos3_clicked()
{
    emit displayPhotos3();
}

void VLXEntryWidget::on_pushButtonPhotos2_clicked()
{
    emit displayPhotos2();
}

void VLXEntryWidget::on_pushButtonPhotos1_clicked()
{
    emit displayPhotos1();
}

// The help page is the button's number, not its tab page's index.
void VLXEntryWidget::on_pushButton_help8_clicked()
{
    emit doOpenHelp(8);
}

void VLXEntryWidget::on_pushButton_help7_clicked()
{
    emit doOpenHelp(7);
}

void VLXEntryWidget::on_pushButton_help6_clicked()
{
    emit doOpenHelp(6);
}

void VLXEntryWidget::on_pushButton_help5_clicked()
{
    emit doOpenHelp(5);
}

void VLXEntryWidget::on_pushButton_help4_clicked()
{
    emit doOpenHelp(4);
}

void VLXEntryWidget::on_pushButton_help3_clicked()
{
    emit doOpenHelp(3);
}

void VLXEntryWidget::on_pushButton_help2_clicked()
{
    emit doOpenHelp(2);
}

void VLXEntryWidget::on_pushButton_help1_clicked()
{
    emit doOpenHelp(1);
}

// Shared body of the add-button slots: each passes the document's append method for its own table.
// A result of 0 or more counts as success, and a negative one brings up the refusal box. Without a
// document or a current report the click does nothing.
void VLXEntryWidget::appendSubTableRow(int (VLXDocument::*append)(int entryId))
{
    // The view has marked the document as changed; the new row marks the report through dataChangedHandler.
    if (!document || m_currentRow == -1 || (document->*append)(currentEntryId()) >= 0)
        return;
    NewRowRefusalBox::show(this, document);
}

void VLXEntryWidget::slot_entrydataAttendees_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryAttendee);
}

void VLXEntryWidget::slot_entrydataWorkforce_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryWorkforce);
}

void VLXEntryWidget::slot_entrydataDelay_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryDelay);
}

void VLXEntryWidget::slot_entrydataObstruction_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryObstruction);
}

void VLXEntryWidget::slot_entrydataDfcy_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryDfcy);
}

void VLXEntryWidget::slot_entrydataAcceptance_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryAcceptance);
}

void VLXEntryWidget::slot_entrydataDirective_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryDirective);
}

void VLXEntryWidget::slot_entrydataAuxiliaryService_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryAuxiliaryservice);
}

void VLXEntryWidget::slot_entrydataConstructionMeasures_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryConstructionmeasure);
}

void VLXEntryWidget::slot_entrydataConstructionMaterial_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryConstructionmaterial);
}

void VLXEntryWidget::slot_entrydataScheduledDelivery_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryScheduleddelivery);
}

// A toggled box counts as a change at once, before the binding commits it on leaving the box.
void VLXEntryWidget::slot_entrydataConstructionMaterialSample_stateChanged(int)
{
    documentModified = true;
}

void VLXEntryWidget::slot_entrydataPrintNotice_stateChanged(int)
{
    documentModified = true;
}

void VLXEntryWidget::slot_entrydataPrintTelephoneNotice_stateChanged(int)
{
    documentModified = true;
}

void VLXEntryWidget::slot_entrydataTelephoneNotice_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryTelephoneNotice);
}

void VLXEntryWidget::slot_entrydataConcern_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryConcern);
}

void VLXEntryWidget::slot_entrydataEquipment_addButtonClicked()
{
    appendSubTableRow(&VLXDocument::appendEntryEquipment);
}

// Lets the user record times for one workforce row and takes the totals over into that row. The
// report comes from the signal's entryId, not from m_currentRow, and the same id selects both the
// time recording model and the workforce model.
void VLXEntryWidget::slot_entrydataWorkforce_startTimeRecording(int, int id, int entryId)
{
    if (!document)
        return;
    VLXTimeRecordingWidget dialog(this);
    dialog.setWorkforceId(id);
    dialog.setEntryId(entryId);
    dialog.setDocument(document);
    dialog.setTimeRecordingModel(document->modelEntryTimeRecording(entryId));
    // With any result other than 1, the person count, man hours and person type of the workforce
    // row stay untouched.
    if (dialog.execRecording() != 1)
        return;
    // Written with the report; without man hours the column is NULL, which the printouts leave empty.
    VLXSqlTableModel *workforce = document->modelEntryWorkforce(entryId);
    workforce->setValueById(id, QStringLiteral("person_count"), dialog.personCount());
    workforce->setValueById(id, QStringLiteral("man_hours"),
                            dialog.hasManHours() ? QVariant(dialog.manHours()) : QVariant(QVariant::Double));
    workforce->setValueById(id, QStringLiteral("person_type"), dialog.personTypes());
    // Runs after all three fields are set, so that the count is taken from the new values.
    updateWorkforceCount();
}
