/*
 * Keeps unsubmitted model rows in a JSON file and puts them back after a crash. noteChange()
 * starts a timer whose timeout runs write(): pendingRows() collects the rows from the models, and
 * the file is replaced beside the working copy or, if that fails, in the user's folder. After a
 * crash open() reads the file into m_takenUpEntry and m_takenUpRows, which restore() uses up. An
 * m_entryId of 0 means that nothing is noted, and a filled m_refusal holds back further refused
 * signals.
 */
#include "diary/document/fieldjournal.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/workingcopy.h"
#include "platform/files/deferredsync.h"
#include "platform/files/filewrite.h"
#include "platform/files/releasedfileretry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlRecord>
#include <QtDebug>

using platform::files::DeferredSync;
using platform::files::FileWrite;
using platform::files::PendingFile;
using platform::files::ReleasedFileRetry;

namespace {

// Well within the second a left field may take to reach the file; changes meanwhile share the write.
constexpr int WriteDelayMs = 200;
// The kind of the report model's row.
constexpr int ReportRow = -1;

const QString EntryKey = QStringLiteral("entry");
const QString RowsKey = QStringLiteral("rows");
const QString KindKey = QStringLiteral("kind");
const QString TableKey = QStringLiteral("table");
const QString ChangeKey = QStringLiteral("change");
const QString ValuesKey = QStringLiteral("values");
const QString TypeKey = QStringLiteral("type");
const QString ValueKey = QStringLiteral("value");

// Indexed by PendingRow::change, so the order must match that enumeration. restore() compares with
// the same texts; with one renamed it would no longer recognise the changes in a file already
// written.
const char *const ChangeNames[] = {"inserted", "changed", "removed"};

// A value as its type's name and its text; a null value has no text.
QJsonObject encoded(const QVariant &value)
{
    QJsonObject encoded{{TypeKey, QString::fromLatin1(value.typeName())}};
    if (value.isNull())
        return encoded;
    // Arbitrary bytes do not survive as JSON text, hence Base64. An int 7 is written as type "int"
    // with value "7".
    encoded.insert(ValueKey, value.type() == QVariant::ByteArray ? QString::fromLatin1(value.toByteArray().toBase64())
                                                                 : value.toString());
    return encoded;
}

// Invalid for a value that was not written so.
QVariant decoded(const QJsonValue &json)
{
    const QJsonObject object = json.toObject();
    const int type = QMetaType::type(object.value(TypeKey).toString().toLatin1());
    // Only Qt's built-in types are accepted; types registered at run time have ids from
    // QMetaType::User upwards.
    if (type == QMetaType::UnknownType || type >= QMetaType::User)
        return QVariant();
    const QJsonValue text = object.value(ValueKey);
    // A missing text stands for a null of the named type. That is a valid QVariant, so restore()
    // still sets it, unlike the invalid one returned for unusable input.
    if (text.isUndefined())
        return QVariant(QVariant::Type(type));
    if (!text.isString())
        return QVariant();
    if (type == QMetaType::QByteArray)
        return QByteArray::fromBase64(text.toString().toLatin1());
    QVariant value = text.toString();
    // convert() fails when the text does not fit the type, such as "abc" for an int.
    return value.convert(type) ? value : QVariant();
}

} // namespace

FieldJournal::FieldJournal(VLXDocument *document)
    : QObject(document)
    , m_document(document)
{
    m_writeTimer.setSingleShot(true);
    m_writeTimer.setInterval(WriteDelayMs);
    connect(&m_writeTimer, &QTimer::timeout, this, &FieldJournal::write);
}

void FieldJournal::noteChange(int entryId, const QVector<VLXDocument::EntryModel> &kinds)
{
    if (m_document->state_new())
        return;
    // The latest call decides what is written: its report and kinds replace the earlier ones even
    // while the timer is already running.
    m_entryId = entryId;
    m_kinds = kinds;
    // Not put off again by each change, so that a user who keeps typing is not left without a write.
    if (!m_writeTimer.isActive())
        m_writeTimer.start();
}

void FieldJournal::discard()
{
    leave();
    removeFiles();
}

void FieldJournal::leave()
{
    m_writeTimer.stop();
    // Without a report number writeNow() does nothing until the next noteChange().
    m_entryId = 0;
}

void FieldJournal::writeNow()
{
    m_writeTimer.stop();
    // Without a noted report pendingRows() could come back empty, and write() would then delete a
    // file that open() has just taken up.
    if (m_entryId > 0)
        write();
}

QString FieldJournal::path() const
{
    // write() and removeFiles() both take an empty path as the sign to touch no file at all.
    const bool kept = m_document->state_valid() && !m_document->state_new()
                      && !m_document->filepath_working_copy().isEmpty();
    return kept ? WorkingCopy::fieldJournalOf(m_document->filepath_working_copy()) : QString();
}

QString FieldJournal::pathInUserFolder() const
{
    return WorkingCopy(m_document->filepath()).fieldJournalInUserFolder();
}

void FieldJournal::removeFiles()
{
    const QString file = path();
    if (file.isEmpty())
        return;
    QFile::remove(file);
    // The journal may lie in either place, so both are cleared; for an absent file remove() merely
    // returns false.
    QFile::remove(pathInUserFolder());
    m_place.clear();
    m_refusal.clear();
}

void FieldJournal::write()
{
    const QString path = this->path();
    if (path.isEmpty())
        return;
    const QJsonArray rows = pendingRows();
    // Nothing is pending any more: a file left from an earlier write would bring back changes
    // already submitted or reverted.
    if (rows.isEmpty()) {
        removeFiles();
        return;
    }
    const QByteArray content = QJsonDocument(QJsonObject{{EntryKey, m_entryId}, {RowsKey, rows}}).toJson();
    // The file outlives a crash of the program once written; a worker brings it to the disk for a crash of the system.
    const auto written = [&content](const QString &file, QString *reason) {
        if (!FileWrite::replace(file, content, reason, PendingFile::NoSync))
            return false;
        DeferredSync::sync(file);
        return true;
    };
    const QString inUserFolder = pathInUserFolder();
    QString reason;
    if (written(path, &reason)) {
        // The disk takes it again: what the user's folder kept meanwhile is older.
        if (m_place == inUserFolder)
            QFile::remove(inUserFolder);
        m_place = path;
        m_refusal.clear();
        return;
    }
    // The second attempt gets a text of its own, so that m_refusal keeps the reason of the working
    // copy's disk and not that of the user's folder.
    QString reasonThere;
    const bool kept = QDir().mkpath(QFileInfo(inUserFolder).absolutePath()) && written(inUserFolder, &reasonThere);
    if (!kept)
        qDebug() << "FieldJournal::write:" << inUserFolder << reasonThere;
    m_place = kept ? inUserFolder : QString();
    // Has to be read before m_refusal is overwritten: a text from an earlier refusal means that
    // the signal has gone out. A successful write, removeFiles() and open() clear it, and the next
    // refusal is told again.
    const bool told = !m_refusal.isEmpty();
    m_refusal = reason;
    if (!told)
        emit refused(reason, m_place);
}

QJsonArray FieldJournal::pendingRows() const
{
    QJsonArray rows;
    const auto add = [&rows](int kind, const VLXSqlTableModel *model, const VLXSqlTableModel::PendingRow &pending) {
        // The id goes in whether or not the field is flagged as generated, since restore() finds
        // the row by it.
        QJsonObject values{{IdField, encoded(pending.record.value(IdField))}};
        for (int field = 0; field < pending.record.count(); ++field) {
            // Fields without the flag are left out, so restore() leaves their values in the model
            // alone.
            if (pending.record.isGenerated(field))
                values.insert(pending.record.fieldName(field), encoded(pending.record.value(field)));
        }
        rows.append(QJsonObject{{KindKey, kind},
                                {TableKey, model->tableName()},
                                {ChangeKey, QLatin1String(ChangeNames[pending.change])},
                                {ValuesKey, values}});
    };
    if (VLXAllEntryTableModel *reports = m_document->modelEntryAll()) {
        for (const VLXSqlTableModel::PendingRow &pending : reports->pendingRows()) {
            // The report model may hold pending rows of other reports; the file belongs to one
            // report only.
            if (pending.record.value(IdField).toInt() == m_entryId)
                add(ReportRow, reports, pending);
        }
    }
    for (VLXDocument::EntryModel kind : m_kinds) {
        if (const VLXSqlTableModel *model = m_document->existingEntryModel(kind, m_entryId)) {
            for (const VLXSqlTableModel::PendingRow &pending : model->pendingRows())
                add(kind, model, pending);
        }
    }
    return rows;
}

void FieldJournal::open(const WorkingCopy &workingSet, bool leftByCrash)
{
    // Clears what belonged to the document opened before, so that no pending write or taken-up row
    // reaches the new one.
    m_writeTimer.stop();
    m_entryId = 0;
    m_takenUpEntry = 0;
    m_takenUpRows = QJsonArray();
    m_place.clear();
    m_refusal.clear();
    if (!leftByCrash) {
        QFile::remove(workingSet.fieldJournal());
        QFile::remove(workingSet.fieldJournalInUserFolder());
        return;
    }
    const QString path = workingSet.fieldJournalTakenUp();
    QByteArray text;
    if (!ReleasedFileRetry::read(path, &text))
        return;
    // Set before the content is examined, so place() names the file even when nothing usable is in
    // it.
    m_place = path;
    // Text that is not JSON gives an empty object and thus report number 0, which ends the open
    // without anything taken up.
    const QJsonObject journal = QJsonDocument::fromJson(text).object();
    const int entryId = journal.value(EntryKey).toInt();
    if (entryId <= 0)
        return;
    m_takenUpEntry = entryId;
    m_takenUpRows = journal.value(RowsKey).toArray();
}

void FieldJournal::restore()
{
    // Copied out and cleared before the models change, so a second call finds nothing and
    // tookUpChanges() is already false meanwhile.
    const int entryId = m_takenUpEntry;
    const QJsonArray rows = m_takenUpRows;
    m_takenUpEntry = 0;
    m_takenUpRows = QJsonArray();
    for (const QJsonValue &row : rows) {
        const QJsonObject change = row.toObject();
        // The default lies just outside the accepted range, so a row without a numeric kind is
        // skipped.
        const int kind = change.value(KindKey).toInt(VLXDocument::EntryModelCount);
        if (kind < ReportRow || kind >= VLXDocument::EntryModelCount)
            continue;
        VLXSqlTableModel *model = kind == ReportRow ? m_document->modelEntryAll()
                                                    : m_document->entryModel(VLXDocument::EntryModel(kind), entryId);
        // The table name has to agree as well, which catches a kind number that stood for another
        // table when the file was written.
        if (!model || model->tableName() != change.value(TableKey).toString())
            continue;
        QMap<QString, QVariant> values;
        const QJsonObject fields = change.value(ValuesKey).toObject();
        for (auto field = fields.begin(); field != fields.end(); ++field) {
            const QVariant value = decoded(field.value());
            // An unreadable value or a column the model does not have is dropped alone; the rest
            // of the row is still used.
            if (value.isValid() && model->fieldIndex(field.key()) >= 0)
                values.insert(field.key(), value);
        }
        const int id = values.value(IdField).toInt();
        // A row cannot be found without a positive id, and a row of the report model must be the
        // journal's own report.
        if (id <= 0 || (kind == ReportRow && id != entryId))
            continue;
        const int at = model->rowById(id);
        // What happens depends on the change and on whether the row is there. A removed row goes
        // if present. A missing row is appended only if it was inserted; if it was merely changed,
        // it is left out. A present row gets the values, even when the file calls it inserted, so
        // no second row with the same id arises.
        const QString how = change.value(ChangeKey).toString();
        if (how == QLatin1String(ChangeNames[VLXSqlTableModel::PendingRow::Removed])) {
            if (at >= 0)
                model->removeRows(at, 1);
        } else if (at < 0) {
            if (how == QLatin1String(ChangeNames[VLXSqlTableModel::PendingRow::Inserted]))
                model->appendRecord(values);
        } else {
            for (auto value = values.cbegin(); value != values.cend(); ++value) {
                // The id served to find the row and stays as it is.
                if (value.key() != IdField)
                    model->setValue(at, value.key(), value.value());
            }
        }
    }
}
