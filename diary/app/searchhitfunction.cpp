#include "diary/app/searchhitfunction.h"

#include "diary/app/searchpattern.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QSqlDriver>
#include <QVector>

#include <sqlite3.h>

namespace {

const char FunctionName[] = "werklog_search_hit";

// What the Qt driver makes of a stored value.
QVariant storedValue(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return QString(static_cast<const QChar *>(sqlite3_value_text16(value)),
                       sqlite3_value_bytes16(value) / int(sizeof(QChar)));
    }
}

} // namespace

// The test of the search under way in this thread. The function stays known to a connection once it was made
// known: SQLite refuses to drop or replace a function while statements are active, as the models' are.
thread_local const SearchHitFunction *current = nullptr;

SearchHitFunction::SearchHitFunction(const QSqlDatabase &connection, const SearchPattern &pattern,
                                     CompanyTest companyHit)
    : m_pattern(pattern)
    , m_companyHit(std::move(companyHit))
    , m_previous(current)
{
    current = this;
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid())
        return;
    // Only for the statements of this program, never for what a file's schema holds. Known already, it is
    // refused as busy and stays as it is.
    sqlite3_create_function_v2(*static_cast<sqlite3 *const *>(handle.constData()), FunctionName, 3,
                               SQLITE_UTF16 | SQLITE_DIRECTONLY, nullptr, &call, nullptr, nullptr, nullptr);
}

SearchHitFunction::~SearchHitFunction()
{
    current = m_previous;
}

QString SearchHitFunction::sum(const QStringList &columns, const QVector<int> &types,
                               const QVector<bool> &companyReferences)
{
    QStringList hits;
    for (int column = 0; column < columns.size(); ++column)
        hits << QStringLiteral("%1(%2, %3, %4)")
                    .arg(QLatin1String(FunctionName))
                    .arg(types.at(column))
                    .arg(companyReferences.at(column) ? 1 : 0)
                    .arg(columns.at(column));
    return hits.isEmpty() ? QStringLiteral("0") : hits.join(QStringLiteral(" + "));
}

void SearchHitFunction::call(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (!current) {
        sqlite3_result_int(context, 0);
        return;
    }
    const int type = sqlite3_value_int(arguments[0]);
    const bool companyReference = sqlite3_value_int(arguments[1]) != 0;
    sqlite3_value *stored = arguments[2];
    // A stored text that stays a text is tested where SQLite holds it, the way the driver would read it.
    if (!companyReference && (type == QVariant::String || type == QVariant::Invalid)
        && sqlite3_value_type(stored) == SQLITE_TEXT) {
        const auto *text = static_cast<const QChar *>(sqlite3_value_text16(stored));
        const int length = sqlite3_value_bytes16(stored) / int(sizeof(QChar));
        sqlite3_result_int(context, current->m_pattern.matchesText(QStringView(text, length)) ? 1 : 0);
        return;
    }
    const QVariant value = VLXSqlTableModel::typedValue(storedValue(stored), type);
    const bool hit = companyReference ? current->m_companyHit && current->m_companyHit(value)
                                      : current->m_pattern.matches(value);
    sqlite3_result_int(context, hit ? 1 : 0);
}
