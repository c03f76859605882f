// The meta keys of the file, read and written through the meta model.

#include "diary/document/vlxdocument.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxsqltablemodel.h"

namespace {

const QString KeyField = QStringLiteral("key");
const QString ValueField = QStringLiteral("value");
const QString FileVersionKey = QStringLiteral("fileversion");
const QString NoFileSizeWarningKey = QStringLiteral("NoFileSizeWarning");

// The rows holding key, in row order.
QList<int> rowsOfKey(VLXSqlTableModel *meta, const QString &key)
{
    QList<int> rows;
    // No model counts as no rows, so callers that only read need no check of their own.
    if (!meta)
        return rows;
    // Qt's SQL models may load rows in batches, so a plain rowCount() could miss a key further
    // down.
    const int count = rowCountFetched(meta);
    for (int row = 0; row < count; ++row) {
        if (meta->value(row, KeyField, Qt::EditRole).toString() == key)
            rows << row;
    }
    return rows;
}

} // namespace

QString VLXDocument::fileVersion() const
{
    return m_fileVersion;
}

// Changes each row that holds the key but adds none when it is missing. m_fileVersion is not
// touched here; readFileVersion() sets it.
void VLXDocument::setFileVersion(const QString &version)
{
    if (!m_modelMeta)
        return;
    // A row that holds the version already is not written again: the write would wait for the disk.
    for (int row : rowsOfKey(m_modelMeta, FileVersionKey)) {
        if (m_modelMeta->value(row, ValueField, Qt::EditRole).toString() != version)
            m_modelMeta->setValue(row, ValueField, version, Qt::EditRole);
    }
    if (m_modelMeta->isDirty())
        m_modelMeta->submitAllLogged();
}

// With several rows for the key the last one wins; with none, m_fileVersion keeps its value.
void VLXDocument::readFileVersion()
{
    for (int row : rowsOfKey(m_modelMeta, FileVersionKey))
        m_fileVersion = m_modelMeta->value(row, ValueField, Qt::EditRole).toString();
}

// Adds the row only when the key is missing, so repeated calls do not pile up rows. Otherwise the
// first row is set, the same one that noFileSizeWarning() reads.
void VLXDocument::setNoFileSizeWarning()
{
    if (!m_modelMeta)
        return;
    const QList<int> rows = rowsOfKey(m_modelMeta, NoFileSizeWarningKey);
    if (rows.isEmpty())
        m_modelMeta->appendRecord({{KeyField, NoFileSizeWarningKey}, {ValueField, QStringLiteral("1")}});
    else
        m_modelMeta->setValue(rows.first(), ValueField, QStringLiteral("1"), Qt::EditRole);
    m_modelMeta->submitAllLogged();
}

// Gives 0 for a missing key and also for a value that is not a number.
int VLXDocument::noFileSizeWarning()
{
    const QList<int> rows = rowsOfKey(m_modelMeta, NoFileSizeWarningKey);
    return rows.isEmpty() ? 0 : m_modelMeta->value(rows.first(), ValueField, Qt::EditRole).toString().toInt();
}

// The presence of the key decides; its value is not looked at.
bool VLXDocument::isExportedTo()
{
    return !rowsOfKey(m_modelMeta, QStringLiteral("exportedTo")).isEmpty();
}
