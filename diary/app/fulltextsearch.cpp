/*
 * Counts, for each report of a document, how many fields match a search pattern, sorted into
 * categories. The companies are tested first, because a row's company reference is later judged by
 * the stored answer for its id. The report rows come next: they fill the list of results and note,
 * per report, which tables have no model in memory. Those tables are then read from the file, one
 * query per table, and their hits are added to the reports already listed. Values held in models
 * are matched here, those in the file inside the SQL statements, and both paths must count alike.
 */
#include "diary/app/fulltextsearch.h"

#include "diary/app/searchhitfunction.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <iterator>

namespace {

// Has to stay above DescribedRowFields, and both above SubTables: objects of one source file are
// initialised in the order of their definitions, and each of these copies from the ones before it.
const QString CompanyField = QStringLiteral("company_id");
// The fields of delays, obstructions, defects, acceptances, concerns, directives and additional services.
const QStringList DescribedRowFields{"description", CompanyField};

} // namespace

// Fields of the report row searched for a category.
struct FullTextSearch::Fields {
    Category category;
    QStringList names;
};

// A kind of report table row searched for a category; "company_id" is tested as a company reference.
struct FullTextSearch::SubTable {
    VLXDocument::EntryModel kind;
    // Several kinds may name the same category; their hits then add up in one count.
    Category category;
    QStringList fields;
};

// The order of the fields here fixes the positions by which countReportFields() and
// countStoredReports() find a value and its category again.
const FullTextSearch::Fields FullTextSearch::ReportFields[] = {
    {FullTextSearch::DayData,
     {"inspection_date", "inspection_time_from", "inspection_time_to", "env_time", "env_weather1", "env_weather2",
      "env_weather3", "env_temperature", "env_humidity", "progress", "special_incidents"}},
    {FullTextSearch::Disturbances, {"deficiencies"}},
    {FullTextSearch::Notes, {"tests", "notice"}},
    {FullTextSearch::Workflow, {"interventions"}},
};

// The position of an entry is also its bit in the mask of tables a report still needs read from
// the file, so the array may hold 32 entries at most.
const FullTextSearch::SubTable FullTextSearch::SubTables[] = {
    {VLXDocument::EntryAcceptance, FullTextSearch::DayData, DescribedRowFields},
    {VLXDocument::EntryAttendee, FullTextSearch::Attendees, {CompanyField, "comment"}},
    {VLXDocument::EntryWorkforce, FullTextSearch::Attendees, {CompanyField, "comment", "person_count", "person_type", "man_hours"}},
    {VLXDocument::EntryObstruction, FullTextSearch::Disturbances, DescribedRowFields},
    {VLXDocument::EntryDfcy, FullTextSearch::Disturbances, DescribedRowFields},
    {VLXDocument::EntryDelay, FullTextSearch::Disturbances, DescribedRowFields},
    {VLXDocument::EntryConcern, FullTextSearch::Disturbances, DescribedRowFields},
    {VLXDocument::EntryAuxiliaryservice, FullTextSearch::Notes, DescribedRowFields},
    {VLXDocument::EntryTelephoneNotice, FullTextSearch::Notes, {"description", CompanyField, "time"}},
    {VLXDocument::EntryConstructionmeasure, FullTextSearch::Workflow, {"description", "timefrom", "timeto", CompanyField}},
    {VLXDocument::EntryDirective, FullTextSearch::Workflow, DescribedRowFields},
    {VLXDocument::EntryConstructionmaterial, FullTextSearch::Materials,
     {"material", "quantity", "unit", "process", CompanyField, "material_temperature", "conditions", "workflow", "note"}},
    {VLXDocument::EntryScheduleddelivery, FullTextSearch::Deliveries,
     {"deliverynumber", "deliveryindex", "deliverydate", CompanyField, "comment"}},
    {VLXDocument::EntryEquipment, FullTextSearch::Equipment,
     {"equipment", "operating_zone", CompanyField, "entry_time", "exit_time", "operating_time", "downtime",
      "downtime_reasons", "comment"}},
};

// Adds up matching fields, not rows: a workforce row whose company and comment both match counts
// as 2.
int FullTextSearch::ReportHits::total() const
{
    int sum = 0;
    for (int count : counts)
        sum += count;
    return sum;
}

FullTextSearch::FullTextSearch(VLXDocument *document, const SearchPattern &pattern, const QString &sampleText)
    : m_document(document)
    , m_pattern(pattern)
    , m_sampleText(sampleText)
{
}

// With the 14 kinds of rows listed above this gives 16, the last number run() hands to stepDone; a
// step added to run() has to be added here too.
int FullTextSearch::stepCount()
{
    // The company lists, the report model, then the kinds of rows.
    return 2 + int(std::size(SubTables));
}

// Returns false as soon as stepDone does, leaving the counts of the steps done so far, which are
// then incomplete. stepDone must be callable, as it is called without a check. The results are
// added to what the members already hold, so a further search needs an object of its own.
bool FullTextSearch::run(const std::function<bool(int stepsDone)> &stepDone)
{
    int steps = 0;
    matchCompanies();
    if (!stepDone(++steps))
        return false;
    // Needs no company answers itself for the report's own fields, but the models counted along
    // with them do, so the companies come before it. The table steps below in turn need the
    // reports it lists.
    countReportFields();
    if (!stepDone(++steps))
        return false;
    for (const SubTable &table : SubTables) {
        countTableRows(table);
        if (!stepDone(++steps))
            return false;
    }
    return true;
}

// Keeps the order in which the reports were added and leaves out those without a hit.
QVector<FullTextSearch::ReportHits> FullTextSearch::reportsWithHits() const
{
    QVector<ReportHits> found;
    for (const ReportHits &report : m_reports) {
        if (report.total() > 0)
            found << report;
    }
    return found;
}

void FullTextSearch::matchCompanies()
{
    // A reference is looked up in the first list, then in the second; the first row of an id answers.
    matchCompanies(m_document->modelCompany1());
    matchCompanies(m_document->modelCompany2());
}

void FullTextSearch::matchCompanies(VLXSqlTableModel *companies)
{
    if (!companies)
        return;
    // A list reads all its rows before it takes an edit; the rows it has not read are read from the file,
    // sparing the list from holding them all.
    const int rows = companies->rowCount();
    const int idColumn = companies->fieldIndex(IdField);
    // The order of these columns gives the field numbers 0 to 2 that matchCompany() asks for.
    const int columns[] = {companies->fieldIndex(QStringLiteral("lastname")),
                           companies->fieldIndex(QStringLiteral("company")),
                           companies->fieldIndex(QStringLiteral("type"))};
    for (int row = 0; row < rows; ++row) {
        // The values are handed over as a function, so that a company is read no further than its
        // first matching field, and not at all when its id already has an answer.
        matchCompany(companies->data(companies->index(row, idColumn), Qt::DisplayRole).toInt(), [&](int field) {
            return companies->data(companies->index(row, columns[field]), Qt::EditRole);
        });
    }
    if (companies->canFetchMore())
        matchStoredCompanies(companies);
}

// Asks the file for the whole list, including rows the list has read already; their ids have an
// answer by now and are passed over. If the query fails, the companies not yet known get no
// answer, which fieldHit() takes as no match.
void FullTextSearch::matchStoredCompanies(const VLXSqlTableModel *companies)
{
    const SearchHitFunction hits(companies->database(), m_pattern);
    const QVector<int> types(3, QVariant::String);
    const QVector<bool> noReferences(3, false);
    QString statement = QStringLiteral("SELECT id, %1 FROM %2")
                            .arg(SearchHitFunction::sum({QStringLiteral("lastname"), QStringLiteral("company"),
                                                         QStringLiteral("type")},
                                                        types, noReferences),
                                 companies->tableName());
    // The list's own filter is applied here too, so that the rows read are those the list would
    // show.
    if (!companies->filter().isEmpty())
        statement += QStringLiteral(" WHERE (%1)").arg(companies->filter());
    QSqlQuery query(companies->database());
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return;
    while (query.next()) {
        const int id = query.value(0).toInt();
        // The sum can be 0 to 3, one for each matching field; anything above 0 makes the company a
        // match. The first answer for an id stays, be it from the rows in memory, the other list
        // or an earlier row here.
        if (!m_companyMatches.contains(id))
            m_companyMatches.insert(id, query.value(1).toInt() > 0);
    }
}

// Stores one answer per id, a miss as well as a hit, so that a later row or list with the same id
// cannot change it.
void FullTextSearch::matchCompany(int id, const std::function<QVariant(int field)> &value)
{
    if (m_companyMatches.contains(id))
        return;
    bool matched = false;
    for (int field = 0; field < 3 && !matched; ++field)
        matched = m_pattern.matches(value(field));
    m_companyMatches.insert(id, matched);
}

void FullTextSearch::countReportFields()
{
    VLXAllEntryTableModel *entries = m_document->modelEntryAll();
    if (!entries)
        return;
    // The columns read per report: id, number, the material-sample flag, then the searched fields.
    QVector<int> columns{entries->fieldIndex(IdField), entries->fieldIndex(QStringLiteral("number")),
                         entries->fieldIndex(QStringLiteral("construction_material_sample"))};
    // Runs in step with the searched part of columns, three places behind it: "deficiencies", the
    // twelfth searched field, has its category at 11 and its column at 14.
    QVector<Category> categories;
    for (const Fields &fields : ReportFields) {
        for (const QString &field : fields.names) {
            columns << entries->fieldIndex(field);
            categories << fields.category;
        }
    }

    // A list whose rows are those of its select is read from the file in its order, sparing the list from reading
    // them; one with changes since is read through, as its rows then differ from the file's.
    const bool stored = entries->rowsAsSelected();
    // Zero rows skip the loop below, so that a report is added either from the list or from the
    // file, never from both.
    const int rows = stored ? 0 : entries->rowCount();
    m_reports.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const auto value = [&](int column) {
            return entries->data(entries->index(row, columns.at(column)), Qt::EditRole);
        };
        ReportHits report;
        report.entryId = value(0).toInt();
        report.number = value(1).toString();
        report.counts[Materials] += sampleHit(value(2));
        // A field counts once, however often the pattern occurs in it.
        for (int field = 0; field < categories.size(); ++field)
            report.counts[categories.at(field)] += m_pattern.matches(value(3 + field)) ? 1 : 0;
        addReport(report);
    }
    if (stored)
        countStoredReports(entries, columns, categories);
}

// The flag has no text of its own to search; when it is set, the sample text given to the
// constructor stands for it.
int FullTextSearch::sampleHit(const QVariant &sample) const
{
    return m_pattern.matches(sample.toBool() ? m_sampleText : QString()) ? 1 : 0;
}

// Takes the report as a copy, since the hits of its models are added before it is stored. Both the
// list path and the file path end here, so the tables are treated the same way in either case.
void FullTextSearch::addReport(ReportHits report)
{
    // The rows of a table whose model the report has are counted there; those of the others by the queries.
    quint32 queried = 0;
    // The entry must be taken by reference: its distance from the start of SubTables gives the
    // bit. A report with models for all kinds but attendees (entry 1) and equipment (entry 13)
    // gets the mask 2 + 8192 = 8194.
    for (const SubTable &table : SubTables) {
        if (!countModelRows(table, report.entryId, report.counts))
            queried |= 1u << (&table - SubTables);
    }
    // The size before the append is the index the report is about to get, so this has to come
    // before it. Reports are only appended during the search, which keeps the stored indexes
    // right.
    if (queried)
        m_queriedReports.insert(report.entryId, {m_reports.size(), queried});
    m_reports << report;
}

void FullTextSearch::countStoredReports(const VLXAllEntryTableModel *entries, const QVector<int> &columns,
                                       const QVector<Category> &categories)
{
    // The names follow the order of columns, so 0 is the id, 1 the number, 2 the sample flag and 3
    // onwards the searched fields.
    QStringList fields;
    for (int column : columns)
        fields << entries->record().fieldName(column);
    // A draft's number is named as the list shows it, with its suffix where the file holds it without.
    const QString locked = QStringLiteral("locked");
    const QStringList selected = QStringList(fields) << locked;
    // The hits of each category come from the file, counted where the values lie.
    const QMap<int, int> columnTypes = entries->columnTypes();
    const QSqlDriver *driver = entries->database().driver();
    QStringList categorySums;
    // Each category adds one entry, even one such as Attendees that has no field in the report
    // row: the results are read at 4 + category, and an entry left out would shift the counts
    // after it.
    for (int category = 0; category < CategoryCount; ++category) {
        QStringList searched;
        QVector<int> types;
        for (int field = 0; field < categories.size(); ++field) {
            if (categories.at(field) != category)
                continue;
            searched << driver->escapeIdentifier(fields.at(3 + field), QSqlDriver::FieldName);
            types << columnTypes.value(columns.at(3 + field), QVariant::Invalid);
        }
        categorySums << SearchHitFunction::sum(searched, types, QVector<bool>(searched.size(), false));
    }
    const SearchHitFunction hits(entries->database(), m_pattern);
    QSqlQuery query(entries->database());
    query.setForwardOnly(true);
    // The result columns are id, number, sample flag, locked, then the category sums from 4 on.
    // All parts go in with one arg() call, so a percent sign within one of them is not taken for a
    // placeholder. A failure leaves the result without reports.
    if (!query.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM (%6)")
                        .arg(driver->escapeIdentifier(fields.at(0), QSqlDriver::FieldName),
                             driver->escapeIdentifier(fields.at(1), QSqlDriver::FieldName),
                             driver->escapeIdentifier(fields.at(2), QSqlDriver::FieldName),
                             driver->escapeIdentifier(locked, QSqlDriver::FieldName),
                             categorySums.join(QStringLiteral(", ")),
                             entries->selectedRowsStatement(selected))))
        return;
    const int sampleType = columnTypes.value(columns.at(2), QVariant::Invalid);
    while (query.next()) {
        ReportHits report;
        report.entryId = query.value(0).toInt();
        report.number = entries->storedNumberText(query.value(1), query.isNull(1), query.value(3).toBool());
        // The raw value from the file is first given the column's type, so that sampleHit() judges
        // it as it would the list's value.
        report.counts[Materials] += sampleHit(VLXSqlTableModel::typedValue(query.value(2), sampleType));
        for (int category = 0; category < CategoryCount; ++category)
            report.counts[category] += query.value(4 + category).toInt();
        addReport(report);
    }
}

// A reference is a hit when its company matched, not when its number does: a search for "12" does
// not find company 12 by its id. An id without an answer is no hit.
bool FullTextSearch::fieldHit(bool companyReference, const QVariant &value) const
{
    if (companyReference)
        return m_companyMatches.value(value.toInt(), false);
    return m_pattern.matches(value);
}

// False means there is no model, with the counts untouched, and makes addReport() leave the table
// to the query. A model without rows still returns true, since it has answered for its table.
bool FullTextSearch::countModelRows(const SubTable &table, int entryId, std::array<int, CategoryCount> &counts)
{
    VLXSqlTableModel *model = m_document->existingEntryModel(table.kind, entryId);
    if (!model)
        return false;
    const int rows = rowCountFetched(model);
    for (int row = 0; row < rows; ++row) {
        for (const QString &field : table.fields)
            counts[table.category] += fieldHit(field == CompanyField, model->value(row, field, Qt::EditRole)) ? 1 : 0;
    }
    return true;
}

// Reads the table once for all reports that need it rather than once per report. The table passed
// must be the element of SubTables itself, as its address gives the bit.
void FullTextSearch::countTableRows(const SubTable &table)
{
    if (m_queriedReports.isEmpty())
        return;
    static_assert(std::size(SubTables) <= 32, "the tables a report lacks models of are kept as bits");
    const quint32 tableBit = 1u << (&table - SubTables);
    const VLXDocument::EntryTableSelection selection = m_document->entryTableSelection(table.kind);
    QVector<int> types;
    QVector<bool> companyReferences;
    for (const QString &field : table.fields) {
        types << selection.columnTypes.value(field, QVariant::Invalid);
        companyReferences << (field == CompanyField);
    }
    QString statement = QStringLiteral("SELECT entry_id, %1 FROM %2")
                            .arg(SearchHitFunction::sum(table.fields, types, companyReferences), selection.table);
    // The type is bound further down under the same condition; the two have to stay together, or
    // the placeholder and its value no longer match.
    if (selection.type)
        statement += QStringLiteral(" WHERE type = :type");
    // While the statement runs, company references come back to fieldHit() and so to the answers
    // of matchCompanies(), giving the same result as for rows counted in a model.
    const SearchHitFunction hits(VLXDocument::database(), m_pattern,
                                 [this](const QVariant &companyId) { return fieldHit(true, companyId); });
    QSqlQuery query(VLXDocument::database());
    query.setForwardOnly(true);
    // A table that cannot be read has no hits, as its models would show no rows.
    if (!query.prepare(statement))
        return;
    if (selection.type)
        query.bindValue(QStringLiteral(":type"), selection.type);
    if (!query.exec())
        return;
    while (query.next()) {
        const int count = query.value(1).toInt();
        if (count == 0)
            continue;
        const auto report = m_queriedReports.constFind(query.value(0).toInt());
        // The table holds rows of other reports too. Rows are passed over when their report is not
        // listed, and also when its model was counted already, as they would otherwise count
        // twice. Several rows of one report add up.
        if (report != m_queriedReports.constEnd() && (report->tables & tableBit) != 0)
            m_reports[report->index].counts[table.category] += count;
    }
}
