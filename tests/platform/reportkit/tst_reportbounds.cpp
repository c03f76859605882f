#include "platform/reportkit/ncreport.h"
#include "platform/reportkit/reportwaitdialog.h"
#include "tests/platform/reportkit/documentconnection.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

const char Endless[] = "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c) ";
const QString Cancel = QStringLiteral("Abbrechen");
// Set in the process that makes one run.
const char ChildRun[] = "WL_REPORT_RUN";

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray reportOn(const QByteArray &statement, const QByteArray &detail = "<field width=\"80\" height=\"8\" "
                                                                           "column=\"material\"/>")
{
    return "<report><datasource id=\"material\">" + statement + "</datasource>"
           "<detail source=\"material\" height=\"10\">" + detail + "</detail></report>";
}

// Cross joins that double their nesting at every level, each level read twice.
QByteArray multiplyingQueries(int levels)
{
    QByteArray statement = "WITH a0(x) AS (VALUES(1),(2))";
    for (int level = 1; level < levels; ++level)
        statement += QByteArray(", a%1 AS (SELECT a.x FROM a%2 a, a%2 b)")
                         .replace("%1", QByteArray::number(level))
                         .replace("%2", QByteArray::number(level - 1));
    return statement + " SELECT x AS material FROM a" + QByteArray::number(levels - 1);
}

QByteArray nestedQueries(int levels)
{
    return "SELECT material FROM " + QByteArray("(SELECT * FROM ").repeated(levels) + "(SELECT 1 AS material)"
           + QByteArray(")").repeated(levels);
}

// Entities a to k, each ten of the one before: ten billion characters.
QByteArray multiplyingEntities()
{
    QByteArray entities = "<!DOCTYPE report [<!ENTITY a \"aaaaaaaaaa\">";
    for (char name = 'b'; name <= 'k'; ++name)
        entities += QByteArray("<!ENTITY ") + name + " \"" + (QByteArray("&") + char(name - 1) + ';').repeated(10) + "\">";
    return entities + "]>";
}

// The most memory the process has used, in MB.
qint64 peakMemoryMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

// The longest time the event loop of this thread left between two of its passes while it lives, in ms.
class LoopGaps
{
public:
    LoopGaps()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_timer.start(5);
        m_since.start();
    }

    qint64 longest()
    {
        note();
        return m_longest;
    }

private:
    void note() { m_longest = qMax(m_longest, m_since.restart()); }

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Clicks "Abbrechen" in the wait box a while after it has come up.
class CancellingHand : public QObject
{
public:
    explicit CancellingHand(int afterMs)
    {
        m_running.start();
        connect(&m_timer, &QTimer::timeout, this, [this, afterMs] {
            auto *box = qobject_cast<ReportWaitDialog *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (shownAfterMs < 0) {
                shownAfterMs = m_running.elapsed();
                title = box->windowTitle();
            }
            if (m_running.elapsed() < shownAfterMs + afterMs)
                return;
            for (QPushButton *button : box->findChildren<QPushButton *>()) {
                if (button->text() == Cancel)
                    button->click();
            }
        });
        m_timer.start(20);
    }

    qint64 shownAfterMs = -1;
    QString title;

private:
    QTimer m_timer;
    QElapsedTimer m_running;
};

} // namespace

class TestReportBounds : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        // Fonts and style are ready before the first box, as in the program, whose window shows first.
        QDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        const QSqlDatabase database = documentconnection::open(path(QStringLiteral("projekt.wl2")));
        QVERIFY(database.isOpen());
        QSqlQuery query(database);
        // As the document's connection: what SQLite sorts or keeps for a query stays in memory.
        QVERIFY(query.exec(QStringLiteral("PRAGMA temp_store = MEMORY")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE material (pos INTEGER, material TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO material VALUES (1, 'Beton'), (2, 'Stahl')")));
    }

    void cleanup()
    {
        documentconnection::close();
    }

    // Whatever a template asks, its run ends within a bound (refused with one message naming the source) or on
    // "Abbrechen" in the box; meanwhile the event loop goes on and the memory stays bounded.
    void runsEndWithinTheirBounds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome"); // the message, %1 the template; Abbrechen: stopped in the box;
                                              // empty: the report is made
        const QString source = QStringLiteral("Die Datenquelle \"material\" der Berichtsvorlage %1 ");
        const QString refused = QStringLiteral(" Der Bericht wird nicht erstellt.");
        QTest::newRow("endless recursive query")
            << reportOn(QByteArray(Endless) + "SELECT n AS material FROM c")
            << source + QStringLiteral("liefert mehr als 50000 Zeilen.") + refused;
        QTest::newRow("huge blob") << reportOn("SELECT zeroblob(900000000) AS material")
                                   << source + QStringLiteral("liefert mehr als 32 MB Daten.") + refused;
        QTest::newRow("huge blob measured only")
            << reportOn("SELECT length(zeroblob(900000000)) AS material")
            << source + QStringLiteral("liefert mehr als 32 MB Daten.") + refused;
        QTest::newRow("many long texts")
            << reportOn(QByteArray(Endless) + "SELECT printf('%.1000c', 'x') AS material FROM c LIMIT 40000")
            << source + QStringLiteral("liefert mehr als 32 MB Daten.") + refused;
        QTest::newRow("endless query sorted")
            << reportOn(QByteArray(Endless) + "SELECT n AS material FROM c ORDER BY n DESC")
            << source + QStringLiteral("braucht mehr als 32 MB Arbeitsspeicher.") + refused;
        QTest::newRow("endless query counted") << reportOn(QByteArray(Endless) + "SELECT count(*) AS material FROM c")
                                               << Cancel;
        QTest::newRow("nested queries that multiply")
            << reportOn(multiplyingQueries(30))
            << source + QStringLiteral("braucht mehr als 32 MB Arbeitsspeicher.") + refused;
        QTest::newRow("deeply nested queries")
            << reportOn(nestedQueries(3000)) << source + QStringLiteral("konnte nicht gelesen werden:\nparser stack overflow");
        // Every row 20 fields: a million texts on the pages.
        QTest::newRow("too many fields")
            << reportOn(QByteArray(Endless) + "SELECT n AS material FROM c LIMIT 50000",
                        QByteArray("<field width=\"5\" height=\"5\" column=\"material\"/>").repeated(20))
            << QStringLiteral("Die Berichtsvorlage %1 ergibt mehr als 500000 Texte und Felder.") + refused;
        QTest::newRow("deeply nested elements")
            << reportOn("SELECT material FROM material",
                        QByteArray("<x>").repeated(120000) + QByteArray("</x>").repeated(120000))
            << QString();
        QTest::newRow("template over 1 MB")
            << reportOn("SELECT material FROM material", QByteArray("<x>").repeated(200000) + QByteArray("</x>").repeated(200000))
            << QStringLiteral("Die Berichtsvorlage %1 ist größer als 1 MB und wird nicht gelesen.");
        QTest::newRow("entities that multiply")
            << multiplyingEntities() + reportOn("SELECT material FROM material", "<text width=\"5\" height=\"5\">&k;</text>")
            << QStringLiteral("Die Berichtsvorlage %1 ist fehlerhaft (Zeile 1):");
    }

    void runsEndWithinTheirBounds()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, outcome);
        // Each run in a process of its own, whose peak of memory is the run's: a sanitizer build keeps what an
        // earlier run freed.
        if (!qEnvironmentVariableIsSet(ChildRun)) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QLatin1String(ChildRun), QStringLiteral("1"));
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("runsEndWithinTheirBounds:") + QLatin1String(QTest::currentDataTag())});
            QVERIFY(child.waitForFinished(300000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     child.readAll().constData());
            return;
        }
        const QString file = path(QStringLiteral("Vorlage.xml"));
        QVERIFY(writeFile(file, content));
        NCReport report;
        report.setReportFile(file);
        std::unique_ptr<CancellingHand> hand;
        if (outcome == Cancel)
            hand = std::make_unique<CancellingHand>(300);

        LoopGaps gaps;
        const bool made = report.runReportToPreview();
        const qint64 longestGap = gaps.longest();

        QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("%1 ms without the event loop").arg(longestGap)));
        const qint64 memory = peakMemoryMegabytes();
        QVERIFY2(memory > 0 && memory < 200, qPrintable(QStringLiteral("%1 MB").arg(memory)));
        if (outcome.isEmpty()) {
            QVERIFY2(made, qPrintable(report.lastErrorMsg()));
            QCOMPARE(report.output()->pages.size(), 1);
        } else if (outcome == Cancel) {
            QVERIFY(!made);
            QVERIFY(report.wasCancelled());
            QVERIFY(!report.hasError());
            QVERIFY2(hand->shownAfterMs >= ReportWaitDialog::ShowDelayMs, qPrintable(QString::number(hand->shownAfterMs)));
            QCOMPARE(hand->title, QStringLiteral("Bericht erstellen"));
        } else {
            QVERIFY(!made);
            QVERIFY(!report.wasCancelled());
            const QString expected = outcome.arg(QDir::toNativeSeparators(file));
            QVERIFY2(report.lastErrorMsg().startsWith(expected), qPrintable(report.lastErrorMsg()));
        }

        // The connection is as it was: no bound of the run stays on it.
        QSqlQuery query(documentconnection::current());
        QVERIFY(query.exec(QStringLiteral("SELECT length(zeroblob(40000000)), count(*) FROM "
                                          "(WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c LIMIT 200000) "
                                          "SELECT n FROM c ORDER BY n DESC)")));
        QVERIFY(query.next());
        QCOMPARE(query.value(1).toInt(), 200000);
        QVERIFY(query.exec(QStringLiteral("INSERT INTO material VALUES (3, 'Holz')")));
    }

    // While a run goes on, keys and a close meant for the program's other windows wait; the box takes them.
    void inputWaitsForTheRun()
    {
        const QString file = path(QStringLiteral("Zaehlen.xml"));
        QVERIFY(writeFile(file, reportOn(QByteArray(Endless) + "SELECT count(*) AS material FROM c")));
        QLineEdit window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTimer::singleShot(100, &window, [&window] {
            QTest::keyClicks(&window, QStringLiteral("abc"));
            window.close();
        });
        CancellingHand hand(200);
        NCReport report;
        report.setReportFile(file);
        QVERIFY(!report.runReportToPreview());
        QVERIFY(report.wasCancelled());
        QCOMPARE(window.text(), QString());
        QVERIFY(window.isVisible());
        QTest::keyClicks(&window, QStringLiteral("abc"));
        QCOMPARE(window.text(), QStringLiteral("abc"));
    }
};

WL_TEST_MAIN(TestReportBounds)
#include "tst_reportbounds.moc"
