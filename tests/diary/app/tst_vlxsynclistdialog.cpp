/*
 * Drives the Dropbox list dialog through a real main window, with scripted answers in place of a
 * user at the message boxes. Each test gets a fresh folder, from which makeWindow builds the
 * listed files, their Dropbox copies and the window's list. One test goes through the window's
 * command, the other builds the dialog directly and opens rows by button or double click. Answers
 * are queued before the action that raises the boxes, and a final count of pending answers shows
 * that each was used.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsynclistdialog.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using appfixture::documentOf;
using appfixture::DropboxWindow;
using tests::RecordedDialog;

namespace {

const QString Title = QStringLiteral("Dropbox Synchronisation");

// Compares the whole text, so a mnemonic ampersand in a button's text would have to be part of the
// argument. The first match in child order wins.
QPushButton *button(QObject *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    QTest::qFail(qPrintable(QStringLiteral("no button %1").arg(text)), __FILE__, __LINE__);
    return nullptr;
}

// Reads the rows from top to bottom, so comparing the result checks the order as well as the
// entries. The dialog must contain a QListWidget.
QStringList listed(QObject *dialog)
{
    QStringList texts;
    const auto *list = dialog->findChild<QListWidget *>();
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

} // namespace

class TestVLXSyncListDialog : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase and kept for the whole run, because the template path given to the
    // fixture lies inside it.
    std::unique_ptr<QTemporaryDir> m_templateDir;
    // Replaced by init before each test and each data row; dropping the old object removes its
    // folder and files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_haus;   // a project file
    QString m_anbau;  // a project file
    QString m_broken; // not one

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Relies on init having made the project files and the Apps/Ostrana folder. A failed check in
    // here returns from this helper only, not from the test that called it.
    void makeWindow(DropboxWindow &window)
    {
        window.dropboxFolder = path(QStringLiteral("Dropbox"));
        // The project files in step with their Dropbox copies, so that opening one copies nothing.
        const QDateTime synced(QDate(2024, 5, 6), QTime(10, 0));
        // m_broken is left out: it is listed below, but has no file and no copy.
        for (const QString &file : {m_haus, m_anbau}) {
            const QString copy = path(QStringLiteral("Dropbox/Apps/Ostrana/")) + QFileInfo(file).fileName();
            QVERIFY(QFile::copy(file, copy));
            // The times are set after the copy, since copying creates a new file with a time of
            // its own.
            appfixture::setModified(file, synced);
            appfixture::setModified(copy, synced);
        }
        // This order fixes the row numbers used by the tests: 0 is Haus, 1 is Kaputt, 2 is Anbau.
        appfixture::listSyncFiles({{m_haus, synced}, {m_broken, synced}, {m_anbau, synced}});
        // The window was constructed before the list was set up, so it has to be told to load it.
        window.loadSyncFileList();
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        appfixture::clearSettings();
        // A global that outlives the window; the cancelled-save row sets it to true.
        documentModified = false;
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(path(QStringLiteral("Dropbox/Apps/Ostrana"))));
        m_haus = path(QStringLiteral("Haus.wl2"));
        m_anbau = path(QStringLiteral("Anbau.wl2"));
        // Only the path is set; no file is created under it.
        m_broken = path(QStringLiteral("Kaputt.wl2"));
        QVERIFY(appfixture::projectFile(m_haus, QStringLiteral("Haus")));
        QVERIFY(appfixture::projectFile(m_anbau, QStringLiteral("Anbau")));
    }

    void theCommandListsTheSynchronisedDocuments()
    {
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = path(QStringLiteral("Dropbox"));

        // Queued first, because showSyncFileList raises the box before it returns.
        dialogs.answer(QMessageBox::Ok);
        window.showSyncFileList();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Information);
        QCOMPARE(dialogs.last().message.title, Title);
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Die Synchronisation über Dropbox ist für keine Datei eingeschaltet."));

        // The same window is used again, now with three entries, so the command shows the dialog
        // instead of the message.
        makeWindow(window);
        QStringList shown;
        // The callback plays the user while the dialog exists: it shows it, copies the rows out,
        // cancels, and hands back the result the click left.
        dialogs.answerDialog([&shown](QDialog *dialog) {
            dialog->show();
            shown = listed(dialog);
            button(dialog, QStringLiteral("Abbrechen"))->click();
            return dialog->result();
        });
        window.showSyncFileList();
        QCOMPARE(dialogs.last().kind, RecordedDialog::Dialog);
        QCOMPARE(dialogs.last().dialogTitle, Title);
        QCOMPARE(shown, QStringList({m_haus, m_broken, m_anbau}));
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    // Rows index the list from makeWindow. The dialog closes even when the chosen file cannot be
    // opened, but stays open when nothing is selected or the save question is cancelled.
    void openingAListedDocument_data()
    {
        QTest::addColumn<QString>("how");        // "button" or "double click"
        QTest::addColumn<int>("row");            // -1: none selected
        QTest::addColumn<bool>("modified");      // the open document has unsaved changes, and their save is cancelled
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("openedFile"); // the document open afterwards; empty: a new one
        QTest::newRow("button without a selection") << "button" << -1 << false << false << "";
        QTest::newRow("button") << "button" << 2 << false << true << "Anbau.wl2";
        QTest::newRow("double click") << "double click" << 0 << false << true << "Haus.wl2";
        QTest::newRow("double click, cannot be opened") << "double click" << 1 << false << true << "";
        QTest::newRow("save question cancelled") << "double click" << 0 << true << false << "";
    }

    void openingAListedDocument()
    {
        QFETCH(QString, how);
        QFETCH(int, row);
        QFETCH(bool, modified);
        QFETCH(bool, closed);
        QFETCH(QString, openedFile);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        makeWindow(window);
        documentModified = modified;
        VLXSyncListDialog dialog(&window);
        dialog.setMainWindow(&window);
        dialog.show();
        auto *list = dialog.findChild<QListWidget *>();
        QCOMPARE(list->count(), 3);
        if (row >= 0)
            list->setCurrentRow(row);

        // The answers are queued in the order the boxes appear. No data row meets more than one of
        // these three conditions.
        if (row < 0)
            dialogs.answer(QMessageBox::Ok);
        if (modified)
            dialogs.answer(QMessageBox::Cancel);
        // Neither the file nor its Dropbox copy exists: the synchronisation ends, then the open fails.
        if (row == 1)
            dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        // The double click is emitted as a signal, so no mouse position or item geometry is
        // involved.
        if (how == QLatin1String("button"))
            button(&dialog, QStringLiteral("Datei öffnen"))->click();
        else
            emit list->itemDoubleClicked(list->item(row));
        QCOMPARE(dialogs.pendingAnswers(), 0);

        QCOMPARE(dialog.isVisible(), !closed);
        // A dialog that was never finished has result 0, the same value as Rejected, so the
        // visibility check above is what proves it is still open.
        QCOMPARE(dialog.result(), closed ? int(QDialog::Accepted) : 0);
        if (row < 0) {
            QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
            QCOMPARE(dialogs.last().message.title, Title);
            QCOMPARE(dialogs.last().message.text, QStringLiteral("Bitte wählen Sie zunächst eine Datei aus."));
            QCOMPARE(dialogs.last().message.parent, &dialog);
        }
        VLXDocument *document = documentOf(&window);
        QVERIFY(document->state_valid());
        // Covers the three rows in which no listed file ends up open: no selection, failed open
        // and cancelled save.
        if (openedFile.isEmpty()) {
            QVERIFY(document->state_new());
        } else {
            QCOMPARE(document->filepath(), path(openedFile));
            // Opened from this list, the file does not go to the recent files.
            QCOMPARE(appfixture::recentFileList(), QStringList());
        }
        QCOMPARE(listed(&dialog), QStringList({m_haus, m_broken, m_anbau}));
    }
};

WL_TEST_MAIN(TestVLXSyncListDialog)
#include "tst_vlxsynclistdialog.moc"
