/*
 * Moves the editor from report to report and answers a choice made in the report list. Steps by
 * position, number or date go through moveTo, which loads the row and posts ShowReportRowEvent so
 * that the list follows. A ReportChosenEvent from the list takes the other direction and loads the
 * row with actionGoto alone. Row -1 stands for no report and is where the steps lead when there
 * are no reports.
 */
#include "diary/editor/vlxentrywidget.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/wlevent.h"
#include "diary/document/wleventscontroller.h"

#include <QSqlRecord>

void VLXEntryWidget::moveTo(int row)
{
    actionGoto(row, -1);
    WlEventsController::instance()->post(ShowReportRowEvent, row);
}

void VLXEntryWidget::actionToFirst()
{
    if (entryCount() > 0)
        moveTo(0);
    else
        actionToInvalid();
}

void VLXEntryWidget::actionToLast()
{
    const int count = entryCount();
    if (count < 1)
        actionToInvalid();
    else
        moveTo(count - 1);
}

void VLXEntryWidget::actionToNext()
{
    const int count = entryCount();
    // The target is held within the list: on the last row the step loads that row again, and from
    // -1 it leads to row 0.
    if (count < 1)
        actionToInvalid();
    else
        moveTo(qMin(m_currentRow + 1, count - 1));
}

void VLXEntryWidget::actionToPrevious()
{
    if (entryCount() < 1)
        actionToInvalid();
    else
        moveTo(qMax(m_currentRow - 1, 0));
}

void VLXEntryWidget::actionToInvalid()
{
    actionGoto(-1, -1);
}

bool VLXEntryWidget::actionGotoNumber(QString number)
{
    const int count = entryCount();
    for (int row = 0; row < count; ++row) {
        if (document->entryNumberText(row) == number) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// Shows the first report in list order with this inspection date; later ones of the same day are
// not reached this way. Without a match the current report stays.
bool VLXEntryWidget::actionGotoDate(QDate date)
{
    const int count = entryCount();
    for (int row = 0; row < count; ++row) {
        if (document->modelEntryAll()->record(row).value(QStringLiteral("inspection_date")).toDate() == date) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

bool VLXEntryWidget::hasPrevious() const
{
    return m_currentRow > 0;
}

bool VLXEntryWidget::hasNext() const
{
    // The -1 test is needed because -1 would otherwise count as lying before the last row.
    return document && m_currentRow != -1 && m_currentRow < entryCount() - 1;
}

void VLXEntryWidget::customEvent(QEvent *event)
{
    const bool handled = WlEvent::handle(event, [this](WlEvent &busEvent) {
        if (int(busEvent.type()) != ReportChosenEvent)
            return;
        // The list already shows the row, so nothing is posted back, unless the report keeps input the document
        // does not hold: then the list goes back to it. Chosen again, the report being edited keeps its edits, and
        // one the editor shows is not loaded anew.
        const int row = busEvent.arg(0).toInt();
        if (row == m_currentRow && (dirty || (mapper && mapper->currentIndex() == row)))
            return;
        if (dirty && !actionAskForSubmit()) {
            WlEventsController::instance()->post(ShowReportRowEvent, m_currentRow);
            return;
        }
        actionGoto(row, -1);
    });
    if (!handled)
        QWidget::customEvent(event);
}
