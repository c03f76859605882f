/*
 * Runs the whole update check on HttpPort, the port the program uses: once in this process through
 * UpdateCheck and ShowDecision(), otherwise by starting the built binary. Each test first fills a
 * WorkFolder with input files, then starts a LoopbackServer if its case needs one, and only then
 * runs the check. Afterwards it compares the exit code and, depending on the test, the files, the
 * received requests and the dialog. When binding the port is denied, the test is skipped; any
 * other bind error fails it.
 */
#include "tests/support/loopbackserver.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"
#include "tests/verprobe/workfolder.h"
#include "verprobe/core/updatecheck.h"
#include "verprobe/dialogs/updatedialogs.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>

using namespace verprobe;
using tests::LoopbackServer;

namespace {

const QByteArray ListRequest("GET /list.txt HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");

QByteArray okReply(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

} // namespace

// The checker as the program runs it: port 80 and its own time-out, and the built binary itself.
class TestVerprobeProgram : public QObject
{
    Q_OBJECT

private:
    // Empty when the server runs on port 80; else why not.
    static QString startOnPort80(LoopbackServer &server, const QByteArray &reply)
    {
        if (server.startRaw(reply, LoopbackServer::CloseAfterReply, HttpPort))
            return QString();
        // Callers compare with this fixed text to choose between skipping and failing. They have
        // to do it themselves, because QSKIP only returns from the function it stands in.
        return server.accessDenied() ? QStringLiteral("EACCES") : server.errorText();
    }

private slots:
    void updateOfferOnPort80()
    {
        WorkFolder folder;
        folder.write("config.txt", "127.0.0.1/list.txt\n\n");
        // Only the first line leads to an offer. The key " baukosten" with its leading blank does
        // not match the server's baukosten, while the last line matches it with an equal version.
        folder.write("versions.txt", "ramvero:2014-5\n;x\n baukosten:1\nbaukosten:2014-05\n");
        LoopbackServer server;
        const QString failure = startOnPort80(server, okReply("ramvero:2014-6\r\nbaukosten:2014-05\r\n"));
        if (failure == QLatin1String("EACCES"))
            QSKIP("Binding port 80 needs root rights (EACCES)");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QString list;
        bool checkBoxHidden = false;
        // Set up before ShowDecision(), which opens the dialog that this lambda answers. The
        // lambda returns an int, so the test macros, which return without a value, cannot stand in
        // it; it copies what it sees into locals that are checked later.
        dialogs.answerDialog([&](QDialog *dialog) {
            list = dialog->findChild<QTextEdit *>("1002")->toPlainText();
            checkBoxHidden = dialog->findChild<QCheckBox *>("1001")->isHidden();
            dialog->findChild<QPushButton *>("1")->click();
            return dialog->result();
        });
        const char *const argv[] = {"verprobe", nullptr};
        UpdateCheckOptions options;   // port 80, 10 s
        // An argument count of 1 means the program name alone, so this is not start-up mode.
        options.startupMode = IsStartupMode(1, argv);
        const UpdateDecision decision = UpdateCheck(options).run();
        ShowDecision(decision);

        QCOMPARE(server.receivedRequests(), QList<QByteArray>{ListRequest});
        QCOMPARE(decision.updateList, QByteArray("ramvero\t 2014-5\t Update: 2014-6\r\n"));
        // QTextEdit gives its line ends back as a single LF, so the CR LF of updateList is not
        // found here.
        QCOMPARE(list, QStringLiteral("ramvero\t 2014-5\t Update: 2014-6\n"));
        QVERIFY(checkBoxHidden);
        QCOMPARE(shell.openedUrls, QList<QUrl>{UpdatePageUrl(German)});
        // Accepting the offer leaves the folder with its two input files; no versions_known.txt is
        // added.
        QCOMPARE(folder.files(), (QStringList{"config.txt", "versions.txt"}));
        QCOMPARE(decision.exitCode, 0);
    }

    void binaryWithNothingToShowNeedsNoDisplay_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("files");   // name, content, name, content, ...
        QTest::addColumn<QByteArray>("reply");    // null: no server
        QTest::addColumn<int>("exitCode");
        // There is no config.txt in this row, so the run ends in the error without any server.
        QTest::newRow("error suppressed by msg1.txt")
            << "-s" << QStringList{"versions.txt", "ramvero:1\n", "msg1.txt", "no messages"} << QByteArray() << 255;
        QTest::newRow("-sx is start-up mode too")
            << "-sx" << QStringList{"versions.txt", "ramvero:1\n", "msg1.txt", "no messages"} << QByteArray() << 255;
        // The body would offer version 2 for the local 1, but with status 404 it does not count as
        // a list and the run ends with 255.
        QTest::newRow("server error suppressed by msg1.txt")
            << "-s"
            << QStringList{"config.txt", "127.0.0.1/list.txt\n\n", "versions.txt", "ramvero:1\n", "msg1.txt",
                           "no messages"}
            << QByteArray("HTTP/1.0 404 Not Found\r\n\r\nramvero:2\r\n") << 255;
        // The server's 2014-6 differs from versions.txt but equals the entry in
        // versions_known.txt, so there is nothing to report and the exit code is 0.
        QTest::newRow("up to date with versions_known.txt")
            << "-s"
            << QStringList{"config.txt", "127.0.0.1/list.txt\n\n", "versions.txt", "ramvero:2014-5\n",
                           "versions_known.txt", "ramvero:2014-6\r\n"}
            << okReply("ramvero:2014-6\r\n") << 0;
    }

    void binaryWithNothingToShowNeedsNoDisplay()
    {
        QFETCH(QString, argument);
        QFETCH(QStringList, files);
        QFETCH(QByteArray, reply);
        QFETCH(int, exitCode);
        WorkFolder folder;
        // Names stand at even places, each followed by its content, hence the step of two.
        for (int i = 0; i + 1 < files.size(); i += 2)
            folder.write(files.at(i), files.at(i + 1).toLatin1());
        // Taken after the input files are written and before the program runs, so that any file it
        // adds or removes shows up.
        const QStringList before = folder.files();
        LoopbackServer server;
        // Null, not merely empty, marks the rows that run without a server.
        if (!reply.isNull()) {
            const QString failure = startOnPort80(server, reply);
            if (failure == QLatin1String("EACCES"))
                QSKIP("Binding port 80 needs root rights (EACCES)");
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // An inherited platform setting such as offscreen would let a dialog open unnoticed.
        // Without these variables the binary has to reach its exit code with no display named to
        // it.
        for (const char *display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(display));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(tests::TestEnvironment::binFolder() + "/verprobe", {argument});
        // This also returns false when the program could not be started; errorString() then tells
        // the reason.
        QVERIFY2(program.waitForFinished(30000), qPrintable(program.errorString()));
        // Checked first, because the exit code means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == exitCode, program.readAllStandardError().constData());
        QCOMPARE(folder.files(), before);
        // The same names could hide a rewritten file, so the contents are compared as well.
        for (int i = 0; i + 1 < files.size(); i += 2)
            QCOMPARE(folder.read(files.at(i)), files.at(i + 1).toLatin1());
        if (!reply.isNull())
            QCOMPARE(server.receivedRequests(), QList<QByteArray>{ListRequest});
    }

    // The program started by the diary at start-up: a server that drips its reply a byte every half second
    // (a minute for all of it) holds it no longer than the request's deadline; the error it ends with is
    // suppressed here by msg1.txt.
    void drippingServerLetsTheStartupCheckEnd()
    {
        WorkFolder folder;
        folder.write("config.txt", "127.0.0.1/list.txt\n\n");
        folder.write("versions.txt", "ramvero:1\n");
        folder.write("msg1.txt", "no messages");
        LoopbackServer server;
        // 45 bytes up to the blank line and 93 of body make 138; at half a second each, the whole
        // reply takes 69 s. The check below keeps it at a minute or more if the text is changed.
        const QByteArray reply = okReply("ramvero:2\r\n" + QByteArray(80, ';') + "\r\n");
        QVERIFY(reply.size() >= 120);
        if (!server.startRaw(reply, LoopbackServer::DripReply, HttpPort)) {
            if (server.accessDenied())
                QSKIP("Binding port 80 needs root rights (EACCES)");
            QFAIL(qPrintable(server.errorText()));
        }
        QProcess program;
        program.setWorkingDirectory(folder.path());
        // Started before the program, so the measured time includes its launch.
        QElapsedTimer timer;
        timer.start();
        program.start(tests::TestEnvironment::binFolder() + "/verprobe", {QStringLiteral("-s")});
        // Ended before the whole reply could have come, which the server holds to its pace.
        const int wholeReplyMs = reply.size() * LoopbackServer::DripIntervalMs;
        // A byte every half second keeps ending the single receive waits early, so the deadline
        // for the whole request has to stop this run.
        QVERIFY2(program.waitForFinished(wholeReplyMs), qPrintable(program.errorString()));
        QVERIFY2(timer.elapsed() < wholeReplyMs, QByteArray::number(timer.elapsed()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 255);
    }
};

WL_TEST_MAIN(TestVerprobeProgram)
#include "tst_verprobe_program.moc"
