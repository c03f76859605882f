/*
 * Runs the update check in-process against a loopback server's raw reply and compares the
 * decision, the dialog and the files left behind. A typical test writes config.txt and
 * versions.txt, starts the server with serve(), queues an answer in ScriptedDialogs and calls
 * run(), which gets a decision from check() and passes it to ShowDecision(). The answer must be
 * queued first, because the dialog is answered inside run(). answerWith() builds it and can fill a
 * SeenDialog for the test to compare afterwards. init() and cleanup() give each data row its own
 * folder, port, time-out and language.
 */
#include "tests/platform/files/killedwriter.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"
#include "tests/verprobe/workfolder.h"
#include "verprobe/core/checkfiles.h"
#include "verprobe/core/updatecheck.h"
#include "verprobe/dialogs/checkdialog.h"
#include "verprobe/dialogs/updatedialogs.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTextEdit>

using namespace verprobe;
using tests::LoopbackServer;

namespace {

// Builds a reply that passes both server checks: 200 OK in the status line, and an empty line
// before the body. For the body "ramvero:1\r\n" the Content-Length is 11, as the line end counts
// too.
QByteArray okReply(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\n\r\n" + body;
}

// What a test sees of a dialog before answering it.
struct SeenDialog {
    QString id;
    QString caption;
    QString label;
    QString list;      // edit 1002
    QString heading;   // edit 1003
    QString checkBoxText;
    bool checkBoxShown = false;
    // The texts keep their "&" shortcut marks, so tests compare with "&Cancel", not "Cancel".
    QStringList buttons;
    // The object name, not the text: "1" is the button that updates or confirms. It stays empty
    // when no button is the default.
    QString defaultButton;
    QString focus;
};

// Copies plain values out of the dialog, so that a test can compare them after the dialog has been
// answered. A child that the dialog does not have leaves its field at the default, which is how
// one function serves the dialogs 101, 102 and 103.
SeenDialog inspect(QDialog *dialog)
{
    SeenDialog seen;
    seen.id = dialog->objectName();
    seen.caption = dialog->windowTitle();
    if (auto *label = dialog->findChild<QLabel *>("label"))
        seen.label = label->text();
    if (auto *edit = dialog->findChild<QTextEdit *>("1002"))
        seen.list = edit->toPlainText();
    if (auto *edit = dialog->findChild<QTextEdit *>("1003"))
        seen.heading = edit->toPlainText();
    if (auto *box = dialog->findChild<QCheckBox *>("1001")) {
        seen.checkBoxText = box->text();
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false
        // while a parent is not on the screen.
        seen.checkBoxShown = !box->isHidden();
    }
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        seen.buttons.append(button->text());
        if (button->isDefault())
            seen.defaultButton = button->objectName();
    }
    if (dialog->focusWidget())
        seen.focus = dialog->focusWidget()->objectName();
    return seen;
}

// Ticks the checkbox (or not), then answers with a button id ("1", "2"), "escape" or the close box ("").
tests::ScriptedDialogs::DialogScript answerWith(const QString &answer, bool tick, SeenDialog *seen = nullptr)
{
    // The script runs later, inside the dialog, so answer and tick are captured by value. Of seen
    // only the pointer is copied: the SeenDialog must live until the dialog has been answered.
    return [=](QDialog *dialog) {
        if (seen)
            *seen = inspect(dialog);
        // The tick must be set before the answer, which ends the dialog. It also works on a hidden
        // box, so the interactive rows can show that a tick has no effect there.
        if (auto *box = dialog->findChild<QCheckBox *>("1001"))
            box->setChecked(tick);
        if (answer == QLatin1String("escape")) {
            // Sent straight to the dialog, the key needs no keyboard focus or active window, and
            // it has been handled when sendEvent() returns.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(dialog, &escape);
        } else if (answer.isEmpty()) {
            // Closing is kept apart from Escape because the results differ: in dialog 101 a ticked
            // Escape remembers the list, a ticked close does not.
            dialog->close();
        } else {
            // The answer must be the object name of a button in this dialog, since findChild()
            // returns null for any other name.
            dialog->findChild<QPushButton *>(answer)->click();
        }
        return dialog->result();
    };
}

// Turns the line ends of the decision's texts into those that QTextEdit::toPlainText() gives:
// "a\r\nb\r\n" becomes "a\nb\n". The text is copied first because replace() changes the string it
// is called on.
QString shown(const QString &text)
{
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

// The checker's run in-process: files, server reply, decision and dialogs, on free ports.
class TestVerprobeCheck : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkFolder> m_folder;
    LoopbackServer m_server;
    // The port for the next check: one without a listener after init(), the server's own after
    // serve().
    quint16 m_port = 0;
    // The receive time-out that check() passes on. A test may shorten it for itself, as init()
    // sets it back to 5000.
    int m_timeoutMs = 5000;

    // Empties the settings and stores a language only when the value is valid, so an invalid
    // QVariant stands for "no language set". sync() writes the change out before a check follows.
    void setLanguage(const QVariant &value)
    {
        QSettings diary(QStringLiteral("Ostrana - Software"), QStringLiteral("Werklog"));
        diary.clear();
        if (value.isValid())
            diary.setValue(QStringLiteral("language"), value);
        diary.sync();
    }

    // Serves `reply` to the check; config.txt names the server's path.
    bool serve(const QByteArray &reply, LoopbackServer::RawEnding ending = LoopbackServer::CloseAfterReply)
    {
        if (!m_server.startRaw(reply, ending))
            return false;
        // Taken after the start, when the port is known. The address in config.txt names no port,
        // so check() hands this one over in its options. When the start fails, m_port keeps its
        // old value.
        m_port = m_server.port();
        return true;
    }

    // Writes a pair of files without errors of their own. The address needs both line ends after
    // it: with one or none, the check reports config.txt as invalid. "\n\n" does as well as
    // "\r\n\r\n", as other tests here show.
    void writeSetup(const QByteArray &installed)
    {
        m_folder->write("config.txt", "127.0.0.1/list.txt\r\n\r\n");
        m_folder->write("versions.txt", installed);
    }

    // Makes a new UpdateCheck for each call, so the decision follows from the files and the server
    // as they are now. It leaves showing the dialog to run(), which lets tests look at a decision
    // without scripting an answer.
    UpdateDecision check(bool startupMode)
    {
        UpdateCheckOptions options;
        options.startupMode = startupMode;
        options.port = m_port;
        options.receiveTimeoutMs = m_timeoutMs;
        return UpdateCheck(options).run();
    }

    // A run as the program does it: check, then the dialog with the scripted answer.
    UpdateDecision run(bool startupMode, tests::ScriptedDialogs &dialogs)
    {
        const UpdateDecision decision = check(startupMode);
        ShowDecision(decision);
        // An answer left over means that an expected dialog did not come up. QCOMPARE returns from
        // its function without a value when it fails, which run() cannot do, hence the lambda. The
        // failure is recorded and the decision is still returned.
        [&] { QCOMPARE(dialogs.pendingAnswers(), 0); }();
        return decision;
    }

private slots:
    // Runs before each test and, where there is a data function, before each of its rows, so no
    // row sees the files or the port of the one before.
    void init()
    {
        m_folder = std::make_unique<WorkFolder>();
        // Without a port number, listen() takes a free port from the system. The probe gives it up
        // when it goes out of scope at the end of init(), so a test that does not call serve()
        // meets a closed port.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_port = probe.serverPort();   // closed again: nobody listens there
        m_timeoutMs = 5000;
        // With no language stored the texts are German, which the expected strings of most tests
        // rely on.
        setLanguage(QVariant());
    }

    // Runs even when a failed comparison has left the test early, so a server started by one row
    // does not answer the next.
    void cleanup()
    {
        m_server.stop();
        m_folder.reset();
    }

    // The expected texts fix the order of the errors: config.txt, versions.txt, connection,
    // server, server file. Null and empty differ in these columns: a null reply starts no server,
    // while an empty one starts a server that sends nothing.
    void errorsAreListedInBitOrder_data()
    {
        QTest::addColumn<QByteArray>("config");     // null: no file
        QTest::addColumn<QByteArray>("versions");   // null: no file
        QTest::addColumn<QByteArray>("reply");      // null: nobody listens
        QTest::addColumn<QString>("errors");
        QTest::addColumn<int>("requests");
        const QByteArray config("127.0.0.1/list.txt\n\n");
        const QByteArray versions("ramvero:1\n");
        const QByteArray good = okReply("ramvero:1\r\n");
        // The server would answer properly here, but without config.txt there is no address to
        // ask, hence no request and no server error either.
        QTest::newRow("no config.txt") << QByteArray() << versions << good
                                       << "- Die Datei 'config.txt' fehlt im Programmordner.\r\n" << 0;
        // An invalid config.txt is reported, yet the address in its first line is still used. The
        // one request and the absence of server errors show it.
        QTest::newRow("one-line config.txt still asks") << QByteArray("127.0.0.1/list.txt") << versions << good
                                                        << "- Die Datei 'config.txt' ist ungültig.\r\n" << 1;
        QTest::newRow("two-line config.txt") << QByteArray("127.0.0.1/list.txt\n") << versions << good
                                             << "- Die Datei 'config.txt' ist ungültig.\r\n" << 1;
        QTest::newRow("no versions.txt") << config << QByteArray() << good
                                         << "- Die Datei 'versions.txt' fehlt im Programmordner.\r\n" << 1;
        QTest::newRow("no files at all") << QByteArray() << QByteArray() << good
                                         << "- Die Datei 'config.txt' fehlt im Programmordner.\r\n"
                                            "- Die Datei 'versions.txt' fehlt im Programmordner.\r\n" << 0;
        // Without any reply there is neither a status nor a body to accept, so a missing
        // connection brings the two server errors with it.
        const QString unreachable = "- Es wurde keine Internet-Verbindung gefunden.\r\n"
                                    "- Der Update-Server ist nicht erreichbar.\r\n"
                                    "- Die Server-Datei ist ungültig.\r\n";
        QTest::newRow("closed port") << config << versions << QByteArray() << unreachable << 0;
        // The request arrives, but the connection ends without a byte. That gives the same three
        // errors as a closed port; just the number of requests tells the two apart.
        QTest::newRow("server closes at once") << config << versions << QByteArray("") << unreachable << 1;
        // "200 OK" counts in the status line alone, not in the body or, as in the next row, in a
        // header. Both replies have an empty line before their body, so the server file is not
        // reported as invalid.
        QTest::newRow("404 whose body says 200 OK")
            << config << versions
            << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html>200 OK</html>\r\n")
            << "- Der Update-Server ist nicht erreichbar.\r\n" << 1;
        QTest::newRow("200 OK only after the status line")
            << config << versions << QByteArray("HTTP/1.0 302 Found\r\nX-Note: 200 OK\r\n\r\nramvero:2\r\n")
            << "- Der Update-Server ist nicht erreichbar.\r\n" << 1;
        // The status is accepted, but without an empty line nothing marks where the body begins,
        // so the server file is invalid.
        QTest::newRow("no empty line") << config << versions << QByteArray("HTTP/1.0 200 OK\r\nramvero:2\r\n")
                                       << "- Die Server-Datei ist ungültig.\r\n" << 1;
        // Four of the five errors at once. "junk" is a reply, so the connection counts as found,
        // but it has neither the status nor an empty line.
        QTest::newRow("everything at once") << QByteArray("127.0.0.1/list.txt") << QByteArray() << QByteArray("junk")
                                            << "- Die Datei 'config.txt' ist ungültig.\r\n"
                                               "- Die Datei 'versions.txt' fehlt im Programmordner.\r\n"
                                               "- Der Update-Server ist nicht erreichbar.\r\n"
                                               "- Die Server-Datei ist ungültig.\r\n" << 1;
    }

    void errorsAreListedInBitOrder()
    {
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, versions);
        QFETCH(QByteArray, reply);
        QFETCH(QString, errors);
        QFETCH(int, requests);
        if (!config.isNull())
            m_folder->write("config.txt", config);
        if (!versions.isNull())
            m_folder->write("versions.txt", versions);
        // For a null reply m_port keeps the port that init() found, where nobody listens.
        if (!reply.isNull())
            QVERIFY2(serve(reply), qPrintable(m_server.errorText()));

        tests::ScriptedDialogs dialogs;
        SeenDialog seen;
        dialogs.answerDialog(answerWith("1", false, &seen));
        const UpdateDecision decision = run(false, dialogs);
        QCOMPARE(decision.dialog, UpdateDecision::ErrorDialog);
        QCOMPARE(decision.errorText, errors);
        // An error that is shown still ends with 0. The exit code -1 belongs to an error that a
        // mark suppresses.
        QCOMPARE(decision.exitCode, 0);
        QCOMPARE(seen.id, QStringLiteral("102"));
        QCOMPARE(seen.list, shown(errors));
        QCOMPARE(m_server.receivedRequests().size(), requests);
        // The request is compared byte by byte. Its Host line names no port, although the server
        // listens on one picked for the test.
        if (requests > 0)
            QCOMPARE(m_server.receivedRequests().first(),
                     QByteArray("GET /list.txt HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n"));
    }

    // Expected choice of language: 31 and 55 give English, 54 and 111 Spanish, and a missing value
    // or another number such as 42 gives German.
    void languageChoosesTheTexts_data()
    {
        QTest::addColumn<QVariant>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("checkBox");
        QTest::addColumn<QString>("configMissing");
        QTest::addColumn<int>("edition");
        QTest::newRow("31 English") << QVariant(31) << "The check for updates failed due to the following errors:"
                                    << "Your programs are up to date." << "&Don't show again"
                                    << "- The file 'config.txt' does not exist in program folder." << int(English);
        QTest::newRow("55 English") << QVariant(55) << "The check for updates failed due to the following errors:"
                                    << "Your programs are up to date." << "&Don't show again"
                                    << "- The file 'config.txt' does not exist in program folder." << int(English);
        QTest::newRow("54 Spanish") << QVariant(54)
                                    << "La prueba de actualizaciones falló por los siguientes errores:"
                                    << "Su programa está en el último estado." << "&No mostrar este aviso de nuevo"
                                    << "- El archivo 'config.txt' no está en la carpeta del programa."
                                    << int(Spanish);
        QTest::newRow("111 Spanish") << QVariant(111)
                                     << "La prueba de actualizaciones falló por los siguientes errores:"
                                     << "Su programa está en el último estado." << "&No mostrar este aviso de nuevo"
                                     << "- El archivo 'config.txt' no está en la carpeta del programa."
                                     << int(Spanish);
        const QString germanHeading = "Die Update-Prüfung ist aufgrund folgender Fehler fehlgeschlagen:";
        QTest::newRow("no value") << QVariant() << germanHeading << "Ihre Programme sind auf dem aktuellen Stand."
                                  << "&Nicht mehr anzeigen" << "- Die Datei 'config.txt' fehlt im Programmordner."
                                  << int(German);
        QTest::newRow("42") << QVariant(42) << germanHeading << "Ihre Programme sind auf dem aktuellen Stand."
                            << "&Nicht mehr anzeigen" << "- Die Datei 'config.txt' fehlt im Programmordner."
                            << int(German);
    }

    // Takes one language through all three dialogs by changing the files between runs: without
    // config.txt the error dialog comes, with equal versions the notice, and with an older
    // installed version the update list. The server's reply stays the same throughout.
    void languageChoosesTheTexts()
    {
        QFETCH(QVariant, language);
        QFETCH(QString, heading);
        QFETCH(QString, notice);
        QFETCH(QString, checkBox);
        QFETCH(QString, configMissing);
        QFETCH(int, edition);
        setLanguage(language);
        m_folder->write("versions.txt", "ramvero:1\n");
        QVERIFY2(serve(okReply("ramvero:1\r\n")), qPrintable(m_server.errorText()));

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        SeenDialog errors;
        SeenDialog upToDate;
        SeenDialog updates;
        dialogs.answerDialog(answerWith("1", false, &errors));
        run(true, dialogs);
        QCOMPARE(errors.heading, heading);
        // The decision's text ends its lines with "\r\n", the edit field gives "\n", so the
        // expected line gets a plain "\n".
        QCOMPARE(errors.list, configMissing + "\n");
        QCOMPARE(errors.checkBoxText, checkBox);

        m_folder->write("config.txt", "127.0.0.1/list.txt\n\n");
        dialogs.answerDialog(answerWith("1", false, &upToDate));
        run(false, dialogs);
        QCOMPARE(upToDate.id, QStringLiteral("103"));
        QCOMPARE(upToDate.heading, notice);

        m_folder->write("versions.txt", "ramvero:0\n");
        dialogs.answerDialog(answerWith("1", false, &updates));
        run(false, dialogs);
        QCOMPARE(updates.id, QStringLiteral("101"));
        // The recorder has been there since before the first run, so the single address also shows
        // that confirming the other two dialogs opens no page.
        QCOMPARE(shell.openedUrls, QList<QUrl>{UpdatePageUrl(Language(edition))});
    }

    void editionsHaveTheirOwnUpdatePages()
    {
        const QUrl pages[] = {UpdatePageUrl(German), UpdatePageUrl(English), UpdatePageUrl(Spanish)};
        for (const QUrl &page : pages) {
            QCOMPARE(page.scheme(), QStringLiteral("http"));
            QCOMPARE(page.path(), QStringLiteral("/update.php"));
        }
        // All three pairs are compared, since two hosts that each differ from a third could still
        // be equal to one another.
        QVERIFY(pages[0].host() != pages[1].host());
        QVERIFY(pages[1].host() != pages[2].host());
        QVERIFY(pages[0].host() != pages[2].host());
    }

    // Each expected line holds the name, the installed version and the server's version, in the
    // form "prog\t 1\t Update: 2\r\n". An empty list means that nothing is offered.
    void versionsAreCompared_data()
    {
        QTest::addColumn<bool>("startupMode");
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<QByteArray>("known");   // null: no versions_known.txt
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("updates");
        // Lines that start with ";" or a blank are skipped, so " baukosten:1" is no old version of
        // baukosten. Its real line equals the server's, which leaves ramvero as the one update.
        QTest::newRow("skipped, ignored and equal lines")
            << false << QByteArray("ramvero:2014-5\n;x\n baukosten:1\nbaukosten:2014-05\n") << QByteArray()
            << QByteArray("ramvero:2014-6\r\nbaukosten:2014-05\r\n") << QByteArray("ramvero\t 2014-5\t Update: 2014-6\r\n");
        // Versions are compared as text for being different, not for being newer: 2.0 on the
        // server is offered over an installed 2.1. The next row shows that even a trailing blank
        // makes a difference.
        QTest::newRow("lower version on the server") << false << QByteArray("prog:2.1\r\n") << QByteArray()
                                                     << QByteArray("prog:2.0\r\n") << QByteArray("prog\t 2.1\t Update: 2.0\r\n");
        QTest::newRow("trailing blank differs") << false << QByteArray("prog:1\r\n") << QByteArray()
                                                << QByteArray("prog:1 \r\n") << QByteArray("prog\t 1\t Update: 1 \r\n");
        QTest::newRow("names differing in case") << false << QByteArray("Prog:1") << QByteArray()
                                                 << QByteArray("prog:2") << QByteArray();
        QTest::newRow("tab-indented line and line without colon")
            << false << QByteArray("\tprog:1\nprog\n") << QByteArray() << QByteArray("prog:2\r\n") << QByteArray();
        // Here the server repeats the names with their leading character, so they would match if
        // the installed lines were read. The empty result shows that those lines are skipped, not
        // just left without a partner.
        QTest::newRow("skipped even when the server names them")
            << false << QByteArray(";prog:1\n prog:1\n\tprog:1\n") << QByteArray()
            << QByteArray(";prog:2\r\n prog:2\r\n\tprog:2\r\n") << QByteArray();
        QTest::newRow("server line without colon") << false << QByteArray("prog:1") << QByteArray()
                                                   << QByteArray("prog\r\n") << QByteArray();
        // The first line with the name decides. "prog:1" equals the installed version, and
        // "prog:2" after it is not looked at.
        QTest::newRow("first server line of a name") << false << QByteArray("prog:1") << QByteArray()
                                                     << QByteArray("prog:1\r\nprog:2\r\n") << QByteArray();
        // The name ends at the first colon, and what follows belongs to the version: "prog:1:2" is
        // prog in version 1:2.
        QTest::newRow("colon in the version") << false << QByteArray("prog:1:2") << QByteArray()
                                              << QByteArray("prog:1:3") << QByteArray("prog\t 1:2\t Update: 1:3\r\n");
        QTest::newRow("order of versions.txt") << false << QByteArray("b:1\na:1\n") << QByteArray()
                                               << QByteArray("a:2\r\nb:2\r\n")
                                               << QByteArray("b\t 1\t Update: 2\r\na\t 1\t Update: 2\r\n");
        // Twelve server lines are taken into account. p12 stands in the twelfth and is found,
        // going from 0 to 1, while prog in the thirteenth is not, although its version differs.
        QByteArray twelve;
        for (int i = 1; i <= 12; ++i)
            twelve += "p" + QByteArray::number(i) + ":1\r\n";
        QTest::newRow("13th server line never matches") << false << QByteArray("p12:0\nprog:1\n") << QByteArray()
                                                        << twelve + "prog:2\r\n" << QByteArray("p12\t 0\t Update: 1\r\n");
        QByteArray twenty;
        for (int i = 1; i <= 20; ++i)
            twenty += "p" + QByteArray::number(i) + ":1\n";
        QTest::newRow("21st installed line ignored") << false << twenty + "prog:1\n" << QByteArray()
                                                     << QByteArray("prog:2\r\np20:2\r\n")
                                                     << QByteArray("p20\t 1\t Update: 2\r\n");
        // At start-up the known list counts as well: the server's 2 differs from the installed 1
        // but equals the known 2, so nothing is offered.
        QTest::newRow("known version acknowledged") << true << QByteArray("prog:1") << QByteArray("prog:2\r\n")
                                                    << QByteArray("prog:2\r\n") << QByteArray();
        // The known version decides whether the update is offered, but the line still names the
        // installed one: 1, not 2.
        QTest::newRow("server beyond the known version") << true << QByteArray("prog:1") << QByteArray("prog:2\r\n")
                                                         << QByteArray("prog:3\r\n")
                                                         << QByteArray("prog\t 1\t Update: 3\r\n");
        // A known line that has the name but no colon silences the program, whereas a program that
        // the known list does not name, as in the next row, is offered as usual.
        QTest::newRow("known line without colon") << true << QByteArray("prog:1") << QByteArray("prog\r\n")
                                                  << QByteArray("prog:3\r\n") << QByteArray();
        QTest::newRow("program not in the known list") << true << QByteArray("prog:1") << QByteArray("other:5")
                                                       << QByteArray("prog:2\r\n")
                                                       << QByteArray("prog\t 1\t Update: 2\r\n");
        QTest::newRow("interactive mode ignores the known list")
            << false << QByteArray("prog:1") << QByteArray("prog:2\r\n") << QByteArray("prog:2\r\n")
            << QByteArray("prog\t 1\t Update: 2\r\n");
    }

    void versionsAreCompared()
    {
        QFETCH(bool, startupMode);
        QFETCH(QByteArray, installed);
        QFETCH(QByteArray, known);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, updates);
        writeSetup(installed);
        if (!known.isNull())
            m_folder->write("versions_known.txt", known);
        QVERIFY2(serve(okReply(body)), qPrintable(m_server.errorText()));

        const UpdateDecision decision = check(startupMode);
        QCOMPARE(decision.errorBits, 0);
        QCOMPARE(decision.updateList, updates);
        // The mere presence of the known list changes the outcome at start-up: with nothing to
        // offer, no dialog comes instead of the up-to-date notice. Interactive runs show the
        // notice either way.
        const bool knownCounts = startupMode && !known.isNull();
        QCOMPARE(decision.dialog, !updates.isEmpty() ? UpdateDecision::UpdatesDialog
                                  : knownCounts      ? UpdateDecision::NoDialog
                                                     : UpdateDecision::UpToDateDialog);
        QCOMPARE(decision.bodyCopy, body);
    }

    // The list is remembered when three things hold: start-up mode, a tick, and an answer other
    // than the close box. Cancel and Escape therefore remember it too. The update page depends on
    // button "1" alone, whatever the mode or the tick.
    void updateDialogAnswers_data()
    {
        QTest::addColumn<bool>("startupMode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("pageOpened");
        QTest::newRow("ticked, update") << true << "1" << true << true << true;
        QTest::newRow("ticked, cancel") << true << "2" << true << true << false;
        QTest::newRow("ticked, escape") << true << "escape" << true << true << false;
        QTest::newRow("ticked, close box") << true << "" << true << false << false;
        QTest::newRow("unticked, update") << true << "1" << false << false << true;
        QTest::newRow("unticked, cancel") << true << "2" << false << false << false;
        QTest::newRow("interactive, update") << false << "1" << true << false << true;
        QTest::newRow("interactive, escape") << false << "escape" << true << false << false;
    }

    void updateDialogAnswers()
    {
        QFETCH(bool, startupMode);
        QFETCH(QString, answer);
        QFETCH(bool, tick);
        QFETCH(bool, remembered);
        QFETCH(bool, pageOpened);
        // The byte fc is "ü" in Latin-1, and the "r" after it ends the hex escape. The dialog must
        // show "Büro", while versions_known.txt must get the byte unchanged. ramvero is equal on
        // both sides and so stays out of the list.
        const QByteArray body("B\xfcro:2\r\nramvero:7\r\n");
        writeSetup("B\xfcro:1\nramvero:7\n");
        // The marks are there beforehand so that their removal can be seen. They do not keep the
        // update dialog from coming, as the start-up rows show.
        m_folder->write("msg1.txt", "no messages");
        m_folder->write("msg2.txt", "no messages");
        QVERIFY2(serve(okReply(body)), qPrintable(m_server.errorText()));

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        SeenDialog seen;
        dialogs.answerDialog(answerWith(answer, tick, &seen));
        const UpdateDecision decision = run(startupMode, dialogs);
        QCOMPARE(decision.exitCode, 0);
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Ostrana Update"));
        QCOMPARE(seen.id, QStringLiteral("101"));
        QCOMPARE(seen.label, QStringLiteral("Updates:"));
        QCOMPARE(seen.list, QStringLiteral("Büro\t 1\t Update: 2\n"));
        QCOMPARE(seen.checkBoxText, QStringLiteral("&Nicht mehr anzeigen"));
        QCOMPARE(seen.checkBoxShown, startupMode);
        QCOMPARE(seen.buttons, (QStringList{"&Update...", "&Cancel"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("1"));
        QCOMPARE(seen.focus, QStringLiteral("1"));

        // The work folder is new and the test does not write this file, so its presence comes from
        // the answer.
        QCOMPARE(m_folder->exists("versions_known.txt"), remembered);
        if (remembered)
            QCOMPARE(m_folder->read("versions_known.txt"), body);
        QCOMPARE(shell.openedUrls, pageOpened ? QList<QUrl>{UpdatePageUrl(German)} : QList<QUrl>());
        // After the update dialog a start-up run forgets both marks, whatever the answer.
        QCOMPARE(m_folder->exists("msg1.txt"), !startupMode);
        QCOMPARE(m_folder->exists("msg2.txt"), !startupMode);
    }

    // At start-up, confirming writes the mark when the box is ticked and removes it when it is
    // not. Escape and the close box leave the file as it was, and so does an interactive run. This
    // Escape differs from that of dialog 101, which acts on the tick.
    void markFollowsTheCheckbox_data()
    {
        QTest::addColumn<bool>("upToDate");     // else an error
        QTest::addColumn<bool>("startupMode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QByteArray>("before");   // null: no mark file
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("error, ticked") << false << true << "1" << true << QByteArray() << QByteArray("no messages");
        // "old" is a mark file without the words "no messages", so it does not suppress the
        // dialog, and its content shows whether the run touched it.
        QTest::newRow("error, unticked") << false << true << "1" << false << QByteArray("old") << QByteArray();
        QTest::newRow("error, escape") << false << true << "escape" << true << QByteArray("old") << QByteArray("old");
        QTest::newRow("error, close box") << false << true << "" << true << QByteArray("old") << QByteArray("old");
        QTest::newRow("error, interactive") << false << false << "1" << true << QByteArray("old") << QByteArray("old");
        QTest::newRow("up to date, ticked") << true << true << "1" << true << QByteArray("old")
                                            << QByteArray("no messages");
        QTest::newRow("up to date, unticked") << true << true << "1" << false << QByteArray("old") << QByteArray();
        QTest::newRow("up to date, close box") << true << true << "" << true << QByteArray() << QByteArray();
        QTest::newRow("up to date, interactive") << true << false << "1" << true << QByteArray("no messages")
                                                 << QByteArray("no messages");
    }

    void markFollowsTheCheckbox()
    {
        QFETCH(bool, upToDate);
        QFETCH(bool, startupMode);
        QFETCH(QString, answer);
        QFETCH(bool, tick);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // Each dialog has its own mark: msg2.txt for the up-to-date notice, msg1.txt for errors.
        // The error itself comes from leaving out config.txt below.
        const QString mark = upToDate ? "msg2.txt" : "msg1.txt";
        m_folder->write("versions.txt", "ramvero:1\n");
        if (upToDate)
            m_folder->write("config.txt", "127.0.0.1/list.txt\n\n");
        if (!before.isNull())
            m_folder->write(mark, before);
        QVERIFY2(serve(okReply("ramvero:1\r\n")), qPrintable(m_server.errorText()));

        tests::ScriptedDialogs dialogs;
        SeenDialog seen;
        dialogs.answerDialog(answerWith(answer, tick, &seen));
        run(startupMode, dialogs);
        QCOMPARE(seen.id, upToDate ? QStringLiteral("103") : QStringLiteral("102"));
        QCOMPARE(seen.buttons, QStringList{"OK"});
        QCOMPARE(seen.focus, QStringLiteral("1"));
        QCOMPARE(seen.checkBoxShown, startupMode);
        // read() alone could not tell a removed file from an empty one, since QByteArray treats
        // null and empty as equal. The check for existence separates them.
        QCOMPARE(m_folder->exists(mark), !after.isNull());
        QCOMPARE(m_folder->read(mark), after);
        QVERIFY(!m_folder->exists("versions_known.txt"));
    }

    // One folder goes through four runs: a list is acknowledged, the same list stays silent at
    // start-up, an interactive run shows it all the same, and a changed list is offered again.
    void startupRunsRememberTheAcknowledgedList()
    {
        const QByteArray body("ramvero:2014-6\r\nbaukosten:2014-05\r\n");
        writeSetup("ramvero:2014-5\nbaukosten:2014-05\n");
        m_folder->write("msg1.txt", "no messages");
        m_folder->write("msg2.txt", "no messages");
        QVERIFY2(serve(okReply(body)), qPrintable(m_server.errorText()));
        tests::ScriptedDialogs dialogs;
        // Cancel with a tick is enough to acknowledge the list; the update page need not be
        // opened.
        dialogs.answerDialog(answerWith("2", true));
        QCOMPARE(run(true, dialogs).dialog, UpdateDecision::UpdatesDialog);
        QCOMPARE(m_folder->read("versions_known.txt"), body);
        QVERIFY(!m_folder->exists("msg1.txt"));
        QVERIFY(!m_folder->exists("msg2.txt"));

        // Same list again: nothing to show (an unscripted dialog would fail here).
        const UpdateDecision again = run(true, dialogs);
        QCOMPARE(again.dialog, UpdateDecision::NoDialog);
        QCOMPARE(again.exitCode, 0);

        // Interactive runs still offer what the installed versions lack.
        SeenDialog seen;
        dialogs.answerDialog(answerWith("2", false, &seen));
        run(false, dialogs);
        QCOMPARE(seen.list, QStringLiteral("ramvero\t 2014-5\t Update: 2014-6\n"));

        // A changed server version is offered again, against the installed version.
        QVERIFY2(serve(okReply("ramvero:2014-6\r\nbaukosten:2014-07\r\n")), qPrintable(m_server.errorText()));
        // ramvero's 2014-6 equals the known version and stays out, although 2014-5 is installed.
        // baukosten's 2014-07 differs from the known 2014-05 and is listed. The close box leaves
        // the remembered list alone, so it still holds the first body.
        dialogs.answerDialog(answerWith("", false, &seen));
        run(true, dialogs);
        QCOMPARE(seen.list, QStringLiteral("baukosten\t 2014-05\t Update: 2014-07\n"));
        QCOMPARE(m_folder->read("versions_known.txt"), body);
    }

    // A folder that cannot be written, as an installed program folder: the acknowledged list and the marks go to the
    // user's data folder, where the next start-up runs find them; the folder stays as it was.
    void readOnlyFolderKeepsTheWrittenFilesInTheDataFolder()
    {
        const QByteArray body("ramvero:2014-6\r\n");
        writeSetup("ramvero:2014-5\n");
        QVERIFY2(serve(okReply(body)), qPrintable(m_server.errorText()));
        // Taken after the setup and compared at the end, so that a file written into the folder by
        // one of the runs would show.
        const QStringList before = m_folder->files();
        const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        tests::UnwritableFolder readOnly(m_folder->path(), tests::UnwritableFolder::ReadOnly);
        // Root can write in spaces where the permissions forbid it, so without the guard in effect
        // the runs would use the folder itself and the test would prove nothing.
        if (!readOnly.isEffective())
            QSKIP("root's rights over file permissions could not be given up");

        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(answerWith("2", true));
        QCOMPARE(run(true, dialogs).dialog, UpdateDecision::UpdatesDialog);
        QFile known(data.filePath(QStringLiteral("versions_known.txt")));
        QVERIFY(known.open(QIODevice::ReadOnly));
        QCOMPARE(known.readAll(), body);
        // Same list again: nothing to show (an unscripted dialog would fail here).
        QCOMPARE(run(true, dialogs).dialog, UpdateDecision::NoDialog);

        // With the server gone the next run ends in an error, which leads to the second kind of
        // written file, the mark. The run after it must find that mark in the data folder and stay
        // silent.
        m_server.stop();
        dialogs.answerDialog(answerWith("1", true));
        QCOMPARE(run(true, dialogs).dialog, UpdateDecision::ErrorDialog);
        QFile mark(data.filePath(QStringLiteral("msg1.txt")));
        QVERIFY(mark.open(QIODevice::ReadOnly));
        QCOMPARE(mark.readAll(), QByteArray("no messages"));
        QCOMPARE(run(true, dialogs).dialog, UpdateDecision::NoDialog);
        QCOMPARE(m_folder->files(), before);
        // The data folder lies outside the work folder, so cleanup() does not clear it. Files left
        // there could silence the dialogs of later tests.
        known.remove();
        mark.remove();
    }

    // The words "no messages" anywhere in the file suppress the error, so text around them does no
    // harm, while "no message" is not enough. Interactive runs ignore the mark.
    void suppressedErrorEndsTheStartupRun_data()
    {
        QTest::addColumn<bool>("startupMode");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<bool>("suppressed");
        QTest::newRow("mark") << true << QByteArray("no messages") << true;
        QTest::newRow("mark inside other text") << true << QByteArray("x\r\nno messages\r\n") << true;
        QTest::newRow("other text") << true << QByteArray("no message") << false;
        QTest::newRow("interactive") << false << QByteArray("no messages") << false;
    }

    void suppressedErrorEndsTheStartupRun()
    {
        QFETCH(bool, startupMode);
        QFETCH(QByteArray, mark);
        QFETCH(bool, suppressed);
        m_folder->write("versions.txt", "ramvero:1\n");
        m_folder->write("msg1.txt", mark);
        // No config.txt is written, so each row has an error without needing a server.
        tests::ScriptedDialogs dialogs;
        // An answer is queued just for the rows that show a dialog, since run() fails when one is
        // left over.
        if (!suppressed)
            dialogs.answerDialog(answerWith("", false));
        const UpdateDecision decision = run(startupMode, dialogs);
        // -1 marks the suppressed error. Other start-up runs without a dialog, such as one with a
        // known list and nothing new, end with 0.
        QCOMPARE(decision.exitCode, suppressed ? -1 : 0);
        QCOMPARE(decision.dialog, suppressed ? UpdateDecision::NoDialog : UpdateDecision::ErrorDialog);
        QCOMPARE(m_folder->read("msg1.txt"), mark);
    }

    void upToDateNoticeInStartupMode_data()
    {
        QTest::addColumn<bool>("startupMode");
        QTest::addColumn<QByteArray>("mark");    // msg2.txt, null: none
        QTest::addColumn<QByteArray>("known");   // versions_known.txt, null: none
        QTest::addColumn<bool>("shown");
        QTest::newRow("start-up") << true << QByteArray() << QByteArray() << true;
        QTest::newRow("start-up, mark") << true << QByteArray("no messages") << QByteArray() << false;
        // The known list is empty here but not null, so the file is written. Its presence is
        // enough to keep the notice away, whatever it holds.
        QTest::newRow("start-up, known list") << true << QByteArray() << QByteArray("") << false;
        QTest::newRow("interactive, mark and known list") << false << QByteArray("no messages")
                                                          << QByteArray("ramvero:1") << true;
    }

    void upToDateNoticeInStartupMode()
    {
        QFETCH(bool, startupMode);
        QFETCH(QByteArray, mark);
        QFETCH(QByteArray, known);
        QFETCH(bool, shown);
        writeSetup("ramvero:1\n");
        if (!mark.isNull())
            m_folder->write("msg2.txt", mark);
        if (!known.isNull())
            m_folder->write("versions_known.txt", known);
        QVERIFY2(serve(okReply("ramvero:1\r\n")), qPrintable(m_server.errorText()));
        tests::ScriptedDialogs dialogs;
        if (shown)
            dialogs.answerDialog(answerWith("1", false));
        const UpdateDecision decision = run(startupMode, dialogs);
        QCOMPARE(decision.dialog, shown ? UpdateDecision::UpToDateDialog : UpdateDecision::NoDialog);
        QCOMPARE(decision.exitCode, 0);
    }

    void updateListKeepsWholeLinesWithinItsBuffer_data()
    {
        QTest::addColumn<QByteArray>("installed");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("lines");
        QByteArray installed;
        QByteArray body;
        for (int i = 0; i < 12; ++i) {
            const QByteArray name = QByteArray(198, 'a' + char(i)) + QByteArray::number(10 + i);
            installed += name + ":1\n";
            body += name + ":2\r\n";
        }
        QTest::newRow("twelve 200-character names") << installed << body << 4;
        // Five long lines and a short one. The fifth long line no longer fits, and the short one
        // after it is not added either: the list ends at the first line left out.
        QTest::newRow("short line after a full list") << installed.left(5 * 203) + "short:1\n"
                                                      << body.left(5 * 204) + "short:2\r\n" << 4;
    }

    void updateListKeepsWholeLinesWithinItsBuffer()
    {
        QFETCH(QByteArray, installed);
        QFETCH(QByteArray, body);
        QFETCH(int, lines);
        writeSetup(installed);
        QVERIFY2(serve(okReply(body)), qPrintable(m_server.errorText()));
        const UpdateDecision decision = check(false);
        // A line of the list has 216 characters: 200 for the name and 16 for "\t 1\t Update:
        // 2\r\n". Four make 864, and a fifth, which would make 1080, is dropped whole instead of
        // being cut.
        QCOMPARE(decision.updateList.size(), lines * 216);
        QCOMPARE(decision.updateList.count("\r\n"), lines);
        QVERIFY(decision.updateList.startsWith(installed.left(200) + "\t 1\t Update: 2\r\n"));
        // The fourth name starts after three installed lines, at 3 * 203 = 609, so the list must
        // end with a complete fourth line.
        QVERIFY(decision.updateList.endsWith(installed.mid(3 * 203, 200) + "\t 1\t Update: 2\r\n"));

        tests::ScriptedDialogs dialogs;
        SeenDialog seen;
        dialogs.answerDialog(answerWith("2", false, &seen));
        // Shows the decision already checked above, where run() would make a new one.
        ShowDecision(decision);
        QCOMPARE(seen.list.count('\n'), lines);
    }

    void tooLongAddressIsAnInvalidConfig_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("host of 3000 characters") << QByteArray(3000, 'h') + "/list.txt";
        QTest::newRow("path of 3000 characters") << "127.0.0.1/" + QByteArray(3000, 'p');
    }

    void tooLongAddressIsAnInvalidConfig()
    {
        QFETCH(QByteArray, address);
        // Both line ends are there, so the length alone makes the file invalid.
        m_folder->write("config.txt", address + "\n\n");
        m_folder->write("versions.txt", "ramvero:1\n");
        QVERIFY2(serve(okReply("ramvero:2\r\n")), qPrintable(m_server.errorText()));
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(answerWith("1", false));
        const UpdateDecision decision = run(false, dialogs);
        // Exactly this one error: unlike a config.txt with too few lines, an overlong address is
        // not asked at all, so no server error joins it.
        QCOMPARE(decision.errorBits, int(ConfigInvalid));
        QCOMPARE(decision.errorText, QStringLiteral("- Die Datei 'config.txt' ist ungültig.\r\n"));
        QVERIFY(m_server.receivedRequests().isEmpty());
    }

    void stalledServerEndsTheCheckAfterOneWait()
    {
        writeSetup("ramvero:1\n");
        // One byte arrives and then nothing more, while the connection stays open, so the check
        // has to end the wait itself.
        QVERIFY2(serve("H", LoopbackServer::StallAfterReply), qPrintable(m_server.errorText()));
        m_timeoutMs = 500;
        QElapsedTimer timer;
        timer.start();
        const UpdateDecision decision = check(false);
        // Ended by the receive wait, not by the request's deadline.
        QVERIFY2(timer.elapsed() < UpdateCheckOptions().requestLimitMs, QByteArray::number(timer.elapsed()));
        // The single byte counts as a connection, so NoConnection is not among the errors.
        QCOMPARE(decision.errorBits, ServerUnavailable | ServerFileInvalid);
    }

    // One deadline holds for the whole request: a server that sends a byte every half second, each well
    // within the receive time-out, ends the check as no connection at all.
    void drippingServerEndsTheCheckAtItsDeadline()
    {
        // Pins the default, since the run below sets a shorter deadline of its own to keep the
        // test quick.
        QCOMPARE(UpdateCheckOptions().requestLimitMs, 20000);
        writeSetup("ramvero:1\n");
        // About 40 s of dripping for the whole reply.
        const QByteArray reply = okReply("ramvero:2\r\n");
        // The reply has 76 bytes: 65 up to the empty line and 11 of body. At half a second each
        // they take about 38 s, far beyond the deadline of 3 s.
        QVERIFY(reply.size() > 70);
        QVERIFY2(serve(reply, LoopbackServer::DripReply), qPrintable(m_server.errorText()));
        // check() does not set a request limit, so the options are filled in here. The receive
        // time-out stays at 5000 ms, longer than the gap between two bytes, which leaves the
        // deadline as what ends the request.
        UpdateCheckOptions options;
        options.port = m_port;
        options.receiveTimeoutMs = m_timeoutMs;
        options.requestLimitMs = 3000;
        QElapsedTimer timer;
        timer.start();
        const UpdateDecision decision = UpdateCheck(options).run();
        // Before the whole reply could have come, which the server holds to its pace.
        QVERIFY2(timer.elapsed() < reply.size() * LoopbackServer::DripIntervalMs, QByteArray::number(timer.elapsed()));
        // Bytes did arrive, but a request cut off by its deadline counts as no connection, unlike
        // the stalled server above.
        QCOMPARE(decision.errorBits, NoConnection | ServerUnavailable | ServerFileInvalid);
        QVERIFY(decision.updateList.isEmpty());
        QCOMPARE(decision.dialog, UpdateDecision::ErrorDialog);
    }

    // The remembered copy holds at most 2000 bytes: of 11 + 2989 = 3000, the first 2000 are kept.
    // Shorter bodies are kept whole, and the 17 bytes of the last row show that odd line ends are
    // not converted.
    void knownVersionsGetTheBodyVerbatim_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("size");
        QTest::newRow("3000 bytes") << "ramvero:2\r\n" + QByteArray(2989, 'x') << 2000;
        QTest::newRow("10 bytes") << QByteArray("ramvero:2\n") << 10;
        QTest::newRow("line ends as sent") << QByteArray("ramvero:2\r\nx:\r\r\n\n") << 17;
    }

    void knownVersionsGetTheBodyVerbatim()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, size);
        writeSetup("ramvero:1\n");
        QVERIFY2(serve(okReply(body)), qPrintable(m_server.errorText()));
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(answerWith("2", true));
        const UpdateDecision decision = run(true, dialogs);
        QCOMPARE(decision.dialog, UpdateDecision::UpdatesDialog);
        QCOMPARE(m_folder->read("versions_known.txt"), body.left(size));
    }

    // A checker killed while it writes one of its files leaves that file, which the next write of it removes.
    void killedWriteLeavesNothingAfterTheNext_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("known versions") << verprobe::KnownVersionsFile << QByteArray("ramvero:2\n");
        QTest::newRow("mark of no messages") << verprobe::ErrorMarkFile << QByteArray("no messages");
    }

    void killedWriteLeavesNothingAfterTheNext()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        // Both writers are wrapped into one callable for KilledWriter. It returns true in either
        // case, so the outcome is judged by the files, not by this value.
        const auto write = [&] {
            if (file == verprobe::KnownVersionsFile)
                verprobe::WriteKnownVersions(content);
            else
                verprobe::SetNoMessagesMark(file, true);
            return true;
        };
        // An empty string means that nothing was found wrong; otherwise the comparison prints the
        // text.
        QCOMPARE(tests::KilledWriter::nextWriteClearsUp(m_folder->path(), write), QString());
        QCOMPARE(m_folder->read(file), content);
    }

    // Sizes and rectangles are in dialog units, not pixels. Each row is named after the dialog it
    // expects, and its versions.txt brings that dialog up against the server's version 1: 0 gives
    // the list, no file an error, 1 the notice.
    void dialogsAreLaidOutInDialogUnits_data()
    {
        QTest::addColumn<QByteArray>("versions");
        QTest::addColumn<QString>("font");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("checkBox");
        QTest::newRow("101") << QByteArray("ramvero:0\n") << "MS Sans Serif" << QSize(273, 170)
                             << QRect(7, 125, 260, 16);
        QTest::newRow("102") << QByteArray() << "Microsoft Sans Serif" << QSize(285, 126) << QRect(24, 73, 254, 16);
        QTest::newRow("103") << QByteArray("ramvero:1\n") << "MS Shell Dlg" << QSize(268, 90)
                             << QRect(7, 46, 254, 16);
    }

    void dialogsAreLaidOutInDialogUnits()
    {
        QFETCH(QByteArray, versions);
        QFETCH(QString, font);
        QFETCH(QSize, size);
        QFETCH(QRect, checkBox);
        writeSetup(versions);
        // writeSetup() writes versions.txt for each row, so it is taken away again where the row
        // wants an error. The bare name is resolved against the current directory.
        if (versions.isNull())
            QFile::remove("versions.txt");
        QVERIFY2(serve(okReply("ramvero:1\r\n")), qPrintable(m_server.errorText()));
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([&](QDialog *dialog) {
            auto *checkDialog = qobject_cast<CheckDialog *>(dialog);
            // The checks return without a value when they fail, but the script has to return a
            // result, so they sit in a lambda of their own.
            [&] {
                QVERIFY(checkDialog);
                QCOMPARE(dialog->objectName(), QString::fromLatin1(QTest::currentDataTag()));
                QCOMPARE(dialog->font().family(), font);
                QCOMPARE(dialog->font().pointSize(), 8);
                const QRect frame = checkDialog->toPixels(QRect(QPoint(0, 0), size));
                // Makes sure that toPixels() really scales: if it returned the units unchanged,
                // the comparisons below could pass on a wrong layout.
                QVERIFY(frame.width() > size.width() && frame.height() > size.height());
                // Equal minimum and maximum sizes mean that the dialog cannot be resized.
                QCOMPARE(dialog->minimumSize(), frame.size());
                QCOMPARE(dialog->maximumSize(), frame.size());
                // The run is interactive, so the checkbox is hidden, but it must still have its
                // place.
                QCOMPARE(dialog->findChild<QCheckBox *>("1001")->geometry(), checkDialog->toPixels(checkBox));
            }();
            return 0;
        });
        run(false, dialogs);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
WL_TEST_MAIN(TestVerprobeCheck)
#include "tst_verprobe_check.moc"
