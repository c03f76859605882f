#include "diary/document/statementbound.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <chrono>

#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

// SQLite's machine calls the handler after this many of its steps: often enough to stop a statement within a
// fraction of a second, seldom enough to cost nothing noticeable.
const int HandlerSteps = 1000;
// A pause between two calls this long means the statement was not being worked on: it waited for the disk, or
// between two of its rows for its reader.
const auto Pause = std::chrono::milliseconds(100);

// A thread works on one statement at a time, whichever connection it belongs to.
thread_local Clock::time_point workSince;
thread_local Clock::time_point lastCall;

// A statement begins, or hands out a row.
int restart(unsigned, void *, void *, void *)
{
    workSince = lastCall = Clock::now();
    return 0;
}

int interruptLongWork(void *)
{
    const Clock::time_point now = Clock::now();
    if (now - lastCall > Pause)
        workSince = now;
    lastCall = now;
    return now - workSince > std::chrono::milliseconds(StatementBound::MaxMilliseconds) ? 1 : 0;
}

} // namespace

void StatementBound::install(const QSqlDatabase &database)
{
    if (!database.driver())
        return;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data())) {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &restart, nullptr);
        sqlite3_progress_handler(connection, HandlerSteps, &interruptLongWork, nullptr);
    }
}
