/*
 * Checks which help topic the window asks for, how the tips move on and what the about box says. A
 * hook set once in initTestCase() collects the topics in m_topics, and init() empties that list
 * and sets the default locale back to German before each data row. The expected paths are built by
 * helpFile() below a temporary root folder, into which the program folder points as well.
 */
#include "diary/app/diarylanguage.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/editor/vlxentrywidget.h"
#include "platform/help/htmlhelp.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

// The help file of the interface language, the editor's help pages, the tips and the about box.
class TestVLXMainWindowHelp : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_templateDir;
    QTemporaryDir m_root;
    QStringList m_topics;

    // The program folder is set to <root>/bin, and the help file is expected beside it in
    // <root>/Help, with native separators.
    QString helpFile(const QString &name) const
    {
        return QDir::toNativeSeparators(m_root.filePath(QStringLiteral("Help/") + name));
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
        VLXMainWindow::setProgramFolder(m_root.filePath(QStringLiteral("bin")));
        platform::help::HtmlHelp::setHook([this](const QString &topic) { m_topics << topic; });
    }

    // The hook captures this object and, like the program folder and the default locale, would
    // stay set after the tests unless taken back here.
    void cleanupTestCase()
    {
        platform::help::HtmlHelp::setHook({});
        VLXMainWindow::setProgramFolder(QString());
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        appfixture::clearSettings();
        m_topics.clear();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // The file follows the language of the default locale that the language number makes.
    void helpFileOfTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("German") << int(QLocale::German) << QStringLiteral("de.chm");
        QTest::newRow("Spanish") << int(QLocale::Spanish) << QStringLiteral("es.chm");
        // Numbers 52 and 53 go through DiaryLanguage, which turns them into a locale language.
        // Finnish has no file of its own here and gets the English one.
        QTest::newRow("US English") << 52 << QStringLiteral("en.chm");
        QTest::newRow("German user variant") << 53 << QStringLiteral("de.chm");
        QTest::newRow("Finnish") << int(QLocale::Finnish) << QStringLiteral("en.chm");
    }

    void helpFileOfTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, file);
        QLocale::setDefault(QLocale(DiaryLanguage(language).localeLanguage()));
        VLXMainWindow window;
        appfixture::formAction(&window, "actionHelpShowHelp")->trigger();
        QCOMPARE(m_topics, QStringList{helpFile(file)});
    }

    void editorHelpPages_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("page");
        QTest::newRow("first") << 1 << QStringLiteral("::/Tagesdaten.htm");
        QTest::newRow("execution") << 5 << QStringLiteral("::/Ausfhrung.htm");
        QTest::newRow("plans") << 7 << QStringLiteral("::/Planlieferung.htm");
        QTest::newRow("last") << 8 << QStringLiteral("::/Maschinen.htm");
        // Outside 1 to 8 there is no page, and the help file is asked for without one: index 9
        // gives plain de.chm.
        QTest::newRow("below") << 0 << QString();
        QTest::newRow("above") << 9 << QString();
    }

    void editorHelpPages()
    {
        QFETCH(int, index);
        QFETCH(QString, page);
        VLXMainWindow window;
        emit window.findChild<VLXEntryWidget *>()->doOpenHelp(index);
        QCOMPARE(m_topics, QStringList{helpFile(QStringLiteral("de.chm")) + page});
    }

    // The window makes the tips dialog, which shows the next tip: every start advances the cycle.
    void everyWindowAdvancesTheTips()
    {
        // The settings were cleared by init(), so the first window stores 0; the second goes on
        // from there and stores 1.
        for (int start = 0; start < 2; ++start) {
            VLXMainWindow window;
            QCOMPARE(QSettings().value(QStringLiteral("tips/lastShownTip")).toInt(), start);
        }
    }

    void tipsAndAboutBox()
    {
        VLXMainWindow window;
        tests::ScriptedDialogs dialogs;
        // Two answers for two commands: the tips dialog takes the first, the about box the second.
        dialogs.answerDialog(QDialog::Rejected).answer(QMessageBox::Ok);
        appfixture::formAction(&window, "actionHelpHints")->trigger();
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXTipsWidget"));
        appfixture::formAction(&window, "actionHelpInfoDialog")->trigger();
        QCOMPARE(dialogs.calls().size(), 2);
        const QStringList lines = dialogs.last().message.text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // WERKLOG_VERSION is joined to the literal at compile time, so it must be a string macro.
        QCOMPARE(lines.at(1), QStringLiteral("Version " WERKLOG_VERSION));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
};

WL_TEST_MAIN(TestVLXMainWindowHelp)
#include "tst_vlxmainwindow_help.moc"
