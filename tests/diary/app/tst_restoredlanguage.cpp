// Runs under a German system locale (see CMakeLists.txt): with no language stored, the program is German.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/projectdata/vlxexchangesettingsdialog.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

// One slot holds the whole scenario: save a project while no language is stored, load the settings
// backup that this save left behind, then start the program on the same project.
class TestRestoredLanguage : public QObject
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

    // The automatic backup of a save, restored while no language is stored, stores none: the next start is
    // German with its dictionary, and the project opens unchanged.
    void backupWithoutLanguageStartsAsBefore()
    {
        appfixture::clearSettings();
        // The key is removed by itself as well, since everything below rests on its absence.
        // languageNumber() then has only the German system locale to go by and gives 42.
        QSettings().remove(QStringLiteral("language"));
        QCOMPARE(languageNumber(), 42);
        const QString project = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(project, QStringLiteral("Haus")));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        {
            // The inner scope destroys this window before the backup is loaded and before the
            // start-up hands another window to the lambda.
            VLXMainWindow window;
            QCOMPARE(window.openDocument(project, true, true), 0);
            QCOMPARE(window.saveDocument(false, true), 0);
            QVERIFY(window.closeDocument(false));
        }
        const QString backup = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                   .filePath(QStringLiteral("WLG-Settings.01.sxf"));
        dialogs.answer(QMessageBox::Ok).answerFile(backup);
        QVERIFY(VLXExchangeSettingsDialog().loadSettings(true));
        QVERIFY(!QSettings().contains(QStringLiteral("language")));

        // Drops what the settings dialog asked, so that the empty call list checked at the end
        // speaks for the start-up alone.
        dialogs.clear();
        QTemporaryDir root;
        const QString bin = appfixture::stagedTree(root);
        QVERIFY(!bin.isEmpty());
        QSettings().setValue(QStringLiteral("file/reopenFilename"), project);
        // Each flag begins with the opposite of what is expected, so the checks also fail if the
        // start-up never calls the lambda.
        bool modified = true;
        bool closed = false;
        bool checking = false;
        QCOMPARE(appfixture::runStartup(0,
                                        [&](VLXMainWindow *window) {
                                            // Both globals are read while the project is still
                                            // open, before the lambda closes it.
                                            modified = documentModified;
                                            checking = spellChecker != nullptr;
                                            // Closing asks nothing about an unchanged project.
                                            closed = window->closeDocument(true);
                                        },
                                        {bin, nullptr}),
                 0);
        QVERIFY(dialogs.calls().isEmpty());
        QVERIFY(checking);
        QVERIFY(!modified);
        QVERIFY(closed);
    }
};

WL_TEST_MAIN(TestRestoredLanguage)
#include "tst_restoredlanguage.moc"
