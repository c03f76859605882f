// Locking a daily report, which freezes the companies it names: the report's rows are pointed at copies of
// the list rows, so that later edits of the lists leave the finished report as it was.

#include "diary/document/vlxdocument.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"

namespace {

const QString CategoryField = QStringLiteral("category");

} // namespace

bool VLXDocument::setEntryLocked(int row, bool locked)
{
    if (!isEntryRow(row))
        return false;
    m_modelEntryAll->setValue(row, QStringLiteral("locked"), locked ? 1 : 0, Qt::EditRole);
    updateDisplayNumber(row);
    freezeEntryCompanies(row);
    return m_modelEntryAll->submitAllLogged();
}

void VLXDocument::freezeEntryCompanies(int row)
{
    QMap<int, int> companies;
    collectEntryCompanyIds(row, companies);
    freezeCollectedCompanies(companies);
    redirectEntryCompanyIds(row, companies);
}

void VLXDocument::collectEntryCompanyIds(int row, QMap<int, int> &companies)
{
    const int id = entryId(row);
    for (int kind = 0; kind < EntryModelCount; ++kind) {
        // Time rows name no company.
        if (kind != EntryTimeRecording)
            entryModel(EntryModel(kind), id)->collectCompanyIds(companies);
    }
}

void VLXDocument::freezeCollectedCompanies(QMap<int, int> &companies)
{
    if (!m_modelCompany1 || !m_modelCompany2)
        return;
    for (int category : {2, 1}) {
        VLXSqlTableModel *list = category == 1 ? m_modelCompany1 : m_modelCompany2;
        // Only the rows present before the pass: the copies it appends are not copied again.
        const int rows = rowCountFetched(list);
        for (int companyRow = 0; companyRow < rows; ++companyRow) {
            const int companyId = list->value(companyRow, IdField, Qt::EditRole).toInt();
            // A report that names frozen copies already keeps them.
            if (!companies.contains(companyId)
                || list->value(companyRow, CategoryField, Qt::EditRole).toInt() == -category)
                continue;
            const int copyId = copyCompanyFrozen(companyRow, category);
            if (copyId >= 0)
                companies.insert(companyId, copyId);
        }
    }
}

int VLXDocument::copyCompanyFrozen(int companyRow, int category)
{
    VLXSqlTableModel *list = category == 1 ? m_modelCompany1 : category == 2 ? m_modelCompany2 : nullptr;
    if (!list || list->value(companyRow, IdField, Qt::EditRole).toInt() <= 0)
        return -1;
    const int copy = category == 1 ? appendCompany1(QStringLiteral("")) : appendCompany2();
    if (copy < 0)
        return -1;
    copyRowValues(list, companyRow, list, copy, {IdField});
    list->setValue(copy, CategoryField, -category, Qt::EditRole);
    const int copyId = list->value(copy, IdField, Qt::EditRole).toInt();
    // A copy that is not stored must not be named by the report.
    if (!list->submitAllLogged()) {
        list->revertRow(copy);
        return -1;
    }
    return copyId;
}

void VLXDocument::redirectEntryCompanyIds(int row, const QMap<int, int> &companies)
{
    const int id = entryId(row);
    for (int kind = 0; kind < EntryModelCount; ++kind) {
        if (kind != EntryTimeRecording)
            entryModel(EntryModel(kind), id)->replaceCompanyIds(companies);
    }
}
