#include "diary/app/diarylanguage.h"
#include "diary/app/diarystartup.h"
#include "diary/app/keypresseater.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "platform/ui/qttranslations.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Runs the start-up; inside the event loop, look at the window and end the loop with exitCode.
int runStartup(int exitCode, const std::function<void(VLXMainWindow *)> &look)
{
    appfixture::whenEventLoopRuns([exitCode, look] {
        auto *window = static_cast<VLXMainWindow *>(mainWindow);
        look(window);
        window->closeDocument(false);
        QCoreApplication::exit(exitCode);
    });
    return DiaryStartup::run();
}

} // namespace

class TestDiaryStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        appfixture::clearSettings();
        documentModified = false;
    }

    void startFileComesFromTheRestartOrTheCommandLine_data()
    {
        QTest::addColumn<QVariant>("reopen");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        const QVariant none;
        QTest::newRow("nothing") << none << QStringList({"vlxdiary"}) << "";
        QTest::newRow("single argument") << none << QStringList({"vlxdiary", "x.wl2"}) << "x.wl2";
        QTest::newRow("single argument -file") << none << QStringList({"vlxdiary", "-file"}) << "-file";
        QTest::newRow("after -file") << none << QStringList({"vlxdiary", "a", "b", "-file", "c.wl2"}) << "c.wl2";
        QTest::newRow("first -file counts") << none << QStringList({"vlxdiary", "-file", "c.wl2", "-file", "d.wl2"})
                                            << "c.wl2";
        QTest::newRow("-file last") << none << QStringList({"vlxdiary", "a", "-file"}) << "";
        QTest::newRow("-FILE is no option") << none << QStringList({"vlxdiary", "-FILE", "c.wl2"}) << "";
        QTest::newRow("restart wins") << QVariant("/bau/Haus.wl2") << QStringList({"vlxdiary", "x.wl2"})
                                      << "/bau/Haus.wl2";
        QTest::newRow("restart of an untitled document") << QVariant("") << QStringList({"vlxdiary", "x.wl2"}) << "";
    }

    void startFileComesFromTheRestartOrTheCommandLine()
    {
        QFETCH(QVariant, reopen);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        if (reopen.isValid())
            QSettings().setValue(QStringLiteral("file/reopenFilename"), reopen);
        QCOMPARE(DiaryStartup::startFile(arguments), expected);
        QVERIFY(!QSettings().contains(QStringLiteral("file/reopenFilename")));
    }

    void languageNumberChoosesLocaleAndTranslations_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("localeLanguage");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("cancel");   // Qt's standard button; not compared when empty
        QTest::newRow("German") << 42 << int(QLocale::German) << "de_DE" << "" << "Abbrechen";
        QTest::newRow("English") << 31 << int(QLocale::English) << "en" << "" << "Cancel";
        QTest::newRow("Spanish") << 111 << int(QLocale::Spanish) << "es_ES" << "" << "Cancelar";
        QTest::newRow("Greek") << 43 << int(QLocale::Greek) << "gr" << "" << "";
        QTest::newRow("Romanian") << 95 << int(QLocale::Romanian) << "rm" << "" << "";
        QTest::newRow("Russian") << 96 << int(QLocale::Russian) << "ru" << "" << "";
        QTest::newRow("Finnish") << 36 << int(QLocale::Finnish) << "fi" << "" << "";
        QTest::newRow("US English") << 51 << int(QLocale::English) << "usa" << "" << "";
        QTest::newRow("US English, user") << 52 << int(QLocale::English) << "usa" << "_user" << "";
        QTest::newRow("German, user") << 53 << int(QLocale::English) << "de" << "_user" << "Cancel";
        QTest::newRow("Spanish, user") << 54 << int(QLocale::English) << "es" << "_user" << "";
        QTest::newRow("English, user") << 55 << int(QLocale::English) << "en" << "_user" << "";
        QTest::newRow("French, from the system") << int(QLocale::French) << int(QLocale::French) << "fr_FR" << ""
                                                 << "Annuler";
    }

    void languageNumberChoosesLocaleAndTranslations()
    {
        QFETCH(int, number);
        QFETCH(int, localeLanguage);
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        QFETCH(QString, cancel);
        const DiaryLanguage language(number);
        QCOMPARE(int(language.localeLanguage()), localeLanguage);
        QCOMPARE(language.translationCode(), code);
        QCOMPARE(language.translationSuffix(), suffix);

        language.install(QCoreApplication::instance());
        QCOMPARE(int(QLocale().language()), localeLanguage);
        if (!cancel.isEmpty())
            QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), cancel);
        if (number == 42)
            QCOMPARE(QPrintPreviewDialog().windowTitle(), QStringLiteral("Druckvorschau"));
        QLocale::setDefault(QLocale::c());
        platform::ui::QtTranslations::install(QLocale::c());
    }

    void keyPressMarksTheDocumentAndReachesItsWidget()
    {
        KeyPressEater eater;
        QCoreApplication::instance()->installEventFilter(&eater);
        QLineEdit field;
        QTest::keyClick(&field, Qt::Key_A);
        QVERIFY(documentModified);
        QCOMPARE(field.text(), QStringLiteral("a"));

        documentModified = false;
        QTest::mouseClick(&field, Qt::LeftButton);
        QVERIFY(!documentModified);
        QCoreApplication::instance()->removeEventFilter(&eater);
    }

    void startupOpensTheStoredFileAndRestoresTheLayout()
    {
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        {
            VLXMainWindow earlier;
            earlier.findChildren<QDockWidget *>().at(1)->hide();
            QSettings().setValue(QStringLiteral("MainWindow/windowState"), earlier.saveState(0));
            QVERIFY(earlier.closeDocument(false));
        }
        QSettings().setValue(QStringLiteral("file/reopenFilename"), file);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;

        QString title;
        bool dateDockHidden = false;
        bool modifiedByKey = false;
        const int result = runStartup(0, [&](VLXMainWindow *window) {
            title = window->windowTitle();
            dateDockHidden = window->findChildren<QDockWidget *>().at(1)->isHidden();
            QTest::keyClick(window, Qt::Key_X);
            modifiedByKey = documentModified;
        });
        QCOMPARE(result, 0);
        QCOMPARE(title, QStringLiteral("Haus.wl2 - Werklog"));
        QVERIFY(dateDockHidden);
        QVERIFY(modifiedByKey);
        QVERIFY(!QSettings().contains(QStringLiteral("file/reopenFilename")));
        QCOMPARE(appfixture::recentFileList(), QStringList({file}));
        QCOMPARE(mainWindow, nullptr);
        QCOMPARE(shell.started.size(), 0);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void restartCodeStartsTheProgramAgain()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QString title;
        QCOMPARE(runStartup(DiaryStartup::RestartCode, [&title](VLXMainWindow *window) { title = window->windowTitle(); }),
                 1000);
        QCOMPARE(title, QStringLiteral("Neues Dokument - Werklog"));
        QCOMPARE(shell.started.size(), 1);
        QCOMPARE(shell.started.first().program, QCoreApplication::applicationFilePath());
        QCOMPARE(shell.started.first().arguments, QCoreApplication::arguments().mid(1));
        QCOMPARE(shell.started.first().workingDirectory, QString());
    }
};

WL_TEST_MAIN(TestDiaryStartup)
#include "tst_diarystartup.moc"
