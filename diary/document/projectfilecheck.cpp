#include "diary/document/projectfilecheck.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

bool ProjectFileCheck::passes(const QString &path, bool mayWrite)
{
    // One connection name per thread: the registry of connections is shared by the whole process.
    const QString name = QStringLiteral("WLGCHECK-%1").arg(quintptr(QThread::currentThreadId()));
    bool passed = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!mayWrite)
            database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            passed = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next()
                     && query.value(0).toString() == QLatin1String("ok");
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
    m_thread = QThread::create([this] { m_passed = passes(m_path, false); });
    connect(m_thread, &QThread::finished, this, [this] {
        m_finished = true;
        emit finished(m_passed);
    });
    m_thread->start();
}

ProjectFileCheck::~ProjectFileCheck()
{
    m_thread->wait();
    delete m_thread;
}

bool ProjectFileCheck::passed()
{
    m_thread->wait();
    return m_passed;
}
