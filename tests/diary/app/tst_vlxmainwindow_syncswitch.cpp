/*
 * Drives the main window through the Dropbox synchronisation of a document: authorization,
 * switching on, switching off, and taking over a file that another device put in the Dropbox
 * folder. A typical test prepares files below a temporary directory, queues the answers for the
 * dialogs it expects, calls a window method or triggers its menu action, and then compares the
 * recorded dialogs, file contents, modification times and sync list. Answers have to be queued
 * before the call, in the order in which the window asks. Which side counts as changed follows
 * from modification times set relative to one fixed SyncTime, while OAuth requests go to a
 * loopback server.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/dropbox/qdropbox.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/otherprogramwrite.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/platform/files/failingfilesystemcalls.h"
#include "tests/platform/files/otherprocesslock.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>

#include <cerrno>
#include <memory>

using appfixture::documentOf;
using appfixture::DropboxWindow;
using appfixture::formAction;
using appfixture::renameProject;
using appfixture::setModified;
using platform::dropbox::QDropbox;
using tests::LoopbackServer;
using tests::RecordedDialog;

namespace {

// Shared by the message boxes, the progress notices and the caption of the folder dialog, so a new
// wording in the window shows up as failures in many tests at once.
const QString Title = QStringLiteral("Dropbox Synchronisation");
const QDateTime SyncTime(QDate(2024, 3, 4), QTime(9, 15, 30, 250));
// The texts are compared as a whole, line breaks included. A change to a message in the window has
// to be repeated here word for word.
const QString SwitchOnText = QStringLiteral(
    "Mit dem Einschalten der Synchronisation über Dropbox stellen Sie das Dokument zur Bearbeitung auf einem "
    "Mobilgerät (Smartphone, Tablet-PC, Notebook) zur Verfügung.\nDie Synchronisation erfolgt automatisch über ihren "
    "Dropbox-Ordner.\nStellen Sie sicher, dass das Dokument nie gleichzeitig auf beiden Geräten bearbeitet wird, da "
    "sonst ein Konflikt auftritt.\nWenn die mobile Bearbeitung des Dokuments dauerhaft nicht mehr erforderlich ist, "
    "schalten Sie die Synchronisation aus, um den Speicherplatz in Ihrer Dropbox freizugeben.\n\nVorgang fortsetzen?");
// Wording for a document of ordinary size. For a large one the window puts a further sentence with
// the file size in the middle, which switchingOnALargeDocumentShowsItsSize spells out itself.
const QString UploadText = QStringLiteral(
    "Das Dokument wird jetzt im Hintergrund von der Dropbox-Software hochgeladen.\nAnschließend steht das Dokument "
    "zur Bearbeitung auf dem Mobilgerät zur Verfügung.\n");
// Ends without a line break because the switching-off test appends "\nDie Dropbox-Datei wurde
// gesichert unter\n%1" when a backup was made, and compares the joined text.
const QString SwitchedOffText = QStringLiteral(
    "Die Synchronisation über Dropbox wurde ausgeschaltet.\nDas Dokument steht nicht mehr zur Bearbeitung auf einem "
    "Mobilgerät (Smartphone, Tablet-PC, Notebook) zur Verfügung.");
const QString AuthorizationFailed = QStringLiteral("Dropbox Autorisierungsfehler");
// Label of a custom button. answerCustom() picks a button by its label, so these constants have to
// match the window's buttons exactly.
const QString AuthorizationDone = QStringLiteral("Autorisierung abgeschlossen");
const QString Replace = QStringLiteral("Datei ersetzen");
const QString OtherFolder = QStringLiteral("Anderen Ordner wählen");

// Gives a missing file a content of its own, so that absence can be checked with the same QCOMPARE
// as content: an empty file yields "" and a missing one "<missing>". Two missing files compare
// equal, so a comparison of two files means something only where one of them is known to exist.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Checks the kind first, because the title and text of a file dialog or a notice would say nothing
// about a message box. Buttons are left to the caller, since they differ between boxes that are
// otherwise checked alike.
void compareBox(const RecordedDialog &call, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QCOMPARE(call.kind, RecordedDialog::Message);
    QCOMPARE(call.message.icon, icon);
    QCOMPARE(call.message.title, title);
    QCOMPARE(call.message.text, text);
}

// The action is looked up by its object name and dereferenced at once, so the name has to be that
// of an action the form really has.
bool actionEnabled(QObject *window, const char *name)
{
    return formAction(window, name)->isEnabled();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each test function. A
// row therefore starts with new folders, cleared settings and no service address, and may damage
// or delete its files without touching the next row.
class TestVLXMainWindowSyncSwitch : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase() and kept as a member so that the template file's directory
    // outlives all the rows; m_dir below is replaced for each of them.
    std::unique_ptr<QTemporaryDir> m_templateDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dropbox;
    // Just a path after init(): the folder itself is not created there, because its absence is
    // what leads to the authorization. A test that wants it calls mkpath() first.
    QString m_appFolder;
    QString m_file;        // lokal/Haus.wl2, project "Lokal"
    QString m_dropboxCopy; // its name in the app folder
    // One server object for the whole class, started by the tests that need it and stopped in
    // cleanup(). Its recorded requests are what the authorization tests count.
    LoopbackServer m_service;
    int m_localSeconds = 0;   // see prepareSynchronisedPair
    int m_dropboxSeconds = 0;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Starts the OAuth service and points the Dropbox client at it. The secret is the one the
    // service expects, so passing another makes the window's own signature wrong; the folder is
    // the Dropbox root in which the service creates the app folder once access is granted,
    // m_dropbox unless given.
    void startService(LoopbackServer::OAuthBehaviour behaviour = LoopbackServer::GrantTokens,
                      const QString &secret = QLatin1String(VLXMainWindow::DropboxAppSecret),
                      const QString &folder = QString())
    {
        QVERIFY2(m_service.startOAuth(QLatin1String(VLXMainWindow::DropboxAppKey), secret,
                                      folder.isEmpty() ? m_dropbox : folder, behaviour),
                 qPrintable(m_service.errorText()));
        // Comes after the start because the address is that of the running server. It is installed
        // for the whole process rather than for one window, which is why cleanup() has to take it
        // back.
        QDropbox::installBaseUrl(m_service.url());
    }

    // The window with the local file open; listed, with the Dropbox copy present, when synchronised. The
    // prepared changes of the pair come once it is open, so that the open's synchronisation copies nothing.
    void openLocalFile(DropboxWindow &window, bool synchronised)
    {
        // Has to be known before the open, since opening a listed document already synchronises it
        // with its copy in this folder.
        window.dropboxFolder = m_dropbox;
        if (synchronised) {
            // The list is first stored and then read by the window, both before the open, so that
            // the document is recognised as synchronised when it opens. A synchronised open
            // requires prepareSynchronisedPair() beforehand: it creates the copy and sets the
            // offsets used below.
            appfixture::listSyncFiles({{m_file, SyncTime}});
            window.loadSyncFileList();
        }
        QCOMPARE(window.openDocument(m_file, true, true), 0);
        // The flag is global, not part of the window. Clearing it makes the opened document count
        // as unedited, so that a test gets the question about unsaved changes only after its own
        // renameProject().
        documentModified = false;
        if (synchronised) {
            // With offsets 0 and 60 the local file stays at 09:15:30.250 and the copy moves to
            // 09:16:30.250, so only the copy looks changed since the last synchronisation. Set
            // before the open, these times would make the open itself copy the file and leave
            // nothing for the test.
            setModified(m_file, SyncTime.addSecs(m_localSeconds));
            setModified(m_dropboxCopy, SyncTime.addSecs(m_dropboxSeconds));
        }
    }

    // Local file and Dropbox copy, synchronised at SyncTime, whose modification times become these seconds
    // after it once the file is open.
    void prepareSynchronisedPair(int localSeconds, int dropboxSeconds)
    {
        // The app folder is created here and not in init(), so a test using this pair skips
        // authorization. The copy gets the project name "Dropbox" against "Lokal" in the local
        // file, which lets a test tell from the name which side survived.
        QVERIFY(QDir().mkpath(m_appFolder));
        QVERIFY(appfixture::projectFile(m_dropboxCopy, QStringLiteral("Dropbox")));
        // Both files stand at the time recorded in the sync list, so neither counts as changed
        // while the document is being opened.
        setModified(m_file, SyncTime);
        setModified(m_dropboxCopy, SyncTime);
        // Only remembered here; openLocalFile() applies them after the open. They keep their
        // values from row to row, so each synchronised test sets both again.
        m_localSeconds = localSeconds;
        m_dropboxSeconds = dropboxSeconds;
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        // Settings and the modified flag outlive a window. Without this, a number of backups set
        // by one row or an edit left unsaved by another would change what the next row sees.
        appfixture::clearSettings();
        documentModified = false;
        // Assigning the new directory destroys the previous one, and with it the files of the row
        // before.
        m_dir = std::make_unique<QTemporaryDir>();
        m_dropbox = path(QStringLiteral("Dropbox"));
        m_appFolder = path(QStringLiteral("Dropbox/Apps/Ostrana"));
        // Creates the Dropbox root without Apps/Ostrana below it, the state of a user who has not
        // authorized the program yet.
        QVERIFY(QDir().mkpath(m_dropbox));
        QVERIFY(QDir().mkpath(path(QStringLiteral("lokal"))));
        m_file = path(QStringLiteral("lokal/Haus.wl2"));
        m_dropboxCopy = m_appFolder + QStringLiteral("/Haus.wl2");
        QVERIFY(appfixture::projectFile(m_file, QStringLiteral("Lokal")));
        // Creating the file leaves it with the current time. Putting it back to SyncTime lets the
        // tests compare the copy's time and the list entry with a known value.
        setModified(m_file, SyncTime);
    }

    // Also runs after a failed row. The installed address is taken back so that no later test
    // talks to a server that has stopped; stopping is harmless to repeat, as one authorization row
    // has already stopped the service itself.
    void cleanup()
    {
        m_service.stop();
        QDropbox::installBaseUrl(QUrl());
    }

    // Authorization.

    void authorizationWaitsForTheAppFolder_data()
    {
        QTest::addColumn<int>("folderAtPause"); // 0: the service makes it; -1: never there
        QTest::addColumn<bool>("realPause");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<bool>("result");
        // One pause is expected even though the service has made the folder by then: the window
        // waits before it looks for the folder the first time.
        QTest::newRow("made by the service") << 0 << false << 1 << true;
        // Leaves the window's own waiting in place, so this row really takes three seconds. It
        // covers what the other rows replace by a recording function.
        QTest::newRow("made by the service, real pause") << 0 << true << 1 << true;
        QTest::newRow("brought at the fourth pause") << 4 << false << 4 << true;
        // -1 equals no number of pauses, so the folder does not appear and the window gives up
        // after seven pauses of 3000 ms.
        QTest::newRow("never brought") << -1 << false << 7 << false;
    }

    // After access is granted, the app folder reaches the local disk with a delay, because the
    // Dropbox software has to bring it. The test checks how long the window waits for it, and that
    // it reports failure when the folder stays away.
    void authorizationWaitsForTheAppFolder()
    {
        QFETCH(int, folderAtPause);
        QFETCH(bool, realPause);
        QFETCH(int, pauses);
        QFETCH(bool, result);
        // The service makes the folder elsewhere when the test brings it.
        startService(LoopbackServer::GrantTokens, QLatin1String(VLXMainWindow::DropboxAppSecret),
                     folderAtPause == 0 ? m_dropbox : path(QStringLiteral("Cloud")));
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder browser;
        DropboxWindow window;
        QList<int> pauseLengths;
        // Replaces the wait by a function that notes the requested length and returns at once. In
        // the row with 4, the list reaches size 4 during the fourth call, the folder is created
        // there, and the window finds it afterwards: four entries, result true.
        if (!realPause)
            window.pause = [&](int milliseconds) {
                pauseLengths << milliseconds;
                if (pauseLengths.size() == folderAtPause)
                    QVERIFY(QDir().mkpath(m_appFolder));
            };

        dialogs.answerCustom(AuthorizationDone);
        // Only a failed wait shows a second box. An answer queued for a box that does not appear
        // would stay pending, one missing would leave the box without an answer.
        if (!result)
            dialogs.answer(QMessageBox::Ok);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(window.authorizeDropbox(QDir(m_appFolder)), result);
        // With the real pause nothing was recorded, so elapsed time is the evidence. Otherwise the
        // expected list is built from the column: 4 pauses give {3000, 3000, 3000, 3000}, which
        // checks the number and the length of the waits together.
        if (realPause)
            QVERIFY(clock.elapsed() >= 3000);
        else
            QCOMPARE(pauseLengths, QList<int>() << QVector<int>(pauses, 3000).toList());

        // Exactly two requests, in this order: a request token first, and the access token only
        // after the user has confirmed the authorization. The waiting for the folder causes no
        // further requests.
        const QList<LoopbackServer::OAuthRequest> requests = m_service.oauthRequests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).path, QStringLiteral("/1/oauth/request_token"));
        QCOMPARE(requests.at(1).path, QStringLiteral("/1/oauth/access_token"));
        // The service notes in problem what it disliked about a request, so a wrong signature or
        // parameter is named in the test's output instead of showing up merely as a missing
        // folder.
        for (const LoopbackServer::OAuthRequest &request : requests) {
            QCOMPARE(request.status, 200);
            QCOMPARE(request.problem, QString());
        }
        QCOMPARE(browser.openedUrls.size(), 1);
        // The page opened in the browser has to carry the very token that the first request was
        // given; with another one the user would authorize something the second request cannot
        // use.
        QUrl link = m_service.url(QStringLiteral("/1/oauth/authorize"));
        link.setQuery(QStringLiteral("oauth_token=") + requests.at(0).issuedToken);
        QCOMPARE(browser.openedUrls.at(0), link);
        QCOMPARE(dialogs.calls().size(), result ? 1 : 2);
        if (!result)
            compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dropbox Autorisierung"),
                       QStringLiteral("Die Synchronisation kann für dieses Dokument nicht eingeschaltet werden,\nda "
                                      "der Dropbox-Unterordner für den Austausch der Ostrana-Dateien noch nicht\nin "
                                      "Ihrem Dropbox Ordner existiert.\n\nWiederholen Sie den Vorgang, sobald die "
                                      "Dropbox-Software Ihren Dropbox-Ordner aktualisiert hat."));
    }

    void authorizationFailuresAreReported_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<bool>("serviceStopped");
        QTest::addColumn<QString>("answer"); // the authorization box's; empty when it is not shown
        QTest::addColumn<QString>("text");   // the error box's beginning; empty: no box
        QTest::addColumn<bool>("whole");     // the text is the whole box's
        QTest::addColumn<int>("requests");
        // The behaviours go into a column declared as int. Qt Test checks the type of each value
        // against its column, so the enumerators are converted here and turned back when the
        // service is started.
        const int grant = LoopbackServer::GrantTokens;
        const QString secret = QLatin1String(VLXMainWindow::DropboxAppSecret);
        const QString aborted =
            QStringLiteral("Die Dropbox-Autorisierung der Ostrana-Software wurde mit folgendem Fehler abgebrochen: \n\n");
        // The request token is granted and the access token refused, hence two requests. This
        // ending has a text of its own and does not use the prefix of the other errors.
        QTest::newRow("access refused")
            << int(LoopbackServer::RefuseAccessToken) << secret << false << AuthorizationDone
            << "Die Dropbox-Autorisierung der Ostrana-Software wurde nicht durchgeführt.\nDer Vorgang wird abgebrochen."
            << true << 2;
        // The service expects this secret while the window signs with its own, so the very first
        // request is rejected: one request, and the authorization box does not appear.
        QTest::newRow("wrong secret") << grant << "anderesgeheimni" << false << "" << aborted + "Fehler: 12 - Unauthorized: oauth_signature" << true << 1;
        QTest::newRow("service unavailable") << int(LoopbackServer::RequestTokenUnavailable) << secret << false << ""
                                             << aborted + "Fehler: 10 - Service temporarily unavailable" << true << 1;
        // Nothing listens, so no request is recorded. The words after the error number are not
        // pinned down here, so only the beginning of the text is compared.
        QTest::newRow("no service") << grant << secret << true << "" << aborted + "Fehler: 1 - " << false << 0;
        // Declining in the authorization box ends the process without an error box, as the user's
        // own choice needs no report. The request token had been fetched by then, hence one
        // request.
        QTest::newRow("cancelled") << grant << secret << false << "Abbrechen" << "" << true << 1;
    }

    void authorizationFailuresAreReported()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, secret);
        QFETCH(bool, serviceStopped);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(int, requests);
        startService(LoopbackServer::OAuthBehaviour(behaviour), secret);
        // Stopped after startService() so that the client still has the address installed, but
        // finds nobody there.
        if (serviceStopped)
            m_service.stop();
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder browser;
        DropboxWindow window;
        int pauses = 0;
        // Counts instead of waiting. The count must stay at 0, because waiting for the folder
        // makes sense only once access was granted.
        window.pause = [&pauses](int) { ++pauses; };

        if (!answer.isEmpty())
            dialogs.answerCustom(answer);
        if (!text.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        QVERIFY(!window.authorizeDropbox(QDir(m_appFolder)));
        QCOMPARE(pauses, 0);
        QCOMPARE(m_service.oauthRequests().size(), requests);
        // Each column that is not empty stands for one box: "access refused" gives 1 + 1 = 2,
        // "cancelled" 1 + 0, the others 0 + 1. Together with the pending answers this shows that
        // no unexpected box came up.
        QCOMPARE(dialogs.calls().size(), int(!answer.isEmpty()) + int(!text.isEmpty()));
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // Without an error box there is no last message to check.
        if (text.isEmpty())
            return;
        const RecordedDialog box = dialogs.last();
        QCOMPARE(box.message.icon, QMessageBox::Critical);
        QCOMPARE(box.message.title, AuthorizationFailed);
        QCOMPARE(box.message.buttons, QMessageBox::Ok);
        // The size check makes sure that something follows the prefix, so an error without any
        // description would fail too.
        if (whole)
            QCOMPARE(box.message.text, text);
        else
            QVERIFY2(box.message.text.startsWith(text) && box.message.text.size() > text.size(),
                     qPrintable(box.message.text));
    }

    // Switching on.

    void switchingOnCopiesTheSavedDocument_data()
    {
        QTest::addColumn<bool>("appFolderPresent");
        QTest::newRow("app folder present") << true;
        QTest::newRow("authorized first") << false;
    }

    // Follows the switching on through the menu action, once with the app folder in place and once
    // with the authorization in between. Both ways have to end in the same state: an equal copy, a
    // list entry and exchanged actions.
    void switchingOnCopiesTheSavedDocument()
    {
        QFETCH(bool, appFolderPresent);
        if (appFolderPresent)
            QVERIFY(QDir().mkpath(m_appFolder));
        else
            startService();
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder browser;
        DropboxWindow window;
        // The service creates the folder while granting access, so there is nothing to wait for
        // and the pause can be skipped.
        window.pause = [](int) {};
        openLocalFile(window, false);
        // A disabled action does not react to trigger(), so this is also a precondition of the
        // rest of the test.
        QVERIFY(actionEnabled(&window, "actionStartDropboxSync"));
        QVERIFY(!actionEnabled(&window, "actionStopDropboxSync"));

        // The order of the queue is the order of the boxes: the confirmation, the authorization if
        // the folder is missing, then the note about the upload.
        dialogs.answer(QMessageBox::Ok);
        if (!appFolderPresent)
            dialogs.answerCustom(AuthorizationDone);
        dialogs.answer(QMessageBox::Ok);
        formAction(&window, "actionStartDropboxSync")->trigger();

        QCOMPARE(dialogs.pendingAnswers(), 0);
        compareBox(dialogs.calls().first(), QMessageBox::Information, Title, SwitchOnText);
        QCOMPARE(dialogs.calls().first().message.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        compareBox(dialogs.last(), QMessageBox::Information, Title, UploadText);
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Ok);
        // Equal bytes alone are not enough. The copy also has to take over the modification time
        // of its source, and the list has to record that same time; otherwise the next
        // synchronisation would take one of the two for changed.
        QCOMPARE(readFile(m_dropboxCopy), readFile(m_file));
        QCOMPARE(QFileInfo(m_dropboxCopy).lastModified(), SyncTime);
        QCOMPARE(window.syncFilePaths(), QStringList(m_file));
        QCOMPARE(window.lastSyncDate(m_file), SyncTime);
        QVERIFY(!actionEnabled(&window, "actionStartDropboxSync"));
        QVERIFY(actionEnabled(&window, "actionStopDropboxSync"));
        // The browser is needed for authorization alone, so an existing app folder must not lead
        // to a page being opened.
        QCOMPARE(browser.openedUrls.size(), appFolderPresent ? 0 : 1);

        // Once on, it stays on.
        dialogs.clear();
        // A second call still returns true, because the wanted state holds, but it ends with a
        // different box.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(window.enableDropboxSync());
        compareBox(dialogs.last(), QMessageBox::Information, Title,
                   QStringLiteral("Synchronisation ist für dieses Dokument bereits eingeschaltet."));
    }

    // Switched on beside another program that keeps the file's write-ahead log with a commit in it, as without one:
    // closing changes nothing of the file, so the closing asks about no new version, and a newer Dropbox copy
    // saved on the other computer afterwards is taken over without a conflict.
    void switchingOnBesideAWriteAheadLog_data()
    {
        // The two columns allow three sensible combinations; without another program there is no
        // order in which it could end.
        QTest::addColumn<bool>("withLog");
        QTest::addColumn<bool>("writerEndsFirst");
        QTest::newRow("no other program") << false << false;
        QTest::newRow("log, other program ends first") << true << true;
        QTest::newRow("log, other program ends last") << true << false;
    }

    void switchingOnBesideAWriteAheadLog()
    {
        QFETCH(bool, withLog);
        QFETCH(bool, writerEndsFirst);
        QVERIFY(QDir().mkpath(m_appFolder));
        std::unique_ptr<OtherProgramWrite> writer;
        if (withLog) {
            // Switching SQLite to write-ahead logging makes the commit land in the -wal file
            // beside the document. While the other program holds on, the new name need not be in
            // the main file, so a plain copy of that file could miss it.
            writer = std::make_unique<OtherProgramWrite>(
                m_file, QStringList{"PRAGMA journal_mode = WAL", "UPDATE vlx SET name = 'Anderes Programm'"}, 60000,
                QString());
            QString error;
            QVERIFY2(writer->isHolding(&error), qPrintable(error));
            // Confirms that the commit really sits in the log. Without it the rows with a log
            // would pass while testing the same thing as the row without.
            QVERIFY(QFileInfo(m_file + "-wal").size() > 0);
            // The other program's writing changed the file's time, which is put back to the common
            // starting point before the window opens it.
            setModified(m_file, SyncTime);
        }
        const QString projectName = withLog ? QStringLiteral("Anderes Programm") : QStringLiteral("Lokal");
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, false);
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(window.enableDropboxSync());
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // With a log the copy has to contain "Anderes Programm", so the committed change from the
        // log must have reached it although the main file may not have held it yet.
        QCOMPARE(appfixture::storedProjectName(m_dropboxCopy), projectName);
        // Read from the window instead of assuming SyncTime, since saving the log's content may
        // give the file a new time. What matters is that the copy's time and the list entry agree.
        const QDateTime lastSync = window.lastSyncDate(m_file);
        QCOMPARE(QFileInfo(m_dropboxCopy).lastModified(), lastSync);

        // The other program ends either before or after the window closes. Whichever connection
        // ends last may write the log back into the main file, so both orders have to leave the
        // same time and content.
        if (writer && writerEndsFirst)
            QVERIFY(writer->finish());
        dialogs.clear();
        // The dialogs were cleared just before, so the count of 0 checked below covers the closing
        // alone: no question about a new version may appear.
        QVERIFY(window.close());
        if (writer && !writerEndsFirst)
            QVERIFY(writer->finish());
        QCOMPARE(dialogs.calls().size(), 0);
        // A later time here would make the local file look edited, and the newer copy in the next
        // step would then be a conflict instead of a plain takeover.
        QCOMPARE(QFileInfo(m_file).lastModified(), lastSync);
        QCOMPARE(appfixture::storedProjectName(m_file), projectName);

        // The other computer saves a newer version.
        QVERIFY(QFile::remove(m_dropboxCopy));
        QVERIFY(appfixture::projectFile(m_dropboxCopy, QStringLiteral("Anderes Gerät")));
        // One minute after the recorded synchronisation, while the local file still stands exactly
        // at it: only the Dropbox side has changed.
        setModified(m_dropboxCopy, lastSync.addSecs(60));
        // The result 2 is expected here for a Dropbox copy that replaced the local file. The
        // checks that follow confirm it without relying on the number: no dialog, the new project
        // name and equal bytes.
        QCOMPARE(window.synchronizeFile(m_file, m_appFolder), 2);
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Anderes Gerät"));
        QCOMPARE(readFile(m_file), readFile(m_dropboxCopy));
    }

    void switchingOnRefusesANameTakenInDropbox_data()
    {
        QTest::addColumn<bool>("listedElsewhere");
        QTest::newRow("from another source") << false;
        QTest::newRow("listed document of that name") << true;
    }

    // The app folder is flat, so two documents of the same file name would overwrite each other
    // there. The window tells apart a name it has listed for another path and a file of unknown
    // origin, and in both cases leaves the file and the list as they were.
    void switchingOnRefusesANameTakenInDropbox()
    {
        QFETCH(bool, listedElsewhere);
        QVERIFY(QDir().mkpath(m_appFolder));
        QVERIFY(appfixture::projectFile(m_dropboxCopy, QStringLiteral("Fremd")));
        const QString other = path(QStringLiteral("anders/Haus.wl2"));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, false);
        // Listed after the open, so the entry plays no part in opening. The other document exists
        // only as a list entry; its file is not created, as the name and the path in the message
        // are all the test needs.
        if (listedElsewhere) {
            appfixture::listSyncFiles({{other, SyncTime}});
            window.loadSyncFileList();
        }
        // Taken just before the attempt, to show afterwards that the foreign file was not
        // overwritten.
        const QByteArray dropboxContent = readFile(m_dropboxCopy);

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        formAction(&window, "actionStartDropboxSync")->trigger();
        const QString start =
            QStringLiteral("Die Synchronisation über Dropbox kann für das Dokument\n%1\nnicht eingeschaltet werden.\n")
                .arg(m_file);
        if (listedElsewhere)
            compareBox(dialogs.last(), QMessageBox::Critical, Title,
                       start + QStringLiteral("Sie haben die Synchronisation bereits für ein anderes Dokument gleichen "
                                              "Namens eingeschaltet\n( %1 )\nSchalten Sie die vorhandene "
                                              "Synchronisation aus und versuchen Sie es erneut.")
                                   .arg(other));
        else
            compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Dropbox Fehler"),
                       start + QStringLiteral("Es existiert bereits ein Dokument gleichen Namens im Dropbox Ordner, "
                                              "das aus anderer Quelle stammt."));
        // The refusal neither adds the open document nor drops the entry that was there; the
        // switch-on action stays enabled for another try.
        QCOMPARE(window.syncFilePaths(), listedElsewhere ? QStringList(other) : QStringList());
        QCOMPARE(readFile(m_dropboxCopy), dropboxContent);
        QVERIFY(actionEnabled(&window, "actionStartDropboxSync"));
        QVERIFY(!actionEnabled(&window, "actionStopDropboxSync"));
    }

    void switchingOnRefusesAReadOnlyFile()
    {
        QVERIFY(QDir().mkpath(m_appFolder));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, false);
        // Made read-only after the open, so that the refusal comes from the switching on and not
        // from the opening.
        appfixture::ReadOnlyFiles readOnly({m_file});

        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!window.enableDropboxSync());
        // A single box, and it is already the warning: the file is checked before the question
        // whether to continue, so the user does not confirm something that cannot be done.
        QCOMPARE(dialogs.calls().size(), 1);
        compareBox(dialogs.last(), QMessageBox::Warning, Title,
                   QStringLiteral("Die Synchronisation kann für dieses Dokument nicht eingeschaltet werden,\nda die "
                                  "Datei %1 schreibgeschützt ist.")
                       .arg(m_file));
        QVERIFY(!QFileInfo::exists(m_dropboxCopy));
    }

    void switchingOnSavesANewDocumentFirst_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("saved under a chosen name") << true;
        QTest::newRow("file dialog cancelled") << false;
    }

    // A document without a file has nothing to copy, so the window demands a save first.
    // Cancelling the file dialog abandons the whole switching on: no file, no list entry, no copy.
    void switchingOnSavesANewDocumentFirst()
    {
        QFETCH(bool, chosen);
        QVERIFY(QDir().mkpath(m_appFolder));
        const QString target = path(QStringLiteral("lokal/Neu.wl2"));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        // No file is opened here; the window keeps the new document it starts with, so the Dropbox
        // folder is set directly instead of through openLocalFile().
        window.dropboxFolder = m_dropbox;

        // An empty path is how the scripted file dialog reports a cancelled choice. Then no
        // further box follows, which is why the last answer is queued only for the other row.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Save).answerFile(chosen ? target : QString());
        if (chosen)
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.enableDropboxSync(), chosen);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        compareBox(dialogs.calls().at(1), QMessageBox::Question, QStringLiteral("neues Dokument"),
                   QStringLiteral("Das Dokument wurde noch nicht gespeichert.\nSie müssen das Dokument speichern, um "
                                  "es zur Synchronisation freizugeben."));
        QCOMPARE(dialogs.calls().at(1).message.buttons, QMessageBox::Save | QMessageBox::Cancel);
        QCOMPARE(dialogs.calls().at(2).file.caption, QStringLiteral("Datei speichern"));
        QCOMPARE(dialogs.calls().at(2).file.filter, QStringLiteral("Werklog (*.wl2)"));
        QCOMPARE(QFileInfo::exists(target), chosen);
        QCOMPARE(window.syncFilePaths(), chosen ? QStringList(target) : QStringList());
        // The copy takes the name chosen in the file dialog. In the cancelled row "<missing>"
        // stands for a copy that was not made.
        QCOMPARE(readFile(m_appFolder + QStringLiteral("/Neu.wl2")), chosen ? readFile(target) : QByteArray("<missing>"));
        QCOMPARE(appfixture::recentFileList(), chosen ? QStringList(target) : QStringList());
    }

    void switchingOnAsksToSaveChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("copiedName");
        QTest::newRow("saved") << int(QMessageBox::Save) << "Neubau";
        QTest::newRow("declined") << int(QMessageBox::Cancel) << "Lokal";
    }

    // Cancel answers only the question about saving, not the switching on. Synchronisation is
    // turned on either way, and the copy is made from the file on disk, never from the edits in
    // memory.
    void switchingOnAsksToSaveChanges()
    {
        QFETCH(int, answer);
        QFETCH(QString, copiedName);
        QVERIFY(QDir().mkpath(m_appFolder));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, false);
        // Changes the open document alone. The file still says "Lokal", so the name found in the
        // copy shows whether the save came before the copying.
        renameProject(&window, QStringLiteral("Neubau"));

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::StandardButton(answer)).answer(QMessageBox::Ok);
        QVERIFY(window.enableDropboxSync());
        compareBox(dialogs.calls().at(1), QMessageBox::Question, QStringLiteral("Dokument geändert"),
                   QStringLiteral("Das Dokument wurde geändert. Möchten Sie die Änderungen speichern?"));
        QCOMPARE(dialogs.calls().at(1).message.buttons, QMessageBox::Save | QMessageBox::Cancel);
        QCOMPARE(appfixture::storedProjectName(m_dropboxCopy), copiedName);
        QCOMPARE(appfixture::storedProjectName(m_file), copiedName);
        // Compared with the file's current time rather than SyncTime, because in the saved row the
        // save has given the file a new one.
        QCOMPARE(window.lastSyncDate(m_file), QFileInfo(m_file).lastModified());
        QCOMPARE(QFileInfo(m_dropboxCopy).lastModified(), QFileInfo(m_file).lastModified());
        // Declined, the edits stay in the document, still to be saved.
        QCOMPARE(documentModified, answer != QMessageBox::Save);
        QCOMPARE(documentOf(&window)->modelVlx()->valueById(1, QStringLiteral("name")).toString(),
                 QStringLiteral("Neubau"));
    }

    void switchingOnALargeDocumentShowsItsSize()
    {
        QVERIFY(QDir().mkpath(m_appFolder));
        {
            // The blob of 11,000,000 zero bytes pushes the file above 11 MB. The inner block ends
            // the writer before the window opens the file, so the two do not meet on it.
            ProjectFileWriter writer(m_file);
            writer.execute({QStringLiteral("UPDATE vlx SET email_body = zeroblob(11000000) WHERE id = 1")});
        }
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, false);
        renameProject(&window, QStringLiteral("Neubau"));

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Save).answer(QMessageBox::Ok);
        QVERIFY(window.enableDropboxSync());
        const QVector<RecordedDialog> calls = dialogs.calls();
        // Three answers for five entries: the two notices, at positions 2 and 3, only tell what is
        // going on and take no answer. The order matters too, as the save has to be finished
        // before the copying starts.
        QCOMPARE(calls.size(), 5);
        QCOMPARE(calls.at(2).kind, RecordedDialog::Notice);
        QCOMPARE(calls.at(2).message.title, Title);
        QCOMPARE(calls.at(2).message.text, QStringLiteral("Das Dokument wird gespeichert."));
        QCOMPARE(calls.at(3).kind, RecordedDialog::Notice);
        QCOMPARE(calls.at(3).message.text, QStringLiteral("Das Dokument wird in den Dropbox-Ordner kopiert."));
        // Whole decimal megabytes, rounded down: a file of 11,400,000 bytes is shown as 11 MB.
        // Measured on the copy, so the text has to give the size as saved.
        const qint64 megabytes = QFileInfo(m_dropboxCopy).size() / 1000000;
        QVERIFY(megabytes >= 11);
        compareBox(calls.at(4), QMessageBox::Information, Title,
                   QStringLiteral("Das Dokument wird jetzt im Hintergrund von der Dropbox-Software hochgeladen.\n"
                                  "Dieser Vorgang kann mehrere Minuten dauern (Dateigröße: %1 MB)\nAnschließend steht "
                                  "das Dokument zur Bearbeitung auf dem Mobilgerät zur Verfügung.\n")
                       .arg(megabytes));
        QCOMPARE(appfixture::storedProjectName(m_dropboxCopy), QStringLiteral("Neubau"));
    }

    // Switching off.

    void switchingOffTakesOverWaitingChanges_data()
    {
        QTest::addColumn<int>("localSeconds");   // modification times after the last synchronisation
        QTest::addColumn<int>("dropboxSeconds");
        QTest::addColumn<int>("backups");        // "file/NumberOfBackups"; -1 unset
        QTest::addColumn<QString>("localAfter"); // project name of the local file afterwards
        QTest::addColumn<bool>("localBackup");   // Haus.wl2.bak holds the former local file
        QTest::addColumn<bool>("dropboxBackup"); // Haus.dropbox_backup.wl2 holds the former Dropbox copy
        // Only the copy changed, so it replaces the local file, and the former local file is kept
        // as Haus.wl2.bak with the default settings.
        QTest::newRow("newer Dropbox copy") << 0 << 60 << -1 << "Dropbox" << true << false;
        // Both sides changed and the local file is the newer one, 120 against 60 seconds, so it
        // stays. The other device's changes would be lost with the copy, which is therefore saved
        // under a name of its own.
        QTest::newRow("both changed, local newer") << 120 << 60 << -1 << "Lokal" << false << true;
        // Although backups are turned off, the local file is kept here: it had changes since the
        // last synchronisation that exist nowhere else. In the next row it had none, and the
        // setting is respected.
        QTest::newRow("both changed, Dropbox newer, no backups") << 60 << 120 << 0 << "Dropbox" << true << false;
        QTest::newRow("Dropbox newer, no backups") << 0 << 60 << 0 << "Dropbox" << false << false;
        QTest::newRow("local changes only") << 60 << 0 << -1 << "Lokal" << false << false;
        QTest::newRow("unchanged") << 0 << 0 << -1 << "Lokal" << false << false;
    }

    void switchingOffTakesOverWaitingChanges()
    {
        QFETCH(int, localSeconds);
        QFETCH(int, dropboxSeconds);
        QFETCH(int, backups);
        QFETCH(QString, localAfter);
        QFETCH(bool, localBackup);
        QFETCH(bool, dropboxBackup);
        // Written before the window is constructed and removed by the next init(). Rows with -1
        // leave the setting out and so test the default.
        if (backups >= 0)
            QSettings().setValue(QStringLiteral("file/NumberOfBackups"), backups);
        prepareSynchronisedPair(localSeconds, dropboxSeconds);
        // Both contents are read before the window touches anything, because afterwards one file
        // is gone and the other may have been replaced.
        const QByteArray local = readFile(m_file);
        const QByteArray dropbox = readFile(m_dropboxCopy);
        const QString dropboxBackupFile = path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, true);
        QVERIFY(actionEnabled(&window, "actionStopDropboxSync"));

        // Even when both sides changed there are just two boxes. The newer side wins without a
        // question, since the backups keep what the other one held.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        formAction(&window, "actionStopDropboxSync")->trigger();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        compareBox(dialogs.calls().first(), QMessageBox::Information, Title,
                   QStringLiteral("Mit dem Ausschalten der Synchronisation über Dropbox steht das Dokument nicht mehr "
                                  "zur Bearbeitung auf einem Mobilgerät (Smartphone, Tablet-PC, Notebook) zur "
                                  "Verfügung.\n\nVorgang fortsetzen?"));
        compareBox(dialogs.last(), QMessageBox::Information, Title,
                   SwitchedOffText
                       + (dropboxBackup ? QStringLiteral("\nDie Dropbox-Datei wurde gesichert unter\n%1")
                                              .arg(dropboxBackupFile)
                                        : QString()));
        // Whole contents are compared, not just project names, so a takeover has to be a
        // byte-for-byte copy.
        QCOMPARE(readFile(m_file), localAfter == QLatin1String("Dropbox") ? dropbox : local);
        QCOMPARE(readFile(m_file + QStringLiteral(".bak")), localBackup ? local : QByteArray("<missing>"));
        QCOMPARE(readFile(dropboxBackupFile), dropboxBackup ? dropbox : QByteArray("<missing>"));
        // Removing the copy is what frees the space in the Dropbox, so it has to be gone in each
        // row, even where nothing was taken over.
        QVERIFY(!QFileInfo::exists(m_dropboxCopy));
        QCOMPARE(window.syncFileCount(), 0);
        QVERIFY(actionEnabled(&window, "actionStartDropboxSync"));
        QVERIFY(!actionEnabled(&window, "actionStopDropboxSync"));
        // The document is open on the file as it is now.
        QVERIFY(documentOf(&window)->state_valid());
        // Taking over replaces the file below an open document. The name read through the model
        // shows that the window has opened the new content and does not go on showing the former
        // one.
        QCOMPARE(documentOf(&window)->modelVlx()->valueById(1, QStringLiteral("name")).toString(), localAfter);
    }

    // Waiting changes in a damaged copy are not taken: the synchronisation stays on and the document open on its
    // local file as it was.
    void switchingOffKeepsTheFileWhenTheCopyIsDamaged()
    {
        prepareSynchronisedPair(0, 60);
        // A page from the middle is zeroed, so the file still begins like a project file. The
        // damage has to be found by looking at the content, not from the first bytes or the size.
        QVERIFY(projectfiles::zeroPage(m_dropboxCopy, projectfiles::pageCount(m_dropboxCopy) / 2));
        // Zeroing the page changed the modification time. It is put back so that the copy looks
        // unchanged during the open; the 60 seconds are added afterwards by openLocalFile().
        setModified(m_dropboxCopy, SyncTime);
        const QByteArray local = readFile(m_file);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, true);

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        // The copy is newer and should be taken over, but fails the check. Switching off stops
        // there, because going on would delete the copy without its changes having arrived.
        QVERIFY(!window.disableDropboxSync());
        QCOMPARE(dialogs.pendingAnswers(), 0);
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Dropbox Fehler"),
                   QStringLiteral("Die Dropbox-Datei\n%1\nist beschädigt und wurde nicht übernommen.\nDie lokale "
                                  "Datei\n%2\nbleibt unverändert.")
                       .arg(m_dropboxCopy, m_file));
        QCOMPARE(readFile(m_file), local);
        // The damaged copy is left in place and the entry stays in the list, so the state is the
        // same as before the attempt and it can be repeated.
        QVERIFY(QFileInfo::exists(m_dropboxCopy));
        QCOMPARE(window.syncFilePaths(), QStringList(m_file));
        QVERIFY(documentOf(&window)->state_valid());
        QCOMPARE(documentOf(&window)->filepath(), m_file);
    }

    void switchingOffWithUnsavedEditsAsksWhichToDrop_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("localAfter");  // the stored project name
        QTest::addColumn<QString>("openName");    // the open document's project name
        QTest::addColumn<bool>("modifiedAfter");
        QTest::addColumn<bool>("dropboxBackup");
        // The edits in memory are given up, so the copy becomes the local file and the open
        // document follows it. Nothing of the Dropbox side is lost, hence no backup of it.
        QTest::newRow("drop the local edits") << QStringList({"aktuelle Änderungen verwerfen"}) << true << "Dropbox"
                                              << "Dropbox" << false << false;
        QTest::newRow("drop the other device's, save now")
            << QStringList({"Änderungen des Mobilgeräts verwerfen", "Änderungen jetzt speichern"}) << true
            << "Neubau" << "Neubau" << false << true;
        // Saving later still switches the synchronisation off: the file keeps "Lokal", the open
        // document keeps "Neubau" and stays marked as modified. The other device's version
        // survives only as the backup.
        QTest::newRow("drop the other device's, save later")
            << QStringList({"Änderungen des Mobilgeräts verwerfen", "Änderungen später speichern"}) << true
            << "Lokal" << "Neubau" << true << true;
        // Cancelling leaves everything in place: the edits, the copy and the list entry.
        QTest::newRow("cancel") << QStringList({"Abbrechen"}) << false << "Lokal" << "Neubau" << true << false;
    }

    void switchingOffWithUnsavedEditsAsksWhichToDrop()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, result);
        QFETCH(QString, localAfter);
        QFETCH(QString, openName);
        QFETCH(bool, modifiedAfter);
        QFETCH(bool, dropboxBackup);
        // The local file itself is unchanged. The conflict comes solely from the unsaved edit made
        // below, which counts as a local change although no modification time shows it.
        prepareSynchronisedPair(0, 60);
        const QByteArray dropbox = readFile(m_dropboxCopy);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, true);
        renameProject(&window, QStringLiteral("Neubau"));

        dialogs.answer(QMessageBox::Ok);
        // The conflict box has one answer, and a second one is queued only for dropping the other
        // device's changes, where the window also asks when to save.
        for (const QString &answer : answers)
            dialogs.answerCustom(answer);
        // The closing box reports a completed switching off, so the cancelled row must not expect
        // it.
        if (result)
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.disableDropboxSync(), result);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        compareBox(dialogs.calls().at(1), QMessageBox::Critical, QStringLiteral("Dropbox Konflikt"),
                   QStringLiteral("Sie haben Änderungen am Dokument vorgenommen, obwohl Änderungen vom Mobilgerät zur "
                                  "Synchronisation anstehen.\n\nVorgang fortsetzen?"));
        const QVector<platform::ui::CustomButton> buttons = dialogs.calls().at(1).message.customButtons;
        QCOMPARE(buttons.size(), 3);
        // Only the roles are checked here; the labels are covered by the answers, which name the
        // buttons by their text.
        QCOMPARE(buttons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(buttons.at(1).role, QMessageBox::NoRole);
        QCOMPARE(buttons.at(2).role, QMessageBox::RejectRole);
        if (answers.size() == 2) {
            compareBox(dialogs.calls().at(2), QMessageBox::Question, QStringLiteral("Dokument geändert"),
                       QStringLiteral("Möchten Sie die Änderungen jetzt speichern?"));
            QCOMPARE(dialogs.calls().at(2).message.customButtons.at(0).role, QMessageBox::YesRole);
            QCOMPARE(dialogs.calls().at(2).message.customButtons.at(1).role, QMessageBox::NoRole);
        }
        QCOMPARE(appfixture::storedProjectName(m_file), localAfter);
        QCOMPARE(documentOf(&window)->modelVlx()->valueById(1, QStringLiteral("name")).toString(), openName);
        QCOMPARE(documentModified, modifiedAfter);
        // Copy and list entry go together: both are gone after a switching off and both are still
        // there after a cancel.
        QCOMPARE(QFileInfo::exists(m_dropboxCopy), !result);
        QCOMPARE(window.syncFileCount(), result ? 0 : 1);
        QCOMPARE(readFile(path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"))),
                 dropboxBackup ? dropbox : QByteArray("<missing>"));
    }

    void switchingOffWithoutDropboxCopy_data()
    {
        QTest::addColumn<bool>("appFolder");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no app folder, switched off") << false << "Synchronisation ausschalten";
        QTest::newRow("no Dropbox copy, switched off") << true << "Synchronisation ausschalten";
        QTest::newRow("no Dropbox copy, cancelled") << true << "Abbrechen";
    }

    // The user may have deleted the copy or the whole app folder. The window then asks whether to
    // switch off all the same, because without a copy it cannot tell whether changes were waiting.
    void switchingOffWithoutDropboxCopy()
    {
        QFETCH(bool, appFolder);
        QFETCH(QString, answer);
        if (appFolder)
            QVERIFY(QDir().mkpath(m_appFolder));
        const bool switchedOff = answer != QLatin1String("Abbrechen");
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, true, true), 0);
        // Listed once open: the open's synchronisation would have switched it off already.
        appfixture::listSyncFiles({{m_file, SyncTime}});
        window.loadSyncFileList();
        // Drops whatever the opening recorded, so that position 1 below is the second box of the
        // switching off.
        dialogs.clear();

        dialogs.answer(QMessageBox::Ok).answerCustom(answer);
        if (switchedOff)
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.disableDropboxSync(), switchedOff);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        const RecordedDialog question = dialogs.calls().at(1);
        // The two cases name different folders: if the file is missing, the app folder in which it
        // should be, and if the app folder is missing, the Dropbox root above it.
        compareBox(question, QMessageBox::Critical, QStringLiteral("Dropbox Fehler"),
                   appFolder ? QStringLiteral("Fehler im Dropbox-Ordner:\nDie Datei Haus.wl2 existiert nicht im "
                                              "Dropbox-Ordner\n %1.\n\nSynchronisation trotzdem ausschalten?")
                                   .arg(m_appFolder)
                             : QStringLiteral("Fehler im Dropbox-Ordner:\nDer Unterordner 'Apps/Ostrana' existiert "
                                              "nicht im Dropbox-Ordner\n %1.\n\nSynchronisation trotzdem ausschalten?")
                                   .arg(m_dropbox));
        QCOMPARE(question.message.customButtons.size(), 2);
        QCOMPARE(question.message.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(question.message.customButtons.at(1).role, QMessageBox::NoRole);
        if (switchedOff)
            compareBox(dialogs.last(), QMessageBox::Information, Title, SwitchedOffText);
        // A declined switching off keeps the entry, although there is no copy that belongs to it.
        QCOMPARE(window.syncFileCount(), switchedOff ? 0 : 1);
    }

    void switchingOffAnUnlistedDocumentFlipsTheActions()
    {
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, false);
        // Brings the actions into a state that contradicts the empty sync list. The first line is
        // needed as well because a disabled action could not be triggered; afterwards the window
        // has to have corrected both.
        formAction(&window, "actionStopDropboxSync")->setEnabled(true);
        formAction(&window, "actionStartDropboxSync")->setEnabled(false);

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        formAction(&window, "actionStopDropboxSync")->trigger();
        compareBox(dialogs.last(), QMessageBox::Information, Title,
                   QStringLiteral("Synchronisation ist für dieses Dokument nicht eingeschaltet."));
        QVERIFY(actionEnabled(&window, "actionStartDropboxSync"));
        QVERIFY(!actionEnabled(&window, "actionStopDropboxSync"));
    }
    void failedBackupOfTheDropboxCopyKeepsItAndTheEntry()
    {
        // 120 against 60 seconds: both sides changed and the local file wins, so the copy must be
        // backed up before it is deleted. That backup is what fails here.
        prepareSynchronisedPair(120, 60);
        const QByteArray dropbox = readFile(m_dropboxCopy);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        openLocalFile(window, true);

        // Set up after the open and, as the last object declared, destroyed before the window, so
        // it does not disturb the opening or the window's cleaning up.
        tests::FailingFileSystemCalls fullDisk(tests::FailingFileSystemCalls::Write, 1, ENOSPC);
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QVERIFY(!window.disableDropboxSync());
        // Proves that the simulated error was really hit. Otherwise a switching off that failed
        // for some other reason would pass as well.
        QVERIFY(fullDisk.hasFailed());
        const QString backup = path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"));
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Dateifehler"));
        // Only the beginning is compared, as the box may add the system's description of the
        // error.
        const QString expected =
            QStringLiteral("Kopieren des Dokuments Haus.wl2 in den Ordner\n%1\nfehlgeschlagen.\n\nFehler 14\n").arg(backup);
        QVERIFY2(dialogs.last().message.text.startsWith(expected), qPrintable(dialogs.last().message.text));
        // The copy is the sole place of the other device's changes, so it must survive a failed
        // backup. No partly written backup file may remain either, since it could be mistaken for
        // a complete one.
        QCOMPARE(readFile(m_dropboxCopy), dropbox);
        QVERIFY(!QFileInfo::exists(backup));
        QCOMPARE(window.syncFilePaths(), QStringList(m_file));
    }

    // Taking over a document of another device.

    void takingOverCopiesIntoAFreeFolder_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("left closed") << false;
        QTest::newRow("opened") << true;
    }

    // A document made on the other device lies in the app folder without a local file. The test
    // leads the user first to a folder where the name is taken, then to a free one, and expects
    // the copy, the list entry and, if wanted, the open document there.
    void takingOverCopiesIntoAFreeFolder()
    {
        QFETCH(bool, open);
        QVERIFY(QDir().mkpath(m_appFolder));
        const QString source = m_appFolder + QStringLiteral("/Neu.wl2");
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Mobil")));
        setModified(source, SyncTime);
        const QString taken = path(QStringLiteral("ziel/Neu.wl2"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("ziel"))));
        // A different document of the same name, with the project name "Alt". Choosing this folder
        // has to raise the question, and the file has to be unchanged at the end.
        QVERIFY(appfixture::projectFile(taken, QStringLiteral("Alt")));
        const QString free = path(QStringLiteral("frei"));
        QVERIFY(QDir().mkpath(free));
        const QString target = free + QStringLiteral("/Neu.wl2");
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;

        // The queue gives eight dialogs: two confirmations, the file, another confirmation, the
        // occupied folder, the question about it, the free folder, and whether to open the
        // document. The positions used below follow from this order.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answerFile(source).answer(QMessageBox::Ok);
        dialogs.answerFile(path(QStringLiteral("ziel"))).answerCustom(OtherFolder).answerFile(free);
        dialogs.answer(open ? QMessageBox::Yes : QMessageBox::No);
        formAction(&window, "actionSyncNewDropboxFile")->trigger();
        QCOMPARE(dialogs.pendingAnswers(), 0);

        const QVector<RecordedDialog> calls = dialogs.calls();
        QCOMPARE(calls.size(), 8);
        compareBox(calls.at(0), QMessageBox::Information, Title,
                   QStringLiteral("Um die Dropbox-Synchronisation für ein auf dem Mobilgerät neu erstelltes Dokument "
                                  "einzuschalten, muss das Dokument im Ihrem Dropbox-Ordner (Unterordner Apps/Ostrana) "
                                  "liegen.\nDas Dokument wird in einen lokalen Ordner kopiert und steht dort zur "
                                  "Bearbeitung zur Verfügung.\nBearbeiten Sie immer die Datei in diesem Ordner und nie "
                                  "im Dropbox-Ordner!\nStellen Sie sicher, dass das Dokument nie gleichzeitig auf "
                                  "beiden Geräten bearbeitet wird, da sonst ein Konflikt auftritt.\n\nVorgang "
                                  "fortsetzen?"));
        QCOMPARE(calls.at(2).file.kind, platform::ui::FileDialogKind::Open);
        QCOMPARE(calls.at(2).file.caption, QStringLiteral("Dokument auswählen"));
        // The file dialog has to start in the app folder, because only documents lying there can
        // be synchronised.
        QCOMPARE(calls.at(2).file.directory, m_appFolder);
        QCOMPARE(calls.at(2).file.filter, QStringLiteral("Werklog (*.wl2 *.wlg)"));
        QCOMPARE(calls.at(4).file.kind, platform::ui::FileDialogKind::Directory);
        QCOMPARE(calls.at(4).file.caption, Title);
        // Names the full path of the file in the way, and offers to replace it, to choose another
        // folder or to give up.
        compareBox(calls.at(5), QMessageBox::Warning, Title, QStringLiteral("%1 besteht bereits.\n").arg(taken));
        const QVector<platform::ui::CustomButton> buttons = calls.at(5).message.customButtons;
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons.at(0).text, Replace);
        QCOMPARE(buttons.at(0).role, QMessageBox::AcceptRole);
        QCOMPARE(buttons.at(1).role, QMessageBox::AcceptRole);
        QCOMPARE(buttons.at(2).role, QMessageBox::NoRole);
        compareBox(calls.at(7), QMessageBox::Information, Title,
                   QStringLiteral("Das Dokument Neu.wl2 steht jetzt zur Bearbeitung im Ordner %1 zur Verfügung.\nDie "
                                  "Synchronisation über Dropbox wurde für das Dokument eingeschaltet.\nWenn die mobile "
                                  "Bearbeitung des Dokuments dauerhaft nicht mehr erforderlich ist, schalten Sie die "
                                  "Synchronisation aus, um den Speicherplatz in Ihrer Dropbox freizugeben.\n\nStellen "
                                  "Sie sicher, dass das Dokument nie gleichzeitig auf beiden Geräten bearbeitet wird, "
                                  "da sonst ein Konflikt auftritt.\n\nDokument zur Bearbeitung öffnen?")
                       .arg(free));
        QCOMPARE(calls.at(7).message.buttons, QMessageBox::Yes | QMessageBox::No);

        QCOMPARE(readFile(target), readFile(source));
        // As with switching on, the new file takes the time of its source and the list records it,
        // so the pair starts out as unchanged on both sides.
        QCOMPARE(QFileInfo(target).lastModified(), SyncTime);
        QCOMPARE(appfixture::storedProjectName(taken), QStringLiteral("Alt"));
        QCOMPARE(window.syncFilePaths(), QStringList(target));
        QCOMPARE(window.lastSyncDate(target), SyncTime);
        // A comparison of two truth values: the document is open on the target exactly when the
        // user said yes. The recent files follow the same rule, so a document only copied does not
        // appear there.
        QCOMPARE(documentOf(&window)->filepath() == target, open);
        QCOMPARE(appfixture::recentFileList(), open ? QStringList(target) : QStringList());
    }

    void replacingAFileInUseIsRefused_data()
    {
        QTest::addColumn<QString>("use"); // how the old file is in use
        QTest::addColumn<bool>("replaced");
        QTest::newRow("open in this window") << "here" << false;
        QTest::newRow("working copy locked by another process") << "elsewhere" << false;
        // It holds edits never saved: nothing replaces them unasked.
        QTest::newRow("working copy a crash left") << "left" << false;
    }

    // The chosen folder holds a file of the same name that is in use. Even though the user picks
    // "Datei ersetzen", the window refuses, since replacing it would pull the file from under an
    // open document or orphan edits kept in a working copy.
    void replacingAFileInUseIsRefused()
    {
        QFETCH(QString, use);
        QFETCH(bool, replaced);
        QVERIFY(QDir().mkpath(m_appFolder));
        const QString source = m_appFolder + QStringLiteral("/Haus.wl2");
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Mobil")));
        // The working copy lies beside its document under the same name with this suffix. Rows
        // that do not open the document here create it by hand.
        const QString workingCopy = m_file + QStringLiteral(".workingcopy");
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        std::unique_ptr<tests::OtherProcessLock> lock;
        if (use == QLatin1String("here")) {
            QCOMPARE(window.openDocument(m_file, true, true), 0);
        } else {
            // An identical copy is enough, because its presence counts, not its content. Locked by
            // another process it means a running session; without a lock it is what a crashed one
            // left.
            QVERIFY(QFile::copy(m_file, workingCopy));
            if (use == QLatin1String("elsewhere")) {
                lock = std::make_unique<tests::OtherProcessLock>(workingCopy);
                QVERIFY(lock->isHeld());
            }
        }
        // Read after the preparations and directly before the attempt, so that any difference
        // later comes from the attempt itself.
        const QByteArray before = readFile(m_file);

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answerFile(source).answer(QMessageBox::Ok);
        dialogs.answerFile(path(QStringLiteral("lokal"))).answerCustom(Replace);
        dialogs.answer(replaced ? QMessageBox::No : QMessageBox::Ok);
        window.syncNewDropboxFile();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        if (replaced) {
            QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Mobil"));
            QVERIFY(!QFileInfo::exists(workingCopy));
            QCOMPARE(window.syncFilePaths(), QStringList(m_file));
            return;
        }
        // An abandoned working copy gets a longer text that names the file and tells how to rescue
        // the edits. The other two uses share the short one, as the user can end them by closing
        // the document.
        const QString inUse = use == QLatin1String("left")
                                  ? QStringLiteral("Neben der Datei liegt die Arbeitskopie %1 einer Sitzung, die nicht "
                                                   "ordnungsgemäß beendet wurde. Sie enthält Änderungen, die nicht "
                                                   "gespeichert wurden.\nÖffnen Sie die Datei, um die Änderungen zu "
                                                   "übernehmen.")
                                        .arg(workingCopy)
                                  : QStringLiteral("Das Dokument ist momentan zur Bearbeitung geöffnet.");
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Fehler"),
                   QStringLiteral("Kopieren des Dokuments Haus.wl2 in den Ordner\n %1\n fehlgeschlagen.\n\n")
                           .arg(path(QStringLiteral("lokal")))
                       + inUse);
        QCOMPARE(readFile(m_file), before);
        if (use == QLatin1String("left"))
            QVERIFY(QFileInfo::exists(workingCopy));
        QCOMPARE(window.syncFileCount(), 0);
        // Closes the document before the temporary directory with its files is removed; the other
        // rows have nothing open.
        if (use == QLatin1String("here"))
            QVERIFY(window.closeDocument(false));
    }

    // The listed document lies in another folder but bears the same file name, and the app folder
    // can hold just one file of a name. The name alone therefore decides that this document is
    // synchronised already.
    void takingOverRefusesAListedName()
    {
        QVERIFY(QDir().mkpath(m_appFolder));
        const QString source = m_appFolder + QStringLiteral("/Haus.wl2");
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Mobil")));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        appfixture::listSyncFiles({{m_file, SyncTime}});
        window.loadSyncFileList();

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answerFile(source).answer(QMessageBox::Ok);
        window.syncNewDropboxFile();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // Four dialogs mean that the refusal comes right after the file was chosen and confirmed,
        // before the window asks for a target folder.
        QCOMPARE(dialogs.calls().size(), 4);
        compareBox(dialogs.last(), QMessageBox::Information, Title,
                   QStringLiteral("Synchronisation ist für dieses Dokument bereits eingeschaltet."));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal"));
        QCOMPARE(window.syncFilePaths(), QStringList(m_file));
    }

    // A copy that cannot replace the local file of its name, because the chosen file went before it was copied or is
    // damaged, leaves that file as it was.
    void failedReplaceKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("source"); // "gone" or "damaged"
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");   // the box's beginning; %1 the source, %2 the local file, %3 its folder
        QTest::newRow("gone") << "gone" << "Dateifehler"
                              << "Kopieren des Dokuments Haus.wl2 in den Ordner\n %3\n fehlgeschlagen.\n\nFehler 14\n";
        QTest::newRow("damaged") << "damaged" << "Dropbox Fehler"
                                 << "Die Dropbox-Datei\n%1\nist beschädigt und wurde nicht übernommen.\nDie lokale "
                                    "Datei\n%2\nbleibt unverändert.";
    }

    void failedReplaceKeepsTheOldFile()
    {
        QFETCH(QString, source);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(m_appFolder));
        const QString chosen = m_appFolder + QStringLiteral("/Haus.wl2");
        // In the "gone" row the file is not created at all: the scripted file dialog returns a
        // path with nothing behind it, as if the file had vanished after being chosen.
        if (source == QLatin1String("damaged")) {
            QVERIFY(appfixture::projectFile(chosen, QStringLiteral("Mobil")));
            QVERIFY(projectfiles::zeroPage(chosen, projectfiles::pageCount(chosen) / 2));
        }
        const QByteArray before = readFile(m_file);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;

        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answerFile(chosen).answer(QMessageBox::Ok);
        // The folder is that of the local Haus.wl2, so the user has agreed to replace it. The old
        // file may nevertheless go only once the new content has arrived and proved readable.
        dialogs.answerFile(path(QStringLiteral("lokal"))).answerCustom(Replace).answer(QMessageBox::Ok);
        window.syncNewDropboxFile();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, title);
        // The markers are replaced one by one instead of with arg(), which fills the lowest number
        // present: in the "gone" text, which has just %3, the first argument would land there and
        // insert the source instead of the folder.
        const QString expected = QString(text)
                                     .replace(QLatin1String("%1"), chosen)
                                     .replace(QLatin1String("%2"), m_file)
                                     .replace(QLatin1String("%3"), path(QStringLiteral("lokal")));
        QVERIFY2(dialogs.last().message.text.startsWith(expected), qPrintable(dialogs.last().message.text));
        QCOMPARE(readFile(m_file), before);
        // A failed takeover must not leave an entry, or the next synchronisation would treat the
        // old local file and this copy as a pair.
        QCOMPARE(window.syncFileCount(), 0);
    }

    // Short instructions.

    void shortInstructions_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<QString>("heading");
        QTest::newRow("mobile device") << QByteArray("actionDropboxSyncShortHelpMobile") << "mit einem Mobilgerät";
        QTest::newRow("notebook") << QByteArray("actionDropboxSyncShortHelpNotebook") << "mit einem Notebook";
    }

    // Both menu entries open the same dialog class with the same sections; the first line tells
    // which kind of device the instructions are for.
    void shortInstructions()
    {
        QFETCH(QByteArray, action);
        QFETCH(QString, heading);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        QString text;
        // The dialog is gone once the action returns, so its text is read while it is shown and
        // kept in a variable outside the function. The returned code closes the dialog as
        // accepted.
        dialogs.answerDialog([&text](QDialog *dialog) {
            text = dialog->findChild<QTextEdit *>()->toPlainText();
            return int(QDialog::Accepted);
        });
        formAction(&window, action.constData())->trigger();
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXSyncShortHelpDialog"));
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Kurzanleitung Dropbox Synchronisation"));
        // Takes the text up to the first line break, so that a heading mentioned further down does
        // not count.
        QVERIFY2(text.section(QLatin1Char('\n'), 0, 0).contains(heading), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Voraussetzungen:\n")));
        QVERIFY(text.contains(QStringLiteral("\nSynchronisation bestehender Werklogs:\n")));
        QVERIFY(text.endsWith(QStringLiteral("\n\nWARNUNG:\nStellen Sie sicher, dass ein Werklog NIE gleichzeitig "
                                             "auf beiden Geräten bearbeitet wird,\nda sonst ein Konflikt auftritt.")));
    }
};

// The class is declared in a source file and not in a header, so the code that Qt's meta-object
// compiler generates for Q_OBJECT is included below, after the class it refers to.
WL_TEST_MAIN(TestVLXMainWindowSyncSwitch)
#include "tst_vlxmainwindow_syncswitch.moc"
