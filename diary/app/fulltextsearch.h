#pragma once

#include "diary/app/searchpattern.h"
#include "diary/document/vlxdocument.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class VLXAllEntryTableModel;
class VLXSqlTableModel;

// The hits of a search in every report of a document, counted by category. A hit is one matching field of a
// row; a company reference is one when the company's last name, name or type matches. The report's own fields
// come from the report model and the companies from the company lists, pending edits included; what a model has
// not read yet is read from the file, without making the model read it. The rows of the
// report tables are read with one query per kind over all reports, except for reports whose models exist: they
// may hold edits not yet submitted and are read from them. Reads only.
class FullTextSearch
{
public:
    enum Category { DayData, Attendees, Disturbances, Notes, Workflow, Materials, Deliveries, Equipment, CategoryCount };

    struct ReportHits {
        int entryId = 0;
        QString number;
        std::array<int, CategoryCount> counts{};
        int total() const;
    };

    // sampleText is what a report with its material-sample flag set is searched for.
    FullTextSearch(VLXDocument *document, const SearchPattern &pattern, const QString &sampleText);

    // The calls run makes to its callback.
    static int stepCount();
    // Counts the hits. After each step, which reads one model or one kind of row, stepDone is called with the
    // steps done so far; the event loop may run there. When it answers false the search ends at once, without
    // touching the document again, and run answers false.
    bool run(const std::function<bool(int stepsDone)> &stepDone);
    // The reports with at least one hit, in the order of the report model.
    QVector<ReportHits> reportsWithHits() const;

private:
    struct Fields;
    struct SubTable;
    // The report fields and the kinds of rows searched, by category.
    static const Fields ReportFields[];
    static const SubTable SubTables[];

    void matchCompanies();
    void matchCompanies(VLXSqlTableModel *companies);
    // The companies of a list that the list has not read yet.
    void matchStoredCompanies(const VLXSqlTableModel *companies);
    // A company matches when its last name, name or type does (fields 0 to 2); the first row of an id answers.
    void matchCompany(int id, const std::function<QVariant(int field)> &value);
    void countReportFields();
    // Whether the report's material-sample flag makes a hit: 1 or 0.
    int sampleHit(const QVariant &sample) const;
    // Takes a report's hits in its own fields and in the rows of the models it has; the rows of the tables
    // without its model are counted by the queries.
    void addReport(ReportHits report);
    // Counts the reports of the list's select from the file, in the list's order; columns are the report model's
    // columns of id, number, the material-sample flag and the searched fields, whose categories follow.
    void countStoredReports(const VLXAllEntryTableModel *entries, const QVector<int> &columns,
                            const QVector<Category> &categories);
    // A company reference is a hit when its company matched.
    bool fieldHit(bool companyReference, const QVariant &value) const;
    // False where the report has no model of the table.
    bool countModelRows(const SubTable &table, int entryId, std::array<int, CategoryCount> &counts);
    void countTableRows(const SubTable &table);

    VLXDocument *m_document;
    SearchPattern m_pattern;
    QString m_sampleText;
    // Whether a company id names a company that matches; ids of neither list are missing.
    QHash<int, bool> m_companyMatches;
    QVector<ReportHits> m_reports;
    // A report whose rows the queries count: its row of m_reports and the tables (bits by index of SubTables)
    // it had no model of.
    struct QueriedReport {
        int index;
        quint32 tables;
    };
    // By report id.
    QHash<int, QueriedReport> m_queriedReports;
};
