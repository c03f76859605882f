/*
 * Exercises VLXFileLineEdit, the field holding the name of an attached document, against real
 * projects and files in a temporary folder. init() gives each test and data row a new folder and
 * document, openProject() swaps in a saved project where one is needed, and cleanup() takes both
 * down again. The tests then press keys or call the click handlers directly. File dialogs and
 * message boxes are answered by ScriptedDialogs and opened addresses are caught by ShellRecorder,
 * so both must exist, with answers queued in order, before the action. The flag documentModified
 * lives outside the test class and is shared by all tests.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxfilelineedit.h"
#include "tests/diary/document/attachmentfixture.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace attachmentfixture;

namespace {

// Lists the tips in the order findChildren returns the buttons. variants() relies on the same
// order when it takes the choosing button at index 0 and the opening one at index 1.
QStringList toolTips(const QWidget *edit)
{
    QStringList tips;
    for (const QToolButton *button : edit->findChildren<QToolButton *>())
        tips << button->toolTip();
    return tips;
}

} // namespace

class TestVLXFileLineEdit : public QObject
{
    Q_OBJECT

private:
    // The folder is declared before the document, so the document is destroyed first even without
    // cleanup(), while its files still exist.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<VLXDocument> m_document;

    // Opens the project "<folder>/Hof.wl2".
    void openProject()
    {
        const QString file = projectfixture::savedNewDocument(m_folder->filePath("Hof.wl2"));
        QVERIFY(!file.isEmpty());
        // The current document is the latest one made.
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
        // Cleared after opening, so that a later check of the flag sees only what the field under
        // test did.
        documentModified = false;
    }

    // Only puts the path together, "Hof_files" beside "Hof.wl2". Tests that need the folder to
    // exist create it themselves.
    QString attachments() const { return m_folder->filePath("Hof_files"); }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Runs before every test function and again before every data row, so rows cannot see each
    // other's files or counter.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        m_document = std::make_unique<VLXDocument>();
    }

    void cleanup()
    {
        // The order matters: the document is closed and destroyed before QTemporaryDir deletes the
        // folder with the project in it.
        m_document->closeDocument();
        m_document.reset();
        m_folder.reset();
    }

    void variants()
    {
        // The second argument makes the field view only: it then has the opening button but not
        // the choosing one. Both kinds are read-only, so a name cannot be typed in.
        VLXFileLineEdit choosing(nullptr, false);
        VLXFileLineEdit viewOnly(nullptr, true);
        QCOMPARE(toolTips(&choosing), (QStringList{"Dokument auswählen", "Dokument öffnen"}));
        QCOMPARE(toolTips(&viewOnly), QStringList{"Dokument öffnen"});
        QVERIFY(choosing.isReadOnly() && viewOnly.isReadOnly());
        QCOMPARE(viewOnly.backgroundRole(), QPalette::Midlight);

        // The open button only shows for a name, and the text stays clear of both buttons however often the
        // field is resized.
        choosing.resize(200, 24);
        choosing.show();
        // isHidden() is asked rather than isVisible(), because it tells whether the button itself
        // was hidden, regardless of the state of its parents.
        auto *open = choosing.findChildren<QToolButton *>().at(1);
        QVERIFY(open->isHidden());
        choosing.hide();
        choosing.setText("a.pdf");
        choosing.show();
        QVERIFY(!open->isHidden());
        const int margin = choosing.textMargins().right();
        QVERIFY(margin >= 28);
        // Growing and shrinking must leave the margin as it was. A margin added anew on each
        // resize would show up here.
        choosing.resize(260, 24);
        choosing.resize(240, 24);
        QCOMPARE(choosing.textMargins().right(), margin);
        // The opening button ends to the left of where the choosing button starts, so the two
        // never overlap.
        QVERIFY(open->geometry().right() < choosing.findChildren<QToolButton *>().at(0)->geometry().left());
    }

    void keysPressTheButtons_data()
    {
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("chooses");   // else it opens the document
        QTest::newRow("Alt+Down chooses") << false << int(Qt::Key_Down) << int(Qt::AltModifier) << true;
        QTest::newRow("F4 chooses") << false << int(Qt::Key_F4) << int(Qt::NoModifier) << true;
        QTest::newRow("Alt+Right opens") << false << int(Qt::Key_Right) << int(Qt::AltModifier) << false;
        // In a view-only field the keys that choose a document elsewhere, F4 and Alt+Down, open it
        // instead.
        QTest::newRow("view only: F4 opens") << true << int(Qt::Key_F4) << int(Qt::NoModifier) << false;
        QTest::newRow("view only: Alt+Down opens") << true << int(Qt::Key_Down) << int(Qt::AltModifier) << false;
    }

    // The buttons are no Tab stops; their keys do what a click does.
    void keysPressTheButtons()
    {
        QFETCH(bool, viewOnly);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, chooses);
        openProject();
        QVERIFY(QDir().mkpath(attachments()));
        // The file has to exist, since opening a missing one brings up an error box instead of
        // reaching the shell.
        writeFile(attachments() + "/a.pdf", "pdf");
        VLXFileLineEdit edit(nullptr, viewOnly);
        for (const QToolButton *button : edit.findChildren<QToolButton *>())
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        edit.setText("a.pdf");
        tests::ShellRecorder shell;
        tests::ScriptedDialogs dialogs;
        // Choosing is answered with an empty file name, and the field must then keep "a.pdf". When
        // opening, no answer is queued because no dialog may appear.
        if (chooses)
            dialogs.answerFile(QString());
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (chooses) {
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().file.caption, QString("Dokument auswählen"));
            QVERIFY(shell.openedUrls.isEmpty());
        } else {
            QVERIFY(dialogs.calls().isEmpty());
            QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(attachments() + "/a.pdf")});
        }
        QCOMPARE(edit.text(), QString("a.pdf"));
    }

    void untitledProjectsTakeNoDocuments()
    {
        // A new document has no file yet and so no place for attachments. The single recorded call
        // is the message box, which shows that no file dialog was offered.
        QVERIFY(m_document->newDocument());
        VLXFileLineEdit edit(nullptr, false);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        edit.completer_clicked();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QString("Dokument speichern"));
        QCOMPARE(dialogs.last().message.text,
                 QString("Bitte speichern Sie zunächst das Projekt, anschließend können Sie Dokumente hizufügen."));
        QVERIFY(edit.text().isEmpty());
        QVERIFY(!documentModified);
    }

    void attaching_data()
    {
        QTest::addColumn<QByteArray>("counter");  // "none": no counter file
        QTest::addColumn<QString>("present");     // a file already in the folder
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("attached");    // empty: refused
        QTest::addColumn<QByteArray>("counterAfter");
        QTest::addColumn<QString>("warning");
        // The number goes in before the last dot, padded to five digits. A name without a suffix
        // still gets the dot, so NOTES becomes "NOTES_00001.", while "Lageplan.v2.dwg" keeps its
        // first dot and becomes "Lageplan.v2_00007.dwg".
        QTest::newRow("first, without suffix") << QByteArray("none") << "" << "NOTES" << "NOTES_00001."
                                               << QByteArray::fromHex("000000020031") << "";
        QTest::newRow("seventh, two dots") << QByteArray::fromHex("000000020036") << "" << "Lageplan.v2.dwg"
                                           << "Lageplan.v2_00007.dwg" << QByteArray::fromHex("000000020037") << "";
        // An empty counter file counts like a missing one: numbering starts at 1.
        QTest::newRow("empty counter") << QByteArray() << "" << "Plan.A.pdf" << "Plan.A_00001.pdf"
                                       << QByteArray::fromHex("000000020031") << "";
        // The target name already exists, so the attachment is refused and no number may be
        // stored.
        QTest::newRow("name taken") << QByteArray("none") << "NOTES_00001." << "NOTES" << ""
                                    << QByteArray() << "Die gewählte Datei konnte nicht kopiert werden.";
        // The counter holds the last number given out. With 99998 stored, Plan.pdf becomes
        // "Plan_99999.pdf" and 99999 is written back, the highest number that still works.
        QTest::newRow("last number") << counterBytes("99998") << "" << "Plan.pdf" << "Plan_99999.pdf"
                                     << counterBytes("99999") << "";
    }

    void attaching()
    {
        QFETCH(QByteArray, counter);
        QFETCH(QString, present);
        QFETCH(QString, chosen);
        QFETCH(QString, attached);
        QFETCH(QByteArray, counterAfter);
        QFETCH(QString, warning);
        openProject();
        QDir().mkpath(m_folder->filePath("source"));
        const QString source = m_folder->filePath("source/" + chosen);
        writeFile(source, "content");
        // Without a counter and an older file the folder is not created here, so the click itself
        // has to make it. The word "none" keeps a missing counter apart from an empty one.
        if (counter != "none" || !present.isEmpty())
            QVERIFY(QDir().mkpath(attachments()));
        if (counter != "none")
            writeFile(attachments() + "/counter.txt", counter);
        if (!present.isEmpty())
            writeFile(attachments() + "/" + present, "older");

        VLXFileLineEdit edit(nullptr, false);
        tests::ScriptedDialogs dialogs;
        // Answers are queued in the order the dialogs appear: first the file, then the box if the
        // row expects a warning.
        dialogs.answerFile(source);
        if (!warning.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        edit.completer_clicked();

        QCOMPARE(dialogs.calls().first().file.caption, QString("Dokument auswählen"));
        QCOMPARE(edit.text(), attached);
        QCOMPARE(readAll(attachments() + "/counter.txt"), counterAfter);
        // Only a successful attachment may mark the project as modified.
        QCOMPARE(documentModified, attached.size() > 0);
        if (warning.isEmpty()) {
            QCOMPARE(dialogs.calls().size(), 1);
            QCOMPARE(readAll(attachments() + "/" + attached), QByteArray("content"));
        } else {
            QCOMPARE(dialogs.last().message.text, warning);
            QCOMPARE(dialogs.last().message.title, QString("Fehler"));
            // The file already there must keep its content; a refused copy does not overwrite it.
            QCOMPARE(readAll(attachments() + "/" + present), QByteArray("older"));
        }
    }

    // A counter others may have written: none of these may overflow or name a sixth digit.
    void unusableCounterRefusesTheAttachment_data()
    {
        QTest::addColumn<QByteArray>("counter");
        QTest::addColumn<QString>("warning"); // %1 the counter file
        const QString invalid = QStringLiteral("Der Zähler %1 enthält keine gültige Nummer.");
        const QString full =
            QStringLiteral("Es können keine weiteren Dokumente angehängt werden: der Zähler %1 hat die höchste "
                           "Nummer 99999 erreicht.");
        // Adding one to this number would overflow an int, so it has to be turned down as invalid
        // before any counting.
        QTest::newRow("largest int") << counterBytes("2147483647") << invalid;
        // 99999 is a valid number but the last one. The next would need a sixth digit, so this row
        // expects the message about the full counter, not the one about an invalid number.
        QTest::newRow("99999") << counterBytes("99999") << full;
        QTest::newRow("letters") << counterBytes("abc") << invalid;
        QTest::newRow("empty text") << counterBytes("") << invalid;
        QTest::newRow("negative") << counterBytes("-5") << invalid;
        QTest::newRow("cut short") << QByteArray::fromHex("0000000a0031") << invalid;
    }

    void unusableCounterRefusesTheAttachment()
    {
        QFETCH(QByteArray, counter);
        QFETCH(QString, warning);
        openProject();
        const QString source = m_folder->filePath("Plan.pdf");
        writeFile(source, "content");
        QVERIFY(QDir().mkpath(attachments()));
        const QString counterFile = attachments() + "/counter.txt";
        writeFile(counterFile, counter);

        VLXFileLineEdit edit(nullptr, false);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(source).answer(QMessageBox::Ok);
        edit.completer_clicked();

        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QCOMPARE(dialogs.last().message.title, QString("Fehler"));
        // The %1 left open in the table is filled here, because the path is known only once the
        // temporary folder exists. The message shows it with the platform's own separators.
        QCOMPARE(dialogs.last().message.text, warning.arg(QDir::toNativeSeparators(counterFile)));
        QVERIFY(edit.text().isEmpty());
        QVERIFY(!documentModified);
        // The refusal has to come before anything is written: no copy lies beside the counter, and
        // the counter keeps its bytes.
        QCOMPARE(QDir(attachments()).entryList(QDir::Files), QStringList{"counter.txt"});
        QCOMPARE(readAll(counterFile), counter);
    }

    void unreadableCounterRefusesTheAttachment()
    {
        openProject();
        const QString source = m_folder->filePath("Plan.pdf");
        writeFile(source, "content");
        // A directory takes the counter's name, so it exists but cannot be read as a file. This
        // does not depend on file permissions or on the user running the test.
        QVERIFY(QDir().mkpath(attachments() + "/counter.txt"));
        VLXFileLineEdit edit(nullptr, false);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(source).answer(QMessageBox::Ok);
        edit.completer_clicked();
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.last().message.text, QString("Der Zähler konnte nicht gelesen werden."));
        QVERIFY(edit.text().isEmpty());
        // QDir::Files leaves out the counter directory, so an empty list means that no document
        // was copied.
        QVERIFY(QDir(attachments()).entryList(QDir::Files).isEmpty());
    }

    void opening_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opened");
        // Only the name of a regular file lying directly in the attachment folder opens. Paths
        // leading out of it, folders and links are refused, even a link whose target is an
        // attached file.
        QTest::newRow("attached file") << "a.pdf" << true;
        QTest::newRow("missing file") << "b.pdf" << false;
        QTest::newRow("up out of the folder") << "../x.pdf" << false;
        QTest::newRow("absolute path") << "/etc/passwd" << false;
        QTest::newRow("the folder itself") << "." << false;
        QTest::newRow("the parent") << ".." << false;
        QTest::newRow("link to a file outside the folder") << "nach-aussen.pdf" << false;
        QTest::newRow("link to an attached file") << "verweis.pdf" << false;
        QTest::newRow("folder inside the folder") << "Pläne" << false;
    }

    void opening()
    {
        QFETCH(QString, name);
        QFETCH(bool, opened);
        openProject();
        QVERIFY(QDir().mkpath(attachments()));
        writeFile(attachments() + "/a.pdf", "pdf");
        // This file really exists outside the folder, so "../x.pdf" and the link to it are refused
        // for where they lead, not because the target is missing.
        writeFile(m_folder->filePath("x.pdf"), "outside");
        QVERIFY(QFile::link(m_folder->filePath("x.pdf"), attachments() + "/nach-aussen.pdf"));
        QVERIFY(QFile::link("a.pdf", attachments() + "/verweis.pdf"));
        QVERIFY(QDir().mkpath(attachments() + "/Pläne"));

        VLXFileLineEdit edit(nullptr, true);
        edit.setText(name);
        tests::ShellRecorder shell;
        tests::ScriptedDialogs dialogs;
        if (!opened)
            dialogs.answer(QMessageBox::Ok);
        edit.opener_clicked();
        if (opened) {
            QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl::fromLocalFile(attachments() + "/a.pdf")});
            QCOMPARE(dialogs.calls().size(), 0);
        } else {
            // Each kind of refusal gives the same message, and nothing may have reached the shell.
            QVERIFY(shell.openedUrls.isEmpty());
            QCOMPARE(dialogs.last().message.title, QString("Fehler"));
            QCOMPARE(dialogs.last().message.text, QString("Dokument wurde nicht gefunden"));
        }
    }
};

WL_TEST_MAIN(TestVLXFileLineEdit)
#include "tst_vlxfilelineedit.moc"
