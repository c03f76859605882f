// The sections whose rows may name a company. Each getter reads the rows naming an existing company with that
// company, then the rows naming none or a deleted one, and files both by id.

#include "diary/report/cwlprintoutreport.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlprintoutmaterials.h"
#include "diary/printing/cwlprintoutmeasures.h"
#include "diary/printing/cwltexts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The order matters: companyFieldPositions and companyRecord both walk this array, and position i
// is paired with name i. The names are looked up without a table prefix, and a section's own
// columns come first in the joined record, so a section column called "type" or "street" would be
// found in place of the company's.
const char *const CompanyFieldNames[] = {"type", "firstname", "lastname",  "company", "street", "plz",
                                         "city", "telephone", "telefax", "mobile",  "email"};

// The row's company in output format 1 or 2; empty for a row without company.
QString linkedCompanyText(const CWlPrintoutReport::LinkedRow &row, int format, bool lineBreak)
{
    if (!row.company)
        return QString();
    // Any format other than 1 gives output 2.
    return format == 1 ? formatCompanyOutput1FromMap(*row.company, lineBreak)
                       : formatCompanyOutput2FromMap(*row.company, lineBreak);
}

// A company cell and a cell of the first column's text.
QList<CWlTextCell> companyAndTextCells(const CWlPrintoutReport::LinkedRow &row, int format)
{
    // Both cells are made even when the company text is empty, so the company column stays in step
    // with the text column.
    return {CWlTextCell{CWlTextItem(linkedCompanyText(row, format, true))}, CWlTextCell{CWlTextItem(row.text(0))}};
}

// A clock time or span followed by text 4; empty stays empty.
QString withClockWord(const QString &time)
{
    return time.isEmpty() ? time : time + QLatin1Char(' ') + CWlTexts::instance()->text(4);
}

} // namespace

// Gives "company.type, company.firstname" and so on. The company's id is not among the fields, so
// "id" in a joined record can only mean the row's own id.
QString CWlPrintoutReport::companySelectList()
{
    QStringList columns;
    for (const char *field : CompanyFieldNames)
        columns << QStringLiteral("company.") + QLatin1String(field);
    return columns.join(QStringLiteral(", "));
}

// Looks the names up once per statement, so that companyRecord can read every row by position.
QVector<int> CWlPrintoutReport::companyFieldPositions(const QSqlRecord &record)
{
    QVector<int> positions;
    for (const char *field : CompanyFieldNames)
        positions << record.indexOf(QLatin1String(field));
    return positions;
}

// The positions must come from companyFieldPositions for the record of this same query. A NULL
// field becomes an empty string, and the outer white space of each value is removed.
CWlPrintoutReport::CompanyRecord CWlPrintoutReport::companyRecord(const QSqlQuery &query,
                                                                   const QVector<int> &positions)
{
    CompanyRecord record;
    for (int i = 0; i < positions.size(); ++i)
        record.insert(QLatin1String(CompanyFieldNames[i]),
                      LongText::printed(query.value(positions.at(i)).toString()).trimmed());
    return record;
}

// Builds two statements that divide an entry's rows between them. The condition goes into both and
// must name its column with the table, as in "entry_progress.type = 1": company has a type column
// too, so a bare "type" would be ambiguous in the join. Table, columns and condition become part
// of the SQL text, so a value that changes from call to call belongs in a placeholder, as
// get_tasks does with :type.
CWlPrintoutReport::CompanyLinkedSql CWlPrintoutReport::companyLinkedSql(const QString &table,
                                                                        const QStringList &columns,
                                                                        const QString &condition,
                                                                        const QString &unlinkedEntryParameter)
{
    QStringList joinedColumns{table + QStringLiteral(".id")};
    for (const QString &column : columns)
        joinedColumns << table + QLatin1Char('.') + column;
    const QString restriction = condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
    CompanyLinkedSql sql;
    // For entry_concern this starts "SELECT entry_concern.id, entry_concern.description,
    // company.type". The inner join drops rows whose company_id is NULL or matches no company; the
    // second statement picks up exactly those.
    sql.joined = QStringLiteral("SELECT %1, %2 FROM %3 INNER JOIN company ON company.id = %3.company_id "
                                "WHERE %3.entry_id = :entry_id%4")
                     .arg(joinedColumns.join(QStringLiteral(", ")), companySelectList(), table, restriction);
    // The columns need no prefix here, because the outer SELECT reads from one table only.
    sql.unlinked = QStringLiteral("SELECT id, %1 FROM %2 WHERE entry_id = %3 AND (company_id IS NULL OR NOT EXISTS "
                                  "(SELECT 1 FROM company WHERE company.id = %2.company_id))%4")
                       .arg(columns.join(QStringLiteral(", ")), table, unlinkedEntryParameter, restriction);
    // The joined statement uses :entry_id, but a getter can choose another name for this one, as
    // get_documents does with :id. The name is kept with the SQL because binding needs it.
    sql.unlinkedEntryParameter = unlinkedEntryParameter;
    sql.columns = columns;
    return sql;
}

// Runs both statements, gathers the cells by row id and appends them only at the end. With linked
// rows 3 and 7 and an unlinked row 5, the lists receive 3, 5, 7. makeCells must return its cells
// in the order of the lists. If one statement fails, its rows are left out and those of the other
// are still appended.
void CWlPrintoutReport::readCompanyLinkedRows(const CompanyLinkedSql &sql, int entryId,
                                              const QVariantMap &otherValues, const char *joinedFunction,
                                              const char *unlinkedFunction, const LinkedCells &makeCells,
                                              const QList<CWlTextColumn *> &lists)
{
    struct Statement {
        const QString &text;
        QString entryParameter;
        const char *function;
        bool withCompany;
    };
    const Statement statements[] = {{sql.joined, QStringLiteral(":entry_id"), joinedFunction, true},
                                    {sql.unlinked, sql.unlinkedEntryParameter, unlinkedFunction, false}};

    // QMap iterates by ascending key, which gives the order of the output. The ids come from one
    // table whose rows are divided between the statements, so linked and unlinked rows do not
    // overwrite each other.
    QMap<int, QList<CWlTextCell>> rows;
    for (const Statement &statement : statements) {
        QSqlError prepareError;
        QSqlQuery *prepared = preparedQuery(statement.text, prepareError);
        bool executed = prepared != nullptr;
        if (executed) {
            prepared->bindValue(statement.entryParameter, entryId);
            // The same values are bound to both statements, so each placeholder in otherValues has
            // to occur in both. One that stands in the condition does.
            for (auto value = otherValues.cbegin(); value != otherValues.cend(); ++value)
                prepared->bindValue(value.key(), value.value());
            executed = prepared->exec();
        }
        if (executed) {
            QSqlQuery &query = *prepared;
            const QSqlRecord record = query.record();
            const int idPosition = record.indexOf(QStringLiteral("id"));
            QVector<int> positions;
            for (const QString &column : sql.columns)
                positions << record.indexOf(column);
            const QVector<int> companyPositions =
                statement.withCompany ? companyFieldPositions(record) : QVector<int>();
            // Declared inside the statement loop, so the company pointer set for joined rows does
            // not carry over to the unlinked ones. Within a statement, row and company are reused
            // for each record: makeCells has to build its cells at once and must not keep the
            // pointer.
            LinkedRow row;
            CompanyRecord company;
            while (query.next()) {
                row.values.clear();
                for (int position : positions)
                    row.values << query.value(position);
                if (statement.withCompany) {
                    company = companyRecord(query, companyPositions);
                    row.company = &company;
                }
                rows.insert(query.value(idPosition).toInt(), makeCells(row));
            }
            // Reset, so that the kept statement holds no read on the database.
            query.finish();
        }
        // Called after each statement, whether it succeeded or not. When preparing failed there is
        // no query to ask, so the error comes from prepareError.
        showSqlError(prepared ? prepared->lastError() : prepareError, QStringLiteral("CWlPrintoutReport"),
                     QLatin1String(statement.function), __LINE__);
    }
    for (const QList<CWlTextCell> &cells : qAsConst(rows)) {
        // Each list gets one cell per row, and value(i) supplies a default cell if makeCells
        // returned too few. The cells appended for one row therefore stay at matching places in
        // the lists.
        for (int i = 0; i < lists.size(); ++i)
            lists.at(i)->append(cells.value(i));
    }
}

// Keeps one query per SQL text, so a statement is prepared once however many entries are read. On
// failure it returns null and sets error; nothing is stored, and the next call tries again. The
// pointer leads to the stored query itself, which still has the values of its last use, so the
// caller must bind every placeholder before exec(). A stored query stays with the connection it
// was prepared on.
QSqlQuery *CWlPrintoutReport::preparedQuery(const QString &sql, QSqlError &error)
{
    auto found = m_preparedQueries.find(sql);
    if (found == m_preparedQueries.end()) {
        QSqlQuery query(VLXDocument::database());
        if (!query.prepare(sql)) {
            error = query.lastError();
            return nullptr;
        }
        found = m_preparedQueries.insert(sql, query);
    }
    return &*found;
}

// Relies on the order of progressColumns: text(0) is the description and text(1) the date. A null
// dateLabel stands for a section without a date column; the third cell is then left out, and the
// caller passes two lists instead of three.
void CWlPrintoutReport::readProgressRows(const CompanyLinkedSql &sql, int entryId,
                                         QString (*dateLabel)(const QString &), const char *joinedFunction,
                                         const char *unlinkedFunction, const QList<CWlTextColumn *> &lists)
{
    readCompanyLinkedRows(sql, entryId, {}, joinedFunction, unlinkedFunction,
                          [dateLabel](const LinkedRow &row) {
                              QList<CWlTextCell> cells = companyAndTextCells(row, 1);
                              if (dateLabel)
                                  cells << CWlTextCell{CWlTextItem(dateLabel(row.text(1)))};
                              return cells;
                          },
                          lists);
}

namespace {

// The columns of progress rows: the description, and the target date where the section shows one.
QStringList progressColumns(bool withDate)
{
    QStringList columns{QStringLiteral("description")};
    if (withDate)
        columns << QStringLiteral("date");
    return columns;
}

} // namespace

void CWlPrintoutReport::get_advantage(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions,
                                      CWlTextColumn &dates)
{
    // Built on the first call and the same for every entry, so preparedQuery finds its stored
    // query again. The sections kept in entry_progress differ by the type number in this
    // condition.
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_progress"), progressColumns(true),
                                                         QStringLiteral("entry_progress.type = 1"));
    readProgressRows(sql, entryId, catchUpDateLabel, "get_advantage", "get_advantage",
                     {&companies, &descriptions, &dates});
}

// Differs from get_advantage in the type number and in the label put on the date, which it shares
// with get_defects.
void CWlPrintoutReport::get_invalidities(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions,
                                         CWlTextColumn &dates)
{
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_progress"), progressColumns(true),
                                                         QStringLiteral("entry_progress.type = 2"));
    readProgressRows(sql, entryId, removalDateLabel, "get_invalidities", "get_invalidities",
                     {&companies, &descriptions, &dates});
}

void CWlPrintoutReport::get_defects(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions,
                                    CWlTextColumn &dates)
{
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_progress"), progressColumns(true),
                                                         QStringLiteral("entry_progress.type = 4"));
    // The names differ here, ".1" for the joined and ".2" for the unlinked statement, so a
    // reported SQL error tells which of the two it came from.
    readProgressRows(sql, entryId, removalDateLabel, "get_defects.1", "get_defects.2",
                     {&companies, &descriptions, &dates});
}

void CWlPrintoutReport::get_acceptance(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions)
{
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_progress"), progressColumns(false),
                                                         QStringLiteral("entry_progress.type = 3"));
    // The null label, progressColumns(false) and the two lists belong together: adding a date to
    // this section means changing all three.
    readProgressRows(sql, entryId, nullptr, "get_acceptance", "get_acceptance", {&companies, &descriptions});
}

void CWlPrintoutReport::get_concerns(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions)
{
    // No condition is given, so the two statements together cover all of the entry's rows in this
    // table.
    static const CompanyLinkedSql sql =
        companyLinkedSql(QStringLiteral("entry_concern"), {QStringLiteral("description")});
    readCompanyLinkedRows(sql, entryId, {}, "get_concerns", "get_concerns",
                          [](const LinkedRow &row) { return companyAndTextCells(row, 1); },
                          {&companies, &descriptions});
}

void CWlPrintoutReport::get_tasks(int entryId, int type, CWlTextColumn &companies, CWlTextColumn &descriptions)
{
    // The type has to be a placeholder. The static text is built only once, so a number written
    // into it would fix the type of the first call for all later ones.
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_task"), {QStringLiteral("description")},
                                                         QStringLiteral("entry_task.type = :type"));
    readCompanyLinkedRows(sql, entryId, {{QStringLiteral(":type"), type}}, "get_tasks", "get_tasks",
                          [](const LinkedRow &row) { return companyAndTextCells(row, 2); },
                          {&companies, &descriptions});
}

void CWlPrintoutReport::get_attendee(int entryId, CWlTextColumn &companies, CWlTextColumn &comments)
{
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_attendee"), {QStringLiteral("comment")});
    readCompanyLinkedRows(sql, entryId, {}, "get_attendee", "get_attendee",
                          [this](const LinkedRow &row) {
                              // The small font travels with the text item, so ItemFontScope
                              // applies it when the comment is measured and when it is printed.
                              return QList<CWlTextCell>{CWlTextCell{CWlTextItem(linkedCompanyText(row, 2, true))},
                                                        CWlTextCell{CWlTextItem(row.text(0), m_smallFont)}};
                          },
                          {&companies, &comments});
}

void CWlPrintoutReport::get_telephone_notice(int entryId, CWlTextColumn &companies, CWlTextColumn &descriptions,
                                             CWlTextColumn &times)
{
    static const CompanyLinkedSql sql = companyLinkedSql(QStringLiteral("entry_telephone_notice"),
                                                         {QStringLiteral("description"), QStringLiteral("time")});
    readCompanyLinkedRows(sql, entryId, {}, "get_telephone_notice", "get_telephone_notice",
                          [](const LinkedRow &row) {
                              // The company text is requested without line breaks here. An empty
                              // result from timeText stays empty, so no clock word is printed
                              // without a time.
                              return QList<CWlTextCell>{
                                  CWlTextCell{CWlTextItem(linkedCompanyText(row, 2, false))},
                                  CWlTextCell{CWlTextItem(row.text(0))},
                                  CWlTextCell{CWlTextItem(withClockWord(timeText(row.text(1))))}};
                          },
                          {&companies, &descriptions, &times});
}

void CWlPrintoutReport::get_measures(int entryId, CWlTextColumn &measures, CWlTextColumn &times)
{
    // These are indexes into the row's values and follow the column list below. A new column must
    // be added at the same place in both.
    enum { Description, From, To, Location, Kks };
    static const CompanyLinkedSql sql = companyLinkedSql(
        QStringLiteral("entry_constructionmeasure"),
        {QStringLiteral("description"), QStringLiteral("timefrom"), QStringLiteral("timeto"),
         QStringLiteral("location"), QStringLiteral("kks")});
    readCompanyLinkedRows(sql, entryId, {}, "get_measures", "get_measures",
                          [this](const LinkedRow &row) {
                              CWlTextCell measure{CWlTextItem(linkedCompanyText(row, 1, true))};
                              // Location and Kks become items of their own only when filled, so an
                              // empty one leaves no blank line between the company and the
                              // description.
                              for (int column : {Location, Kks}) {
                                  if (!row.text(column).isEmpty())
                                      measure << CWlTextItem(row.text(column));
                              }
                              measure << CWlTextItem(row.text(Description), m_smallFont);
                              return QList<CWlTextCell>{
                                  measure, CWlTextCell{CWlTextItem(CWlPrintoutMeasures::timeText(row.text(From), row.text(To)))}};
                          },
                          {&measures, &times});
}

void CWlPrintoutReport::get_materials(int entryId, CWlTextColumn &materials)
{
    // In the same order as the column list below, since row.text() takes these as positions.
    enum { Material, Quantity, Unit, Process, Temperature, Conditions, Workflow, Note, Document };
    static const CompanyLinkedSql sql = companyLinkedSql(
        QStringLiteral("entry_constructionmaterial"),
        {QStringLiteral("material"), QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("process"),
         QStringLiteral("material_temperature"), QStringLiteral("conditions"), QStringLiteral("workflow"),
         QStringLiteral("note"), QStringLiteral("document")});
    readCompanyLinkedRows(
        sql, entryId, {}, "get_materials", "get_materials",
        [](const LinkedRow &row) {
            // The list's material text without its document line, which stands on its own here.
            const CWlPrintoutMaterials::Material material{row.text(Material),   row.text(Quantity), row.text(Unit),
                                                          row.text(Process),    row.text(Temperature),
                                                          row.text(Conditions), row.text(Workflow),
                                                          row.text(Note),       QString()};
            // The company goes into the sentence without line breaks, and the full stop is added
            // here, after the text that materialText returns.
            const QString sentence =
                CWlPrintoutMaterials::materialText(material, linkedCompanyText(row, 1, false)) + QLatin1Char('.');

            CWlTextCell cell{CWlTextItem(sentence)};
            // The attachment is a second item of the same cell, so it starts on a new line under
            // the sentence.
            if (!row.text(Document).isEmpty())
                cell << CWlTextItem(printText(45, attachmentDisplayName(row.text(Document))));
            return QList<CWlTextCell>{cell};
        },
        {&materials});
}

// Reads a single flag of the entry itself, so no company statements are needed. An entry that is
// found adds exactly one cell, with text 31 if the flag is set and empty otherwise. If the entry
// does not exist or the query fails, the list stays as it was.
void CWlPrintoutReport::get_sample(int entryId, CWlTextColumn &samples)
{
    static const QString sql = QStringLiteral("SELECT construction_material_sample FROM entry WHERE id = :id");
    QSqlQuery query(VLXDocument::database());
    if (query.prepare(sql)) {
        query.bindValue(QStringLiteral(":id"), entryId);
        if (query.exec() && query.next())
            samples << CWlTextCell{CWlTextItem(query.value(0).toBool() ? CWlTexts::instance()->text(31) : QString())};
    }
    // One query object does the preparing and the executing, so lastError() covers a failure in
    // either step.
    showSqlError(query.lastError(), QStringLiteral("CWlPrintoutReport"), QStringLiteral("get_sample"), __LINE__);
}

void CWlPrintoutReport::get_documents(int entryId, CWlTextColumn &plans, CWlTextColumn &dates,
                                      CWlTextColumn &handovers)
{
    enum { Number, Index, Document, Date, Comment };
    static const CompanyLinkedSql sql = companyLinkedSql(
        QStringLiteral("entry_scheduleddelivery"),
        {QStringLiteral("deliverynumber"), QStringLiteral("deliveryindex"), QStringLiteral("document"),
         QStringLiteral("deliverydate"), QStringLiteral("comment")},
        QString(), QStringLiteral(":id"));
    readCompanyLinkedRows(
        sql, entryId, {}, "get_documents", "get_documents",
        [](const LinkedRow &row) {
            // Trimming removes the joining blank when one part is missing: "12" and "b" give "12
            // b", while "12" with an empty index gives "12".
            const QString number = (row.text(Number) + QLatin1Char(' ') + row.text(Index)).trimmed();
            CWlTextCell handover;
            // Without a company the item is left out altogether, not added empty, so the comment
            // then starts at the top of the cell.
            if (row.company)
                handover << CWlTextItem(printText(33, linkedCompanyText(row, 2, false)));
            handover << CWlTextItem(row.text(Comment));
            return QList<CWlTextCell>{
                CWlTextCell{CWlTextItem(number), CWlTextItem(attachmentDisplayName(row.text(Document)))},
                CWlTextCell{CWlTextItem(dateWithWeekday(row.text(Date)))}, handover};
        },
        {&plans, &dates, &handovers});
}
