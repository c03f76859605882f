#include "platform/reportkit/ncreport.h"
#include "platform/reportkit/ncreportoutput.h"
#include "platform/reportkit/ncreportpreviewwindow.h"
#include "platform/reportkit/reportrenderer.h"
#include "platform/ui/waitbox.h"
#include "tests/platform/reportkit/documentconnection.h"
#include "tests/support/eventloopgaps.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"
#include "tests/support/waitboxhand.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <functional>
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
                                                                           "column=\"material\"/>",
                    const QByteArray &detailHeight = "10")
{
    return "<report><datasource id=\"material\">" + statement + "</datasource>"
           "<detail source=\"material\" height=\"" + detailHeight + "\">" + detail + "</detail></report>";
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

// Holds each painting at its first text until the window's event loop has answered from there, which it can only
// while the painting runs beside it, and, where the hand is to stop it, until it is stopped: so the box is up when
// the hand comes, however fast the machine paints. Counts the texts a painting goes on to after its stop.
class PaintingHeld
{
public:
    explicit PaintingHeld(bool untilStopped)
        : m_previous(ReportRenderer::installBeforeText([this, untilStopped](const std::atomic<bool> &stop) {
            if (stop) {
                ++m_textsAfterStop;
                return;
            }
            // Each painting runs in a thread of its own.
            thread_local bool answeredHere = false;
            if (!answeredHere) {
                answeredHere = true;
                ++m_paintings;
                const auto answered = std::make_shared<std::atomic<bool>>(false);
                QMetaObject::invokeMethod(qApp, [answered] { *answered = true; }, Qt::QueuedConnection);
                holdUntil([&answered] { return bool(*answered); });
            }
            if (untilStopped)
                holdUntil([&stop] { return bool(stop); });
        }))
    {
    }
    ~PaintingHeld() { ReportRenderer::installBeforeText(std::move(m_previous)); }
    PaintingHeld(const PaintingHeld &) = delete;
    PaintingHeld &operator=(const PaintingHeld &) = delete;

    int paintings() const { return m_paintings; }
    // A hold that ran out: the event loop never answered, or no hand stopped the painting.
    bool gaveUp() const { return m_gaveUp; }
    int textsAfterStop() const { return m_textsAfterStop; }

private:
    void holdUntil(const std::function<bool()> &released)
    {
        // A hold that nothing releases fails the test instead of hanging it.
        const QDeadlineTimer giveUp(60000);
        while (!released()) {
            if (giveUp.hasExpired()) {
                m_gaveUp = true;
                return;
            }
            QThread::msleep(5);
        }
    }

    std::atomic<int> m_paintings{0};
    std::atomic<bool> m_gaveUp{false};
    std::atomic<int> m_textsAfterStop{0};
    ReportRenderer::BeforeText m_previous;
};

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
        std::unique_ptr<tests::WaitBoxHand> hand;
        if (outcome == Cancel)
            hand = std::make_unique<tests::WaitBoxHand>(300);

        tests::EventLoopGaps gaps;
        const bool made = report.runReportToPreview();
        // In the window's thread's own processor time, which a busy machine does not stretch.
        const qint64 longestWork = gaps.longestWork();

        QVERIFY2(longestWork < 500, qPrintable(QStringLiteral("%1 ms without the event loop").arg(longestWork)));
        const qint64 memory = peakMemoryMegabytes();
        QVERIFY2(memory > 0 && memory < 200, qPrintable(QStringLiteral("%1 MB").arg(memory)));
        if (outcome.isEmpty()) {
            QVERIFY2(made, qPrintable(report.lastErrorMsg()));
            QCOMPARE(report.output()->pages.size(), 1);
        } else if (outcome == Cancel) {
            QVERIFY(!made);
            QVERIFY(report.wasCancelled());
            QVERIFY(!report.hasError());
            QVERIFY2(hand->shownAfterMs >= platform::ui::WaitBox::ShowDelayMs,
                     qPrintable(QString::number(hand->shownAfterMs)));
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

    // 50.000 rows, each one page as its band is taller than a page, or all on one page: laid out at once, their
    // pages take long to paint, which runs beside the event loop under the box; "Abbrechen" ends it at the text it
    // is at and leaves no file.
    void paintingEndsOnAbbrechen_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("bandHeight");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<int>("paintings");
        QTest::newRow("PDF of 50.000 pages") << QStringLiteral("PDF") << QByteArray("400") << true << 1;
        QTest::newRow("printer into a file, 50.000 pages") << QStringLiteral("printer") << QByteArray("400") << true
                                                           << 1;
        QTest::newRow("preview of 50.000 pages, the last shown") << QStringLiteral("preview") << QByteArray("400")
                                                                  << false << 2;
        QTest::newRow("preview of a page of 50.000 texts") << QStringLiteral("preview") << QByteArray("0.001")
                                                            << true << 1;
    }

    void paintingEndsOnAbbrechen()
    {
        QFETCH(QString, output);
        QFETCH(QByteArray, bandHeight);
        QFETCH(bool, cancelled);
        QFETCH(int, paintings);
        const QString file = path(QStringLiteral("Seiten.xml"));
        QVERIFY(writeFile(file, reportOn(QByteArray(Endless) + "SELECT printf('Zeile %d', n) AS material FROM c "
                                                                "LIMIT 50000",
                                         "<field width=\"80\" height=\"8\" column=\"material\"/>", bandHeight)));
        const QString pdf = path(QStringLiteral("Seiten.pdf"));
        const QStringList filesBefore = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
        NCReport report;
        report.setReportFile(file);
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([pdf](QDialog *dialog) {
            qobject_cast<QPrintDialog *>(dialog)->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });

        const PaintingHeld held(cancelled);
        tests::WaitBoxHand hand(cancelled ? 300 : 600000, QStringLiteral("Seiten"));
        bool made = false;
        NCReportPreviewWindow preview;
        if (output == QLatin1String("PDF")) {
            made = report.runReportToPDF(pdf);
        } else if (output == QLatin1String("printer")) {
            made = report.runReportToPrinter(1, true, nullptr);
        } else {
            QVERIFY(report.runReportToPreview());
            const int pages = report.output()->pages.size();
            QCOMPARE(pages, bandHeight == "400" ? 50000 : 1);
            // The first page shows at once, then the last.
            preview.setOutput(report.output());
            preview.show();
            if (pages > 1)
                preview.showPage(pages - 1);
            const QList<QLabel *> labels = preview.findChildren<QLabel *>();
            made = preview.currentPage() == pages - 1
                   && std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
                          return !label->pixmap(Qt::ReturnByValue).isNull();
                      });
        }

        // Each painting was answered by the event loop, and a held one ended by the hand, not by running out.
        QVERIFY(!held.gaveUp());
        QCOMPARE(held.paintings(), paintings);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
        QCOMPARE(made, !cancelled);
        if (!cancelled)
            return;
        QVERIFY2(hand.clickedAfterMs >= platform::ui::WaitBox::ShowDelayMs,
                 qPrintable(QString::number(hand.clickedAfterMs)));
        QCOMPARE(held.textsAfterStop(), 0);
        QCOMPARE(hand.title, QStringLiteral("Bericht erstellen"));
        if (output != QLatin1String("preview")) {
            QVERIFY(report.wasCancelled());
            QVERIFY(!report.hasError());
        }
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
        tests::WaitBoxHand hand(200);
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
