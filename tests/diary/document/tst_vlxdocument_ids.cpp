/*
 * Exercises how VLXDocument nests transactions, numbers new rows and hands out temporary file
 * names. init() opens a new document before each test function and cleanup() closes it, so a
 * counter or a dropped table does not carry over. The checks go around the document where they
 * can: SQLite itself is asked for the transaction state, id_generator is read with a plain query,
 * and a saved project is read back through ProjectFileReader.
 */
#include "diary/document/transactionguard.h"
#include "diary/document/vlxdocument.h"
#include "platform/system/privatetempfolder.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTemporaryDir>

#include <sqlite3.h>

using platform::system::PrivateTempFolder;

namespace {

// True while the document's connection is outside any transaction.
bool autocommit()
{
    const QVariant handle = VLXDocument::database().driver()->handle();
    // The handle is a QVariant around a driver's own pointer, so its type name must match before
    // the cast. A false result therefore also covers a foreign driver; the tests pair it with
    // checks for true.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    // data() points at the stored pointer, not at the connection, hence the extra dereference.
    return sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(handle.data())) != 0;
}

// Gives -1 both when the query fails and when the table has no row yet.
qlonglong counterOf(const QString &table)
{
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("SELECT id_counter FROM id_generator WHERE id_table = :table"));
    query.bindValue(QStringLiteral(":table"), table);
    if (!query.exec() || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

// Reads through the model, so ids of rows not yet submitted are seen too.
QVariant idAt(const QSqlTableModel &model, int row)
{
    return model.data(model.index(row, model.fieldIndex(QStringLiteral("id"))));
}

// Debug lines written while it lives.
class DebugCapture
{
public:
    // The handler is a plain function pointer without an object, so the lines are static. Two
    // captures must not overlap: the second would clear the lines of the first.
    DebugCapture() { s_lines.clear(); m_previous = qInstallMessageHandler(&DebugCapture::handle); }
    ~DebugCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Messages of other types are dropped while the capture lives, as nothing is passed on to the
    // previous handler.
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtDebugMsg)
            s_lines << message;
    }
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

QStringList DebugCapture::s_lines;

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end, otherwise the slots have no
// meta-object code.
class TestVLXDocumentIds : public QObject
{
    Q_OBJECT

private:
    VLXDocument *m_document = nullptr;

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    void cleanup()
    {
        m_document->closeDocument();
        // Deleting the document also takes it off its parent's child list, so the test object does
        // not delete it again.
        delete m_document;
    }

    void onlyTheOutermostLevelReachesTheDatabase()
    {
        QVERIFY(autocommit());
        // The level runs 1, 2, 1, 0 here; SQLite leaves autocommit at the first step and returns
        // to it at the last.
        m_document->beginTransaction();
        QVERIFY(!autocommit());
        m_document->beginTransaction();
        m_document->endTransaction();
        QVERIFY(!autocommit());
        m_document->endTransaction();
        QVERIFY(autocommit());

        // An end without a begin is only noted; the next pair still commits.
        {
            DebugCapture debug;
            // The stray end must not count below zero. From -1 the next begin would only reach 0
            // and open nothing.
            m_document->endTransaction();
            QCOMPARE(debug.lines().size(), 1);
        }
        QVERIFY(autocommit());
        m_document->beginTransaction();
        QVERIFY(!autocommit());
        m_document->endTransaction();
        QVERIFY(autocommit());
    }

    void guardEndsExactlyOnce()
    {
        // An unmatched end writes a debug line, so the empty list at the bottom proves that
        // neither the second end() nor a destructor ended a level twice.
        DebugCapture debug;
        {
            TransactionGuard guard(m_document);
            QVERIFY(!autocommit());
            guard.end();
            QVERIFY(autocommit());
            guard.end();
        }
        // Covers both ways out: the early return leaves the end to the destructor, the other calls
        // end() first.
        const auto leaveEarly = [this](bool early) {
            TransactionGuard guard(m_document);
            if (early)
                return;
            guard.end();
        };
        leaveEarly(true);
        QVERIFY(autocommit());
        leaveEarly(false);
        QVERIFY(autocommit());

        // An inner guard leaves the outer transaction open.
        m_document->beginTransaction();
        leaveEarly(true);
        QVERIFY(!autocommit());
        m_document->endTransaction();
        QVERIFY(autocommit());
        QCOMPARE(debug.lines(), QStringList());
    }

    void allocatorNumbersTheRowsOfATable()
    {
        QTemporaryDir dir;
        int explicitId = 0;
        {
            QSqlTableModel model(nullptr, VLXDocument::database());
            model.setEditStrategy(QSqlTableModel::OnManualSubmit);
            model.setTable(QStringLiteral("addresslist"));
            QVERIFY(model.select());
            // Stands for a caller that sets the id before the allocator sees the row.
            connect(&model, &QSqlTableModel::primeInsert, this, [&explicitId](int, QSqlRecord &record) {
                if (explicitId)
                    record.setValue(QStringLiteral("id"), explicitId);
            });
            // Slots run in the order they were connected, and the record is passed by reference,
            // so the allocator sees the id set above. Swapped, it would count before that id
            // arrives.
            connect(&model, &QSqlTableModel::primeInsert, m_document, &VLXDocument::sqlTableIdGenerator);

            for (int row = 0; row < 3; ++row)
                QVERIFY(model.insertRow(row));
            QCOMPARE(idAt(model, 0).toInt(), 1);
            QCOMPARE(idAt(model, 1).toInt(), 2);
            QCOMPARE(idAt(model, 2).toInt(), 3);
            QCOMPARE(counterOf(QStringLiteral("addresslist")), 3);

            // Reverting drops the rows but does not wind the counter back, so the next id is 4 and
            // not 1.
            model.revertAll();
            QCOMPARE(model.rowCount(), 0);
            QVERIFY(model.insertRow(0));
            QCOMPARE(idAt(model, 0).toInt(), 4);

            // An id already in the record is kept and uses up no number: the row gets 7 while the
            // counter stays at 4.
            explicitId = 7;
            QVERIFY(model.insertRow(1));
            explicitId = 0;
            QCOMPARE(idAt(model, 1).toInt(), 7);
            QCOMPARE(counterOf(QStringLiteral("addresslist")), 4);

            QVERIFY(model.setData(model.index(0, model.fieldIndex(QStringLiteral("name"))), QStringLiteral("Bauherr")));
            QVERIFY(model.setData(model.index(1, model.fieldIndex(QStringLiteral("name"))), QStringLiteral("Planer")));
            QVERIFY(model.submitAll());
        }
        QCOMPARE(m_document->saveDocument(dir.filePath(QStringLiteral("Haus.wl2"))), 0);
        // The saved file must hold the counter as well as the rows, and as 4, not as the highest
        // id 7.
        const ProjectFileReader reader(dir.filePath(QStringLiteral("Haus.wl2")));
        QCOMPARE(reader.column(QStringLiteral("SELECT id || ':' || name FROM addresslist ORDER BY id")),
                 QVariantList({"4:Bauherr", "7:Planer"}));
        QCOMPARE(reader.column(QStringLiteral("SELECT id_table || ':' || id_counter FROM id_generator "
                                              "WHERE id_table = 'addresslist'")),
                 QVariantList({"addresslist:4"}));
    }

    void allocatorLeavesIdEmptyWhenItCannotCount()
    {
        // Without its table the counter cannot be read. The row is still inserted, its id stays
        // null, and no transaction is left open.
        QVERIFY(QSqlQuery(VLXDocument::database()).exec(QStringLiteral("DROP TABLE id_generator")));
        QSqlTableModel model(nullptr, VLXDocument::database());
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        model.setTable(QStringLiteral("company"));
        QVERIFY(model.select());
        connect(&model, &QSqlTableModel::primeInsert, m_document, &VLXDocument::sqlTableIdGenerator);
        QVERIFY(model.insertRow(0));
        QVERIFY(idAt(model, 0).isNull());
        QVERIFY(autocommit());
    }

    void temporaryNames_data()
    {
        QTest::addColumn<bool>("withSuffix");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("ending");
        QTest::newRow("no suffix") << false << QString() << QString();
        // Has the same null string as the row above, but passes it as an argument; that alone adds
        // the dot.
        QTest::newRow("empty suffix") << true << QString() << QStringLiteral(".");
        QTest::newRow("pdf") << true << QStringLiteral("pdf") << QStringLiteral(".pdf");
    }

    void temporaryNames()
    {
        QFETCH(bool, withSuffix);
        QFETCH(QString, suffix);
        QFETCH(QString, ending);
        const QString first = withSuffix ? VLXDocument::tempFileName(suffix) : VLXDocument::tempFileName();
        const QString second = withSuffix ? VLXDocument::tempFileName(suffix) : VLXDocument::tempFileName();
        // Matches names such as wlg_temp.aB3xY9.pdf directly in the session folder. Folder and
        // ending are escaped so that their dots stand only for dots.
        const QRegularExpression pattern(QStringLiteral("^%1/wlg_temp\\.[A-Za-z0-9]{6}%2$")
                                             .arg(QRegularExpression::escape(PrivateTempFolder::sessionPath()),
                                                  QRegularExpression::escape(ending)));
        QVERIFY2(pattern.match(first).hasMatch(), qPrintable(first));
        QVERIFY(first != second);
        // Only a name is handed out; creating the file is left to the caller.
        QVERIFY(!QFile::exists(first));
    }

    void noNameWithoutAPrivateFolder()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("datei")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray temp = qgetenv("TMPDIR");
        QVERIFY(m_document->closeDocument());
        QVERIFY(QDir(PrivateTempFolder::sessionPath()).removeRecursively());
        // No folder can be made below a file.
        qputenv("TMPDIR", QFile::encodeName(blocker.fileName() + QStringLiteral("/tmp")));
        // Both attempts run before the first check, and TMPDIR is restored in between. A failing
        // check returns at once and would leave the unusable folder to the tests that follow.
        const QString name = VLXDocument::tempFileName(QStringLiteral("pdf"));
        const bool made = m_document->newDocument();
        qputenv("TMPDIR", temp);
        QCOMPARE(name, QString());
        QVERIFY(!made);
        // The failure is not remembered: with TMPDIR back, names and documents can be made again.
        QVERIFY(!VLXDocument::tempFileName().isEmpty());
        QVERIFY(m_document->newDocument());
    }
};

WL_TEST_MAIN(TestVLXDocumentIds)
#include "tst_vlxdocument_ids.moc"
