// Nested transactions, the row-id allocator and temporary names of VLXDocument.

#include "diary/document/vlxdocument.h"

#include "diary/document/transactionguard.h"
#include "platform/system/privatetempfolder.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTemporaryFile>
#include <QtDebug>

#include <optional>

using platform::system::PrivateTempFolder;

namespace {

QString freeTempName(const std::optional<QString> &suffix)
{
    const QString folder = PrivateTempFolder::sessionPath();
    if (folder.isEmpty())
        return QString();
    QString pattern = folder + QStringLiteral("/wlg_temp.XXXXXX");
    if (suffix)
        pattern += QLatin1Char('.') + *suffix;
    // Taken and given back at once: the name is free, and inside the private folder nobody else takes it.
    QTemporaryFile file(pattern);
    return file.open() ? file.fileName() : QString();
}

} // namespace

void VLXDocument::beginTransaction()
{
    if (m_transactionDepth == 0)
        QSqlQuery(database()).exec(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
    ++m_transactionDepth;
}

void VLXDocument::endTransaction()
{
    // An unmatched end (scripts can call it) must not push the count below 0, which would keep every
    // later begin and end away from the database.
    if (m_transactionDepth == 0) {
        qDebug() << "VLXDocument::endTransaction: no transaction to end";
        return;
    }
    if (--m_transactionDepth > 0)
        return;
    QSqlQuery commit(database());
    commit.exec(QStringLiteral("COMMIT TRANSACTION"));
    if (commit.lastError().isValid())
        qDebug() << "VLXDocument::endTransaction:" << commit.lastError().text();
}

void VLXDocument::sqlTableIdGenerator(int row, QSqlRecord &record)
{
    Q_UNUSED(row)
    const int idField = record.indexOf(QStringLiteral("id"));
    if (idField < 0)
        return;
    // QSqlTableModel primes a new row with no field marked for writing; without this the INSERT leaves
    // out `id` and SQLite chooses its own, also in place of an id the caller set.
    record.setGenerated(idField, true);
    const QVariant given = record.value(idField);
    if (!given.isNull() && given.toLongLong() != 0)
        return;
    const auto *model = qobject_cast<const QSqlTableModel *>(sender());
    if (!model)
        return;

    const qlonglong id = takeNextId(model->tableName());
    if (id > 0)
        record.setValue(idField, id);
    else
        record.setNull(idField);
}

qlonglong VLXDocument::takeNextId(const QString &table)
{
    TransactionGuard transaction(this);
    QSqlQuery lookup(database());
    lookup.prepare(QStringLiteral("SELECT id_table, id_counter FROM id_generator WHERE id_table = :tablename"));
    lookup.bindValue(QStringLiteral(":tablename"), table);
    if (!lookup.exec())
        return 0;
    const bool counted = lookup.next();
    const qlonglong id = counted ? lookup.value(1).toLongLong() + 1 : 1;
    lookup.finish();

    QSqlQuery store(database());
    if (counted) {
        store.prepare(QStringLiteral("UPDATE id_generator SET id_counter = :newid WHERE id_table = :tablename"));
        store.bindValue(QStringLiteral(":newid"), id);
    } else {
        store.prepare(QStringLiteral("INSERT INTO id_generator (id_table, id_counter) VALUES (:tablename, 1)"));
    }
    store.bindValue(QStringLiteral(":tablename"), table);
    return store.exec() ? id : 0;
}

QString VLXDocument::tempFileName()
{
    return freeTempName(std::nullopt);
}

QString VLXDocument::tempFileName(const QString &suffix)
{
    return freeTempName(suffix);
}
