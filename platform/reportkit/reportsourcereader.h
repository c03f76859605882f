#pragma once

#include "platform/reportkit/reporttemplate.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <atomic>

struct sqlite3;
struct sqlite3_stmt;

// Reads the rows of a template's data sources through an SQLite connection, bounded whatever the template asks:
// rows per source, the bytes of all rows together, the length of any one value and the memory SQLite works with.
// A template is a file users pass around, and a source such as an endless recursive query would otherwise run and
// grow until the program ends. The reading may run in another thread than the connection's, while nothing else
// uses the connection, and can be stopped from any thread. SQLite's memory is bounded for the thread that reads,
// through SQLite's allocator, which this class wraps before SQLite starts; a query whose mere preparation grows
// without end (common table expressions that each read the one before twice, say) is stopped only by that.
class ReportSourceReader
{
public:
    static constexpr int MaxRows = 50000;
    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;
    static constexpr qint64 MaxWorkingMemory = 32 * 1024 * 1024;

    // The rows of one source.
    struct Rows {
        QStringList columns;
        QVector<QVector<QVariant>> values;
        // The value of row's column, the column found without regard to letter case; invalid when there is none.
        QVariant value(int row, const QString &column) const;
    };

    enum class Outcome { Read, Failed, Stopped };

    // Bounds the connection until the reader goes; made and destroyed in the connection's thread.
    explicit ReportSourceReader(sqlite3 *connection);
    ~ReportSourceReader();
    ReportSourceReader(const ReportSourceReader &) = delete;
    ReportSourceReader &operator=(const ReportSourceReader &) = delete;

    // Reads every source in turn into rows, by id. Failed with a message naming the source and the template
    // (templateName) when a source cannot be read or passes a bound.
    Outcome read(const QVector<ReportTemplate::DataSource> &sources, const QString &templateName,
                 QHash<QString, Rows> *rows, QString *error);
    // From any thread: the statement under way ends soon, and read() answers Stopped.
    void stop();

private:
    enum class Bound { None, Rows, Bytes, Memory };

    Outcome readSource(const QString &sql, Rows *rows, QString *failure);
    // Appends the statement's current row; false when it passes the bound of bytes.
    bool appendRow(sqlite3_stmt *statement, Rows *rows);
    static int progress(void *reader);

    sqlite3 *m_connection;
    int m_lengthLimit = 0;
    qint64 m_bytes = 0;
    Bound m_passed = Bound::None;
    std::atomic<bool> m_stopped{false};
};
