/*
 * Checks how the main window keeps a listed project file and its copy in the Dropbox app folder in
 * step: which side wins, what the user is asked, what is backed up and when a file leaves the
 * list. A test builds the two files with times relative to one fixed last synchronisation, lists
 * them, queues the answers to the expected boxes and then runs the synchronisation directly or
 * through the start, the closing or the opening of a document. Afterwards it compares the boxes,
 * the bytes and times of both files and the time kept in the list. Answers have to be queued
 * before the call that shows their box. Files listed before the window is built take part in its
 * start-up synchronisation, those listed afterwards do not. Settings, the global modified flag and
 * the folder tree are set up anew before each test row.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <memory>

using appfixture::DropboxWindow;
using appfixture::WatchingDialogs;
using appfixture::formAction;
using appfixture::setModified;
using tests::RecordedDialog;

namespace {

// Boxes are told apart by title: this one heads progress, questions about deleted files and the
// closing summary, the next one conflicts and aborted synchronisations.
const QString SyncTitle = QStringLiteral("Dropbox Synchronisation");
const QString SyncError = QStringLiteral("Fehler Dropbox Synchronisation");
// A fixed moment in the past on a full second, from which file times are offset in milliseconds.
// The rows with an offset of 1 ms need a file system that keeps times that finely.
const QDateTime LastSync(QDate(2024, 5, 6), QTime(10, 0, 0, 0));

// Gives a marker instead of empty bytes when the file cannot be opened, so a file that has gone
// does not compare equal to one that exists but is empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Builds a new QFileInfo on each call, because an existing one may answer from its cache and miss
// a change made by the synchronisation.
QDateTime modified(const QString &path)
{
    return QFileInfo(path).lastModified();
}

// Reduces the recorded boxes to their titles in the order shown, so one comparison covers the
// number, the kind and the sequence of the boxes.
QStringList titles(const QVector<RecordedDialog> &calls)
{
    QStringList result;
    for (const RecordedDialog &call : calls)
        result << call.message.title;
    return result;
}

// A failed QCOMPARE returns from this helper alone: the test is marked as failed, but the calling
// function goes on with its next line.
void compareBox(const RecordedDialog &call, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QCOMPARE(call.kind, RecordedDialog::Message);
    QCOMPARE(call.message.icon, icon);
    QCOMPARE(call.message.title, title);
    QCOMPARE(call.message.text, text);
}

// The question of a conflict whose Dropbox copy changed since the synchronisation.
QString conflictQuestion(const QString &reason, const QString &backup, const QString &localBackup)
{
    // The call of arg belongs to the last literal and not to the whole sum, so reason must arrive
    // with its paths already filled in. Passing both paths in one call keeps a percent sign in the
    // first path from being taken for a marker of the second.
    return QStringLiteral("Es ist ein Datei-Konflikt entstanden:\n\n") + reason
           + QStringLiteral("\nWelche Version soll gelten?\n- Lokale Datei behalten: Die Dropbox-Datei wird durch die "
                            "lokale Datei ersetzt.\n  Ein Backup der Dropbox-Datei finden Sie dann unter\n  %1\n"
                            "- Dropbox-Version behalten: Die lokale Datei wird durch die Dropbox-Datei ersetzt.\n"
                            "  Ein Backup der lokalen Datei finden Sie dann unter\n  %2\n"
                            "- Später entscheiden: Beide Dateien bleiben, wie sie sind.")
                 .arg(backup, localBackup);
}

// The button texts serve twice: as the answer a test queues and, for the third, as the text
// compared with the button in the box.
const QString KeepLocal = QStringLiteral("Lokale Datei behalten");
const QString KeepDropbox = QStringLiteral("Dropbox-Version behalten");
const QString DecideLater = QStringLiteral("Später entscheiden");

// The text of a conflict that is settled without a choice, in favour of the local file. It applies
// where the Dropbox copy is not newer than the last synchronisation, so no version saved since is
// at stake.
QString conflictText(const QString &reason, const QString &backup)
{
    return QStringLiteral("Es ist ein Datei-Konflikt entstanden:\n\n") + reason
           + QStringLiteral("\nDie Dropbox-Datei wird durch die lokale Datei ersetzt.\nEin Backup der Dropbox-Datei "
                            "finden Sie unter\n")
           + backup;
}

} // namespace

// QtTest runs the private slots as tests, except for initTestCase, init and those ending in _data,
// which supply the rows for the slot of the same name. The temporary folders belong to the object,
// so they outlive the window and dialogs that a test creates locally.
class TestVLXMainWindowSyncFiles : public QObject
{
    Q_OBJECT

private:
    // Kept for the whole run, since the template made in it once serves all tests.
    std::unique_ptr<QTemporaryDir> m_templateDir;
    // Replaced in init, which deletes the tree of the test before. The paths below point into it
    // and are set again at the same time.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dropbox;
    QString m_appFolder;
    // The local project file under test. It has the same file name as its copy, and that name is
    // what links the two across the folders.
    QString m_file;
    QString m_copy;
    QString m_backup;   // where a conflict keeps the Dropbox copy

    // Needs the folder made by init, so it cannot be used from initTestCase or from the functions
    // that supply rows.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Haus.wl2 here and its Dropbox copy, different projects, both last modified at the given offsets from
    // their last synchronisation.
    void makeFiles(qint64 localOffset, qint64 dropboxOffset)
    {
        // Two different project names give the files different bytes, so a comparison of contents
        // shows which side won.
        QVERIFY(appfixture::projectFile(m_file, QStringLiteral("Lokal")));
        QVERIFY(appfixture::projectFile(m_copy, QStringLiteral("Dropbox-Version")));
        // The times are set last because writing a file moves its modification time to the
        // present.
        setModified(m_file, LastSync.addMSecs(localOffset));
        setModified(m_copy, LastSync.addMSecs(dropboxOffset));
    }

    // Lists the files after the window's start-up, so that its own synchronisation finds none.
    static void listAfterStartUp(DropboxWindow &window, const QVector<QPair<QString, QDateTime>> &files)
    {
        // Stores the list and makes the window read it again. The window has to exist already, and
        // its constructor has then run with the cleared settings of init.
        appfixture::listSyncFiles(files);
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
        // A global that outlives a window, so a value left by one test would otherwise reach the
        // next.
        documentModified = false;
        m_dir = std::make_unique<QTemporaryDir>();
        m_dropbox = path(QStringLiteral("Dropbox"));
        m_appFolder = path(QStringLiteral("Dropbox/Apps/Ostrana"));
        // Creating the app folder creates the Dropbox folder above it as well, so both exist
        // unless a test removes them.
        QVERIFY(QDir().mkpath(m_appFolder));
        QVERIFY(QDir().mkpath(path(QStringLiteral("lokal"))));
        m_file = path(QStringLiteral("lokal/Haus.wl2"));
        m_copy = m_appFolder + QStringLiteral("/Haus.wl2");
        // The backup of the Dropbox copy lies beside the local file and not in the Dropbox folder.
        m_backup = path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"));
    }

    void newerSideWins_data()
    {
        QTest::addColumn<qint64>("localOffset");
        QTest::addColumn<qint64>("dropboxOffset");
        // The value synchronizeFile returns: 0 for nothing to do, 1 for local file copied to
        // Dropbox, 2 for Dropbox copy taken over the local file, -5 for a conflict left open.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("reason");   // of a conflict; %1 the local file, %2 the Dropbox copy
        // To a conflict whose Dropbox copy changed since the synchronisation: the button clicked.
        QTest::addColumn<QString>("answer");

        const QString localBack = QStringLiteral("Das Datum der Datei\n%1\nist älter als bei der letzten "
                                                 "Synchronisation.\n(Mögliche Ursache: eine Backup-Datei wurde "
                                                 "wiederhergestellt.)\n");
        const QString dropboxBack = QStringLiteral("Das Datum der Dropbox-Datei\n%2\nist älter als bei der letzten "
                                                   "Synchronisation.\n(Es wurde eine alte Dateiversion "
                                                   "hochgeladen.)\n");
        const QString both = QStringLiteral("Sowohl die lokale Datei\n%1\nals auch die Dropbox-Datei\n%2\nwurden seit "
                                            "der letzten Synchronisation geändert.\n");
        // Without a reason no box may appear. These five rows have at most one side changed since
        // the last synchronisation, and that side wins, even by a single millisecond.
        QTest::newRow("in step") << qint64(0) << qint64(0) << 0 << QString() << QString();
        QTest::newRow("changed here") << qint64(4000) << qint64(0) << 1 << QString() << QString();
        QTest::newRow("changed on the other device") << qint64(0) << qint64(4000) << 2 << QString() << QString();
        QTest::newRow("changed here by 1 ms") << qint64(1) << qint64(0) << 1 << QString() << QString();
        QTest::newRow("changed there by 1 ms") << qint64(0) << qint64(1) << 2 << QString() << QString();
        // Once both sides have changed, the later time does not decide. Local is 2 seconds newer
        // here and equally new in the next row, and the user is asked in both.
        QTest::newRow("both changed, local kept") << qint64(4000) << qint64(2000) << 1 << both << KeepLocal;
        QTest::newRow("both changed alike, local kept") << qint64(3000) << qint64(3000) << 1 << both << KeepLocal;
        QTest::newRow("both changed, Dropbox version kept") << qint64(4000) << qint64(2000) << 2 << both
                                                            << KeepDropbox;
        QTest::newRow("both changed, decided later") << qint64(4000) << qint64(2000) << -5 << both << DecideLater;
        // A local file older than the last synchronisation still wins, but as a conflict: the box
        // names the reason and the Dropbox copy is backed up first. No choice is offered, since
        // the copy has not changed.
        QTest::newRow("backup restored here") << qint64(-4000) << qint64(0) << 1 << localBack << QString();
        // The local file going back is named first, even when the other device changed its copy.
        QTest::newRow("backup restored, copy changed, local kept") << qint64(-1) << qint64(4000) << 1 << localBack
                                                                   << KeepLocal;
        QTest::newRow("backup restored, copy changed, Dropbox version kept")
            << qint64(-1) << qint64(4000) << 2 << localBack << KeepDropbox;
        // A Dropbox copy that went back by 1 ms counts as an old upload. It is replaced after a
        // plain box, and the next row shows that a local change made as well alters neither the
        // reason nor the result.
        QTest::newRow("old version uploaded") << qint64(0) << qint64(-1) << 1 << dropboxBack << QString();
        QTest::newRow("old version uploaded, changed here") << qint64(4000) << qint64(-4000) << 1 << dropboxBack
                                                            << QString();
    }

    void newerSideWins()
    {
        QFETCH(qint64, localOffset);
        QFETCH(qint64, dropboxOffset);
        QFETCH(int, result);
        QFETCH(QString, reason);
        QFETCH(QString, answer);
        makeFiles(localOffset, dropboxOffset);
        // Contents and times are taken before the window exists, so a change made by its
        // constructor would show up too.
        const QByteArray local = readFile(m_file);
        const QByteArray copy = readFile(m_copy);
        const QDateTime localTime = modified(m_file);
        const QDateTime copyTime = modified(m_copy);

        // Declared before the window, so the scripted dialogs are in place while it is built and
        // until after it is destroyed.
        WatchingDialogs dialogs;
        DropboxWindow window;
        listAfterStartUp(window, {{m_file, LastSync}});
        bool untouchedAtTheBox = false;
        // Looks at the files at the moment of the box. Checks made after the call could not tell
        // whether the backup or the copying had already begun before the user answered.
        dialogs.onMessage = [&](const platform::ui::MessageRequest &) {
            untouchedAtTheBox = !QFileInfo::exists(m_backup) && readFile(m_copy) == copy;
        };
        // A conflict with a choice gets the text of a button, one without a choice gets OK, and a
        // row without a reason queues nothing.
        if (!answer.isEmpty())
            dialogs.answerCustom(answer);
        else if (!reason.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.synchronizeFile(m_file, QDir::toNativeSeparators(m_appFolder)), result);
        // An answer left over means that an expected box did not appear.
        QCOMPARE(dialogs.pendingAnswers(), 0);

        if (!reason.isEmpty()) {
            QCOMPARE(dialogs.calls().size(), 1);
            // Replaced by hand because QString::arg gives its first argument to the lowest marker
            // present. The text about an old upload holds only %2 and would get the local path
            // instead of the Dropbox path.
            const QString named = QString(reason).replace(QLatin1String("%1"), m_file).replace(QLatin1String("%2"), m_copy);
            if (answer.isEmpty()) {
                compareBox(dialogs.last(), QMessageBox::Critical, SyncError, conflictText(named, m_backup));
            } else {
                // A version the other device saved since is replaced only when the user says so.
                compareBox(dialogs.last(), QMessageBox::Warning, SyncError,
                           conflictQuestion(named, m_backup, m_file + QStringLiteral(".bak")));
                QCOMPARE(dialogs.last().message.customButtons.size(), 3);
                QCOMPARE(dialogs.last().message.customButtons.at(2).text, DecideLater);
                // The choice that leaves both files alone has the reject role, the one QMessageBox
                // looks for when a box is dismissed with Escape.
                QCOMPARE(dialogs.last().message.customButtons.at(2).role, QMessageBox::RejectRole);
            }
            QVERIFY(untouchedAtTheBox);
            // The other device's version is kept beside the local file, or the local one among its backups.
            if (result == 1)
                QCOMPARE(readFile(m_backup), copy);
            else
                QVERIFY(!QFileInfo::exists(m_backup));
        } else {
            QCOMPARE(dialogs.calls().size(), 0);
            QVERIFY(!QFileInfo::exists(m_backup));
        }
        // The two results that change nothing return from the test. The other two go on to the
        // common check of the times below the switch.
        switch (result) {
        case -5:
            QCOMPARE(readFile(m_file), local);
            QCOMPARE(readFile(m_copy), copy);
            QCOMPARE(modified(m_file), localTime);
            QCOMPARE(modified(m_copy), copyTime);
            // The stored time must not move while the conflict is open. With a newer time the next
            // synchronisation would no longer see both sides as changed.
            QCOMPARE(window.lastSyncDate(m_file), LastSync);
            return;
        case 0:
            QCOMPARE(readFile(m_copy), copy);
            QCOMPARE(modified(m_file), localTime);
            QCOMPARE(modified(m_copy), copyTime);
            QCOMPARE(window.lastSyncDate(m_file), LastSync);
            return;
        case 1:
            QCOMPARE(readFile(m_file), local);
            QCOMPARE(readFile(m_copy), local);
            // The local file keeps its own time and the Dropbox copy takes it over, so the copying
            // does not itself look like a new change.
            QCOMPARE(modified(m_file), localTime);
            break;
        case 2:
            QCOMPARE(readFile(m_file), copy);
            // Taking the Dropbox version moves the former local bytes to the .bak file, even where
            // no conflict was reported.
            QCOMPARE(readFile(m_file + QStringLiteral(".bak")), local);
            QCOMPARE(modified(m_copy), copyTime);
            break;
        }
        // Both files and the list end on one time. In the row changed here by 4000 ms all three
        // stand at 10:00:04, so the next run finds offsets of 0 and has nothing to do.
        QCOMPARE(modified(m_copy), modified(m_file));
        QCOMPARE(window.lastSyncDate(m_file), modified(m_file));
    }

    // A damaged copy in conflict is no version to back up: one box says so, and the local file replaces it.
    void damagedCopyInConflictIsReplacedWithoutBackup()
    {
        // The same offsets as in the rows where both sides changed, which would bring up the
        // question with three buttons if the copy were sound.
        makeFiles(4000, 2000);
        QVERIFY(projectfiles::zeroPage(m_copy, projectfiles::pageCount(m_copy) / 2));
        // Zeroing the page writes to the file and so moves its time, which has to be put back to
        // keep the intended offset.
        setModified(m_copy, LastSync.addMSecs(2000));
        const QByteArray local = readFile(m_file);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listAfterStartUp(window, {{m_file, LastSync}});

        // One OK is enough, because a damaged copy leaves nothing to choose between.
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.synchronizeFile(m_file, QDir::toNativeSeparators(m_appFolder)), 1);
        QCOMPARE(dialogs.calls().size(), 1);
        compareBox(dialogs.last(), QMessageBox::Warning, SyncTitle,
                   QStringLiteral("Die Dropbox-Datei\n%1\nist beschädigt.\nDie lokale Datei\n%2\nwird beibehalten "
                                  "und über die Dropbox-Datei kopiert.")
                       .arg(m_copy, m_file));
        QCOMPARE(readFile(m_copy), local);
        QCOMPARE(readFile(m_file), local);
        // The local file is alone in its folder: neither a backup of the damaged copy nor a .bak
        // file was written.
        QCOMPARE(QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files), QStringList({QStringLiteral("Haus.wl2")}));
        QCOMPARE(window.lastSyncDate(m_file), modified(m_file));
    }

    void unresolvedConflictLosesNothing_data()
    {
        QTest::addColumn<bool>("backupFails");
        QTest::addColumn<QStringList>("boxes");
        // The question has the title of a conflict in both rows. The second box tells the failures
        // apart: the synchronisation reports a failed backup itself, a failed copy comes as a file
        // error.
        QTest::newRow("backup name taken meanwhile") << true << QStringList({SyncError, SyncError});
        QTest::newRow("copy to Dropbox fails") << false << QStringList({SyncError, QStringLiteral("Dateifehler")});
    }

    void unresolvedConflictLosesNothing()
    {
        QFETCH(bool, backupFails);
        QFETCH(QStringList, boxes);
        makeFiles(4000, 2000);
        const QByteArray local = readFile(m_file);
        const QByteArray copy = readFile(m_copy);
        WatchingDialogs dialogs;
        DropboxWindow window;
        listAfterStartUp(window, {{m_file, LastSync}});
        const QByteArray squatter("belegt");
        if (backupFails) {
            // Takes the backup name while the question is open, so the name is still free when the
            // synchronisation starts. The check for existence keeps the later error box from
            // writing the file a second time.
            dialogs.onMessage = [&](const platform::ui::MessageRequest &) {
                QFile taken(m_backup);
                if (!taken.exists() && taken.open(QIODevice::WriteOnly))
                    taken.write(squatter);
            };
        }
        // Makes a rename fail as on a full disk. Counting in the app folder alone spares the
        // backup, which is written to the local folder and has to succeed in the second row. The
        // first row stops at the backup, before this failure matters.
        tests::FailingFileSystemCalls calls(tests::FailingFileSystemCalls::Rename, 1, ENOSPC);
        calls.countOnlyIn(QFile::encodeName(m_appFolder));

        // The first answer settles the question, the second closes the box that reports the
        // failure.
        dialogs.answerCustom(KeepLocal).answer(QMessageBox::Ok);
        // A failure after the user has decided gives the same result as deciding later, since the
        // conflict is as open as before.
        QCOMPARE(window.synchronizeFile(m_file, QDir::toNativeSeparators(m_appFolder)), -5);
        QCOMPARE(titles(dialogs.calls()), boxes);
        if (backupFails) {
            compareBox(dialogs.last(), QMessageBox::Critical, SyncError,
                       QStringLiteral("Dateifehler!\nBackup der Dropbox-Datei ist fehlgeschlagen.\nDie Dropbox "
                                      "Synchronisation wurde abgebrochen."));
            // A file that already has the backup name must survive with its own contents.
            QCOMPARE(readFile(m_backup), squatter);
        } else {
            // The backup is made before the Dropbox copy is replaced, so it is there although the
            // copying failed afterwards.
            QCOMPARE(readFile(m_backup), copy);
        }
        QCOMPARE(readFile(m_file), local);
        QCOMPARE(readFile(m_copy), copy);
        // Still listed with its time: the next synchronisation meets the conflict again.
        QCOMPARE(window.lastSyncDate(m_file), LastSync);
    }

    void missingFilesEndTheSynchronisation_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<bool>("copy");
        // When false, the list entry carries an invalid time, which leaves no basis for telling
        // which side changed.
        QTest::addColumn<bool>("lastSyncKnown");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("copyLeft");
        // The results separate what is gone: -2 the Dropbox copy, -3 the local file, -4 both, and
        // -6 for an entry without a time although both files exist. A choice is offered for -3
        // alone, where a Dropbox copy without its local file remains.
        QTest::newRow("Dropbox copy deleted") << true << false << true << QString() << -2 << false;
        QTest::newRow("local file deleted, copy deleted too")
            << false << true << true << QStringLiteral("Dropbox-Datei löschen") << -3 << false;
        QTest::newRow("local file deleted, copy kept")
            << false << true << true << QStringLiteral("Dropbox-Datei behalten") << -3 << true;
        QTest::newRow("both deleted") << false << false << true << QString() << -4 << false;
        QTest::newRow("no time of the last synchronisation") << true << true << false << QString() << -6 << true;
    }

    void missingFilesEndTheSynchronisation()
    {
        QFETCH(bool, local);
        QFETCH(bool, copy);
        QFETCH(bool, lastSyncKnown);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(bool, copyLeft);
        // Both files start in step, so the box can come only from the file removed below or from
        // the time left out.
        makeFiles(0, 0);
        if (!local)
            QVERIFY(QFile::remove(m_file));
        if (!copy)
            QVERIFY(QFile::remove(m_copy));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listAfterStartUp(window, {{m_file, lastSyncKnown ? LastSync : QDateTime()}});
        // Both actions start opposite to what result -2 must produce, so the checks at the end
        // show whether the synchronisation really switched them.
        formAction(&window, "actionStartDropboxSync")->setEnabled(false);
        formAction(&window, "actionStopDropboxSync")->setEnabled(true);

        if (answer.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        else
            dialogs.answerCustom(answer);
        // Kept in a variable because the call may delete files and shows a box, so it can run only
        // once for the two checks that follow.
        const int synced = window.synchronizeFile(m_file, QDir::toNativeSeparators(m_appFolder));
        QCOMPARE(synced, result);
        // The results of all these rows have to count as the end of the synchronisation for this
        // file.
        QVERIFY(VLXMainWindow::endsSynchronisation(synced));
        QCOMPARE(dialogs.calls().size(), 1);
        const QString switchedOn =
            QStringLiteral("Für die Datei\n%1\nist die Dropbox-Synchronisation eingeschaltet.\n").arg(m_file);
        // Shared by the results -3 and -4: the text is the same, and the question about deleting
        // follows only if a copy is left to delete.
        const QString localGone =
            QStringLiteral("Da die Datei nicht existiert, wird die Dropbox-Synchronisation für diese Datei ausgeschaltet.");
        const RecordedDialog box = dialogs.last();
        switch (result) {
        case -2:
            compareBox(box, QMessageBox::Critical, SyncTitle,
                       switchedOn
                           + QStringLiteral("Da die Dropbox-Datei nicht existiert, wird die Dropbox-Synchronisation "
                                            "für diese Datei ausgeschaltet."));
            break;
        case -3:
            compareBox(box, QMessageBox::Warning, SyncTitle,
                       switchedOn + localGone + QStringLiteral("\n\nSoll die zugehörige Dropbox-Datei gelöscht werden?"));
            QCOMPARE(box.message.customButtons.size(), 2);
            QCOMPARE(box.message.customButtons.at(0).text, QStringLiteral("Dropbox-Datei löschen"));
            QCOMPARE(box.message.customButtons.at(0).role, QMessageBox::YesRole);
            QCOMPARE(box.message.customButtons.at(1).text, QStringLiteral("Dropbox-Datei behalten"));
            QCOMPARE(box.message.customButtons.at(1).role, QMessageBox::NoRole);
            break;
        case -4:
            compareBox(box, QMessageBox::Critical, SyncTitle, switchedOn + localGone);
            break;
        case -6:
            compareBox(box, QMessageBox::Critical, SyncError,
                       QStringLiteral("Die Datei\n%1\nkonnte nicht synchronisiert werden, da kein Datum der letzten "
                                      "Synchronisation existiert.\nDie Dropbox-Synchronisation wird für diese Datei "
                                      "ausgeschaltet.")
                           .arg(m_file));
            break;
        }
        QCOMPARE(QFileInfo::exists(m_copy), copyLeft);
        // Only the missing Dropbox copy offers the switch-on again.
        QCOMPARE(formAction(&window, "actionStartDropboxSync")->isEnabled(), result == -2);
        QCOMPARE(formAction(&window, "actionStopDropboxSync")->isEnabled(), result != -2);
    }

    void startUpSynchronisesEveryListedFile()
    {
        // Haus.wl2 lost its Dropbox copy; Anbau.wl2 changed on the other device; Keller.wl2 has no time.
        makeFiles(0, 0);
        QVERIFY(QFile::remove(m_copy));
        const QString other = path(QStringLiteral("lokal/Anbau.wl2"));
        const QString otherCopy = m_appFolder + QStringLiteral("/Anbau.wl2");
        const QString third = path(QStringLiteral("lokal/Keller.wl2"));
        QVERIFY(appfixture::projectFile(other, QStringLiteral("Anbau")));
        QVERIFY(appfixture::projectFile(otherCopy, QStringLiteral("Anbau von dort")));
        QVERIFY(appfixture::projectFile(third, QStringLiteral("Keller")));
        // With a copy in place, the absent time is the only thing wrong with this entry.
        QVERIFY(QFile::copy(third, m_appFolder + QStringLiteral("/Keller.wl2")));
        setModified(other, LastSync);
        setModified(otherCopy, LastSync.addSecs(60));
        appfixture::listSyncFiles({{m_file, LastSync}, {other, LastSync}, {third, QDateTime()}});
        // The folder has to be known before the window is built, because the synchronisation under
        // test runs inside the constructor.
        appfixture::setDropboxFolder(m_dropbox);

        tests::ScriptedDialogs dialogs;
        // Three answers for four recorded calls: the first is a progress notice without buttons,
        // which waits for nobody.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        VLXMainWindow window;
        QCOMPARE(dialogs.pendingAnswers(), 0);

        const QVector<RecordedDialog> calls = dialogs.calls();
        // The notice, Haus without its copy, Keller without a time, then the summary. Anbau is
        // taken over between them without a box, and trouble with one file does not keep the
        // others from their turn.
        QCOMPARE(titles(calls), QStringList({SyncTitle, SyncTitle, SyncError, SyncTitle}));
        QCOMPARE(calls.at(0).kind, RecordedDialog::Notice);
        QCOMPARE(calls.at(0).message.text, QStringLiteral("Dropbox-Synchronisation läuft."));
        QCOMPARE(calls.at(0).message.buttons, QMessageBox::NoButton);
        QVERIFY(calls.at(1).message.text.contains(QStringLiteral("Da die Dropbox-Datei nicht existiert")));
        QVERIFY(calls.at(2).message.text.contains(QStringLiteral("kein Datum der letzten Synchronisation")));
        // The summary names the files that were switched off, in the order of the list, and leaves
        // out Anbau.
        compareBox(calls.at(3), QMessageBox::Information, SyncTitle,
                   QStringLiteral("Für folgende Dokumente wurde die Synchronisation über Dropbox ausgeschaltet:\n"
                                  "%1\n%2\n")
                       .arg(m_file, third));
        QVERIFY(formAction(&window, "actionStartDropboxSync")->isEnabled());
        QCOMPARE(window.syncFilePaths(), QStringList({other}));
        QCOMPARE(appfixture::storedProjectName(other), QStringLiteral("Anbau von dort"));
        // The entry that stays in the list takes the time of the copy it received, 10:01 here.
        QCOMPARE(window.lastSyncDate(other), LastSync.addSecs(60));
    }

    void crashLeftoverIsOfferedNotReplaced_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("dropboxAfter"); // the project the Dropbox copy holds then
        QTest::newRow("decided later") << DecideLater << "Dropbox-Version";
        // Keeping the local side sends the last saved state to Dropbox, not the unsaved edit from
        // the working copy.
        QTest::newRow("local kept") << KeepLocal << "Lokal";
        QTest::newRow("Dropbox version kept") << KeepDropbox << "Dropbox-Version";
    }

    // The working copy a crash left beside a listed file holds an edit never saved; the other device saved the
    // Dropbox copy since the synchronisation. The start's synchronisation asks as for any local change, and
    // whatever the answer, the edit stays for the next open.
    void crashLeftoverIsOfferedNotReplaced()
    {
        QFETCH(QString, answer);
        QFETCH(QString, dropboxAfter);
        // The listed file itself is unchanged. Only the working copy, dated 30 seconds after the
        // synchronisation below, makes the local side count as changed and turns the newer Dropbox
        // copy into a conflict.
        makeFiles(0, 60000);
        const QString workingCopy = m_file + QStringLiteral(".workingcopy");
        QVERIFY(appfixture::projectFile(workingCopy, QStringLiteral("Lokal ungespeichert")));
        setModified(workingCopy, LastSync.addSecs(30));
        appfixture::listSyncFiles({{m_file, LastSync}});
        appfixture::setDropboxFolder(m_dropbox);

        tests::ScriptedDialogs dialogs;
        dialogs.answerCustom(answer);
        // The Dropbox version does not replace the file whose working copy holds the edit: a box says why.
        if (answer == KeepDropbox)
            dialogs.answer(QMessageBox::Ok);
        VLXMainWindow window;
        QCOMPARE(dialogs.pendingAnswers(), 0);
        const QVector<RecordedDialog> calls = dialogs.calls();
        // The notice comes first and the question second. How many boxes follow depends on the
        // answer, so only a lower limit is checked.
        QVERIFY(calls.size() >= 2);
        QCOMPARE(calls.at(1).message.title, SyncError);
        QVERIFY(calls.at(1).message.text.contains(QStringLiteral("Sowohl die lokale Datei")));
        if (answer == KeepDropbox)
            QVERIFY(dialogs.last().message.text.contains(QDir::toNativeSeparators(workingCopy)));
        QCOMPARE(appfixture::storedProjectName(workingCopy), QStringLiteral("Lokal ungespeichert"));
        // The saved file stays the same for each answer, even when the Dropbox version is chosen,
        // because the edit still belongs to it.
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal"));
        QCOMPARE(appfixture::storedProjectName(m_copy), dropboxAfter);
    }

    // A Dropbox copy with a damaged page, as half of an upload leaves it, is not taken over the local file, neither
    // by the start-up nor by a later synchronisation: the box names the copy, the local file stays as it was.
    void damagedDropboxCopyIsNotTaken_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("at start") << true;
        QTest::newRow("at a synchronisation") << false;
    }

    void damagedDropboxCopyIsNotTaken()
    {
        QFETCH(bool, atStart);
        makeFiles(0, 4000);
        // The local file has not changed, so a sound copy with this offset would simply be taken
        // over. The damage alone has to prevent that.
        QVERIFY(projectfiles::zeroPage(m_copy, projectfiles::pageCount(m_copy) / 2));
        setModified(m_copy, LastSync.addMSecs(4000));
        const QByteArray local = readFile(m_file);
        const QDateTime localTime = modified(m_file);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        // A pointer, because one row needs the window built after the list is stored and the other
        // before it.
        std::unique_ptr<DropboxWindow> window;
        if (atStart) {
            appfixture::listSyncFiles({{m_file, LastSync}});
            appfixture::setDropboxFolder(m_dropbox);
            window = std::make_unique<DropboxWindow>();
        } else {
            window = std::make_unique<DropboxWindow>();
            listAfterStartUp(*window, {{m_file, LastSync}});
            // Called directly, the refusal has a result of its own, -7, apart from those that end
            // the synchronisation of a file.
            QCOMPARE(window->synchronizeFile(m_file, QDir::toNativeSeparators(m_appFolder)), -7);
        }
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // The last box is the one to compare, since a start-up synchronisation may show its notice
        // before it.
        compareBox(dialogs.calls().last(), QMessageBox::Critical, QStringLiteral("Dropbox Fehler"),
                   QStringLiteral("Die Dropbox-Datei\n%1\nist beschädigt und wurde nicht übernommen.\nDie lokale "
                                  "Datei\n%2\nbleibt unverändert.")
                       .arg(m_copy, m_file));
        QCOMPARE(titles(dialogs.calls()).count(QStringLiteral("Dropbox Fehler")), 1);
        QCOMPARE(readFile(m_file), local);
        QCOMPARE(modified(m_file), localTime);
        // No .bak file exists, so the replacement of the local file had not even begun.
        QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".bak")));
        // Still listed with its time: a sound upload is taken later.
        QCOMPARE(window->lastSyncDate(m_file), LastSync);
    }

    void startUpWithoutTheFolders_data()
    {
        QTest::addColumn<bool>("dropboxFound");
        QTest::newRow("no Dropbox folder") << false;
        QTest::newRow("no app folder") << true;
    }

    void startUpWithoutTheFolders()
    {
        QFETCH(bool, dropboxFound);
        // The local change is waiting to be copied, so a synchronisation that ran in spite of the
        // folders would leave a copy in Dropbox.
        makeFiles(4000, 0);
        // Removes the app folder and the folder above it, while the Dropbox folder itself stays
        // for the row in which it is found.
        QVERIFY(QDir(path(QStringLiteral("Dropbox/Apps"))).removeRecursively());
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        if (dropboxFound)
            window.dropboxFolder = m_dropbox;
        listAfterStartUp(window, {{m_file, LastSync}});

        // The first box takes OK in both rows. With a Dropbox folder but no app folder a second
        // one follows and is answered by switching the synchronisation off.
        dialogs.answer(QMessageBox::Ok);
        if (dropboxFound)
            dialogs.answerCustom(QStringLiteral("Synchronisation ausschalten"));
        window.syncAllFiles();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        if (dropboxFound) {
            QCOMPARE(dialogs.calls().size(), 2);
            compareBox(dialogs.calls().at(0), QMessageBox::Critical, QStringLiteral("Dropbox Fehler"),
                       QStringLiteral("Fehler im Dropbox-Ordner:\nDer Unterordner 'Apps/Ostrana' existiert nicht im "
                                      "Dropbox-Ordner\n %1.\n")
                           .arg(m_dropbox));
            QCOMPARE(dialogs.last().message.title, SyncTitle);
            // Switching off empties the list, whereas the aborted synchronisation in the other
            // branch keeps the entry and its time.
            QCOMPARE(window.syncFileCount(), 0);
        } else {
            QCOMPARE(dialogs.calls().size(), 1);
            compareBox(dialogs.last(), QMessageBox::Critical, SyncError,
                       QStringLiteral("Die Dropbox Synchronisation wurde abgebrochen."));
            QCOMPARE(window.lastSyncDate(m_file), LastSync);
        }
        QVERIFY(!QFileInfo::exists(m_copy));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal"));
    }

    void newerVersionsAreFoundOnlyForUsableEntries()
    {
        // Five entries with one difference each: Haus is in step, Anbau gets a newer copy, Keller
        // has no copy, Dach has no time and Weg has no local file. Only Anbau may be reported at
        // first.
        makeFiles(0, 0);
        const QString changedThere = path(QStringLiteral("lokal/Anbau.wl2"));
        const QString noCopy = path(QStringLiteral("lokal/Keller.wl2"));
        const QString noTime = path(QStringLiteral("lokal/Dach.wl2"));
        const QString gone = path(QStringLiteral("lokal/Weg.wl2"));
        for (const QString &file : {changedThere, noCopy, noTime}) {
            QVERIFY(appfixture::projectFile(file, QFileInfo(file).baseName()));
            setModified(file, LastSync);
        }
        for (const QString &file : {changedThere, noTime, gone}) {
            const QString copy = m_appFolder + QLatin1Char('/') + QFileInfo(file).fileName();
            QVERIFY(appfixture::projectFile(copy, QFileInfo(file).baseName()));
            setModified(copy, LastSync);
        }
        // Has to follow the loop, which sets all copies to the time of the synchronisation. One
        // millisecond more is enough to count as newer.
        setModified(m_appFolder + QStringLiteral("/Anbau.wl2"), LastSync.addMSecs(1));
        WatchingDialogs dialogs;
        DropboxWindow window;
        listAfterStartUp(window, {{m_file, LastSync},
                                  {changedThere, LastSync},
                                  {noCopy, LastSync},
                                  {noTime, QDateTime()},
                                  {gone, LastSync}});

        // Without a Dropbox folder nothing is newer.
        QCOMPARE(window.filesWithNewerDropboxVersion(), QStringList());
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.filesWithNewerDropboxVersion(), QStringList({changedThere}));
        QVERIFY(!window.hasNewerDropboxVersion(QString()));
        // A file that is not in the list has no newer version, and neither has an empty path.
        QVERIFY(!window.hasNewerDropboxVersion(path(QStringLiteral("lokal/Fremd.wl2"))));
        // The copy of Haus is untouched, but the local file is now 1 ms older than it, and that
        // also makes the Dropbox version the newer one. The result keeps the order of the list.
        setModified(m_file, LastSync.addMSecs(-1));
        QCOMPARE(window.filesWithNewerDropboxVersion(), QStringList({m_file, changedThere}));
        // Looking for newer versions must not show a box, not even for the unusable entries.
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void closingOffersTheSynchronisation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("copied");
        QTest::newRow("start") << QStringLiteral("Dropbox-Synchronisation starten") << true;
        QTest::newRow("cancel") << QStringLiteral("Abbrechen") << false;
    }

    void closingOffersTheSynchronisation()
    {
        QFETCH(QString, answer);
        QFETCH(bool, copied);
        makeFiles(0, 4000);
        const QByteArray local = readFile(m_file);
        const QByteArray copy = readFile(m_copy);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        // Set after the constructor has run, so the newer copy is still waiting when the window
        // closes.
        window.dropboxFolder = m_dropbox;
        listAfterStartUp(window, {{m_file, LastSync}});

        dialogs.answerCustom(answer);
        // Closing succeeds with both answers: cancelling declines the synchronisation and does not
        // keep the window open.
        QVERIFY(window.close());
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // Taken by position, since starting the synchronisation may show further boxes after the
        // question.
        const RecordedDialog question = dialogs.calls().at(0);
        compareBox(question, QMessageBox::Question, SyncTitle,
                   QStringLiteral("Für folgende Dateien liegen neue Versionen vor:\n\n%1\n\nDropbox-Synchronisation "
                                  "jetzt starten?\n")
                       .arg(m_file));
        QCOMPARE(question.message.customButtons.at(0).text, QStringLiteral("Dropbox-Synchronisation starten"));
        QCOMPARE(question.message.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(question.message.customButtons.at(1).text, QStringLiteral("Abbrechen"));
        QCOMPARE(question.message.customButtons.at(1).role, QMessageBox::NoRole);
        QCOMPARE(readFile(m_file), copied ? copy : local);
        // After cancelling, the entry keeps its old time, so the newer version can be offered
        // again.
        QCOMPARE(window.lastSyncDate(m_file), copied ? modified(m_copy) : LastSync);
    }

    void openingSynchronisesFirst_data()
    {
        QTest::addColumn<bool>("copyThere");
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<bool>("listed");
        // A newer copy is taken without a question before the document is read, so the document
        // opens with the project from the other device.
        QTest::newRow("changed on the other device") << true << QStringLiteral("Dropbox-Version") << true;
        QTest::newRow("Dropbox copy deleted") << false << QStringLiteral("Lokal") << false;
    }

    void openingSynchronisesFirst()
    {
        QFETCH(bool, copyThere);
        QFETCH(QString, projectName);
        QFETCH(bool, listed);
        makeFiles(0, 4000);
        if (!copyThere)
            QVERIFY(QFile::remove(m_copy));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        listAfterStartUp(window, {{m_file, LastSync}});

        // The deleted copy brings one box and ends the synchronisation of this file, but the local
        // file still opens.
        if (!copyThere)
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(appfixture::documentOf(&window)->filepath(), m_file);
        QCOMPARE(appfixture::storedProjectName(m_file), projectName);
        QCOMPARE(window.isSyncFile(m_file), listed);
        // The stop action follows the open document: it is available only while that file is still
        // listed.
        QCOMPARE(formAction(&window, "actionStopDropboxSync")->isEnabled(), listed);
        QVERIFY(window.closeDocument(false));
    }

    // A start with a listed file that changed on both sides asks once: the start-up's synchronisation and the
    // open of the file given relative to the current folder meet the same conflict. A change of either file
    // since makes it a new one, asked about again.
    void conflictLeftForLaterIsAskedOncePerStart()
    {
        makeFiles(4000, 2000);
        appfixture::listSyncFiles({{m_file, LastSync}});
        appfixture::setDropboxFolder(m_dropbox);
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(path(QStringLiteral("lokal"))));
        // Restores the current folder even if a check returns early. Later tests would otherwise
        // run in a folder that the next init deletes.
        const auto back = qScopeGuard([&started] { QDir::setCurrent(started); });

        tests::ScriptedDialogs dialogs;
        // One answer for the start and the open together, so a second question about the same
        // conflict would find none waiting.
        dialogs.answerCustom(DecideLater);
        VLXMainWindow window(nullptr, Qt::WindowFlags(), false);
        // The relative name has to be recognised as the listed absolute path, otherwise the open
        // would not know the conflict already put off.
        QCOMPARE(window.openDocument(QStringLiteral("Haus.wl2"), false, true), 0);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(titles(dialogs.calls()), QStringList({SyncTitle, SyncError}));
        QVERIFY(dialogs.last().message.text.contains(m_file));
        QCOMPARE(appfixture::documentOf(&window)->filepath(), m_file);
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal"));
        QVERIFY(window.closeDocument(false));

        // Moves the Dropbox copy from 2000 to 3000 ms after the synchronisation. Both sides were
        // already changed, so the new time alone has to bring the question back.
        setModified(m_copy, LastSync.addMSecs(3000));
        dialogs.answerCustom(DecideLater);
        QCOMPARE(window.synchronizeFile(m_file, QDir::toNativeSeparators(m_appFolder)), -5);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(titles(dialogs.calls()), QStringList({SyncTitle, SyncError, SyncError}));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the .moc file with its meta-object code
// has to be included here, after the class is complete. Without it the program would not link.
WL_TEST_MAIN(TestVLXMainWindowSyncFiles)
#include "tst_vlxmainwindow_syncfiles.moc"
