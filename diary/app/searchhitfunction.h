#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class SearchPattern;

// The test of the full-text search inside SQLite, so that a query over many rows hands out their hits, not their
// values: while the object lives, the SQL function of sum() answers 1 for a value that is a hit and 0 for one that
// is not; outside its life the function answers 0. A value is tested as a model holds it: typed as the Qt driver
// types what it reads, then converted to the type of its column.
class SearchHitFunction
{
public:
    // Whether a company id refers to a company that is a hit.
    using CompanyTest = std::function<bool(const QVariant &companyId)>;

    SearchHitFunction(const QSqlDatabase &connection, const SearchPattern &pattern, CompanyTest companyHit = {});
    ~SearchHitFunction();
    SearchHitFunction(const SearchHitFunction &) = delete;
    SearchHitFunction &operator=(const SearchHitFunction &) = delete;

    // The SQL expression of the hits among columns, each with the type its model gives it (QVariant::Type, or
    // Invalid to keep the stored one) and whether it refers to a company; 0 for no column.
    static QString sum(const QStringList &columns, const QVector<int> &types, const QVector<bool> &companyReferences);

private:
    static void call(struct sqlite3_context *context, int count, struct sqlite3_value **arguments);

    const SearchPattern &m_pattern;
    CompanyTest m_companyHit;
    // The object of an enclosing search of the same thread, answering again once this one is gone.
    const SearchHitFunction *m_previous;
};
