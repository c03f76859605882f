#include "diary/document/projectfilecheck.h"

#include "diary/document/foreignschemaobjects.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

bool ProjectFileCheck::passes(const QString &path, bool mayWrite)
{
    return check(path, mayWrite, nullptr);
}

bool ProjectFileCheck::check(const QString &path, bool mayWrite, ProjectFileCheck *running)
{
    // One connection name per thread: the registry of connections is shared by the whole process.
    const QString name = QStringLiteral("WLGCHECK-%1").arg(quintptr(QThread::currentThreadId()));
    bool passed = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!mayWrite)
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()
            && (!running || running->shareConnection(*static_cast<sqlite3 *const *>(database.driver()->handle().data())))) {
            ForeignSchemaObjects::distrust(database);
            QSqlQuery query(database);
            passed = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
                     && query.value(0).toString() == QLatin1String("ok");
            if (running)
                running->shareConnection(nullptr);
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return passed;
}

ProjectFileCheck::ProjectFileCheck(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    m_thread = QThread::create([this] { m_passed = check(m_path, false, this); });
    connect(m_thread, &QThread::finished, this, [this] {
        m_finished = true;
        emit finished(m_passed);
    });
    m_thread->start();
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

bool ProjectFileCheck::shareConnection(void *handle)
{
    const QMutexLocker locker(&m_connectionMutex);
    m_connection = m_stopped ? nullptr : handle;
    return !m_stopped;
}

bool ProjectFileCheck::passed()
{
    m_thread->wait();
    return m_passed;
}
