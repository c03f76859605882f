/*
 * Sends mails through the MAPI layer while an XdgEmailRecorder puts its own xdg-email on the PATH,
 * then compares the recorded command line, the copied attachment and the layer's list of sent
 * messages with what was handed over. Mail builds the C records for MAPISendMail, and reportFile()
 * supplies the attachment. A recorder has to exist before a library is loaded or a mail is sent,
 * because both depend on the program being found. The list of sent messages outlives a test, so
 * init() empties it.
 */
#include "platform/mapi/mapi.h"
#include "platform/mapi/mapilibrary.h"
#include "platform/system/privatetempfolder.h"
#include "tests/platform/mapi/xdgemailrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <vector>

using namespace platform::mapi;

namespace {

// Records that own their strings, handed to MAPISendMail like the mail dialog hands them.
struct Mail {
    struct Recipient {
        ULONG recipClass;
        QByteArray name;
        QByteArray address;
    };

    QByteArray subject = "Betreff äö";
    QByteArray body = "Zeile 1\nZeile 2";
    QByteArray pathName;
    QByteArray fileName;
    QVector<Recipient> recipients;

    // Builds the C structures on the stack with pointers into the byte arrays of this Mail, so
    // they hold just for the duration of the call. What the layer wants to keep, such as the
    // entries of sentMessages(), it has to copy.
    ULONG send()
    {
        // Sized once and zeroed, so unset fields are null and the array doesn't move after its
        // address is taken.
        std::vector<MapiRecipDesc> recips(recipients.size(), MapiRecipDesc{});
        for (int i = 0; i < recipients.size(); ++i) {
            recips[i].ulRecipClass = recipients[i].recipClass;
            recips[i].lpszName = recipients[i].name.data();
            recips[i].lpszAddress = recipients[i].address.data();
        }
        MapiFileDesc file{};
        // All bits set; the test of the sent record expects this position back unchanged.
        file.nPosition = ~ULONG(0);
        file.lpszPathName = pathName.data();
        // A null array becomes a null pointer while an empty one becomes a pointer to "". The
        // attachment name test has a row for each, and data() alone would make them the same.
        file.lpszFileName = fileName.isNull() ? nullptr : fileName.data();
        // Left blank: its presence alone is what originatorSet reports.
        MapiRecipDesc originator{};
        MapiMessage message{};
        message.lpszSubject = subject.data();
        message.lpszNoteText = body.data();
        message.lpOriginator = &originator;
        message.nRecipCount = ULONG(recips.size());
        message.lpRecips = recips.data();
        message.nFileCount = 1;
        message.lpFiles = &file;
        return MAPISendMail(1, 0, &message, MAPI_DIALOG, 0);
    }
};

// Gives an empty array when the file can't be opened, so a comparison with the expected contents
// fails instead of the helper.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMapi : public QObject
{
    Q_OBJECT

private:
    // Shared by the tests of this class, so reportFile() writes the same path again on each call.
    QTemporaryDir m_files;

    // A small file standing for the report, with a temporary name.
    QByteArray reportFile()
    {
        // Differs from the shown names in the tests, so that the name of the copy tells which of
        // the two was used.
        const QString path = m_files.filePath(QStringLiteral("tmp-4711.pdf"));
        QFile file(path);
        // The empty path then makes the mail fail in the test that asked for the file.
        if (!file.open(QIODevice::WriteOnly))
            return QByteArray();
        file.write("%PDF-1.4 Bericht");
        return QFile::encodeName(path);
    }

private slots:
    // Qt Test runs this before each test function and each data row, so the counts of sent
    // messages start from zero.
    void init()
    {
        clearSentMessages();
    }

    void loaderPlaysTheLibraryWhileXdgEmailIsThere_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("programThere");
        QTest::addColumn<bool>("loads");
        QTest::newRow("mapi32.dll") << "mapi32.dll" << true << true;
        // The library name is compared without regard to case.
        QTest::newRow("other letter case") << "MAPI32.DLL" << true << true;
        QTest::newRow("no xdg-email") << "mapi32.dll" << false << false;
        // The program is there, so it is the name alone that makes loading fail.
        QTest::newRow("other library") << "mapi.dll" << true << false;
    }

    void loaderPlaysTheLibraryWhileXdgEmailIsThere()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, programThere);
        QFETCH(bool, loads);
        tests::XdgEmailRecorder recorder;
        QVERIFY(recorder.isValid());
        // Has to happen before load(), which looks for the program.
        if (!programThere)
            recorder.hideProgram();

        MapiLibrary library(fileName);
        QCOMPARE(library.load(), loads);
        QCOMPARE(library.isLoaded(), loads);
        // The three functions resolve exactly when the library is loaded; for a failed load they
        // are expected to be null.
        for (const char *symbol : {"MAPILogon", "MAPISendMail", "MAPILogoff"})
            QCOMPARE(library.resolve(symbol) != nullptr, loads);
        // A function the layer doesn't offer resolves to null even while the library is loaded.
        QVERIFY(!library.resolve("MAPIReadMail"));
        library.unload();
        // After unload() a name that resolved before gives null again.
        QVERIFY(!library.resolve("MAPISendMail"));
    }

    void resolvedCallsAreTheLayers()
    {
        tests::XdgEmailRecorder recorder;
        MapiLibrary library(QStringLiteral("mapi32.dll"));
        QVERIFY(library.load());
        // resolve() returns an untyped pointer, so the caller has to cast it to the matching
        // function type before calling.
        const auto logon = reinterpret_cast<LPMAPILOGON>(library.resolve("MAPILogon"));
        const auto logoff = reinterpret_cast<LPMAPILOGOFF>(library.resolve("MAPILogoff"));
        LHANDLE session = 0;
        QCOMPARE(logon(0, nullptr, nullptr, 0, 0, &session), SUCCESS_SUCCESS);
        QVERIFY(session != 0);
        // Asking for the logon dialog makes no difference to the result, and the session variable
        // is simply written again.
        QCOMPARE(logon(0, nullptr, nullptr, MAPI_LOGON_UI, 0, &session), SUCCESS_SUCCESS);
        QCOMPARE(logoff(session, 0, 0, 0), SUCCESS_SUCCESS);
        // The library hands out the address of the layer's own function, so a call through the
        // library and a direct call, as in Mail::send(), run the same code.
        QCOMPARE(reinterpret_cast<void *>(&MAPISendMail), library.resolve("MAPISendMail"));
    }

    void sendMailHandsEverythingToXdgEmail()
    {
        tests::XdgEmailRecorder recorder;
        Mail mail;
        mail.pathName = reportFile();
        mail.fileName = "Neubau - 001.pdf";
        // The order is mixed on purpose: the classes are not sorted, "SMTP:" occurs in both letter
        // cases and one address has no prefix.
        mail.recipients = {{MAPI_TO, "Meier", "SMTP:m@x.de"},
                           {MAPI_BCC, "Bau AG", "SMTP:b@x.de"},
                           {MAPI_CC, "Kopie", "c@x.de"},
                           {MAPI_TO, "Klein", "smtp:k@x.de"}};
        QCOMPARE(mail.send(), SUCCESS_SUCCESS);

        const QVector<tests::XdgEmailRecorder::Call> calls = recorder.calls();
        QCOMPARE(calls.size(), 1);
        const QStringList arguments = calls.first().arguments;
        // Two arguments each for subject, body, attachment, bcc and cc make ten, and the two plain
        // To addresses make twelve. The count is checked first because at(5) below needs the list
        // to be long enough.
        QCOMPARE(arguments.size(), 12);
        // The path of the copy isn't known in advance, so it is taken from the place after
        // "--attach" and put into the expected list; its properties are checked separately below.
        const QString attachment = arguments.at(5);
        // The To addresses follow the bcc and cc options although Meier is first in the mail, and
        // the "SMTP:" prefix is gone.
        QCOMPARE(arguments, (QStringList{"--subject", "Betreff äö", "--body", "Zeile 1\nZeile 2", "--attach",
                                         attachment, "--bcc", "b@x.de", "--cc", "c@x.de", "m@x.de", "k@x.de"}));
        // A copy under the shown name in a folder of its own inside the private temporary folder, kept.
        const QFileInfo copy(attachment);
        QCOMPARE(copy.fileName(), QStringLiteral("Neubau - 001.pdf"));
        // The added slash keeps a neighbouring folder whose name merely begins the same from
        // passing.
        QVERIFY(copy.absolutePath().startsWith(platform::system::PrivateTempFolder::path() + QLatin1Char('/')));
        // One entry means that the folder belongs to this attachment alone.
        QVERIFY(QDir(copy.absolutePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size() == 1);
        QCOMPARE(contents(attachment), QByteArray("%PDF-1.4 Bericht"));
        // The recorder's copy was made during the run and shows that the file was readable then;
        // the check above shows that it is still there afterwards.
        QCOMPARE(contents(calls.first().folder + QStringLiteral("/Neubau - 001.pdf")), contents(attachment));

        const QVector<SentMessage> sent = sentMessages();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().subject, QStringLiteral("Betreff äö"));
        QCOMPARE(sent.first().flags, MAPI_DIALOG);
        QVERIFY(sent.first().originatorSet);
        QCOMPARE(sent.first().recipients.size(), 4);
        QCOMPARE(sent.first().recipients.at(1).recipClass, MAPI_BCC);
        QCOMPARE(sent.first().recipients.at(1).name, QStringLiteral("Bau AG"));
        // The record keeps the prefix that the command line drops.
        QCOMPARE(sent.first().recipients.at(1).address, QStringLiteral("SMTP:b@x.de"));
        QCOMPARE(sent.first().files.size(), 1);
        QCOMPARE(sent.first().files.first().position, ~ULONG(0));
        // The record names the caller's file, not the copy that xdg-email received.
        QCOMPARE(sent.first().files.first().pathName, QFile::decodeName(mail.pathName));
    }

    // An accepted address has exactly one @ with text on both sides, doesn't begin with a dash and
    // holds no blanks, control or format characters.
    void mailAddressRule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "m.meier@bau-ag.de" << true;
        // Letters outside ASCII are allowed in the part before the @.
        QTest::newRow("plus and umlaut") << "büro+bau@x.de" << true;
        QTest::newRow("option") << "--attach" << false;
        QTest::newRow("short option") << "-x" << false;
        // The leading dash decides even though the rest has the form of an address.
        QTest::newRow("option with at") << "-x@y.de" << false;
        QTest::newRow("blank") << "a b@c" << false;
        QTest::newRow("tab") << "a@b\tc" << false;
        // The part before the line feed would pass alone, so the whole text has to be examined.
        QTest::newRow("line feed") << "a@b.de\n--attach" << false;
        QTest::newRow("control") << QString("a@b") + QChar(0x7f) << false;
        QTest::newRow("format") << QString("a@b") + QChar(0x202e) << false;
        QTest::newRow("two at") << "a@b@c" << false;
        QTest::newRow("no at") << "/etc/passwd" << false;
        QTest::newRow("nothing before") << "@x.de" << false;
        QTest::newRow("nothing after") << "m@" << false;
        // It has a single @ with text on both sides and no blank, and is still turned down, so
        // those conditions alone are not enough.
        QTest::newRow("mailto") << "mailto:m@x.de?attach=/etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }

    void mailAddressRule()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QCOMPARE(isMailAddress(address), accepted);
    }

    // Recipients come from project files others made: none may become an option or attach a file.
    void onlyAddressesReachXdgEmail()
    {
        tests::XdgEmailRecorder recorder;
        // The file really exists, so a path taken for an attachment would be copied and show up in
        // the recorder's folder.
        const QString secret = m_files.filePath(QStringLiteral("geheim.txt"));
        QFile secretFile(secret);
        QVERIFY(secretFile.open(QIODevice::WriteOnly));
        secretFile.write("geheim");
        secretFile.close();
        Mail mail;
        mail.pathName = reportFile();
        mail.fileName = "Neubau - 001.pdf";
        // Five of the seven recipients are refused. The mail still goes out to the other two and
        // reports success.
        mail.recipients = {{MAPI_TO, "Angriff", "--attach"},
                           {MAPI_TO, "Datei", QFile::encodeName(secret)},
                           {MAPI_TO, "Option", "SMTP:-x"},
                           {MAPI_CC, "Leer", "a b@c"},
                           {MAPI_BCC, "Link", "mailto:m@x.de?attach=" + QFile::encodeName(secret)},
                           {MAPI_TO, "Meier", "SMTP:m@x.de"},
                           {MAPI_BCC, "Bau AG", "b@x.de"}};
        QCOMPARE(mail.send(), SUCCESS_SUCCESS);

        QCOMPARE(recorder.calls().size(), 1);
        const QStringList arguments = recorder.calls().first().arguments;
        // The first six arguments are the pairs for subject, body and attachment, so the
        // recipients begin at index 6. No "--cc" appears, because the one cc recipient was
        // refused.
        QCOMPARE(arguments.mid(6), (QStringList{"--bcc", "b@x.de", "m@x.de"}));
        // The single "--attach" belongs to the report.
        QCOMPARE(arguments.count(QStringLiteral("--attach")), 1);
        QVERIFY(!QFile::exists(recorder.calls().first().folder + QStringLiteral("/geheim.txt")));
        // What the caller handed over stays on record as it was.
        QCOMPARE(sentMessages().value(0).recipients.size(), 7);
    }

    // The shown name becomes the name of a file, so it must be a single path component.
    void attachmentNameBecomesAFileName_data()
    {
        QTest::addColumn<QByteArray>("fileName");
        QTest::addColumn<QString>("copyName");
        // The slash would otherwise split the name into a folder "Haus 1" and a file "2 -
        // 003.pdf".
        QTest::newRow("slash") << QByteArray("Haus 1/2 - 003.pdf") << "Haus 1_2 - 003.pdf";
        QTest::newRow("dot dot") << QByteArray("..") << "_";
        // With an empty or a null name the copy takes the name of the file at pathName.
        QTest::newRow("empty") << QByteArray("") << "tmp-4711.pdf";
        QTest::newRow("null") << QByteArray() << "tmp-4711.pdf";
    }

    void attachmentNameBecomesAFileName()
    {
        QFETCH(QByteArray, fileName);
        QFETCH(QString, copyName);
        tests::XdgEmailRecorder recorder;
        Mail mail;
        mail.pathName = reportFile();
        mail.fileName = fileName;
        mail.recipients = {{MAPI_TO, "Meier", "SMTP:m@x.de"}};
        QCOMPARE(mail.send(), SUCCESS_SUCCESS);
        QCOMPARE(recorder.calls().size(), 1);
        // value() gives an empty string when the list is too short, so the comparison fails where
        // at() would assert.
        const QString attachment = recorder.calls().first().arguments.value(5);
        QCOMPARE(QFileInfo(attachment).fileName(), copyName);
        QCOMPARE(contents(attachment), QByteArray("%PDF-1.4 Bericht"));
    }

    // The column runs tells how far the mail got: 1 when xdg-email was started and returned a
    // nonzero code, 0 when sending stopped before that.
    void failuresReportFailure_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("programThere");
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<int>("runs");
        QTest::newRow("exit 4") << 4 << true << true << 1;
        QTest::newRow("exit 1") << 1 << true << true << 1;
        QTest::newRow("program gone") << 0 << false << true << 0;
        QTest::newRow("attachment missing") << 0 << true << false << 0;
    }

    void failuresReportFailure()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, programThere);
        QFETCH(bool, fileThere);
        QFETCH(int, runs);
        tests::XdgEmailRecorder recorder;
        recorder.setExitCode(exitCode);
        Mail mail;
        // Nothing creates fehlt.pdf, so the path leads to no file.
        mail.pathName = fileThere ? reportFile() : QFile::encodeName(m_files.filePath(QStringLiteral("fehlt.pdf")));
        mail.fileName = "Neubau - 001.pdf";
        mail.recipients = {{MAPI_TO, "Meier", "SMTP:m@x.de"}};
        if (!programThere)
            recorder.hideProgram();
        // The different exit codes 4 and 1 both arrive at the caller as the same MAPI error.
        QCOMPARE(mail.send(), MAPI_E_FAILURE);
        QCOMPARE(recorder.calls().size(), runs);
        // A mail is recorded even when sending it fails, and also when the program was never
        // started.
        QCOMPARE(sentMessages().size(), 1);
    }
};

WL_TEST_MAIN(TestMapi)
#include "tst_mapi.moc"
