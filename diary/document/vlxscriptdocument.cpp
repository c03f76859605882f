/*
 * Gives scripts access to a VLXDocument. Calls for images, new rows, temporary files and
 * transactions go straight to the document, while table models are first put into a script wrapper
 * by wrap. Two methods do work of their own: number2Locale formats a number, and
 * setTimeRecordingData4PocketPcImport spreads one workforce row over several time recording rows.
 * The document is used without a null check, so it must still exist whenever a script calls in.
 */
#include "diary/document/vlxscriptdocument.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxscriptsqltablemodel.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QDate>
#include <QLocale>

#include <utility>

namespace {

// These two columns are written in both the workforce table and the time recording table, so a
// renamed column has to be followed in both.
const QString PersonCountField = QStringLiteral("person_count");
const QString PersonTypeField = QStringLiteral("person_type");

// The person types of a workforce row as one text: each type once, in the given order, empty ones left out
// after the first.
QString joinPersonTypes(const QString &type1, const QString &type2, const QString &type3)
{
    // "A", "B", "A" gives "A, B". The comparison is exact, so two spellings that differ in case
    // both stay.
    QString joined = type1;
    const auto append = [&joined](const QString &type) {
        // An empty first type leaves joined empty, and the next type must then not begin with a
        // comma: "", "B", "B" gives "B".
        if (!joined.isEmpty())
            joined += QStringLiteral(", ");
        joined += type;
    };
    if (!type2.isEmpty() && type2 != type1)
        append(type2);
    // Compared with both earlier types, since type2 may have been skipped or may differ from
    // type1.
    if (!type3.isEmpty() && type3 != type1 && type3 != type2)
        append(type3);
    return joined;
}

} // namespace

// registerScriptObject passes no parent, because the script engine takes over the deletion of this
// object.
VLXScriptDocument::VLXScriptDocument(VLXDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

VLXScriptDocument::~VLXScriptDocument() = default;

VLXDocument *VLXScriptDocument::document() const
{
    return m_document;
}

// Makes a new wrapper at each call, so a script that asks twice for the same table holds two
// different objects. The model is not tested for null: a null one still yields a wrapper, not a
// null result.
QObject *VLXScriptDocument::wrap(VLXSqlTableModel *model)
{
    return new VLXScriptSqlTableModel(model, this);
}

int VLXScriptDocument::createImage(const QString &imagepath)
{
    return m_document->createImage(imagepath);
}

bool VLXScriptDocument::deleteImage(int id)
{
    return m_document->deleteImage(id);
}

// The document fills a map passed to it; the script gets that map as the return value, empty if
// nothing was put in.
QVariantMap VLXScriptDocument::getImageMetadata(int id)
{
    QVariantMap metadata;
    m_document->imageMetadata(id, metadata);
    return metadata;
}

QString VLXScriptDocument::getImagePath(int id)
{
    return m_document->imagePath(id);
}

QString VLXScriptDocument::getImagePath4Upload(int id)
{
    return m_document->imagePath4Upload(id);
}

QString VLXScriptDocument::getphotoAlbumDir()
{
    return m_document->photoAlbumDir();
}

QString VLXScriptDocument::getImageThumbnailPath(int id)
{
    return m_document->imageThumbnailPath(id);
}

QString VLXScriptDocument::getImageThumbnailPath4Upload(int id)
{
    return m_document->imageThumbnailPath4Upload(id);
}

QObject *VLXScriptDocument::modelMeta()
{
    return wrap(m_document->modelMeta());
}

QObject *VLXScriptDocument::modelVlx()
{
    return wrap(m_document->modelVlx());
}

QObject *VLXScriptDocument::modelCompany1()
{
    return wrap(m_document->modelCompany1());
}

QObject *VLXScriptDocument::modelCompany2()
{
    return wrap(m_document->modelCompany2());
}

QObject *VLXScriptDocument::modelEntryAll()
{
    return wrap(m_document->modelEntryAll());
}

// From here to modelEntryEquipment, entry_id selects the entry whose table is wanted. It is passed
// on unchecked, so what an unknown id leads to is settled by the document.
QObject *VLXScriptDocument::modelEntryAttendee(int entry_id)
{
    return wrap(m_document->modelEntryAttendee(entry_id));
}

QObject *VLXScriptDocument::modelEntryWorkforce(int entry_id)
{
    return wrap(m_document->modelEntryWorkforce(entry_id));
}

QObject *VLXScriptDocument::modelEntryTimeRecording(int entry_id)
{
    return wrap(m_document->modelEntryTimeRecording(entry_id));
}

QObject *VLXScriptDocument::modelEntryDelay(int entry_id)
{
    return wrap(m_document->modelEntryDelay(entry_id));
}

QObject *VLXScriptDocument::modelEntryObstruction(int entry_id)
{
    return wrap(m_document->modelEntryObstruction(entry_id));
}

QObject *VLXScriptDocument::modelEntryDfcy(int entry_id)
{
    return wrap(m_document->modelEntryDfcy(entry_id));
}

QObject *VLXScriptDocument::modelEntryAcceptance(int entry_id)
{
    return wrap(m_document->modelEntryAcceptance(entry_id));
}

QObject *VLXScriptDocument::modelEntryPhoto1(int entry_id)
{
    return wrap(m_document->modelEntryPhoto1(entry_id));
}

QObject *VLXScriptDocument::modelEntryPhoto2(int entry_id)
{
    return wrap(m_document->modelEntryPhoto2(entry_id));
}

QObject *VLXScriptDocument::modelEntryPhoto3(int entry_id)
{
    return wrap(m_document->modelEntryPhoto3(entry_id));
}

QObject *VLXScriptDocument::modelEntryDirective(int entry_id)
{
    return wrap(m_document->modelEntryDirective(entry_id));
}

QObject *VLXScriptDocument::modelEntryAuxiliaryservice(int entry_id)
{
    return wrap(m_document->modelEntryAuxiliaryservice(entry_id));
}

QObject *VLXScriptDocument::modelEntryConstructionmeasure(int entry_id)
{
    return wrap(m_document->modelEntryConstructionmeasure(entry_id));
}

QObject *VLXScriptDocument::modelEntryConstructionmaterial(int entry_id)
{
    return wrap(m_document->modelEntryConstructionmaterial(entry_id));
}

QObject *VLXScriptDocument::modelEntryScheduleddelivery(int entry_id)
{
    return wrap(m_document->modelEntryScheduleddelivery(entry_id));
}

QObject *VLXScriptDocument::modelEntryTelephoneNotice(int entry_id)
{
    return wrap(m_document->modelEntryTelephoneNotice(entry_id));
}

QObject *VLXScriptDocument::modelEntryConcern(int entry_id)
{
    return wrap(m_document->modelEntryConcern(entry_id));
}

QObject *VLXScriptDocument::modelEntryEquipment(int entry_id)
{
    return wrap(m_document->modelEntryEquipment(entry_id));
}

int VLXScriptDocument::appendCompany1()
{
    return m_document->appendCompany1(QStringLiteral(""));
}

int VLXScriptDocument::appendCompany2()
{
    return m_document->appendCompany2();
}

int VLXScriptDocument::appendEntry()
{
    return m_document->appendEntry();
}

int VLXScriptDocument::appendEntryAttendee(int entry_id)
{
    return m_document->appendEntryAttendee(entry_id);
}

int VLXScriptDocument::appendEntryWorkforce(int entry_id)
{
    return m_document->appendEntryWorkforce(entry_id);
}

// workforce_id is the value in the "id" column of a workforce row, not its row number. The result
// is the new record's row in the model from modelEntryTimeRecording for the same entry;
// setTimeRecordingData4PocketPcImport relies on that.
int VLXScriptDocument::appendEntryTimeRecording(int entry_id, int workforce_id)
{
    return m_document->appendEntryTimeRecording(entry_id, workforce_id);
}

int VLXScriptDocument::appendEntryDelay(int entry_id)
{
    return m_document->appendEntryDelay(entry_id);
}

int VLXScriptDocument::appendEntryObstruction(int entry_id)
{
    return m_document->appendEntryObstruction(entry_id);
}

int VLXScriptDocument::appendEntryDfcy(int entry_id)
{
    return m_document->appendEntryDfcy(entry_id);
}

int VLXScriptDocument::appendEntryAcceptance(int entry_id)
{
    return m_document->appendEntryAcceptance(entry_id);
}

// The three photo methods date the new row with today's date by the local clock. A script cannot
// pass another date here.
int VLXScriptDocument::appendEntryPhoto1(int entry_id, const QString &caption, int photo_image_id)
{
    return m_document->appendEntryPhoto1(entry_id, QDate::currentDate(), caption, photo_image_id);
}

int VLXScriptDocument::appendEntryPhoto2(int entry_id, const QString &caption, int photo_image_id)
{
    return m_document->appendEntryPhoto2(entry_id, QDate::currentDate(), caption, photo_image_id);
}

int VLXScriptDocument::appendEntryPhoto3(int entry_id, const QString &caption, int photo_image_id)
{
    return m_document->appendEntryPhoto3(entry_id, QDate::currentDate(), caption, photo_image_id);
}

int VLXScriptDocument::appendEntryDirective(int entry_id)
{
    return m_document->appendEntryDirective(entry_id);
}

int VLXScriptDocument::appendEntryAuxiliaryservice(int entry_id)
{
    return m_document->appendEntryAuxiliaryservice(entry_id);
}

int VLXScriptDocument::appendEntryConstructionmeasure(int entry_id)
{
    return m_document->appendEntryConstructionmeasure(entry_id);
}

int VLXScriptDocument::appendEntryConstructionmaterial(int entry_id)
{
    return m_document->appendEntryConstructionmaterial(entry_id);
}

int VLXScriptDocument::appendEntryScheduleddelivery(int entry_id)
{
    return m_document->appendEntryScheduleddelivery(entry_id);
}

int VLXScriptDocument::appendEntryTelephoneNotice(int entry_id)
{
    return m_document->appendEntryTelephoneNotice(entry_id);
}

int VLXScriptDocument::appendEntryConcern(int entry_id)
{
    return m_document->appendEntryConcern(entry_id);
}

int VLXScriptDocument::appendEntryEquipment(int entry_id)
{
    return m_document->appendEntryEquipment(entry_id);
}

QString VLXScriptDocument::getFreeTempFile(const QString &suffix)
{
    return m_document->registerScriptTempFile(suffix);
}

// A script has to match this with endTransaction itself; destroying this object does not end a
// transaction left open.
void VLXScriptDocument::beginTransaction()
{
    m_document->beginTransaction();
}

void VLXScriptDocument::endTransaction()
{
    m_document->endTransaction();
}

// Uses the application's default locale with two decimals: 1234.5 becomes "1.234,50" in German and
// "1,234.50" in US English. Pass numbers, not text already formatted: QVariant does not read a
// decimal comma, so "1,5" converts to 0 and comes out as "0,00" in German.
QString VLXScriptDocument::number2Locale(const QVariant &value)
{
    return QLocale().toString(value.toDouble(), 'f', 2);
}

// Splits one workforce row into up to three groups of people, each a count with a type. Each group
// with a positive count becomes a time recording row linked to the workforce row, which itself
// then receives the total and the joined types. Counts 3, 0, 2 with types "A", "", "B" add two
// rows, of 3 and 2 people, and leave 5 and "A, B" in the workforce row. No transaction is opened
// here; a script can put its own around the call.
void VLXScriptDocument::setTimeRecordingData4PocketPcImport(int entryID, int workforceRow, int count1,
                                                            const QVariant &type1, int count2,
                                                            const QVariant &type2, int count3,
                                                            const QVariant &type3)
{
    VLXSqlTableModel *workforce = m_document->modelEntryWorkforce(entryID);
    VLXSqlTableModel *timeRecording = m_document->modelEntryTimeRecording(entryID);
    // Tested before the first write, so a missing table leaves the other one unchanged.
    if (!workforce || !timeRecording)
        return;
    // Time recording rows refer to the workforce record by id, so the row number given by the
    // caller is turned into one first.
    const int workforceId = workforce->value(workforceRow, QStringLiteral("id"), Qt::EditRole).toInt();

    const std::pair<int, QVariant> pairs[] = {{count1, type1}, {count2, type2}, {count3, type3}};
    for (const auto &[count, type] : pairs) {
        // An unused group must not leave an empty time recording row behind.
        if (count <= 0)
            continue;
        // The document adds the row, and the values then go in through the model fetched above.
        // This works because both belong to the entry entryID, so the returned row number fits
        // that model.
        const int row = m_document->appendEntryTimeRecording(entryID, workforceId);
        timeRecording->setValue(row, PersonCountField, count, Qt::EditRole);
        timeRecording->setValue(row, PersonTypeField, type, Qt::EditRole);
    }

    // Calling this again for the same row replaces the total and the types, but adds further time
    // recording rows.
    workforce->setValue(workforceRow, PersonCountField, count1 + count2 + count3, Qt::EditRole);
    // The time recording rows keep each type as the variant passed in; here the types become one
    // text. An invalid variant turns into an empty string, which joinPersonTypes leaves out.
    workforce->setValue(workforceRow, PersonTypeField,
                        joinPersonTypes(type1.toString(), type2.toString(), type3.toString()), Qt::EditRole);
}
