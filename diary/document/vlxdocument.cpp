#include "diary/document/vlxdocument.h"

#include "platform/files/ownerfile.h"

#include "diary/document/completerlists.h"
#include "diary/document/connectionfile.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/sharedsettings.h"
#include "diary/document/fieldjournal.h"
#include "diary/document/foreignschemaobjects.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/projectfileuri.h"
#include "diary/document/sqlitefileretry.h"
#include "diary/document/transactionguard.h"
#include "diary/document/unsavedclosenote.h"
#include "diary/document/unwrittenworkingcopy.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/workingcopy.h"
#include "diary/document/workingcopyinadvance.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/filelock.h"
#include "platform/files/ownerfile.h"
#include "platform/files/releasedfileretry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <future>
#include <utility>

VLXDocument *currentDocument = nullptr;

namespace {

const char ConnectionName[] = "WLGDOC";
const char SchemaResource[] = ":/VLXDatabase/Resources/database_create.sql";

// The working database prepareNewDocument() has made, or is making, for the next new document.
std::future<QString> &preparedWorkingDatabase()
{
    static std::future<QString> path;
    return path;
}

// SQLite keeps no memory statistics here: with them every allocation takes one process-wide lock, for
// which the document's connection and the file check's thread would queue. Set before the first
// connection, as SQLite requires.
const int sqliteWithoutMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
// After the setting above, which SQLite takes only before it is initialized.
const bool sqliteFileRetried = SqliteFileRetry::install();

} // namespace

VLXDocument::VLXDocument(QObject *parent)
    : QObject(parent)
    , m_fieldJournal(new FieldJournal(this))
{
    currentDocument = this;
}

VLXDocument::~VLXDocument()
{
    platform::files::DeferredSideFiles::settle();
    for (const QString &path : qAsConst(m_tempFiles))
        QFile::remove(path);
    if (currentDocument == this)
        currentDocument = nullptr;
}

QSqlDatabase VLXDocument::database()
{
    return QSqlDatabase::database(QLatin1String(ConnectionName), false);
}

bool VLXDocument::newDocument()
{
    if (m_stateValid)
        return false;

    std::future<QString> prepared = std::exchange(preparedWorkingDatabase(), {});
    const QString workingDatabase = prepared.valid() ? prepared.get() : makeWorkingDatabase();
    if (workingDatabase.isEmpty())
        return false;
    if (!openConnection(workingDatabase, true))
        return false;
    // The private folder of an untitled document goes with a crash, so its writes need not wait for the disk;
    // a working copy beside a project file keeps SQLite's syncs, as it is taken up again after a crash.
    QSqlQuery(database()).exec(QStringLiteral("PRAGMA synchronous = OFF"));

    TransactionGuard transaction(this);
    createModels();
    m_fileVersion = QStringLiteral("0.2");
    m_modelMeta->appendRecord({{QStringLiteral("key"), QStringLiteral("fileversion")},
                               {QStringLiteral("value"), QStringLiteral("0.2")}});
    m_modelVlx->appendRecord(newProjectRow());
    m_modelMeta->submitAllLogged();
    m_modelVlx->submitAllLogged();
    for (const QString &type : {tr("Bauherr"), tr("Bauleitung"), tr("Architekt")})
        appendCompany1(type);
    m_modelCompany1->submitAllLogged();
    appendEntry();
    m_modelEntryAll->submitAllLogged();
    transaction.end();

    m_stateValid = true;
    m_stateNew = true;
    m_migrated = false;
    m_filepath.clear();
    m_filepathWorkingCopy = workingDatabase;
    m_tempFolder = tempFileName();
    QDir().mkpath(m_tempFolder);

    emit documentOpened(this);
    addDefaultUnits();
    documentModified = false;
    return true;
}

void VLXDocument::prepareNewDocument()
{
    if (!preparedWorkingDatabase().valid())
        preparedWorkingDatabase() = std::async(std::launch::async, &VLXDocument::makeWorkingDatabase);
}

QString VLXDocument::makeWorkingDatabase()
{
    const QString path = tempFileName();
    // Made by us and only if new, so that the database cannot be a file or link someone else put there.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QString();
    file.close();
    // A connection of this thread's own, closed before the document's takes the file.
    const QString connectionName =
        QStringLiteral("%1-schema-%2").arg(QLatin1String(ConnectionName)).arg(quintptr(QThread::currentThreadId()));
    bool made = false;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        connection.setDatabaseName(path);
        made = connection.open() && QSqlQuery(connection).exec(QStringLiteral("PRAGMA synchronous = OFF"))
            && connection.transaction() && createSchema(connection) && connection.commit();
        connection.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!made)
        removeDatabaseFile(path);
    return made ? path : QString();
}

void VLXDocument::removeDatabaseFile(const QString &path)
{
    if (path.isEmpty())
        return;
    QFile::remove(path);
    QFile::remove(WorkingCopy::sqliteJournalOf(path));
}

bool VLXDocument::closeDocument()
{
    if (!m_stateValid)
        return false;
    // A copy that fails to be taken up closes the document itself.
    if (!awaitWorkingCopy())
        return true;
    // A working copy whose disk fails keeps what it holds, and the report's unsubmitted fields are kept with it, for
    // the next open to offer once the disk is back; else they are given up with the document.
    const QString failure = workingCopyFailure();
    const bool workingCopyKept = !failure.isEmpty();
    if (workingCopyKept) {
        m_fieldJournal->writeNow();
        if (!m_stateNew)
            UnsavedCloseNote::leave(WorkingCopy(m_filepath), m_filepathWorkingCopy, failure);
    }
    // A working copy another diary took up meanwhile, while this one did not look (its mark names that diary), is
    // that diary's now: nothing of it goes.
    const bool takenUpByOther = !m_stateNew && WorkingCopy(m_filepath).markedByRunning().has_value();
    const bool workingCopyLeft = workingCopyKept || takenUpByOther;
    emit documentClosed(this);
    if (takenUpByOther)
        m_fieldJournal->leave();
    else if (!workingCopyKept)
        m_fieldJournal->discard();
    m_stateValid = false;
    // The check of a closed file decides nothing.
    delete m_fileCheck;
    m_fileCheck = nullptr;

    for (const QString &path : qAsConst(m_exportedImages))
        QFile::remove(path);
    m_exportedImages.clear();
    for (const QString &path : qAsConst(m_exportedThumbnails))
        QFile::remove(path);
    m_exportedThumbnails.clear();
    // Only the document's own folder: its parent is the private temporary folder, which stays.
    if (!m_tempFolder.isEmpty())
        QDir().rmdir(m_tempFolder);
    m_tempFolder.clear();

    deleteModels();
    releaseConnection();
    const bool removed = workingCopyLeft || QFile::remove(m_filepathWorkingCopy);
    // What the last save left for later is written before the program may end.
    platform::files::DeferredSideFiles::settle();
    // Only once the connection has closed: closing the lock's descriptor would end the connection's locks.
    m_workingCopyLock.reset();
    // A file system that removes no file that is open (smbnetfs) removes it once the lock's descriptor has closed
    // and the server has let go of it. The journal left by a rollback it refused to remove goes with its database.
    using platform::files::ReleasedFileRetry;
    const bool removedAtLast = removed || ReleasedFileRetry::remove(m_filepathWorkingCopy);
    const QString journal = WorkingCopy::sqliteJournalOf(m_filepathWorkingCopy);
    if (removedAtLast && !workingCopyLeft && QFileInfo::exists(journal))
        ReleasedFileRetry::remove(journal);
    m_fileConnection.reset();
    if (workingCopyKept && m_owner) {
        disconnect(m_owner.get(), nullptr, this, nullptr);
        m_ownerOnFailingDisk = std::move(m_owner);
    }
    m_owner.reset();
    // A folder the working copy took in the user's cache goes with it.
    if (!m_stateNew)
        WorkingCopy(m_filepath).removeLeftovers();
    return removedAtLast;
}

QString VLXDocument::registerTempFile(const QString &suffix)
{
    const QString name = tempFileName(suffix);
    m_tempFiles << name;
    return name;
}

QString VLXDocument::registerScriptTempFile(const QString &suffix)
{
    m_lastTempFile = registerTempFile(suffix);
    return m_lastTempFile;
}

bool VLXDocument::state_valid() const
{
    return m_stateValid;
}

bool VLXDocument::state_new() const
{
    return m_stateNew;
}

bool VLXDocument::state_modified() const
{
    return true;
}

QString VLXDocument::filepath() const
{
    return m_filepath;
}

QString VLXDocument::filepath_working_copy() const
{
    return m_filepathWorkingCopy;
}

bool VLXDocument::migrated() const
{
    return m_migrated;
}

void VLXDocument::setMigrated(bool migrated)
{
    m_migrated = migrated;
}

QStringList VLXDocument::schemaStatements()
{
    QFile schema(QString::fromLatin1(SchemaResource));
    if (!schema.open(QIODevice::ReadOnly))
        return {};
    // The statements are separated by ';' and hold none themselves.
    QStringList statements;
    for (const QString &piece : QString::fromUtf8(schema.readAll()).split(QLatin1Char(';'))) {
        const QString statement = piece.trimmed();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

bool VLXDocument::createSchema(const QSqlDatabase &database)
{
    const QStringList statements = schemaStatements();
    if (statements.isEmpty())
        return false;
    QSqlQuery query(database);
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            return false;
    }
    return true;
}

QMap<QString, QVariant> VLXDocument::newProjectRow()
{
    const QString empty = QStringLiteral("");
    // Written with its id, the project's one row takes no id from the allocator.
    return {
        {QStringLiteral("id"), 1},
        {QStringLiteral("name"), tr("Neues Werklog")},
        {QStringLiteral("logo_image_id"), QVariant(QVariant::Int)},
        {QStringLiteral("logo_align"), 2},
        {QStringLiteral("headline_left"), tr("Neues Werklog")},
        {QStringLiteral("headline_center"), empty},
        {QStringLiteral("headline_right"), empty},
        {QStringLiteral("footer_left"), tr("Ostrana")},
        {QStringLiteral("footer_center"), tr("Werklog")},
        {QStringLiteral("footer_right"), tr("www.example.com")},
        {QStringLiteral("createdate"), QDate::currentDate()},
        {QStringLiteral("entrycounter"), 0},
        {QStringLiteral("email_subject"), empty},
        {QStringLiteral("email_body"), empty},
        {QStringLiteral("display_empty_categories"), false},
    };
}

bool VLXDocument::openConnection(const QString &databasePath, bool justMade, bool recordLocks,
                                 const UnwrittenWorkingCopy *unwritten)
{
    // A working database made ahead, whose place another file takes, goes.
    if (preparedWorkingDatabase().valid())
        removeDatabaseFile(std::exchange(preparedWorkingDatabase(), {}).get());
    releaseConnection();
    return connectTo(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(ConnectionName)),
                     databasePath, justMade, recordLocks, unwritten);
}

bool VLXDocument::reconnect(const QString &databasePath, bool justMade, bool recordLocks)
{
    m_tableRecords.clear();
    QSqlDatabase connection = database();
    connection.close();
    return connectTo(connection, databasePath, justMade, recordLocks, nullptr);
}

bool VLXDocument::connectTo(QSqlDatabase connection, const QString &databasePath, bool justMade, bool recordLocks,
                            const UnwrittenWorkingCopy *unwritten)
{
    connection.setDatabaseName(QString::fromUtf8(
        ProjectFileUri::of(databasePath, recordLocks, unwritten ? UnwrittenWorkingCopy::vfs() : QByteArray())));
    connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!connection.open())
        return false;
    ForeignSchemaObjects::distrust(connection);
    // Keeps the working copy locked against other processes until the connection closes.
    QSqlQuery(connection).exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    // The sort of all reports for the report list stays in memory instead of spilling into a temporary file.
    QSqlQuery(connection).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // A working copy still being written takes no write before it is complete: its journal is opened then.
    if (!unwritten)
        ConnectionFile::openJournal(connection, justMade);
    return true;
}

void VLXDocument::releaseConnection()
{
    m_tableRecords.clear();
    if (!QSqlDatabase::contains(QLatin1String(ConnectionName)))
        return;
    database().close();
    QSqlDatabase::removeDatabase(QLatin1String(ConnectionName));
}

void VLXDocument::addDefaultUnits()
{
    const QString category = tr("Baustoffe");
    const QString field = tr("Einheit");
    bool present = false;
    {
        const SharedSettings::Access settings;
        const QString language = completerGroupName(*settings);
        // A language without lists gets the factory lists, the units among them, from the main window's start,
        // which writes them with its other settings.
        if (!settings->childGroups().contains(language))
            return;
        settings->beginGroup(language + QLatin1Char('/') + category);
        present = settings->childGroups().contains(field);
        settings->endGroup();
    }
    if (!present)
        writeCompleterList(5, category, field, {tr("m"), tr("m²"), tr("m³"), tr("kg"), tr("t")});
}
