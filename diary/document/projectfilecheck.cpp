#include "diary/document/projectfilecheck.h"

#include "diary/document/connectionfile.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/projectfileuri.h"
#include "diary/document/readaheadvfs.h"
#include "platform/files/filereadcheck.h"
#include "platform/system/systemerror.h"
#include "platform/system/threadplacement.h"

#include <QFile>
#include <QThread>

#include <sqlite3.h>

using platform::files::FileReadCheck;

namespace {

// Whether the file may have been a database: it begins as every SQLite database does, or with zeros, as a
// database whose first page was lost.
bool mayHaveBeenDatabase(const QString &path)
{
    static const QByteArray header("SQLite format 3", 16);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray start = file.read(header.size());
    return start == header || start.count('\0') == start.size();
}

} // namespace

ProjectFileCheck::Result ProjectFileCheck::run(const QString &path, bool mayWrite, bool recordLocks)
{
    return check(path, mayWrite, recordLocks, nullptr);
}

bool ProjectFileCheck::passes(const QString &path, bool mayWrite)
{
    return run(path, mayWrite).verdict == Passed;
}

ProjectFileCheck::Result ProjectFileCheck::check(const QString &path, bool mayWrite, bool recordLocks,
                                                 ProjectFileCheck *running)
{
    Result result;
    sqlite3 *connection = nullptr;
    const int flags = (mayWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
    // The check reads every page once: in large reads, which a network share serves far faster than page by page.
    int code = sqlite3_open_v2(ProjectFileUri::of(path, recordLocks, ReadAheadVfs::name(recordLocks)).constData(),
                               &connection, flags, nullptr);
    if (code == SQLITE_OK && running && !running->shareConnection(connection)) {
        sqlite3_close(connection);
        return result;
    }
    if (code == SQLITE_OK) {
        // A write under way is waited for as long as the open waits for one.
        sqlite3_busy_timeout(connection, ProjectFileConnection::WriterWaitMilliseconds);
        code = sqlite3_exec(connection, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
    }
    sqlite3_stmt *statement = nullptr;
    if (code == SQLITE_OK)
        code = sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const char *first = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            result.verdict = first && qstrcmp(first, "ok") == 0 ? Passed : Damaged;
        }
    }
    if (result.verdict == Unreadable) {
        const int primary = code & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
            result.verdict = Damaged;
        else
            result.reason = ConnectionFile::failure(connection, code);
    }
    sqlite3_finalize(statement);
    if (running)
        running->shareConnection(nullptr);
    sqlite3_close(connection);
    // SQLite reports a read that failed with an input/output error as damage.
    if (result.verdict == Damaged) {
        if (const int error = FileReadCheck::errorReading(path)) {
            result.verdict = Unreadable;
            result.reason = platform::system::SystemError::text(error);
        } else if ((code & 0xff) == SQLITE_NOTADB && !mayHaveBeenDatabase(path)) {
            result.verdict = NotAProject;
        }
    }
    return result;
}

ProjectFileCheck::ProjectFileCheck(const QString &path, bool recordLocks, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_recordLocks(recordLocks)
{
    m_thread = QThread::create([this, starter = platform::system::ThreadPlacement::processor()] {
        platform::system::ThreadPlacement::leaveStartingProcessor(starter);
        platform::system::ThreadPlacement::runBehindOthers();
        const Result result = check(m_path, false, m_recordLocks, this);
        const QMutexLocker locker(&m_connectionMutex);
        // An interrupted check tells nothing of the file.
        if (!m_stopped) {
            m_result = result;
            m_checked = true;
        }
    });
    connect(m_thread, &QThread::finished, this, [this] {
        m_finished = true;
        emit finished();
    });
}

ProjectFileCheck::~ProjectFileCheck()
{
    {
        // The check of a closed file would only keep its thread, and the program's end, waiting.
        const QMutexLocker locker(&m_connectionMutex);
        m_stopped = true;
        if (m_connection)
            sqlite3_interrupt(static_cast<sqlite3 *>(m_connection));
    }
    m_thread->wait();
    delete m_thread;
}

void ProjectFileCheck::start()
{
    if (!m_checked && !m_thread->isRunning() && !m_thread->isFinished())
        m_thread->start();
}

bool ProjectFileCheck::shareConnection(void *handle)
{
    const QMutexLocker locker(&m_connectionMutex);
    m_connection = m_stopped ? nullptr : handle;
    return !m_stopped;
}

void ProjectFileCheck::awaitStarted()
{
    m_thread->wait();
}

ProjectFileCheck::Result ProjectFileCheck::result()
{
    // A check under way is waited for; one not begun yet is run here at once.
    m_thread->wait();
    if (!m_checked) {
        m_result = check(m_path, false, m_recordLocks, nullptr);
        m_checked = true;
    }
    return m_result;
}
