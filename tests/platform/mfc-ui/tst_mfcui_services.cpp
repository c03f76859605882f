/*
 * Exercises the application services around the MFC-style windows: command line parsing, the
 * channel between program instances, launching programs and files, help requests, message box
 * types and the termination signal. Qt Test calls the private slots one by one, and a slot with a
 * _data twin runs once for each row of that table. Launches are caught by a recorder and checked
 * there. The module path and the list of help calls are static state, so the tests that change
 * them reset them as part of their own steps.
 */
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/instancechannel.h"
#include "platform/mfc-ui/instanceclient.h"
#include "platform/mfc-ui/messageboxstyle.h"
#include "platform/mfc-ui/modulefilename.h"
#include "platform/mfc-ui/shellexecute.h"
#include "platform/mfc-ui/terminationrequest.h"
#include "platform/mfc-ui/winexec.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <csignal>

namespace {

// InstanceChannel and InstanceClient derive the server name from this text, so both sides must be
// given the same one to meet.
const QString windowClass = QStringLiteral("Test - Mainframe");

} // namespace

class TestMfcUiServices : public QObject
{
    Q_OBJECT

private slots:
    void commandLines_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("printer");
        QTest::newRow("nothing") << QStringList() << int(CCommandLineInfo::FileNew) << "" << "";
        QTest::newRow("a file") << QStringList{"haus.rbk"} << int(CCommandLineInfo::FileOpen) << "haus.rbk" << "";
        // The leading slash is also the switch prefix, so an argument counts as a switch when the
        // text after it is a known one. This path matches none and stays a file name.
        QTest::newRow("an absolute path is no switch")
            << QStringList{"/home/a/haus.rbk"} << int(CCommandLineInfo::FileOpen) << "/home/a/haus.rbk" << "";
        QTest::newRow("print") << QStringList{"/p", "haus.rbk"} << int(CCommandLineInfo::FilePrint) << "haus.rbk"
                               << "";
        QTest::newRow("print with a dash") << QStringList{"-p", "haus.rbk"} << int(CCommandLineInfo::FilePrint)
                                           << "haus.rbk" << "";
        // File, printer, driver and port follow the switch in that order; the test compares the
        // first two.
        QTest::newRow("print to") << QStringList{"/pt", "haus.rbk", "Drucker", "Treiber", "Port"}
                                  << int(CCommandLineInfo::FilePrintTo) << "haus.rbk" << "Drucker";
        QTest::newRow("dde") << QStringList{"/dde"} << int(CCommandLineInfo::FileDDE) << "" << "";
        QTest::newRow("unregister in any case") << QStringList{"/UnRegister"} << int(CCommandLineInfo::AppUnregister)
                                                << "" << "";
        // An upper case /P is not the print switch, so it becomes the file name itself, and the
        // haus.rbk after it does not replace it. The row above shows that /UnRegister, in
        // contrast, matches in any case.
        QTest::newRow("shell switches keep their case") << QStringList{"/P", "haus.rbk"}
                                                        << int(CCommandLineInfo::FileOpen) << "/P" << "";
        // Unlike the unmatched /P, an unmatched argument with a dash is dropped: no file name is
        // set and the command stays FileNew.
        QTest::newRow("unknown dash switch") << QStringList{"-x"} << int(CCommandLineInfo::FileNew) << "" << "";
    }

    void commandLines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, command);
        QFETCH(QString, fileName);
        QFETCH(QString, printer);
        CCommandLineInfo info;
        info.Parse(arguments);
        QCOMPARE(int(info.m_nShellCommand), command);
        QCOMPARE(info.m_strFileName, fileName);
        QCOMPARE(info.m_strPrinterName, printer);
    }

    void theChannelCarriesANumberAndItsAnswer()
    {
        QVector<int> received;
        // The handler's return value travels back to the sender as the answer: 3 yields 0, any
        // other number yields -1.
        InstanceChannel channel(windowClass, [&](int number) {
            received << number;
            return number == 3 ? 0 : -1;
        });
        QVERIFY(channel.Listen());
        QVERIFY(QFile::exists(InstanceChannel::ServerName(windowClass)));
        QVERIFY(InstanceChannel::ServerName(windowClass).startsWith(tests::TestEnvironment::root()));

        // The other side blocks while it waits, so it runs in a thread of its own here.
        int answer = 99;
        // The worker writes sent and answer, and this thread reads them after isFinished() holds,
        // so they need no lock.
        bool sent = false;
        QThread *sender = QThread::create([&] {
            InstanceClient client(windowClass);
            sent = client.IsConnected() && client.Send(3, &answer);
        });
        sender->start();
        // QTRY_VERIFY keeps processing events while it polls, so the channel living in this thread
        // can serve the request. A plain QThread::wait() would stop the event loop while the
        // client waits for its answer.
        QTRY_VERIFY(sender->isFinished());
        delete sender;
        QVERIFY(sent);
        // The start value 99 is neither of the handler's results, so a 0 here must have come over
        // the channel.
        QCOMPARE(answer, 0);
        QCOMPARE(received, QVector<int>{3});
    }

    void aSecondInstanceRunsWithoutTheChannel()
    {
        InstanceChannel first(windowClass, [](int) { return 0; });
        QVERIFY(first.Listen());
        InstanceChannel second(windowClass, [](int) { return 0; });
        // The socket of a live instance takes the probing connection.
        QVERIFY(!second.Listen());
        QVERIFY(first.IsListening());
    }

    void aNameLeftByAnEndedInstanceIsTakenOver()
    {
        // A plain file at the socket's path plays the remains of an ended instance. Nothing
        // accepts a connection there, so Listen() may claim the name, in contrast to the live
        // instance in the test before. The inner block closes the file first.
        const QString name = InstanceChannel::ServerName(windowClass);
        {
            QFile stale(name);
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        InstanceChannel channel(windowClass, [](int) { return 0; });
        QVERIFY(channel.Listen());
        InstanceClient client(windowClass);
        QVERIFY(client.IsConnected());
    }

    void noInstanceNoConnection()
    {
        // Clears a socket file that may still lie at this name, so the client really finds nobody.
        QLocalServer::removeServer(InstanceChannel::ServerName(windowClass));
        InstanceClient client(windowClass);
        QVERIFY(!client.IsConnected());
        int answer = 0;
        // Send() without a connection has to report failure through its return value.
        QVERIFY(!client.Send(1, &answer));
    }

    // The column beside says whether an executable is put into the program folder; arguments is
    // what must remain once the program name is split off the command line.
    void programsStartFromTheProgramFolderFirst_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("in the program folder") << true << "verprobe.exe" << QStringList();
        QTest::newRow("on the path") << false << "verprobe.exe" << QStringList();
        QTest::newRow("with arguments") << false << "verprobe -s" << QStringList{"-s"};
    }

    void programsStartFromTheProgramFolderFirst()
    {
        QFETCH(bool, beside);
        QFETCH(QString, commandLine);
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        // Makes the temporary folder the program folder: the module is then <folder>/ramvero, and
        // the lookup for programs beside it starts in <folder>.
        ModuleFileName::Redirect(folder.filePath(QStringLiteral("ramvero")));
        if (beside) {
            QFile program(folder.filePath(QStringLiteral("verprobe")));
            QVERIFY(program.open(QIODevice::WriteOnly));
            // A newly created file normally has no execute permission, so it is added to make the
            // empty file pass as a program.
            program.setPermissions(program.permissions() | QFile::ExeOwner);
        }
        tests::ShellRecorder shell;
        // WinExec reports success by a value above 31; values up to 31 are error codes.
        QVERIFY(WinExec(commandLine, SW_SHOW) > 31);
        // An empty path ends the redirection, which theProgramFolderHasNoTrailingSeparator checks
        // against applicationFilePath().
        ModuleFileName::Redirect(QString());
        QCOMPARE(shell.started.size(), 1);
        // The .exe ending is gone in both cases. A program found beside the module is started by
        // its full path, otherwise by its bare name, which leaves the search to the path.
        QCOMPARE(shell.started.first().program,
                 beside ? folder.filePath(QStringLiteral("verprobe")) : QStringLiteral("verprobe"));
        QCOMPARE(shell.started.first().arguments, arguments);
        // The program folder is the working directory even when the program itself was not found
        // there.
        QCOMPARE(shell.started.first().workingDirectory, folder.path());
        // The recorder now reports a failed start, which must come out as error 2.
        shell.result = false;
        QCOMPARE(WinExec(commandLine, SW_SHOW), 2u);
    }

    void theProgramFolderHasNoTrailingSeparator()
    {
        ModuleFileName::Redirect(QStringLiteral("/opt/kalkuvo/ramvero"));
        QCOMPARE(ModuleFileName::Folder(), QStringLiteral("/opt/kalkuvo"));
        // A module directly under the root gives an empty folder, not "/", so that folder + "/" +
        // name still forms "/name".
        ModuleFileName::Redirect(QStringLiteral("/ramvero"));
        QCOMPARE(ModuleFileName::Folder(), QString());
        ModuleFileName::Redirect(QString());
        QCOMPARE(ModuleFileName::Path(), QCoreApplication::applicationFilePath());
    }

    void theOpenVerbTellsAddressesFromFiles()
    {
        tests::ShellRecorder shell;
        ShellExecuteOpen(QStringLiteral("https://www.example.org/hilfe/a.html"));
        ShellExecuteOpen(QStringLiteral("/tmp/bericht.rtf"));
        // Read as an address, "C:" would be a scheme named c, so a drive letter has to be
        // recognised as the start of a file path.
        ShellExecuteOpen(QStringLiteral("C:/daten/x.rbk"));
        QCOMPARE(shell.openedUrls.size(), 3);
        QCOMPARE(shell.openedUrls.at(0), QUrl(QStringLiteral("https://www.example.org/hilfe/a.html")));
        QCOMPARE(shell.openedUrls.at(1), QUrl::fromLocalFile(QStringLiteral("/tmp/bericht.rtf")));
        QVERIFY(shell.openedUrls.at(2).isLocalFile());
    }

    void helpRequestsAreKept()
    {
        // The calls are kept in static storage, so earlier entries would spoil the count of 2 and
        // the indexes below.
        HelpHook::Clear();
        HelpHook::WinHelp(QStringLiteral("/opt/ramvero.hlp"), HELP_CONTEXT, 0x10000 + 40026);
        HelpHook::HtmlHelp(QStringLiteral("Baukosten.chm::/0-Einleitung.html>Window2"));
        const QVector<HelpCall> calls = HelpHook::Calls();
        QCOMPARE(calls.size(), 2);
        // 0x10000 is 65536, and 65536 + 40026 = 105562: the context number must pass through
        // without being cut to 16 bits.
        QCOMPARE(calls.at(0).data, quintptr(105562));
        QCOMPARE(calls.at(0).command, UINT(HELP_CONTEXT));
        QCOMPARE(calls.at(1).topic, QStringLiteral("Baukosten.chm::/0-Einleitung.html>Window2"));
        HelpHook::Clear();
        QVERIFY(HelpHook::Calls().isEmpty());
    }

    // The column escape names the button that closing the box stands for: Cancel where there is
    // one, Ok when it is alone, and NoButton for yes/no and abort/retry/ignore, which offer no
    // neutral way out.
    void messageBoxTypesTranslateBothWays_data()
    {
        QTest::addColumn<UINT>("type");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("escape");
        QTest::newRow("ok, stop") << UINT(MB_OK | MB_ICONHAND) << int(QMessageBox::Ok) << int(QMessageBox::Critical)
                                  << int(QMessageBox::Ok);
        QTest::newRow("ok cancel") << UINT(MB_OKCANCEL) << int(QMessageBox::Ok | QMessageBox::Cancel)
                                   << int(QMessageBox::NoIcon) << int(QMessageBox::Cancel);
        QTest::newRow("yes no cancel, information")
            << UINT(MB_YESNOCANCEL | MB_ICONASTERISK) << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            << int(QMessageBox::Information) << int(QMessageBox::Cancel);
        QTest::newRow("yes no, question") << UINT(MB_YESNO | MB_ICONQUESTION) << int(QMessageBox::Yes | QMessageBox::No)
                                          << int(QMessageBox::Question) << int(QMessageBox::NoButton);
        QTest::newRow("retry cancel, exclamation")
            << UINT(MB_RETRYCANCEL | MB_ICONEXCLAMATION) << int(QMessageBox::Retry | QMessageBox::Cancel)
            << int(QMessageBox::Warning) << int(QMessageBox::Cancel);
        QTest::newRow("abort retry ignore")
            << UINT(MB_ABORTRETRYIGNORE) << int(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore)
            << int(QMessageBox::NoIcon) << int(QMessageBox::NoButton);
    }

    void messageBoxTypesTranslateBothWays()
    {
        QFETCH(UINT, type);
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(int, escape);
        const platform::ui::MessageRequest request = MessageBoxStyle::ToRequest("Kalkuvo", "Text", type);
        QCOMPARE(int(request.buttons), buttons);
        QCOMPARE(int(request.icon), icon);
        QCOMPARE(int(request.escapeButton), escape);
        UINT back = 0;
        // The way back must restore the exact type, button and icon bits together, so neither
        // direction may lose a flag.
        QVERIFY(MessageBoxStyle::FromRequest(request, &back));
        QCOMPARE(back, type);
        platform::ui::MessageRequest custom = request;
        // A type value has no bit for a check box, so such a request must be refused rather than
        // translated without it.
        custom.checkBoxText = QStringLiteral("Nicht mehr fragen");
        QVERIFY(!MessageBoxStyle::FromRequest(custom, &back));
    }

    void resultsTranslateBothWays()
    {
        for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
            QCOMPARE(MessageBoxStyle::ToResult(MessageBoxStyle::FromResult(id)), id);
        // A box that ended without a button counts as cancelled.
        QCOMPARE(MessageBoxStyle::ToResult(QMessageBox::NoButton), int(IDCANCEL));
    }

    void theDesktopsRequestToEndArrivesInTheEventLoop()
    {
        // The object and the spy must exist before the signal is raised, since SIGTERM by default
        // ends the process.
        TerminationRequest request;
        QSignalSpy received(&request, &TerminationRequest::received);
        std::raise(SIGTERM);
        // The notification arrives through the event loop, which wait() runs for up to 5000 ms.
        QVERIFY(received.wait(5000));
    }
};

WL_TEST_MAIN(TestMfcUiServices)
#include "tst_mfcui_services.moc"
