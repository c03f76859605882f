// The 18 table models of each daily report: their tables, filters and columns, each made on demand and kept
// for the last few reports asked for.

#include "diary/document/vlxdocument.h"

#include "diary/document/vlxsqltablemodel.h"

#include <QSqlRecord>

#include <iterator>

namespace {

// Short aliases for the column tables below. They stay inside the unnamed namespace, so names as
// general as Date and Time do not leak into other sources.
constexpr int Int = QVariant::Int;
constexpr int Double = QVariant::Double;
constexpr int String = QVariant::String;
constexpr int Date = QVariant::Date;
constexpr int Time = QVariant::Time;

// The reports whose models are kept: the one shown, the ones just left and those a copy or a script works on
// together. Each report's models take a few kilobytes and one select per table to make again.
constexpr int KeptEntryModels = 8;

} // namespace

// How one of a report's models is made: its table and the type it selects (0 for a table without types),
// the category that names it, the sub-kind that chooses the editor of `description`, and its columns.
struct VLXDocument::EntryModelSetup {
    // Points at a string literal, so a setup can be copied and returned freely. It is read through
    // QLatin1String, which limits table names to ASCII.
    const char *table;
    // Counted per table, not across tables: 1 selects delays in entry_progress, the first photo
    // group in entry_photo and directives in entry_task. It means nothing without the table beside
    // it.
    int type;
    // Different for each kind, unlike the type, which repeats between tables. The workforce uses
    // 0, so 0 is an ordinary category here and does not mean "none".
    int category;
    // Other than 0 only for the progress and task kinds.
    int subKind;
    // Set for the workforce and the photos. The workforce sorts by pos although its column list
    // does not configure that column.
    bool sortedByPos;
    // Headers are only marked by QT_TR_NOOP and stay untranslated here, so a setup holds the
    // German source text. A null header belongs to columns that get no title from this table.
    QVector<ColumnSetup> columns;
};

// Builds the setup afresh on each call, without making a model. Kinds that share a table go
// through one of the three helpers and differ mainly in their numbers; the others spell out their
// own table. The photo kinds also look at the open database, so their result can differ from file
// to file.
VLXDocument::EntryModelSetup VLXDocument::entryModelSetup(EntryModel kind)
{
    // Acceptances leave their date unconfigured.
    const auto progress = [](int type, int category, int subKind, const char *dateHeader) {
        // The type column is part of the list because several kinds share this table and are told
        // apart by it.
        EntryModelSetup setup{"entry_progress", type, category, subKind, false,
                              {{"id", nullptr, Int, 0},
                               {"entry_id", nullptr, Int, 0},
                               {"type", nullptr, Int, 0},
                               {"description", QT_TR_NOOP("Beschreibung"), String, 0},
                               {"company_id", QT_TR_NOOP("Firma"), Int, 2}}};
        // With a header the list has six columns, without one five. A caller reading the setup of
        // the acceptances therefore finds no date among the columns.
        if (dateHeader)
            setup.columns.append({"date", dateHeader, Date, 0});
        return setup;
    };
    // Older files may lack the photos' company column; then the models go without it.
    const auto photos = [this](int type, int category) {
        EntryModelSetup setup{"entry_photo", type, category, 0, true,
                              {{"id", nullptr, Int, 0},
                               {"entry_id", nullptr, Int, 0},
                               {"pos", QT_TR_NOOP("Position"), Int, 0},
                               {"type", nullptr, Int, 0},
                               {"photo_image_id", nullptr, Int, 0},
                               {"caption", QT_TR_NOOP("Titel"), String, 0},
                               {"comment", QT_TR_NOOP("Kommentar"), String, 0}}};
        // The record comes from the cache in tableRecord, so the three photo kinds cost one look
        // at the table's structure between them. The date is appended after this test to keep it
        // last: nine columns with the company, eight without.
        if (tableRecord(QLatin1String(setup.table)).contains(QStringLiteral("company_id")))
            setup.columns.append({"company_id", QT_TR_NOOP("Firma"), Int, 2});
        setup.columns.append({"date", QT_TR_NOOP("Datum"), Date, 0});
        return setup;
    };
    const auto task = [](int type, int category, int subKind) {
        return EntryModelSetup{"entry_task", type, category, subKind, false,
                               {{"id", nullptr, Int, 0},
                                {"entry_id", nullptr, Int, 0},
                                {"type", nullptr, Int, 0},
                                {"description", QT_TR_NOOP("Beschreibung"), String, 0},
                                {"company_id", QT_TR_NOOP("Firma"), Int, 3}}};
    };

    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. EntryModelCount has its own case for the same reason.
    switch (kind) {
    case EntryAttendee:
        return {"entry_attendee", 0, 19, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"company_id", QT_TR_NOOP("Anwesende Person"), Int, 1},
                 {"comment", QT_TR_NOOP("Kommentar"), String, 0}}};
    case EntryWorkforce:
        // The sum sign is a plain literal without QT_TR_NOOP, so it is not offered for
        // translation.
        return {"entry_workforce", 0, 0, 0, true,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"company_id", QT_TR_NOOP("Firma"), Int, 2},
                 {"comment", QT_TR_NOOP("Tagewerk"), String, 0},
                 {"person_count", "Σ", Int, 0},
                 {"person_type", QT_TR_NOOP("Personen"), String, 0},
                 {"man_hours", QT_TR_NOOP("Mannstunden"), Double, 0}}};
    case EntryTimeRecording:
        // The workforce_id ties a time row to its workforce row, but the model is still filtered
        // by report alone. It holds the times of all the report's workforce rows, and code wanting
        // those of one must compare workforce_id, as copyEntryWorkforce does.
        return {"entry_time_recording", 0, 23, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"workforce_id", nullptr, Int, 0},
                 {"person_count", "Σ", Int, 0},
                 {"person_type", QT_TR_NOOP("Personen"), String, 0},
                 {"time_from", QT_TR_NOOP("von"), Time, 0},
                 {"time_to", QT_TR_NOOP("bis"), Time, 0},
                 {"breaks", QT_TR_NOOP("Pausen"), Int, 8},
                 {"hours", QT_TR_NOOP("Mannstunden"), Double, 0}}};
    // The category numbers of defects and acceptances do not follow their type numbers.
    case EntryDelay:
        // The arguments are type, category, sub-kind and date header. EntryDfcy, for example,
        // selects type 4 under category 3, while EntryAcceptance selects type 3 under category 4;
        // swapping the first two numbers would show the rows of the other kind.
        return progress(1, 1, 3, QT_TR_NOOP("Aufarbeitung"));
    case EntryObstruction:
        return progress(2, 2, 1, QT_TR_NOOP("Beseitigung"));
    case EntryDfcy:
        return progress(4, 3, 2, QT_TR_NOOP("Beseitigung"));
    case EntryAcceptance:
        return progress(3, 4, 4, nullptr);
    case EntryPhoto1:
        return photos(1, 5);
    case EntryPhoto2:
        return photos(2, 6);
    case EntryPhoto3:
        return photos(3, 7);
    case EntryDirective:
        return task(1, 8, 6);
    case EntryAuxiliaryservice:
        return task(2, 9, 5);
    case EntryConstructionmeasure:
        return {"entry_constructionmeasure", 0, 10, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"description", QT_TR_NOOP("Beschreibung"), String, 0},
                 {"timefrom", QT_TR_NOOP("Von (Uhrzeit)"), Time, 0},
                 {"timeto", QT_TR_NOOP("Bis (Uhrzeit)"), Time, 0},
                 {"company_id", QT_TR_NOOP("Firma"), Int, 2},
                 {"location", QT_TR_NOOP("Ort"), String, 6},
                 {"kks", QT_TR_NOOP("Notiz"), String, 7}}};
    case EntryConstructionmaterial:
        return {"entry_constructionmaterial", 0, 11, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"material", QT_TR_NOOP("Baustoff"), String, 0},
                 {"quantity", QT_TR_NOOP("Menge"), Double, 0},
                 {"unit", QT_TR_NOOP("Einheit"), String, 0},
                 {"process", QT_TR_NOOP("Vorgang"), String, 0},
                 {"company_id", QT_TR_NOOP("Firma"), Int, 2},
                 {"material_temperature", QT_TR_NOOP("°C"), Int, 0},
                 {"conditions", QT_TR_NOOP("Verarbeitung"), String, 0},
                 {"workflow", QT_TR_NOOP("Arbeitsablauf"), String, 0},
                 {"note", QT_TR_NOOP("Memo"), String, 0},
                 {"document", QT_TR_NOOP("Dokument"), String, 0}}};
    case EntryScheduleddelivery:
        return {"entry_scheduleddelivery", 0, 12, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"deliverynumber", QT_TR_NOOP("Nummer"), String, 0},
                 {"deliveryindex", QT_TR_NOOP("Index"), String, 0},
                 {"deliverydate", QT_TR_NOOP("Datum"), Date, 0},
                 {"company_id", QT_TR_NOOP("Eingegangen bei"), Int, 5},
                 {"comment", QT_TR_NOOP("Kommentar"), String, 0},
                 {"document", QT_TR_NOOP("Dokument"), String, 0}}};
    case EntryTelephoneNotice:
        return {"entry_telephone_notice", 0, 20, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"description", QT_TR_NOOP("Beschreibung"), String, 0},
                 {"company_id", QT_TR_NOOP("Firma"), Int, 5},
                 {"time", QT_TR_NOOP("Uhrzeit"), Time, 0}}};
    case EntryConcern:
        return {"entry_concern", 0, 21, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"description", QT_TR_NOOP("Beschreibung"), String, 0},
                 {"company_id", QT_TR_NOOP("Firma"), Int, 2}}};
    case EntryEquipment:
        return {"entry_equipment", 0, 24, 0, false,
                {{"id", nullptr, Int, 0},
                 {"entry_id", nullptr, Int, 0},
                 {"equipment", QT_TR_NOOP("Gerät"), String, 0},
                 {"operating_zone", QT_TR_NOOP("Einsatzbereich"), String, 0},
                 {"company_id", QT_TR_NOOP("Firma"), Int, 2},
                 {"entry_time", QT_TR_NOOP("Zugang"), Time, 0},
                 {"exit_time", QT_TR_NOOP("Abgang"), Time, 0},
                 {"operating_time", QT_TR_NOOP("Einsatzzeit"), Int, 0},
                 {"downtime", QT_TR_NOOP("Stillstand"), Int, 0},
                 {"downtime_reasons", QT_TR_NOOP("Stillstandsgründe"), String, 0},
                 {"comment", QT_TR_NOOP("Notiz"), String, 0}}};
    case EntryModelCount:
        break;
    }
    // Arriving here is undefined behaviour, so callers must pass a kind below EntryModelCount.
    // Loops over the kinds stop before it, as the one in deleteEntry does.
    Q_UNREACHABLE();
    return {};
}

// Makes and configures a model but does not record it. Call entryModel instead: a model made here
// directly would be missing from the maps, so trimming and the check for pending changes would not
// see it.
VLXSqlTableModel *VLXDocument::createEntryModel(EntryModel kind, int entryId)
{
    const EntryModelSetup setup = entryModelSetup(kind);
    auto *model = new VLXSqlTableModel(setup.category, this, database());
    // Before anything else: the description editor of the progress and task tables depends on it.
    model->setSubKind(setup.subKind);
    // For report 17 the delays get "entry_id = '17' AND type = '1'", while the attendees, whose
    // type is 0, get only "entry_id = '17'". Without the type part, kinds sharing a table would
    // show each other's rows.
    QString filter = QStringLiteral("entry_id = '%1'").arg(entryId);
    if (setup.type)
        filter += QStringLiteral(" AND type = '%1'").arg(setup.type);
    return configureModel(model, QLatin1String(setup.table), filter, setup.columns, true,
                          setup.sortedByPos ? QStringLiteral("pos") : QString());
}

// Goes through entryModel, so models that already exist are kept and entryModelMade is emitted
// just for the new ones, in the order listed here.
void VLXDocument::createEntryModels(int entryId)
{
    // The order in which a report's models come into being; the maps keep another one.
    static const EntryModel creationOrder[] = {
        EntryAttendee,          EntryWorkforce,  EntryTimeRecording,       EntryDelay,
        EntryObstruction,       EntryDfcy,       EntryAcceptance,          EntryPhoto1,
        EntryPhoto2,            EntryPhoto3,     EntryDirective,           EntryAuxiliaryservice,
        EntryTelephoneNotice,   EntryConcern,    EntryConstructionmeasure, EntryConstructionmaterial,
        EntryScheduleddelivery, EntryEquipment,
    };
    // Only the number of entries is compared, not whether they differ. A new kind needs its own
    // entry in the list as well as in the enumeration.
    static_assert(std::size(creationOrder) == EntryModelCount, "every per-report model is made");
    for (EntryModel kind : creationOrder)
        entryModel(kind, entryId);
}

// Looks a model up without making it and returns null if it was not made yet or has been released.
// The report does not count as used by this, so asking here does not keep its models from being
// trimmed.
VLXSqlTableModel *VLXDocument::existingEntryModel(EntryModel kind, int entryId) const
{
    return m_entryModels[kind].value(entryId);
}

// Gives table, type and column types to code that reads the rows without a model. Nothing is
// created, no signal is emitted and the order of use stays as it was.
VLXDocument::EntryTableSelection VLXDocument::entryTableSelection(EntryModel kind)
{
    const EntryModelSetup setup = entryModelSetup(kind);
    EntryTableSelection selection;
    selection.table = QLatin1String(setup.table);
    selection.type = setup.type;
    for (const ColumnSetup &column : setup.columns) {
        // A column of type 0 gets no entry, so looking it up in the result finds nothing.
        if (column.type)
            selection.columnTypes.insert(QLatin1String(column.field), column.type);
    }
    return selection;
}

// The report whose models were asked for last through entryModel, or -1 if none are kept.
int VLXDocument::latestEntryModelsId() const
{
    return m_entryModelUse.isEmpty() ? -1 : m_entryModelUse.constLast();
}

// Releases the models of the reports unused for longest until eight reports remain. The limit is a
// soft one: reports with unsubmitted changes are passed over, so more than eight can stay.
void VLXDocument::trimEntryModels()
{
    // The index moves on only past a report that is kept, since a release shifts the next id into
    // the same place. With nine reports and changes in the oldest, index 0 is skipped, the report
    // at index 1 is released and the loop ends at eight. The last id is never reached: entryModel
    // is about to return one of its models.
    for (int index = 0; m_entryModelUse.size() > KeptEntryModels && index < m_entryModelUse.size() - 1;) {
        const int entryId = m_entryModelUse.at(index);
        // Deleting them would lose the changes.
        if (entryModelsPending(entryId))
            ++index;
        else
            releaseEntryModels(entryId);
    }
}

// One model with changes is enough to keep all the models of its report.
bool VLXDocument::entryModelsPending(int entryId) const
{
    for (const QMap<int, VLXSqlTableModel *> &models : m_entryModels) {
        // Kinds that were never asked for yield null here, and value() adds no entry for them.
        const VLXSqlTableModel *model = models.value(entryId);
        if (model && model->isDirty())
            return true;
    }
    return false;
}

// Deletes without looking for unsubmitted changes, so the caller has to ask entryModelsPending
// first. Pointers to these models held elsewhere dangle afterwards.
void VLXDocument::releaseEntryModels(int entryId)
{
    // take() removes the entry from its map before the model is deleted; for a kind never made it
    // returns null, which delete ignores.
    for (QMap<int, VLXSqlTableModel *> &models : m_entryModels)
        delete models.take(entryId);
    m_entryModelUse.removeOne(entryId);
}

// Asks the database for a table's structure once and answers from the cache afterwards. A column
// added later goes unnoticed while the entry exists, and the empty record of a missing table is
// remembered as well.
QSqlRecord VLXDocument::tableRecord(const QString &table)
{
    auto known = m_tableRecords.constFind(table);
    if (known == m_tableRecords.constEnd())
        known = m_tableRecords.insert(table, database().record(table));
    return known.value();
}

// The way to a report's models: finds or makes the model, then marks the report as the one used
// last. The call can release the models of other reports, so a pointer kept across requests for
// many reports may no longer be valid.
VLXSqlTableModel *VLXDocument::entryModel(EntryModel kind, int entryId)
{
    QMap<int, VLXSqlTableModel *> &models = m_entryModels[kind];
    VLXSqlTableModel *model = models.value(entryId);
    if (!model) {
        model = createEntryModel(kind, entryId);
        // Entered before the signal goes out, so a directly connected receiver asking for the same
        // model finds this one instead of making a second.
        models.insert(entryId, model);
        // The order of use is updated only after this. For a report's first model, a receiver
        // calling latestEntryModelsId can still get the previous report.
        emit entryModelMade(kind, entryId, model);
    }
    // Repeated requests for the same report change nothing and skip the trimming. Otherwise the id
    // moves to the end: with 3, 5, 9 in use, asking for 5 gives 3, 9, 5.
    if (m_entryModelUse.isEmpty() || m_entryModelUse.constLast() != entryId) {
        m_entryModelUse.removeOne(entryId);
        m_entryModelUse.append(entryId);
        trimEntryModels();
    }
    return model;
}

// Like the accessors after it, a fixed kind passed to entryModel. Even a mere look can therefore
// create the model, emit entryModelMade and release another report's models; existingEntryModel
// avoids that.
VLXSqlTableModel *VLXDocument::modelEntryAttendee(int entryId)
{
    return entryModel(EntryAttendee, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryWorkforce(int entryId)
{
    return entryModel(EntryWorkforce, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryTimeRecording(int entryId)
{
    return entryModel(EntryTimeRecording, entryId);
}

// Delays, obstructions, EntryDfcy and acceptances are four separate models over entry_progress,
// each limited to its own type.
VLXSqlTableModel *VLXDocument::modelEntryDelay(int entryId)
{
    return entryModel(EntryDelay, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryObstruction(int entryId)
{
    return entryModel(EntryObstruction, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryDfcy(int entryId)
{
    return entryModel(EntryDfcy, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryAcceptance(int entryId)
{
    return entryModel(EntryAcceptance, entryId);
}

// The three photo models read the same table, entry_photo, with types 1 to 3, each sorted by pos.
VLXSqlTableModel *VLXDocument::modelEntryPhoto1(int entryId)
{
    return entryModel(EntryPhoto1, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryPhoto2(int entryId)
{
    return entryModel(EntryPhoto2, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryPhoto3(int entryId)
{
    return entryModel(EntryPhoto3, entryId);
}

// Shares entry_task with the auxiliary services: type 1 here, type 2 there.
VLXSqlTableModel *VLXDocument::modelEntryDirective(int entryId)
{
    return entryModel(EntryDirective, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryAuxiliaryservice(int entryId)
{
    return entryModel(EntryAuxiliaryservice, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryConstructionmeasure(int entryId)
{
    return entryModel(EntryConstructionmeasure, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryConstructionmaterial(int entryId)
{
    return entryModel(EntryConstructionmaterial, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryScheduleddelivery(int entryId)
{
    return entryModel(EntryScheduleddelivery, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryTelephoneNotice(int entryId)
{
    return entryModel(EntryTelephoneNotice, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryConcern(int entryId)
{
    return entryModel(EntryConcern, entryId);
}

VLXSqlTableModel *VLXDocument::modelEntryEquipment(int entryId)
{
    return entryModel(EntryEquipment, entryId);
}
