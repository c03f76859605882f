// Copying and deleting whole daily reports with the rows of their sub-tables.

#include "diary/document/vlxdocument.h"

#include "diary/document/helpers.h"
#include "diary/document/transactionguard.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QSqlRecord>

namespace {

const QString EntryIdField = QStringLiteral("entry_id");
const QString WorkforceIdField = QStringLiteral("workforce_id");

} // namespace

int VLXDocument::entryId(int row) const
{
    return m_modelEntryAll ? m_modelEntryAll->value(row, IdField, Qt::EditRole).toInt() : 0;
}

bool VLXDocument::isEntryRow(int row) const
{
    return m_modelEntryAll && row >= 0 && row < rowCountFetched(m_modelEntryAll);
}

void VLXDocument::copyRowValues(VLXSqlTableModel *source, int sourceRow, VLXSqlTableModel *target, int targetRow,
                                const QStringList &skipped)
{
    const QSqlRecord fields = source->record();
    for (int column = 0; column < fields.count(); ++column) {
        const QString field = fields.fieldName(column);
        if (!skipped.contains(field))
            target->setValue(targetRow, field, source->value(sourceRow, field, Qt::EditRole), Qt::EditRole);
    }
}

void VLXDocument::copyEntryRows(EntryModel kind, int (VLXDocument::*append)(int), int sourceId, int targetId)
{
    VLXSqlTableModel *source = entryModel(kind, sourceId);
    VLXSqlTableModel *target = entryModel(kind, targetId);
    const int rows = rowCountFetched(source);
    for (int row = 0; row < rows; ++row) {
        const int copy = (this->*append)(targetId);
        if (copy >= 0)
            copyRowValues(source, row, target, copy, {IdField, EntryIdField});
    }
    target->submitAllLogged();
}

void VLXDocument::copyEntryWorkforce(int sourceId, int targetId)
{
    VLXSqlTableModel *sourceWorkforce = entryModel(EntryWorkforce, sourceId);
    VLXSqlTableModel *sourceTimes = entryModel(EntryTimeRecording, sourceId);
    VLXSqlTableModel *targetWorkforce = entryModel(EntryWorkforce, targetId);
    VLXSqlTableModel *targetTimes = entryModel(EntryTimeRecording, targetId);
    const int workforceRows = rowCountFetched(sourceWorkforce);
    const int timeRows = rowCountFetched(sourceTimes);
    for (int row = 0; row < workforceRows; ++row) {
        const int copy = appendEntryWorkforce(targetId);
        if (copy < 0)
            continue;
        copyRowValues(sourceWorkforce, row, targetWorkforce, copy, {IdField, EntryIdField});
        const int oldWorkforceId = sourceWorkforce->value(row, IdField, Qt::EditRole).toInt();
        const int newWorkforceId = targetWorkforce->value(copy, IdField, Qt::EditRole).toInt();
        // Time rows follow their workforce row; rows of no workforce row of the report stay behind.
        for (int timeRow = 0; timeRow < timeRows; ++timeRow) {
            if (sourceTimes->value(timeRow, WorkforceIdField, Qt::EditRole).toInt() != oldWorkforceId)
                continue;
            const int timeCopy = appendEntryTimeRecording(targetId, newWorkforceId);
            if (timeCopy >= 0)
                copyRowValues(sourceTimes, timeRow, targetTimes, timeCopy, {IdField, WorkforceIdField, EntryIdField});
        }
    }
    targetWorkforce->submitAllLogged();
    targetTimes->submitAllLogged();
}

int VLXDocument::copyEntry(int row)
{
    if (!isEntryRow(row))
        return -1;
    const int sourceId = entryId(row);
    // One exclusive transaction over the whole copy, ended on every way out; nothing is rolled back.
    TransactionGuard transaction(this);
    int copy = appendEntry();
    if (copy < 0)
        return -1;
    // The copy keeps its own number and draft state. Placed above the source, it moved the source down a row; with
    // the source's values it may sort elsewhere.
    copyRowValues(m_modelEntryAll, copy <= row ? row + 1 : row, m_modelEntryAll, copy,
                  {IdField, QStringLiteral("number"), QStringLiteral("locked")});
    copy = m_modelEntryAll->placeRow(copy);
    if (!m_modelEntryAll->submitAllLogged())
        return -1;
    const int copyId = m_modelEntryAll->maxId();

    // Each table's own append fills what the copy leaves out. Photo rows are not copied.
    static const struct {
        EntryModel kind;
        int (VLXDocument::*append)(int);
    } tables[] = {
        {EntryAttendee, &VLXDocument::appendEntryAttendee},
        {EntryDelay, &VLXDocument::appendEntryDelay},
        {EntryObstruction, &VLXDocument::appendEntryObstruction},
        {EntryDfcy, &VLXDocument::appendEntryDfcy},
        {EntryAcceptance, &VLXDocument::appendEntryAcceptance},
        {EntryDirective, &VLXDocument::appendEntryDirective},
        {EntryAuxiliaryservice, &VLXDocument::appendEntryAuxiliaryservice},
        {EntryConstructionmeasure, &VLXDocument::appendEntryConstructionmeasure},
        {EntryConstructionmaterial, &VLXDocument::appendEntryConstructionmaterial},
        {EntryScheduleddelivery, &VLXDocument::appendEntryScheduleddelivery},
        {EntryTelephoneNotice, &VLXDocument::appendEntryTelephoneNotice},
        {EntryConcern, &VLXDocument::appendEntryConcern},
        {EntryEquipment, &VLXDocument::appendEntryEquipment},
    };
    for (const auto &table : tables)
        copyEntryRows(table.kind, table.append, sourceId, copyId);
    copyEntryWorkforce(sourceId, copyId);
    return copy;
}

bool VLXDocument::deleteEntry(int row)
{
    // Without a report the id would be 0, and rows of no report would go instead.
    if (!isEntryRow(row))
        return false;
    const int id = entryId(row);
    // Model by model, in the order of the maps; a failed submit stops with the rows before it already gone.
    for (int kind = 0; kind < EntryModelCount; ++kind) {
        VLXSqlTableModel *model = entryModel(EntryModel(kind), id);
        model->removeRows(0, rowCountFetched(model));
        if (!model->submitAllLogged())
            return false;
    }
    m_modelEntryAll->removeRows(row, 1);
    return m_modelEntryAll->submitAllLogged();
}
