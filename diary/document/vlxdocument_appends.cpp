// New rows of the project tables and of the reports' sub-tables, each with its defaults, appended to its
// model and left unsubmitted.

#include "diary/document/vlxdocument.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QDate>
#include <QTime>

namespace {

// Text columns that begin blank share this value, whereas numbers, dates and times without a value
// yet get a typed null such as QVariant(QVariant::Int). The two are not interchangeable: a null
// says that nothing has been entered, which keeps an unknown quantity apart from a real 0.
const QString Empty = QStringLiteral("");

// Every append method in this file ends here, so a missing model is handled in one place: the
// values are dropped and the caller gets -1. Otherwise the result of appendRecord() is passed
// through unchanged, and callers should check for -1 before using it as a row.
int appendTo(VLXSqlTableModel *model, const QMap<QString, QVariant> &values)
{
    return model ? model->appendRecord(values) : -1;
}

// A company or person of list 1 or 2 with every text but its type empty.
QMap<QString, QVariant> companyRow(int category, const QString &type)
{
    // A null type is replaced by Empty, so the column never receives a null string from here.
    // appendCompany2() relies on this when it passes QString().
    QMap<QString, QVariant> values = {{QStringLiteral("category"), category},
                                      {QStringLiteral("type"), type.isNull() ? Empty : type}};
    // These keys must stay distinct from category and type, because QMap::insert() replaces an
    // existing value and would wipe what was set above.
    for (const char *field : {"firstname", "lastname", "company", "street", "plz", "city", "telephone", "telefax",
                              "mobile", "email"})
        values.insert(QLatin1String(field), Empty);
    return values;
}

// Delays, obstructions and defects start without a date; acceptances leave it unset.
QMap<QString, QVariant> progressRow(int type, bool withDate)
{
    // The type numbers come from the callers and don't follow the order of the methods: 1 for
    // delays, 2 for obstructions, 3 for acceptances and 4 for the Dfcy rows. The company starts as
    // a null integer, not 0, so no company id is implied.
    QMap<QString, QVariant> values = {{QStringLiteral("type"), type},
                                      {QStringLiteral("description"), Empty},
                                      {QStringLiteral("company_id"), QVariant(QVariant::Int)}};
    // Despite its name, withDate supplies no actual date. True adds the date key with a null
    // value, while false leaves the key out of the map altogether, so appendRecord() is told
    // nothing about that column.
    if (withDate)
        values.insert(QStringLiteral("date"), QVariant(QVariant::Date));
    return values;
}

// Directives pass type 1 and auxiliary services type 2. These numbers are separate from those
// given to progressRow(), where 1 and 2 mean delays and obstructions.
QMap<QString, QVariant> taskRow(int type)
{
    return {{QStringLiteral("type"), type},
            {QStringLiteral("description"), Empty},
            {QStringLiteral("company_id"), QVariant(QVariant::Int)}};
}

} // namespace

int VLXDocument::appendAddressList()
{
    // The translation is looked up at the moment of the append, so the row stores the name in the
    // language active then, and a later language switch doesn't change that stored text.
    return appendTo(m_modelAddressList, {{QStringLiteral("name"), tr("Neue Adressliste")}});
}

int VLXDocument::appendAddressListItem(int addressListId)
{
    // The list id is used twice: it picks the model to append to and is also written into the row,
    // which ties the item to its list. A new item starts inactive but with bcc already set.
    return appendTo(modelAddressListItem(addressListId), {
                                                             {QStringLiteral("addresslist_id"), addressListId},
                                                             {QStringLiteral("active"), false},
                                                             {QStringLiteral("bcc"), true},
                                                             {QStringLiteral("type"), Empty},
                                                             {QStringLiteral("lastname"), Empty},
                                                             {QStringLiteral("company"), Empty},
                                                             {QStringLiteral("email"), Empty},
                                                         });
}

int VLXDocument::appendCompany1(const QString &type)
{
    return appendTo(m_modelCompany1, companyRow(1, type));
}

int VLXDocument::appendCompany2()
{
    return appendTo(m_modelCompany2, companyRow(2, QString()));
}

// Common path for the rows of a report. The map is taken by value, so adding the key below leaves
// the caller's map untouched.
int VLXDocument::appendEntryRow(EntryModel kind, int entryId, QMap<QString, QVariant> values)
{
    // Set last on purpose: insert() overwrites, so the row belongs to the entry whose model is
    // fetched below even if the caller's map already held an entry_id.
    values.insert(QStringLiteral("entry_id"), entryId);
    return appendTo(entryModel(kind, entryId), values);
}

int VLXDocument::appendEntryAttendee(int entryId)
{
    return appendEntryRow(
        EntryAttendee, entryId,
        {{QStringLiteral("company_id"), QVariant(QVariant::Int)}, {QStringLiteral("comment"), Empty}});
}

int VLXDocument::appendEntryWorkforce(int entryId)
{
    // Last in the model's order by position, whatever gaps earlier rows left.
    VLXSqlTableModel *model = entryModel(EntryWorkforce, entryId);
    // The position is one above the highest, not the row count plus one: with positions 1, 2 and
    // 5, maxPos() gives 5 and the new row gets 6, where counting would give 4. Without a model the
    // fallback 1 merely completes the map, since the append then returns -1.
    return appendEntryRow(EntryWorkforce, entryId,
                          {{QStringLiteral("company_id"), QVariant(QVariant::Int)},
                           {QStringLiteral("comment"), Empty},
                           {QStringLiteral("person_count"), 0},
                           {QStringLiteral("person_type"), Empty},
                           {QStringLiteral("pos"), model ? model->maxPos() + 1 : 1}});
}

int VLXDocument::appendEntryTimeRecording(int entryId, int workforceId)
{
    // The row refers to both its report and a workforce row, and workforceId is stored as given,
    // without a check here. Times, breaks and hours start as nulls; hours is not calculated from
    // the times at this point.
    return appendEntryRow(EntryTimeRecording, entryId,
                          {{QStringLiteral("workforce_id"), workforceId},
                           {QStringLiteral("person_count"), 0},
                           {QStringLiteral("person_type"), Empty},
                           {QStringLiteral("breaks"), QVariant(QVariant::Int)},
                           {QStringLiteral("time_from"), QVariant(QVariant::Time)},
                           {QStringLiteral("time_to"), QVariant(QVariant::Time)},
                           {QStringLiteral("hours"), QVariant(QVariant::Double)}});
}

int VLXDocument::appendEntryDelay(int entryId)
{
    return appendEntryRow(EntryDelay, entryId, progressRow(1, true));
}

int VLXDocument::appendEntryObstruction(int entryId)
{
    return appendEntryRow(EntryObstruction, entryId, progressRow(2, true));
}

int VLXDocument::appendEntryDfcy(int entryId)
{
    return appendEntryRow(EntryDfcy, entryId, progressRow(4, true));
}

int VLXDocument::appendEntryAcceptance(int entryId)
{
    // The only progress row built without a date key.
    return appendEntryRow(EntryAcceptance, entryId, progressRow(3, false));
}

int VLXDocument::appendEntryPhoto(EntryModel kind, int type, int entryId, const QDate &date, const QString &caption,
                                  int imageId)
{
    VLXSqlTableModel *model = entryModel(kind, entryId);
    // Shared by the three photo lists, whose callers pair a model kind with the matching type
    // number. The position comes from the number of rows, so a list of 3 photos gives the new one
    // position 4 and an empty list gives 1. An imageId of 0 means no image and is stored as a null
    // integer, so the row never points to an image with id 0.
    return appendEntryRow(
        kind, entryId,
        {{QStringLiteral("pos"), model ? rowCountFetched(model) + 1 : 1},
         {QStringLiteral("type"), type},
         {QStringLiteral("photo_image_id"), imageId == 0 ? QVariant(QVariant::Int) : QVariant(imageId)},
         {QStringLiteral("caption"), caption},
         {QStringLiteral("comment"), Empty},
         {QStringLiteral("date"), date}});
}

int VLXDocument::appendEntryPhoto1(int entryId, const QDate &date, const QString &caption, int imageId)
{
    return appendEntryPhoto(EntryPhoto1, 1, entryId, date, caption, imageId);
}

int VLXDocument::appendEntryPhoto2(int entryId, const QDate &date, const QString &caption, int imageId)
{
    return appendEntryPhoto(EntryPhoto2, 2, entryId, date, caption, imageId);
}

int VLXDocument::appendEntryPhoto3(int entryId, const QDate &date, const QString &caption, int imageId)
{
    return appendEntryPhoto(EntryPhoto3, 3, entryId, date, caption, imageId);
}

int VLXDocument::appendEntryDirective(int entryId)
{
    return appendEntryRow(EntryDirective, entryId, taskRow(1));
}

int VLXDocument::appendEntryAuxiliaryservice(int entryId)
{
    return appendEntryRow(EntryAuxiliaryservice, entryId, taskRow(2));
}

int VLXDocument::appendEntryConstructionmeasure(int entryId)
{
    // Both times start at the current local time, so the user adjusts them instead of filling them
    // in. Unlike description, location and kks begin as null strings, not as Empty.
    return appendEntryRow(EntryConstructionmeasure, entryId,
                          {{QStringLiteral("description"), Empty},
                           {QStringLiteral("timefrom"), QTime::currentTime()},
                           {QStringLiteral("timeto"), QTime::currentTime()},
                           {QStringLiteral("location"), QVariant(QVariant::String)},
                           {QStringLiteral("kks"), QVariant(QVariant::String)},
                           {QStringLiteral("company_id"), QVariant(QVariant::Int)}});
}

int VLXDocument::appendEntryConstructionmaterial(int entryId)
{
    // The quantity starts as null, but material_temperature starts at a real 0, so an untouched
    // temperature can't be told from an entered 0.
    return appendEntryRow(EntryConstructionmaterial, entryId,
                          {{QStringLiteral("company_id"), QVariant(QVariant::Int)},
                           {QStringLiteral("material"), Empty},
                           {QStringLiteral("quantity"), QVariant(QVariant::Double)},
                           {QStringLiteral("unit"), Empty},
                           {QStringLiteral("process"), Empty},
                           {QStringLiteral("note"), Empty},
                           {QStringLiteral("material_temperature"), 0},
                           {QStringLiteral("conditions"), Empty},
                           {QStringLiteral("workflow"), Empty},
                           {QStringLiteral("document"), Empty}});
}

int VLXDocument::appendEntryScheduleddelivery(int entryId)
{
    // The delivery date defaults to today by the local clock, unlike the null dates of the
    // progress rows.
    return appendEntryRow(EntryScheduleddelivery, entryId,
                          {{QStringLiteral("deliverynumber"), Empty},
                           {QStringLiteral("deliveryindex"), Empty},
                           {QStringLiteral("deliverydate"), QDate::currentDate()},
                           {QStringLiteral("company_id"), QVariant(QVariant::Int)},
                           {QStringLiteral("comment"), Empty},
                           {QStringLiteral("document"), Empty}});
}

int VLXDocument::appendEntryTelephoneNotice(int entryId)
{
    // Only the time of day is preset; the row carries no date of its own.
    return appendEntryRow(EntryTelephoneNotice, entryId,
                          {{QStringLiteral("description"), Empty},
                           {QStringLiteral("company_id"), QVariant(QVariant::Int)},
                           {QStringLiteral("time"), QTime::currentTime()}});
}

int VLXDocument::appendEntryConcern(int entryId)
{
    return appendEntryRow(
        EntryConcern, entryId,
        {{QStringLiteral("description"), Empty}, {QStringLiteral("company_id"), QVariant(QVariant::Int)}});
}

int VLXDocument::appendEntryEquipment(int entryId)
{
    // Entry and exit times, operating time and downtime all start as nulls, so a new row claims no
    // usage. The durations are separate columns and are not derived from the two times here.
    return appendEntryRow(EntryEquipment, entryId,
                          {{QStringLiteral("equipment"), Empty},
                           {QStringLiteral("operating_zone"), Empty},
                           {QStringLiteral("company_id"), QVariant(QVariant::Int)},
                           {QStringLiteral("entry_time"), QVariant(QVariant::Time)},
                           {QStringLiteral("exit_time"), QVariant(QVariant::Time)},
                           {QStringLiteral("operating_time"), QVariant(QVariant::Int)},
                           {QStringLiteral("downtime"), QVariant(QVariant::Int)},
                           {QStringLiteral("downtime_reasons"), Empty},
                           {QStringLiteral("comment"), Empty}});
}
