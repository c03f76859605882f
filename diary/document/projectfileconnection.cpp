#include "diary/document/projectfileconnection.h"

#include <QFile>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

ProjectFileConnection::ProjectFileConnection(const QString &path, Transaction transaction)
{
    const QByteArray name = QFile::encodeName(path);
    m_descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    // Read and write where the file allows it: a journal that a crashed writer left is rolled back first, as any
    // open of the file would.
    m_result = sqlite3_open_v2(name.constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr);
    if (m_result != SQLITE_OK)
        return;
    sqlite3_busy_timeout(m_connection, WriterWaitMilliseconds);
    // Neither parses the schema, which may be damaged: the schema version lies in the header.
    m_result = sqlite3_exec(m_connection,
                            transaction == Writing ? "PRAGMA trusted_schema = OFF; BEGIN IMMEDIATE"
                                                   : "PRAGMA trusted_schema = OFF; BEGIN; PRAGMA schema_version",
                            nullptr, nullptr, nullptr);
}

ProjectFileConnection::~ProjectFileConnection()
{
    sqlite3_close(m_connection);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool ProjectFileConnection::isBusy() const
{
    return m_result == SQLITE_BUSY;
}

bool ProjectFileConnection::isBegun() const
{
    return m_result == SQLITE_OK;
}

ProjectFileState ProjectFileConnection::state() const
{
    return ProjectFileState::ofOpenFile(m_descriptor);
}
