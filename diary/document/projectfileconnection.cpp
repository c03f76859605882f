/*
 * Holds an SQLite connection and a plain read descriptor open on one project file and begins read
 * or write transactions on it. Each begin first ends the transaction before it, and opens both
 * anew when the path has come to name another file. A write begin also compares the file with the
 * state remembered earlier, and takes the database out of write-ahead log mode before it counts as
 * begun. The transaction steps pass their result on through a shared outcome and failure text,
 * which SQLite's result codes are translated into.
 */
#include "diary/document/projectfileconnection.h"

#include "diary/document/connectionfile.h"
#include "diary/document/projectfileuri.h"
#include "platform/files/filelocks.h"
#include "platform/files/filereadcheck.h"
#include "platform/files/releasedfileretry.h"
#include "platform/system/systemerror.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::files::FileLocks;
using platform::files::FileReadCheck;
using platform::files::ReleasedFileRetry;

namespace {

const unsigned long LogWaitPauseMs = 50;

} // namespace

ProjectFileConnection::ProjectFileConnection(const QString &path, Transaction transaction)
    : m_path(path)
{
    open();
    begin(transaction);
}

ProjectFileConnection::~ProjectFileConnection()
{
    close();
}

std::unique_ptr<ProjectFileConnection> ProjectFileConnection::remembering(const QString &path)
{
    // The read transaction is there for remember(), which notes a data version only while one is
    // begun. The connection stays open afterwards, as data versions compare only within one
    // connection.
    auto connection = std::make_unique<ProjectFileConnection>(path, Reading);
    connection->remember();
    connection->end();
    return connection;
}

void ProjectFileConnection::open()
{
    const QByteArray name = QFile::encodeName(m_path);
    m_descriptor = ReleasedFileRetry::open(name.constData(), O_RDONLY | O_CLOEXEC);
    m_openError = m_descriptor < 0 ? errno : 0;
    // Without a descriptor nothing can be tried, so record locks are taken to work and SQLite
    // locks as usual.
    m_recordLocksWork = m_descriptor < 0 || FileLocks::recordLocksWork(m_descriptor);
    // Read and write where the file allows it: a journal that a crashed writer left is rolled back first, as any
    // open of the file would. No file is made where there is none.
    m_openResult = sqlite3_open_v2(ProjectFileUri::of(m_path, m_recordLocksWork).constData(), &m_connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    if (m_openResult != SQLITE_OK)
        return;
    sqlite3_busy_timeout(m_connection, WriterWaitMilliseconds);
    // The begins parse no schema, which may be damaged: the schema version lies in the header.
    execute("PRAGMA trusted_schema = OFF");
}

void ProjectFileConnection::close()
{
    // The connection goes before the descriptor: closing any descriptor of a file drops all POSIX
    // record locks the process holds on it, SQLite's included.
    sqlite3_close(m_connection);
    m_connection = nullptr;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

bool ProjectFileConnection::bearsTheName() const
{
    struct stat named {};
    const bool exists = ::stat(QFile::encodeName(m_path).constData(), &named) == 0;
    struct stat opened {};
    // With no descriptor, the name still fits as long as no file exists. Once one appears, or
    // exists but could not be opened, this is false and the next begin() tries to open it again.
    if (m_descriptor < 0 || ::fstat(m_descriptor, &opened) != 0)
        return !exists;
    return exists && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

ProjectFileConnection::Outcome ProjectFileConnection::begin(Transaction transaction)
{
    end();
    m_failure.clear();
    if (!bearsTheName()) {
        close();
        open();
        // The new connection counts data versions afresh, so noteChanges() must not compare them
        // with the remembered one.
        m_reopenedSinceRemembered = m_hasRemembered;
    }
    if (m_openResult != SQLITE_OK)
        m_outcome = outcomeOf(m_openResult);
    else if (transaction == Writing)
        beginWriting();
    else
        beginOnce(Reading);
    return m_outcome;
}

void ProjectFileConnection::beginOnce(Transaction transaction)
{
    // The schema version lies in the header: reading it begins the read transaction.
    m_outcome = outcomeOf(execute(transaction == Writing ? "BEGIN IMMEDIATE" : "BEGIN; PRAGMA schema_version"));
    if (m_outcome != Begun && !sqlite3_get_autocommit(m_connection))
        execute("ROLLBACK");
}

void ProjectFileConnection::beginWriting()
{
    beginOnce(Writing);
    if (m_outcome == Begun || m_outcome == NoDatabase)
        noteChanges();
    bool leftTheLog = false;
    // The journal mode cannot leave the log inside a transaction, so the lock is given up for the
    // switch and taken again. Another process may bring the log back in that gap, hence the loop.
    // If the data version was 7 before and is 8 after, someone else committed in between.
    while (m_outcome == Begun && isInWriteAheadLogMode()) {
        // Checkpointing changes the file, not what it holds: only another commit in between counts.
        const qint64 versionSeen = dataVersion();
        execute("COMMIT");
        m_outcome = leaveWriteAheadLogMode();
        if (m_outcome != Begun)
            return;
        beginOnce(Writing);
        if (m_outcome == Begun && dataVersion() != versionSeen)
            m_changed = true;
        leftTheLog = true;
    }
    // Leaving the log alters the file itself, which the next write begin would take for a foreign
    // change. The state is remembered anew, but not after a real change, since remember() would
    // clear that finding.
    if (m_outcome == Begun && leftTheLog && m_hasRemembered && !m_changed)
        remember();
}

ProjectFileConnection::Outcome ProjectFileConnection::leaveWriteAheadLogMode()
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int result = SQLITE_OK;
        const QByteArray mode = pragma("PRAGMA journal_mode = DELETE", &result);
        if (mode == "delete")
            return Begun;
        const int primary = result & 0xff;
        // A busy or locked database, or an answer of "wal", means the log is still in use and is
        // worth another try. Any other answer ends the wait; an unexpected mode without an error
        // code is reported as SQLITE_ERROR.
        if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED && mode != "wal")
            return outcomeOf(result == SQLITE_OK ? SQLITE_ERROR : result);
        // Checked after the attempt, so the switch is tried at least once.
        if (waited.elapsed() >= LogWaitMilliseconds)
            return LogKeptAlive;
        QThread::msleep(LogWaitPauseMs);
    }
}

void ProjectFileConnection::noteChanges()
{
    if (!m_hasRemembered)
        return;
    const ProjectFileState now = ProjectFileState::of(m_path, m_descriptor);
    // A missing file is a state that can be compared; any other error leaves it unknown whether
    // the file changed, so the begin fails. end() comes first because it sets the outcome to
    // Ended.
    if (!now.isValid() && now.error() != ENOENT) {
        end();
        m_failure = platform::system::SystemError::text(now.error());
        m_outcome = Failed;
        return;
    }
    // A remembered version of -1 was noted without a transaction and says nothing; the file states
    // alone decide then.
    const bool versionsComparable = m_outcome == Begun && !m_reopenedSinceRemembered && m_remembered.dataVersion >= 0;
    m_changed = now != m_remembered.state || (versionsComparable && dataVersion() != m_remembered.dataVersion);
}

void ProjectFileConnection::end()
{
    // SQLite is in autocommit mode when no transaction is open, and a ROLLBACK would then be an
    // error. Anything written and not committed is dropped here.
    if (m_connection && !sqlite3_get_autocommit(m_connection))
        execute("ROLLBACK");
    m_outcome = Ended;
}

bool ProjectFileConnection::checkpointLog(QString *reason)
{
    end();
    if (m_openResult != SQLITE_OK) {
        *reason = ConnectionFile::failure(m_connection, m_openResult);
        return false;
    }
    int logFrames = 0;
    int checkpointedFrames = 0;
    const int result =
        sqlite3_wal_checkpoint_v2(m_connection, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointedFrames);
    // Success also needs the whole log copied: 12 frames with 9 checkpointed is reported as busy.
    // A database without a write-ahead log gives -1 for both counts and so passes.
    if (result == SQLITE_OK && logFrames == checkpointedFrames)
        return true;
    *reason = ConnectionFile::failure(m_connection, result == SQLITE_OK ? SQLITE_BUSY : result);
    return false;
}

bool ProjectFileConnection::isInWriteAheadLogMode() const
{
    return pragma("PRAGMA journal_mode") == "wal";
}

void ProjectFileConnection::remember()
{
    m_remembered.state = ProjectFileState::of(m_path, m_descriptor);
    m_remembered.dataVersion = m_outcome == Begun ? dataVersion() : -1;
    m_hasRemembered = true;
    m_reopenedSinceRemembered = false;
    m_changed = false;
}

ProjectFileConnection::Outcome ProjectFileConnection::outcomeOf(int result)
{
    // The low byte is the primary code, so extended codes fall in with their family: 517, a busy
    // snapshot, gives 5, SQLITE_BUSY.
    switch (result & 0xff) {
    case SQLITE_OK:
        return Begun;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Busy;
    case SQLITE_CANTOPEN:
        // SQLite's own number is that of its last call, which may have looked for a side file: the reason is the
        // file's own, such as missing rights.
        if (m_openError != 0 && m_openError != ENOENT) {
            m_failure = platform::system::SystemError::text(m_openError);
            return Failed;
        }
        return NoDatabase;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        // SQLite reports a read that failed with an input/output error as damage.
        if (const int error = m_descriptor >= 0 ? FileReadCheck::errorReading(m_descriptor) : 0) {
            m_failure = platform::system::SystemError::text(error);
            return Failed;
        }
        return NoDatabase;
    default:
        m_failure = ConnectionFile::failure(m_connection, result);
        return Failed;
    }
}

QByteArray ProjectFileConnection::pragma(const char *sql, int *result) const
{
    sqlite3_stmt *statement = nullptr;
    int code = sqlite3_prepare_v2(m_connection, sql, -1, &statement, nullptr);
    QByteArray value;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            // Copied before the statement is finalized, which frees the text SQLite returned.
            value = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    if (result)
        *result = code == SQLITE_DONE ? SQLITE_OK : code;
    return value;
}

qint64 ProjectFileConnection::dataVersion() const
{
    bool isNumber = false;
    const qint64 version = pragma("PRAGMA data_version").toLongLong(&isNumber);
    return isNumber ? version : -1;
}

int ProjectFileConnection::execute(const char *sql)
{
    // Runs the statements of sql in turn and stops at the first that fails, whose code is
    // returned; beginOnce() relies on this for its two-part begin.
    return sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr);
}
