/*
 * Runs the album upload dialog against an FTP server on the loopback address and compares what the
 * user sees with what lands in the server's root folder. A test queues its dialog answers, creates
 * the dialog and calls upload(), which fills the form and waits for the end of the run; then it
 * checks the boxes, the status line, the files and the settings. Project, server and root folder
 * are shared, so init() empties the folder and the settings before each test. The failure tests
 * add a second server that breaks on purpose.
 */
#include "diary/document/vlxdocument.h"
#include "diary/sync/vlxftphandler.h"
#include "diary/sync/vlxphotoalbumuploaddialog.h"
#include "tests/diary/sync/albumproject.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

class TestVLXPhotoAlbumUploadDialog : public QObject
{
    Q_OBJECT

    // Failures other than the loopback server's upload faults.
    enum { NoServer = -2, NoFault = -1 };

    // Fills the form, starts the upload and waits until the run has ended (dialog closed or ready again).
    void upload(VLXPhotoAlbumUploadDialog &dialog, const QString &target, const QString &user = "werklog",
                bool remember = false, const QString &host = " 127.0.0.1 ")
    {
        // The default host has blanks around it while the album addresses expected below have
        // none, so a successful run with it also shows that they are dropped. All five inputs are
        // set on every call, so whatever a test put there before is replaced.
        dialog.findChild<QLineEdit *>(QStringLiteral("host_"))->setText(host);
        dialog.findChild<QLineEdit *>(QStringLiteral("userID_"))->setText(user);
        dialog.findChild<QLineEdit *>(QStringLiteral("password_"))->setText(QStringLiteral("geheim"));
        dialog.findChild<QLineEdit *>(QStringLiteral("filename_"))->setText(target);
        dialog.findChild<QCheckBox *>(QStringLiteral("rememberPassword_"))->setChecked(remember);
        dialog.upload_clicked();
        auto *button = dialog.findChild<QPushButton *>(QStringLiteral("upload_"));
        // The button tells the end of a run only because it is disabled while one is under way; if
        // it stayed enabled, the wait would return at once and the checks would see a
        // half-finished upload. On a timeout QVERIFY leaves just this helper: the test is marked
        // as failed, but its remaining lines still run.
        QVERIFY(QTest::qWaitFor([&] { return button->isEnabled() || dialog.result() == QDialog::Accepted; }, 30000));
    }

    QString status(VLXPhotoAlbumUploadDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("lblProgressBar_"))->text();
    }

    // Answers the success dialog with its URL field recorded, starting the browser.
    void expectSuccess(tests::ScriptedDialogs &dialogs)
    {
        // Only queues the answer, so it has to be called before upload(), and after the answers to
        // boxes that come earlier. The slot is invoked by name and runs directly, since the dialog
        // lives in this thread; result() therefore already holds what the slot set.
        dialogs.answerDialog([this](QDialog *dialog) {
            m_shownUrl = dialog->findChild<QLineEdit *>(QStringLiteral("url_"))->text();
            QMetaObject::invokeMethod(dialog, "startBrowser_clicked");
            return dialog->result();
        });
    }

    QStringList serverFiles(const QString &folder) const
    {
        // Lists files only, sorted by name: subfolders such as the images folder do not show up,
        // and two lists can be compared directly. A folder that does not exist gives an empty
        // list.
        return QDir(m_root.filePath(folder)).entryList(QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<AlbumProject>(QStringList{"Ansicht", "Detail"});
        QVERIFY(m_project->isOpen());
    }

    void init()
    {
        QVERIFY(m_root.isValid());
        // removeRecursively() deletes the root folder itself as well, so it is created again under
        // the same path, which a server started for an earlier test still serves.
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        // The server is started for the first test and then kept; a later test tries again only if
        // it is not running.
        QVERIFY2(m_server.isRunning() || m_server.start(tests::LoopbackServer::Ftp, m_root.path()),
                 qPrintable(m_server.errorText()));
        // The port is static state of the handler. It lets the tests type a host without a port
        // and still reach the loopback server.
        VLXFtpHandler::setPortForTesting(m_server.port());
        // Without this a dialog could start with the host, user or password that an earlier test
        // had it store.
        QSettings().clear();
        m_shownUrl.clear();
    }

    void cleanupTestCase() { m_project.reset(); }

    void createsTheTargetPathAndUploads()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The answers are used in the order they are queued: first the question about the missing
        // folders, then the success dialog.
        dialogs.answer(QMessageBox::Yes);
        expectSuccess(dialogs);
        VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
        // Both kinds of separator are mixed on purpose. The question, the address and the server's
        // folders have to show bau/2026.
        upload(dialog, QStringLiteral("bau\\2026/fotos.html"));

        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().first().message.text,
                 QStringLiteral("Der Pfad \n bau/2026 \nexistiert nicht auf dem Server!\nSollen die nötigen Ordner "
                                "angelegt werden?"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(status(dialog), QStringLiteral("Hochladen beendet."));
        QCOMPARE(m_shownUrl, QStringLiteral("http://127.0.0.1/bau/2026/fotos.html"));
        QCOMPARE(shell.openedUrls, QList<QUrl>({QUrl(QStringLiteral("http://127.0.0.1/bau/2026/fotos.html"))}));

        QCOMPARE(serverFiles(QStringLiteral("bau/2026")), QStringList({"fotos.html"}));
        const QStringList photos = serverFiles(QStringLiteral("bau/2026/fotos_images"));
        // The images folder has to hold exactly the files of the document's temporary folder, so a
        // file missing or left over on either side fails here.
        QCOMPARE(photos, QDir(m_project->document()->tempFolder()).entryList(QDir::Files, QDir::Name));
        QCOMPARE(photos.size(), 4);   // two pictures and their thumbnails
        QFile page(m_root.filePath(QStringLiteral("bau/2026/fotos.html")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        // The page has to refer to each photo by a path relative to itself, or the links would
        // break on the server.
        for (const QString &photo : photos)
            QVERIFY2(html.contains(("fotos_images/" + photo).toLatin1()), html.constData());
        QCOMPARE(QSettings().value(QStringLiteral("PhotoAlbumUploadDialog/LIP")), QVariant(QString()));
        // The file name is stored as typed, with its backslash, not in the form used for the
        // server.
        QCOMPARE(QSettings().value(QStringLiteral("PhotoAlbumUploadDialog/Filename")).toString(),
                 QStringLiteral("bau\\2026/fotos.html"));
    }

    void namesPageAndImagesFolder_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("images");
        QTest::newRow("no suffix") << "projekt" << "projekt.htm" << "projekt_images";
        // Only a suffix in small letters counts: projekt.HTM is taken as a name without one, so
        // .htm is appended to the page and the images folder keeps the capitals.
        QTest::newRow("suffix in capitals") << "projekt.HTM" << "projekt.HTM.htm" << "projekt.HTM_images";
        QTest::newRow("html") << "projekt.html" << "projekt.html" << "projekt_images";
        QTest::newRow("htm, no folder") << "c.htm" << "c.htm" << "c_images";
    }

    void namesPageAndImagesFolder()
    {
        QFETCH(QString, target);
        QFETCH(QString, page);
        QFETCH(QString, images);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        expectSuccess(dialogs);
        VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
        upload(dialog, target);
        // The success dialog is the only one: a target directly in the root folder raises no
        // question about missing folders.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(serverFiles(QString()), QStringList({page}));
        QCOMPARE(serverFiles(images).size(), 4);
        QCOMPARE(m_shownUrl, QStringLiteral("http://127.0.0.1/") + page);
        // The document has to know the same folder name as the server, whichever row ran before on
        // the shared project.
        QCOMPARE(m_project->document()->photoAlbumDir(), images);
    }

    // The port typed for the FTP server is not the web server's: the album's address leaves it out.
    void theAlbumAddressLeavesOutTheFtpPort()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        expectSuccess(dialogs);
        VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
        upload(dialog, QStringLiteral("fotos"), QStringLiteral("werklog"), false,
               QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_shownUrl, QStringLiteral("http://127.0.0.1/fotos.htm"));
    }

    void clashesStopTheUpload()
    {
        QFile existing(m_root.filePath(QStringLiteral("fotos.html")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("alt");
        existing.close();
        {
            tests::ScriptedDialogs dialogs;
            // No declines the overwriting; Ok closes the box that then reports the cancelled
            // upload.
            dialogs.answer(QMessageBox::No).answer(QMessageBox::Ok);
            VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
            upload(dialog, QStringLiteral("fotos.html"));
            QCOMPARE(dialogs.calls().size(), 2);
            QCOMPARE(dialogs.calls().at(0).message.text,
                     QStringLiteral("Die Datei fotos.html existiert bereits auf dem Server!\nSoll die Datei "
                                    "überschrieben werden?"));
            QCOMPARE(dialogs.calls().at(1).message.title, QStringLiteral("Fotoalbum hochladen"));
            QCOMPARE(dialogs.calls().at(1).message.text, QStringLiteral("Hochladen abgebrochen."));
            QCOMPARE(status(dialog), QStringLiteral("Hochladen abgebrochen."));
            QVERIFY(dialog.result() != QDialog::Accepted);
        }
        // Reading the old content back shows that the file was not replaced, not just that a file
        // of that name is still there.
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("alt"));
        // Folders are listed too, so an images folder created before the question was answered
        // would be noticed.
        QCOMPARE(QDir(m_root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"fotos.html"}));

        // remove() closes the file first, so it does not matter that it is still open from the
        // check above.
        QVERIFY(existing.remove());
        QVERIFY(QDir(m_root.path()).mkdir(QStringLiteral("fotos.html")));
        tests::ScriptedDialogs dialogs;
        // A folder in the way cannot be overwritten, so the first box only informs and takes Ok
        // instead of Yes or No.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
        upload(dialog, QStringLiteral("fotos.html"));
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(0).message.text,
                 QStringLiteral("Hochladen nicht möglich, da ein Verzeichnis mit dem Namen fotos.html existiert!"));
        QCOMPARE(dialogs.calls().at(1).message.text, QStringLiteral("Hochladen abgebrochen."));
        QCOMPARE(QDir(m_root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"fotos.html"}));
    }

    // Each failure is told in one box that names it, for the server as typed with its port; a run that fails at
    // a photo leaves no page on the server.
    void failureShowsOneBoxAndNoPage_data()
    {
        // In the text column %1 stands for the port, which is known only at run time, and * for
        // the name of the photo that failed.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("text");
        const QString upload = QStringLiteral("Hochladen der Datei fehlgeschlagen.\nFTP-Fehler:\n");
        QTest::newRow("server cannot be reached")
            << int(NoServer) << "werklog"
            << "Verbinden mit dem FTP server:\n ftp://127.0.0.1:%1\nfehlgeschlagen.\nFTP-Fehler:\n"
               "Keine Verbindung zum FTP-Server 127.0.0.1:%1.";
        QTest::newRow("login refused")
            << int(NoFault) << "niemand"
            << "Login bei dem FTP server:\n ftp://127.0.0.1:%1\nfehlgeschlagen.\nFTP-Fehler:\n"
               "Die Anmeldung wurde abgelehnt. Bitte prüfen Sie User-ID und Passwort.";
        QTest::newRow("connection broken during a photo")
            << int(tests::LoopbackServer::BreakDuringUpload) << "werklog"
            << upload + "Die Verbindung zum FTP-Server 127.0.0.1:%1 wurde beim Senden der Datei fotos_images/* "
                        "unterbrochen.";
        QTest::newRow("server full, 552 to the upload")
            << int(tests::LoopbackServer::FullAtUpload552) << "werklog"
            << upload + "Der FTP-Server 127.0.0.1:%1 hat keinen Platz mehr für die Datei fotos_images/*.";
        QTest::newRow("server full, 452 after the data")
            << int(tests::LoopbackServer::FullAfterData452) << "werklog"
            << upload + "Der FTP-Server 127.0.0.1:%1 hat keinen Platz mehr für die Datei fotos_images/*.";
    }

    void failureShowsOneBoxAndNoPage()
    {
        QFETCH(int, fault);
        QFETCH(QString, user);
        QFETCH(QString, text);
        tests::LoopbackServer failing;
        quint16 port = m_server.port();
        // The two values of the enum are negative to stay apart from the server's own faults.
        // NoFault takes neither branch and runs against the shared server, where the user name
        // makes the login fail.
        if (fault == NoServer) {
            QVERIFY(failing.start(tests::LoopbackServer::Ftp, m_root.path()));
            port = failing.port();
            // Starting and stopping a server yields a port that was free a moment ago and on which
            // nothing listens now.
            failing.stop();
        } else if (fault != NoFault) {
            // The second photo fails.
            QVERIFY2(failing.startFtpFailingUploads(m_root.path(), tests::LoopbackServer::FtpFault(fault), 2),
                     qPrintable(failing.errorText()));
            port = failing.port();
        }
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
        // The typed port has to win over the one set in init(), as the failing server listens on a
        // port of its own.
        upload(dialog, QStringLiteral("fotos.html"), user, false,
               QStringLiteral("127.0.0.1:%1").arg(port));

        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().first().message.title, QStringLiteral("FTP-Fehler"));
        const QString shown = dialogs.calls().first().message.text;
        // The converted pattern is anchored, so the whole message has to match, not a part of it.
        // The wildcard * does not match a slash, so it covers just the file name after
        // fotos_images/. arg() replaces every %1, which matters for the rows that name the port
        // twice.
        const QRegularExpression expected(QRegularExpression::wildcardToRegularExpression(text.arg(port)));
        QVERIFY2(expected.match(shown).hasMatch(), qPrintable(shown));
        QCOMPARE(status(dialog), QStringLiteral("Hochladen fehlgeschlagen."));
        QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("upload_"))->isEnabled());
        // The page has to be sent after the photos; sent first, it would stay on the server with
        // links to photos that never arrived.
        QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("fotos.html"))));
        // With the fault set to the second upload, the first photo gets through and stays on the
        // server. The negative cases end before a photo is sent.
        if (fault >= 0)
            QVERIFY(!serverFiles(QStringLiteral("fotos_images")).isEmpty());
    }

    void settingsAndInputChecks()
    {
        {
            tests::ScriptedDialogs dialogs;
            dialogs.answer(QMessageBox::Ok);
            VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
            upload(dialog, QStringLiteral("fotos"), QString());
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.calls().first().message.title, QStringLiteral("Fehlende Eingabe"));
            QCOMPARE(dialogs.calls().first().message.text, QStringLiteral("Sie müssen eine User-ID eingeben!"));
            // init() has cleared the settings, so the key could only come from this run: the input
            // check has to come before the saving.
            QVERIFY(!QSettings().contains(QStringLiteral("PhotoAlbumUploadDialog/Host")));
        }

        // The settings are written before the session, which fails here at the login.
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXPhotoAlbumUploadDialog dialog(nullptr, m_project->document());
        dialog.findChild<QLineEdit *>(QStringLiteral("password_"))->setText(QStringLiteral("falsch"));
        upload(dialog, QStringLiteral("fotos"), QStringLiteral("niemand"), true);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.calls().at(0).message.title, QStringLiteral("FTP-Fehler"));
        QVERIFY(dialogs.calls().at(0).message.text.startsWith(
            QStringLiteral("Login bei dem FTP server:\n ftp://127.0.0.1:%1\nfehlgeschlagen.\nFTP-Fehler:\n")
                .arg(m_server.port())));
        QCOMPARE(status(dialog), QStringLiteral("Hochladen fehlgeschlagen."));
        QSettings settings;
        // This is the password upload() typed into the form, stored because remember is true in
        // this run.
        QCOMPARE(settings.value(QStringLiteral("PhotoAlbumUploadDialog/LIP")).toString(), QStringLiteral("geheim"));
        // The host keeps its blanks here; they are dropped for the connection, not for the
        // settings.
        QCOMPARE(settings.value(QStringLiteral("PhotoAlbumUploadDialog/Host")).toString(),
                 QStringLiteral(" 127.0.0.1 "));
        // User, group and other bits: only the user reads and writes.
        QCOMPARE(QFile::permissions(settings.fileName()) & 0x0fff, QFileDevice::ReadUser | QFileDevice::WriteUser);

        // A new dialog reads them back.
        VLXPhotoAlbumUploadDialog again(nullptr, m_project->document());
        QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("userID_"))->text(), QStringLiteral("niemand"));
        QVERIFY(again.findChild<QCheckBox *>(QStringLiteral("rememberPassword_"))->isChecked());
        QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("password_"))->text(), QStringLiteral("geheim"));
    }

private:
    std::unique_ptr<AlbumProject> m_project;
    QTemporaryDir m_root;
    // Declared after m_root and so destroyed before it: the server is gone by the time its folder
    // is removed.
    tests::LoopbackServer m_server;
    // Written by the answer from expectSuccess() and emptied in init(), so an address seen in one
    // test cannot satisfy the next.
    QString m_shownUrl;
};

WL_TEST_MAIN(TestVLXPhotoAlbumUploadDialog)
#include "tst_vlxphotoalbumuploaddialog.moc"
