/*
 * Writes project files directly in SQL, without the diary's own classes, under a connection name
 * of its own that each method looks up again. createOldestLayout turns the table of statements
 * below into a file of the oldest layout and runs them through execute; insertRows then fills
 * tables with bound values. Errors go to QTest::qFail, which records the failure but does not
 * leave the method, so the work goes on and later statements that depend on the failed one are
 * reported as well.
 */
#include "tests/diary/document/projectfilewriter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Counts up for each writer, so that several can be open at once without replacing each other's
// connection.
int s_writers = 0;

// Neighbouring literals join into one statement: a comma inside the quotes belongs to the SQL, one
// behind them ends the entry. SQLite keeps the text of a CREATE TABLE, so the spelling of the
// types here is what ProjectFileReader::declaredColumns returns. No table declares foreign keys or
// defaults: rows may be inserted in any order, but each must give a value for every NOT NULL
// column apart from an INTEGER PRIMARY KEY. The final INSERT names no columns, so its 15 values
// have to follow the order of the columns in vlx.
const char *const OldestLayout[] = {
    "CREATE TABLE id_generator(id_table TEXT PRIMARY KEY,id_counter INTEGER NOT NULL)",
    "CREATE TABLE meta(key TEXT PRIMARY KEY,value TEXT NOT NULL)",
    "CREATE TABLE image(id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,image BLOB NOT NULL,image_ct TEXT NOT NULL,"
    "image_width INT NOT NULL,image_height INT NOT NULL,thumbnail BLOB NOT NULL,thumbnail_ct TEXT NOT NULL,"
    "thumbnail_width INT NOT NULL,thumbnail_height INT NOT NULL)",
    "CREATE TABLE vlx(id INTEGER NOT NULL PRIMARY KEY,name VARCHAR (64) NOT NULL,logo_image_id INTEGER,"
    "logo_align INTEGER NOT NULL,headline_left TEXT NOT NULL,headline_center TEXT NOT NULL,headline_right TEXT NOT NULL,"
    "footer_left TEXT NOT NULL,footer_center TEXT NOT NULL,footer_right TEXT NOT NULL,createdate DATETIME NOT NULL,"
    "entrycounter INTEGER NOT NULL,email_subject TEXT NOT NULL,email_body TEXT NOT NULL,"
    "display_empty_categories INTEGER NOT NULL)",
    "CREATE TABLE company(id INTEGER NOT NULL PRIMARY KEY,category INTEGER NOT NULL,type VARCHAR (64) NOT NULL,"
    "firstname VARCHAR (64) NOT NULL,lastname VARCHAR (64) NOT NULL,company VARCHAR (128) NOT NULL,"
    "street VARCHAR (128) NOT NULL,plz VARCHAR (16) NOT NULL,city VARCHAR (64) NOT NULL,telephone VARCHAR (64) NOT NULL,"
    "telefax VARCHAR (64) NOT NULL,mobile VARCHAR (64) NOT NULL,email VARCHAR (128) NOT NULL)",
    "CREATE TABLE entry(id INTEGER NOT NULL PRIMARY KEY,locked INTEGER NOT NULL,persistent_document BLOB,"
    "persistent_document_ct TEXT,number TEXT NOT NULL,inspection_date DATE NOT NULL,inspection_time_from TIME NOT NULL,"
    "inspection_time_to TIME NOT NULL,env_time TIME NOT NULL,env_weather1 TEXT NOT NULL,env_weather2 TEXT NOT NULL,"
    "env_weather3 TEXT NOT NULL,env_temperature TEXT NOT NULL,env_humidity TEXT NOT NULL,progress TEXT NOT NULL,"
    "deficiencies TEXT NOT NULL,tests TEXT,interventions TEXT,special_incidents TEXT,"
    "construction_material_sample INTEGER NOT NULL)",
    "CREATE TABLE entry_attendee(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,company_id INTEGER,"
    "comment TEXT NOT NULL)",
    "CREATE TABLE entry_workforce(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,company_id INTEGER,"
    "comment TEXT NOT NULL,count1 INTEGER,type1 TEXT,count2 INTEGER,type2 TEXT,count3 INTEGER,type3 TEXT)",
    "CREATE TABLE entry_progress(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type INTEGER NOT NULL,"
    "description TEXT NOT NULL,company_id INTEGER)",
    "CREATE TABLE entry_photo(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,pos INTEGER NOT NULL,"
    "type INTEGER NOT NULL,photo_image_id INTEGER,caption TEXT NOT NULL,comment TEXT NOT NULL,date DATE NOT NULL)",
    "CREATE TABLE entry_task(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,type INTEGER NOT NULL,"
    "description TEXT NOT NULL,company_id INTEGER)",
    "CREATE TABLE entry_constructionmeasure(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,"
    "description TEXT NOT NULL,timefrom TIME NOT NULL,timeto TIME NOT NULL,company_id INTEGER)",
    "CREATE TABLE entry_constructionmaterial(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,"
    "material TEXT NOT NULL,process TEXT NOT NULL,company_id INTEGER,material_temperature INTEGER NOT NULL,"
    "conditions TEXT NOT NULL,conditions_ok INTEGER NOT NULL,workflow TEXT NOT NULL,workflow_ok INTEGER NOT NULL,"
    "note TEXT NOT NULL)",
    "CREATE TABLE entry_scheduleddelivery(id INTEGER NOT NULL PRIMARY KEY,entry_id INTEGER NOT NULL,"
    "deliverynumber TEXT NOT NULL,deliveryindex TEXT NOT NULL,deliverydate DATE NOT NULL,company_id INTEGER,"
    "comment TEXT NOT NULL)",
    "CREATE TABLE addresslist(id INTEGER NOT NULL PRIMARY KEY,name TEXT NOT NULL)",
    "CREATE TABLE addresslist_item(id INTEGER NOT NULL PRIMARY KEY,addresslist_id INTEGER NOT NULL,"
    "active INTEGER NOT NULL,bcc INTEGER NOT NULL,type VARCHAR (64) NOT NULL,lastname VARCHAR (64) NOT NULL,"
    "company VARCHAR (128) NOT NULL,email VARCHAR (128) NOT NULL)",
    "INSERT INTO vlx VALUES (1, 'Altbau', NULL, 2, 'Altbau', '', '', 'Ostrana', 'Werklog', '', '2009-03-01T00:00:00', "
    "0, '', '', 0)",
};

} // namespace

ProjectFileWriter::ProjectFileWriter(const QString &path)
    : m_connection(QStringLiteral("FIXTUREWRITER%1").arg(++s_writers))
{
    // Without the read-only option that ProjectFileReader sets, SQLite creates the file when there
    // is none.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(path);
    if (!database.open())
        QTest::qFail(qPrintable(database.lastError().text()), __FILE__, __LINE__);
    // Fixtures need no protection against power loss, and each statement would wait for the disk.
    QSqlQuery(database).exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

ProjectFileWriter::~ProjectFileWriter()
{
    // Closed through a temporary that is gone before removeDatabase, which expects no object still
    // using the connection.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

// Needs a file without these tables, as a CREATE TABLE for an existing one fails. version goes
// into the SQL text as it is and so cannot contain a single quote.
void ProjectFileWriter::createOldestLayout(const QString &version)
{
    QStringList statements;
    for (const char *statement : OldestLayout)
        statements << QString::fromLatin1(statement);
    // Comes after the layout, which creates meta. The key is the primary key there, so a later
    // change of the version has to be an UPDATE or a REPLACE.
    statements << QStringLiteral("INSERT INTO meta (key, value) VALUES ('fileversion', '%1')").arg(version);
    execute(statements);
}

// Each string has to be a single statement, as Qt's SQLite driver runs no more than one in an
// exec. No transaction is opened around them: each takes effect by itself unless the list has its
// own BEGIN and COMMIT.
void ProjectFileWriter::execute(const QStringList &statements)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    for (const QString &statement : statements) {
        if (!query.exec(statement))
            QTest::qFail(qPrintable(statement + QLatin1String(": ") + query.lastError().text()), __FILE__, __LINE__);
    }
}

// Every row gives its values in the order of columns and needs exactly as many, or its exec fails
// and is reported under the name of the table. An invalid QVariant is stored as NULL, a QByteArray
// as a BLOB.
void ProjectFileWriter::insertRows(const QString &table, const QStringList &columns, const QVector<QVariantList> &rows)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // Three columns give "?, ?, ?, ", from which the last comma and blank are cut.
    const QString placeholders = QStringLiteral("?, ").repeated(columns.size()).chopped(2);
    for (const QVariantList &row : rows) {
        // For the table meta with the columns key and value this is "INSERT INTO meta (key, value)
        // VALUES (?, ?)". Only the values are bound; the names of table and columns become part of
        // the SQL. Preparing for each row starts addBindValue at the first placeholder again.
        query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, columns.join(QStringLiteral(", ")), placeholders));
        for (const QVariant &value : row)
            query.addBindValue(value);
        if (!query.exec())
            QTest::qFail(qPrintable(table + QLatin1String(": ") + query.lastError().text()), __FILE__, __LINE__);
    }
}
