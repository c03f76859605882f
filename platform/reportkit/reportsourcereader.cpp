#include "platform/reportkit/reportsourcereader.h"

#include <QByteArray>
#include <QCoreApplication>

#include <sqlite3.h>

namespace {

// The progress handler looks at the bounds after this many steps of SQLite's machine: often enough to stop
// a statement within a fraction of a second, seldom enough to cost nothing noticeable.
const int ProgressSteps = 1000;
// What a row costs beside its values, and a value beside its text or bytes.
const qint64 RowCost = sizeof(QVector<QVariant>) + 32;
const qint64 ValueCost = sizeof(QVariant);

// SQLite's allocator, wrapped so that a thread may bound what SQLite allocates for it: sorting, distinct rows,
// the queue of a recursive query and the preparation of a statement all live there (temp_store = MEMORY). What the
// thread allocates is counted without a lock, so the other threads' allocations cost nothing more.
sqlite3_mem_methods systemAllocator;
thread_local qint64 threadLimit = 0; // 0: no bound
thread_local qint64 threadAllocated = 0;

void *boundedMalloc(int bytes)
{
    if (threadLimit > 0 && threadAllocated + bytes > threadLimit)
        return nullptr;
    void *memory = systemAllocator.xMalloc(bytes);
    if (memory && threadLimit > 0)
        threadAllocated += systemAllocator.xSize(memory);
    return memory;
}

void boundedFree(void *memory)
{
    if (memory && threadLimit > 0)
        threadAllocated -= systemAllocator.xSize(memory);
    systemAllocator.xFree(memory);
}

void *boundedRealloc(void *memory, int bytes)
{
    const qint64 before = threadLimit > 0 && memory ? systemAllocator.xSize(memory) : 0;
    if (threadLimit > 0 && threadAllocated - before + bytes > threadLimit)
        return nullptr;
    void *resized = systemAllocator.xRealloc(memory, bytes);
    if (resized && threadLimit > 0)
        threadAllocated += systemAllocator.xSize(resized) - before;
    return resized;
}

int allocatedSize(void *memory)
{
    return systemAllocator.xSize(memory);
}

int roundedUp(int bytes)
{
    return systemAllocator.xRoundup(bytes);
}

int startAllocator(void *data)
{
    return systemAllocator.xInit(data);
}

void stopAllocator(void *data)
{
    systemAllocator.xShutdown(data);
}

// Before SQLite starts, which it does with the first connection: SQLite takes no allocator later.
bool wrapAllocator()
{
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &systemAllocator) != SQLITE_OK)
        return false;
    static sqlite3_mem_methods bounded = {&boundedMalloc, &boundedFree,     &boundedRealloc, &allocatedSize,
                                          &roundedUp,     &startAllocator, &stopAllocator,  nullptr};
    bounded.pAppData = systemAllocator.pAppData;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &bounded) == SQLITE_OK;
}

const bool allocatorWrapped = wrapAllocator();

// Bounds what SQLite allocates for this thread while it lives.
class ThreadMemoryBound
{
public:
    explicit ThreadMemoryBound(qint64 bytes)
    {
        threadAllocated = 0;
        threadLimit = bytes;
    }
    ~ThreadMemoryBound() { threadLimit = 0; }
    ThreadMemoryBound(const ThreadMemoryBound &) = delete;
    ThreadMemoryBound &operator=(const ThreadMemoryBound &) = delete;
};

QString sourceText(const char *text)
{
    return QCoreApplication::translate("ReportSourceReader", text);
}

// SQLite's reason, followed by what Qt's driver says it could not do, as QSqlError::text() gives them.
QString failureText(sqlite3 *connection, const char *driverText)
{
    return QString::fromUtf8(sqlite3_errmsg(connection)) + QLatin1Char(' ')
           + QCoreApplication::translate("QSQLiteResult", driverText);
}

// A column's name as QSqlRecord gives it: without quotation marks and table name.
QString columnName(sqlite3_stmt *statement, int column)
{
    QString name = QString::fromUtf8(sqlite3_column_name(statement, column)).remove(QLatin1Char('"'));
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

} // namespace

QVariant ReportSourceReader::Rows::value(int row, const QString &column) const
{
    if (row < 0 || row >= values.size())
        return QVariant();
    for (int index = 0; index < columns.size(); ++index) {
        if (columns.at(index).compare(column, Qt::CaseInsensitive) == 0)
            return values.at(row).value(index);
    }
    return QVariant();
}

ReportSourceReader::ReportSourceReader(sqlite3 *connection)
    : m_connection(connection)
{
    // No single text or blob may be larger than all rows together: SQLite refuses to make one, also inside a
    // statement that would only measure it.
    m_lengthLimit = sqlite3_limit(m_connection, SQLITE_LIMIT_LENGTH, int(MaxBytes));
    sqlite3_progress_handler(m_connection, ProgressSteps, &ReportSourceReader::progress, this);
}

ReportSourceReader::~ReportSourceReader()
{
    sqlite3_progress_handler(m_connection, 0, nullptr, nullptr);
    sqlite3_limit(m_connection, SQLITE_LIMIT_LENGTH, m_lengthLimit);
}

void ReportSourceReader::stop()
{
    // sqlite3_interrupt would also end statements of the document that stay open between their rows.
    m_stopped = true;
}

int ReportSourceReader::progress(void *reader)
{
    return static_cast<ReportSourceReader *>(reader)->m_stopped ? 1 : 0;
}

ReportSourceReader::Outcome ReportSourceReader::read(const QVector<ReportTemplate::DataSource> &sources,
                                                     const QString &templateName, QHash<QString, Rows> *rows,
                                                     QString *error)
{
    const ThreadMemoryBound bound(MaxWorkingMemory);
    for (const ReportTemplate::DataSource &source : sources) {
        Rows &sourceRows = (*rows)[source.id];
        sourceRows = Rows();
        QString failure;
        const Outcome outcome = readSource(source.sql, &sourceRows, &failure);
        if (outcome == Outcome::Read)
            continue;
        rows->clear();
        if (outcome == Outcome::Stopped)
            return outcome;
        switch (m_passed) {
        case Bound::Rows:
            *error = sourceText("Die Datenquelle \"%1\" der Berichtsvorlage %2 liefert mehr als %3 Zeilen. Der "
                                "Bericht wird nicht erstellt.")
                         .arg(source.id, templateName, QString::number(MaxRows));
            break;
        case Bound::Bytes:
            *error = sourceText("Die Datenquelle \"%1\" der Berichtsvorlage %2 liefert mehr als %3 MB Daten. Der "
                                "Bericht wird nicht erstellt.")
                         .arg(source.id, templateName, QString::number(MaxBytes / (1024 * 1024)));
            break;
        case Bound::Memory:
            *error = sourceText("Die Datenquelle \"%1\" der Berichtsvorlage %2 braucht mehr als %3 MB "
                                "Arbeitsspeicher. Der Bericht wird nicht erstellt.")
                         .arg(source.id, templateName, QString::number(MaxWorkingMemory / (1024 * 1024)));
            break;
        case Bound::None:
            *error = sourceText("Die Datenquelle \"%1\" der Berichtsvorlage %2 konnte nicht gelesen werden:\n%3")
                         .arg(source.id, templateName, failure);
            break;
        }
        return outcome;
    }
    return Outcome::Read;
}

ReportSourceReader::Outcome ReportSourceReader::readSource(const QString &sql, Rows *rows, QString *failure)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int prepared = sqlite3_prepare_v2(m_connection, text.constData(), text.size(), &statement, &tail);
    if (prepared != SQLITE_OK) {
        if ((prepared & 0xff) == SQLITE_NOMEM)
            m_passed = Bound::Memory;
        *failure = failureText(m_connection, "Unable to execute statement");
        return Outcome::Failed;
    }
    if (!QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        *failure = QCoreApplication::translate("QSQLiteResult", "Unable to execute multiple statements at a time");
        return Outcome::Failed;
    }
    // Only blanks or a comment: a source without rows.
    if (!statement)
        return Outcome::Read;

    const int columnCount = sqlite3_column_count(statement);
    for (int column = 0; column < columnCount; ++column)
        rows->columns << columnName(statement, column);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows->values.size() >= MaxRows) {
            m_passed = Bound::Rows;
            break;
        }
        if (!appendRow(statement, rows)) {
            m_passed = Bound::Bytes;
            break;
        }
    }
    if ((result & 0xff) == SQLITE_TOOBIG)
        m_passed = Bound::Bytes;
    else if ((result & 0xff) == SQLITE_NOMEM)
        m_passed = Bound::Memory;
    *failure = failureText(m_connection, "Unable to fetch row");
    sqlite3_finalize(statement);
    if (m_stopped)
        return Outcome::Stopped;
    return result == SQLITE_DONE ? Outcome::Read : Outcome::Failed;
}

bool ReportSourceReader::appendRow(sqlite3_stmt *statement, Rows *rows)
{
    const int columnCount = rows->columns.size();
    QVector<QVariant> row;
    row.reserve(columnCount);
    m_bytes += RowCost + columnCount * ValueCost;
    for (int column = 0; column < columnCount; ++column) {
        const int type = sqlite3_column_type(statement, column);
        // Measured before the value is taken: a blob of zeros is made only when read. A text takes two bytes a
        // character at most.
        if (type == SQLITE_TEXT || type == SQLITE_BLOB)
            m_bytes += qint64(sqlite3_column_bytes(statement, column)) * (type == SQLITE_TEXT ? 2 : 1);
        if (m_bytes > MaxBytes)
            return false;
        switch (type) {
        case SQLITE_INTEGER:
            row << QVariant(qlonglong(sqlite3_column_int64(statement, column)));
            break;
        case SQLITE_FLOAT:
            row << QVariant(sqlite3_column_double(statement, column));
            break;
        case SQLITE_TEXT:
            row << QVariant(QString(static_cast<const QChar *>(sqlite3_column_text16(statement, column)),
                                    sqlite3_column_bytes16(statement, column) / int(sizeof(QChar))));
            break;
        case SQLITE_BLOB:
            row << QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                                       sqlite3_column_bytes(statement, column)));
            break;
        default:
            row << QVariant(QVariant::String);
            break;
        }
    }
    rows->values << row;
    return true;
}
