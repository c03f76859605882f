/*
 * Builds a small tree of empty help pages in a temporary folder, passes topics to HtmlHelp and
 * checks which URL reaches the ShellRecorder. A topic is the path of a .chm file, optionally
 * followed by "::/" and a page, and the page is expected in a folder named like the help file
 * without its suffix. With a hook installed, the topic goes to the hook and no URL is opened.
 */
#include "platform/help/htmlhelp.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using platform::help::HtmlHelp;

// The help viewer opens the HTML page of a topic from the folder named like the help file.
class TestHtmlHelp : public QObject
{
    Q_OBJECT

private slots:
    void opensThePageOfTheTopic_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("opened");   // relative to the temp folder; empty: nothing
        QTest::newRow("page") << QStringLiteral("Help/de.chm::/Planlieferung.htm")
                              << QStringLiteral("Help/de/Planlieferung.htm");
        // Without a "::/" part the page is index.htm.
        QTest::newRow("default topic") << QStringLiteral("Help/de.chm") << QStringLiteral("Help/de/index.htm");
        QTest::newRow("other language") << QStringLiteral("Help/en.chm::/Tagesdaten.htm")
                                        << QStringLiteral("Help/en/Tagesdaten.htm");
        QTest::newRow("missing page") << QStringLiteral("Help/de.chm::/Maschinen.htm") << QString();
        // No Help/es folder is created below, so not even the default page exists.
        QTest::newRow("missing language") << QStringLiteral("Help/es.chm") << QString();
        QTest::newRow("no help file") << QStringLiteral("Help/de/index.htm") << QString();
    }

    void opensThePageOfTheTopic()
    {
        QFETCH(QString, topic);
        QFETCH(QString, opened);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Help/de")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Help/en")));
        for (const char *page : {"Help/de/Planlieferung.htm", "Help/de/index.htm", "Help/en/Tagesdaten.htm"}) {
            QFile file(dir.filePath(QLatin1String(page)));
            // An empty file will do, since just the presence of the page matters here.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        tests::ShellRecorder shell;
        // Callers hand over native paths, so the separators are converted before the call.
        HtmlHelp::displayTopic(QDir::toNativeSeparators(dir.filePath(topic)));
        if (opened.isEmpty()) {
            QVERIFY(shell.openedUrls.isEmpty());
        } else {
            QCOMPARE(shell.openedUrls.size(), 1);
            QCOMPARE(shell.openedUrls.first(), QUrl::fromLocalFile(dir.filePath(opened)));
        }
    }

    void hookReceivesTheWholeTopic()
    {
        QStringList topics;
        HtmlHelp::setHook([&topics](const QString &topic) { topics << topic; });
        tests::ShellRecorder shell;
        HtmlHelp::displayTopic(QStringLiteral("/x/Help/de.chm::/Anwesende.htm"));
        // The hook is static and holds a reference to the local list, so it has to go before the
        // list does. Left in place, it would also keep later topics from the shell.
        HtmlHelp::setHook({});
        QCOMPARE(topics, QStringList{QStringLiteral("/x/Help/de.chm::/Anwesende.htm")});
        QVERIFY(shell.openedUrls.isEmpty());
    }
};

WL_TEST_MAIN(TestHtmlHelp)
#include "tst_htmlhelp.moc"
