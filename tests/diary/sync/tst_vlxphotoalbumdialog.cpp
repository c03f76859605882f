/*
 * Checks the photo album dialog from the click on OK to what the user gets: a page opened through
 * the recorded shell, a cancelled file dialog, or one box per script error. One project with two
 * pictures serves all tests, and its two texts are chosen to need HTML escaping. The answers to
 * boxes and file dialogs are queued before ok_clicked(), so no test waits for a user.
 */
#include "diary/document/vlxdocument.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "diary/sync/vlxphotoalbumdialog.h"
#include "tests/diary/scriptprint/scriptfolder.h"
#include "tests/diary/sync/albumproject.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QComboBox>
#include <QFile>

class TestVLXPhotoAlbumDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<AlbumProject>(QStringList{"<b>&", "Fassade \"Süd\""});
        QVERIFY(m_project->isOpen());
    }
    void cleanupTestCase() { m_project.reset(); }
    // The script folder is static state of VLXScriptEnv and outlives the ScriptFolder object of a
    // test. QTest calls cleanup() after a failed test too, so the next one never starts with a
    // folder left over.
    void cleanup() { VLXScriptEnv::setScriptFolder(QString()); }

    void pageShowsEscapedTexts()
    {
        tests::ShellRecorder shell;
        VLXPhotoAlbumDialog dialog(nullptr, m_project->document());
        dialog.ok_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(shell.openedUrls.size(), 1);
        QFile page(shell.openedUrls.first().toLocalFile());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromLatin1(page.readAll());
        QVERIFY2(html.contains(QLatin1String("&lt;b&gt;&amp;")), qPrintable(html));
        // The umlaut has to arrive as its numeric reference, 252 for ü, so the page needs no
        // particular encoding to show it.
        QVERIFY(html.contains(QLatin1String("Fassade &quot;S&#252;d&quot;")));
        QVERIFY(!html.contains(QLatin1String("<b>&")));
        QCOMPARE(html.count(QLatin1String("<img ")), 2);
        // Dates read as on the printouts.
        QCOMPARE(html.count(QLatin1String("Mittwoch, 06.05.26")), 2);
    }

    void cancelledOwnLayoutRunsNothing()
    {
        ScriptFolder folder;
        folder.writeMarker(QStringLiteral("common.js"));
        VLXScriptEnv::setScriptFolder(folder.path());
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(QString());
        tests::ShellRecorder shell;
        VLXPhotoAlbumDialog dialog(nullptr, m_project->document());
        // Index 3 leads to the file dialog, which the answer queued above cancels. The album
        // dialog still closes as accepted.
        dialog.findChild<QComboBox *>()->setCurrentIndex(3);
        dialog.ok_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The marker would have reported itself in a box.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().first().kind, tests::RecordedDialog::File);
        QVERIFY(shell.openedUrls.isEmpty());
    }

    void everyScriptErrorGetsABox()
    {
        ScriptFolder folder;
        folder.write(QStringLiteral("common.js"), "throw new Error('eins');\n");
        folder.write(QStringLiteral("photoalbum.js"), "\nthrow new Error('zwei');\n");
        VLXScriptEnv::setScriptFolder(folder.path());
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        VLXPhotoAlbumDialog dialog(nullptr, m_project->document());
        dialog.findChild<QComboBox *>()->setCurrentIndex(1);
        dialog.ok_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Two boxes mean that the error in common.js, which comes first, did not keep
        // photoalbum.js from running.
        QCOMPARE(dialogs.calls().size(), 2);
        const platform::ui::MessageRequest second = dialogs.calls().at(1).message;
        QCOMPARE(second.title, QStringLiteral("Fehler"));
        QVERIFY2(second.text.startsWith(
                     QStringLiteral("Fehler in Datei %1 Zeile 2!\n\nNachricht:\nError: zwei")
                         .arg(folder.filePath(QStringLiteral("photoalbum.js")))),
                 qPrintable(second.text));
        QVERIFY(dialogs.calls().at(0).message.text.contains(QLatin1String("eins")));
    }

private:
    std::unique_ptr<AlbumProject> m_project;
};

WL_TEST_MAIN(TestVLXPhotoAlbumDialog)
#include "tst_vlxphotoalbumdialog.moc"
