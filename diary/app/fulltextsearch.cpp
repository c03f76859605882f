#include "diary/app/fulltextsearch.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QSqlQuery>

#include <iterator>

namespace {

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
    Category category;
    QStringList fields;
};

const FullTextSearch::Fields FullTextSearch::ReportFields[] = {
    {FullTextSearch::DayData,
     {"inspection_date", "inspection_time_from", "inspection_time_to", "env_time", "env_weather1", "env_weather2",
      "env_weather3", "env_temperature", "env_humidity", "progress", "special_incidents"}},
    {FullTextSearch::Disturbances, {"deficiencies"}},
    {FullTextSearch::Notes, {"tests", "notice"}},
    {FullTextSearch::Workflow, {"interventions"}},
};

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

int FullTextSearch::stepCount()
{
    // The company lists, the report model, then the kinds of rows.
    return 2 + int(std::size(SubTables));
}

bool FullTextSearch::run(const std::function<bool(int stepsDone)> &stepDone)
{
    int steps = 0;
    matchCompanies();
    if (!stepDone(++steps))
        return false;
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
    const int columns[] = {companies->fieldIndex(QStringLiteral("lastname")),
                           companies->fieldIndex(QStringLiteral("company")),
                           companies->fieldIndex(QStringLiteral("type"))};
    for (int row = 0; row < rows; ++row) {
        matchCompany(companies->data(companies->index(row, idColumn), Qt::DisplayRole).toInt(), [&](int field) {
            return companies->data(companies->index(row, columns[field]), Qt::EditRole);
        });
    }
    if (companies->canFetchMore())
        matchStoredCompanies(companies);
}

void FullTextSearch::matchStoredCompanies(const VLXSqlTableModel *companies)
{
    QString statement = QStringLiteral("SELECT id, lastname, company, type FROM ") + companies->tableName();
    if (!companies->filter().isEmpty())
        statement += QStringLiteral(" WHERE (%1)").arg(companies->filter());
    QSqlQuery query(companies->database());
    query.setForwardOnly(true);
    if (!query.exec(statement))
        return;
    while (query.next()) {
        matchCompany(query.value(0).toInt(), [&query](int field) {
            return VLXSqlTableModel::typedValue(query.value(field + 1), QVariant::String);
        });
    }
}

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
    QVector<Category> categories;
    for (const Fields &fields : ReportFields) {
        for (const QString &field : fields.names) {
            columns << entries->fieldIndex(field);
            categories << fields.category;
        }
    }
    const auto countReport = [&](const std::function<QVariant(int column)> &value) {
        ReportHits report;
        report.entryId = value(0).toInt();
        report.number = value(1).toString();
        report.counts[Materials] += m_pattern.matches(value(2).toBool() ? m_sampleText : QString()) ? 1 : 0;
        for (int field = 0; field < categories.size(); ++field)
            report.counts[categories.at(field)] += m_pattern.matches(value(3 + field)) ? 1 : 0;

        // A report's models exist together; the rows of reports without them are counted by the queries.
        if (m_document->existingEntryModel(SubTables[0].kind, report.entryId)) {
            for (const SubTable &table : SubTables)
                countModelRows(table, report.entryId, report.counts);
        } else {
            m_queriedReports.insert(report.entryId, m_reports.size());
        }
        m_reports << report;
    };

    // The rows the list has not read are read from the file in its order, sparing the list from holding them
    // all; a list with pending changes reads them all first, as its rows then differ from the file's.
    const int rows = entries->isDirty() ? rowCountFetched(entries) : entries->rowCount();
    m_reports.reserve(rows);
    for (int row = 0; row < rows; ++row)
        countReport([&](int column) { return entries->data(entries->index(row, columns.at(column)), Qt::EditRole); });
    if (entries->canFetchMore())
        countStoredReports(entries, columns, countReport);
}

void FullTextSearch::countStoredReports(const VLXAllEntryTableModel *entries, const QVector<int> &columns,
                                       const std::function<void(const std::function<QVariant(int)> &)> &countReport)
{
    QStringList fields;
    QVector<int> types;
    const QMap<int, int> columnTypes = entries->columnTypes();
    for (int column : columns) {
        fields << entries->record().fieldName(column);
        types << columnTypes.value(column, QVariant::Invalid);
    }
    QSqlQuery query(entries->database());
    query.setForwardOnly(true);
    if (!query.exec(entries->unreadRowsStatement(fields)))
        return;
    while (query.next())
        countReport([&](int column) { return VLXSqlTableModel::typedValue(query.value(column), types.at(column)); });
}

bool FullTextSearch::fieldHit(bool companyReference, const QVariant &value) const
{
    if (companyReference)
        return m_companyMatches.value(value.toInt(), false);
    return m_pattern.matches(value);
}

void FullTextSearch::countModelRows(const SubTable &table, int entryId, std::array<int, CategoryCount> &counts)
{
    VLXSqlTableModel *model = m_document->existingEntryModel(table.kind, entryId);
    if (!model)
        return;
    const int rows = rowCountFetched(model);
    for (int row = 0; row < rows; ++row) {
        for (const QString &field : table.fields)
            counts[table.category] += fieldHit(field == CompanyField, model->value(row, field, Qt::EditRole)) ? 1 : 0;
    }
}

void FullTextSearch::countTableRows(const SubTable &table)
{
    if (m_queriedReports.isEmpty())
        return;
    const VLXDocument::EntryTableSelection selection = m_document->entryTableSelection(table.kind);
    QVector<int> types;
    QVector<bool> companyReferences;
    for (const QString &field : table.fields) {
        types << selection.columnTypes.value(field, QVariant::Invalid);
        companyReferences << (field == CompanyField);
    }
    QString statement = QStringLiteral("SELECT entry_id, %1 FROM %2")
                            .arg(table.fields.join(QStringLiteral(", ")), selection.table);
    if (selection.type)
        statement += QStringLiteral(" WHERE type = :type");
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
        const auto report = m_queriedReports.constFind(query.value(0).toInt());
        if (report == m_queriedReports.constEnd())
            continue;
        int &count = m_reports[report.value()].counts[table.category];
        for (int field = 0; field < table.fields.size(); ++field)
            count += fieldHit(companyReferences.at(field),
                              VLXSqlTableModel::typedValue(query.value(field + 1), types.at(field)))
                         ? 1
                         : 0;
    }
}
