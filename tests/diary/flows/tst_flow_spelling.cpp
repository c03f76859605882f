#include "diary/app/vlxmainwindow.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/platform/files/withoutrootsfilerights.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// Where a right click on the word's middle lands in the edit's viewport.
QPoint wordPosition(QTextEdit *edit, const QString &word)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(edit->toPlainText().indexOf(word) + word.size() / 2);
    return edit->cursorRect(cursor).center();
}

// A step of the spell-check dialog: it shows the word, marked in the edit; the replacement, when given, is typed
// over the proposed one; then the button.
ModalHands::Step answerWord(QTextEdit *edit, const QString &word, const QString &button,
                            const QString &replacement = QString())
{
    return [edit, word, button, replacement](QWidget *dialog) {
        auto *shown = dialog->findChild<QLabel *>("lblUnknownWord");
        QVERIFY(shown);
        QCOMPARE(shown->text(), "<b>" + word + "</b>");
        const QList<QTextEdit::ExtraSelection> marks = edit->extraSelections();
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().cursor.selectedText(), word);
        QCOMPARE(marks.first().format.background().color(), QColor("#ff6060"));
        if (!replacement.isNull()) {
            click(dialog->findChild<QLineEdit *>("ledtReplaceWith"));
            press(Qt::Key_A, Qt::ControlModifier);
            type(replacement);
        }
        ModalHands::clickButton(dialog, button);
    };
}

// The user's word list of the German dictionary, in the user's data folder.
QString userDictionaryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/vlx_userDict_DE.txt";
}

// The report's progress field, clicked into and typed in.
QTextEdit *typeProgress(VLXMainWindow *window, const QString &text)
{
    showPage(window, "Bautenstand");
    auto *progress = window->findChild<QTextEdit *>("entrydataProgress");
    click(progress);
    type(text);
    return progress;
}

} // namespace

class TestFlowSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // Three wrong words through the dialog and the context menu, in a field of the report and in a table cell;
    // the texts and the user's dictionary hold exactly the answers.
    void spellingThroughTheDialogAndTheMenu()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Haus.wl2");
        const QString userDictionary = userDictionaryFile();
        QFile::remove(userDictionary);

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            saveProjectAs(window, hands, project);

            QTextEdit *progress = typeProgress(
                window, "Das Gerüstt steht. Der Zauhn ist schief. Betonage morgen, Gerüstt prüfen, Zauhn richten.");
            hands.expect("Rechtschreibung prüfen", ModalHands::chooseEntry("Rechtschreibung prüfen"))
                .expect("Rechtschreibprüfung", answerWord(progress, "Gerüstt", "Alle ändern", "Gerüst"))
                .expect("Rechtschreibprüfung", answerWord(progress, "Zauhn", "Ändern", "Zaun"))
                .expect("Rechtschreibprüfung", answerWord(progress, "Betonage", "Zum Wörterbuch hinzufügen"))
                .expect("Rechtschreibprüfung", answerWord(progress, "Zauhn", "Ignorieren"))
                .expect("Die Rechtschreibprüfung ist beendet.", ModalHands::click("OK"));
            rightClick(progress->viewport(), wordPosition(progress, "Das"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QCOMPARE(progress->toPlainText(),
                     "Das Gerüst steht. Der Zaun ist schief. Betonage morgen, Gerüst prüfen, Zauhn richten.");

            hands.expect("Zum Wörterbuch hinzufügen", ModalHands::chooseEntry("Zum Wörterbuch hinzufügen"));
            rightClick(progress->viewport(), wordPosition(progress, "Zauhn"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));

            QFile words(userDictionary);
            QVERIFY(words.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromLocal8Bit(words.readAll()), "Betonage\nZauhn\n");
            words.close();

            // In a cell of the defects the menu offers the suggestions of the word and the check of the whole
            // text, whose dialog and boxes leave the cell open.
            showPage(window, "Störungen");
            VLXTableView *defects = table(window, "entrydataDfcy");
            addRow(defects);
            clickCell(defects, cell(defects, 0, "description"));
            type("Die Schalunng ist fertig, Abnahmme folgt, Stüzte fehlt");
            auto *editor = qobject_cast<QTextEdit *>(focused());
            QVERIFY(editor);
            hands.expect("Schalung", ModalHands::chooseEntry("Schalung"));
            rightClick(editor->viewport(), wordPosition(editor, "Schalunng"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            hands.expect("Rechtschreibung prüfen", ModalHands::chooseEntry("Rechtschreibung prüfen"))
                .expect("Rechtschreibprüfung", answerWord(editor, "Abnahmme", "Ändern", "Abnahme"))
                .expect("Rechtschreibprüfung", answerWord(editor, "Stüzte", "Abbrechen"))
                .expect("Die Rechtschreibprüfung ist beendet.", ModalHands::click("OK"));
            rightClick(editor->viewport(), wordPosition(editor, "Die"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QCOMPARE(qobject_cast<QTextEdit *>(focused()), editor);

            // A user's dictionary that cannot be written is told in a box, whose focus closes the cell.
            QVERIFY(QFile::remove(userDictionary));
            QVERIFY(QDir().mkdir(userDictionary));
            hands.expect("Zum Wörterbuch hinzufügen", ModalHands::chooseEntry("Zum Wörterbuch hinzufügen"))
                .expect("Dateifehler", ModalHands::click("OK"));
            rightClick(editor->viewport(), wordPosition(editor, "Stüzte"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY(QDir(userDictionary).removeRecursively());
            click(window->findChild<QTextEdit *>("entrydataDeficiencies"));

            chooseMenu(window, {"Datei", "Speichern"});
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });

        const ProjectFileReader stored(project);
        QCOMPARE(stored.rows("SELECT progress FROM entry"),
                 QStringList{"Das Gerüst steht. Der Zaun ist schief. Betonage morgen, Gerüst prüfen, Zauhn richten."});
        QCOMPARE(stored.rows("SELECT description FROM entry_progress"),
                 QStringList{"Die Schalung ist fertig, Abnahme folgt, Stüzte fehlt"});
    }

    // Installed where users cannot write: a word added to the dictionary goes to the user's own list and is
    // known at the next start, beside the words of the list an earlier installation left by the dictionaries.
    void addedWordsLiveOnBesideAReadOnlyProgram()
    {
        const QString dictionaries = QDir::cleanPath(programFolder() + "/../Dictionaries");
        QFile earlier(dictionaries + "/vlx_userDict_DE.txt");
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("Zauhn\n");
        earlier.close();
        QFile::remove(userDictionaryFile());
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
        {
            const tests::WithoutRootsFileRights asUser;
            if (!asUser.isEffective())
                QSKIP("running as root, and root's right to pass over file permissions cannot be given up here");
            QVERIFY(QFile::setPermissions(dictionaries, readOnly));
            QVERIFY(QFile::setPermissions(programFolder(), readOnly));

            run([&](VLXMainWindow *window) {
                ModalHands hands;
                QTextEdit *progress = typeProgress(window, "Der Zauhn steht, die Betonage folgt.");
                QTRY_COMPARE(markedWords(progress), QStringList{"Betonage"});
                hands.expect("Zum Wörterbuch hinzufügen", ModalHands::chooseEntry("Zum Wörterbuch hinzufügen"));
                rightClick(progress->viewport(), wordPosition(progress, "Betonage"));
                QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
                QTRY_COMPARE(markedWords(progress), QStringList());
                QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
            });
            QFile words(userDictionaryFile());
            QVERIFY(words.open(QIODevice::ReadOnly));
            QCOMPARE(words.readAll(), QByteArray("Betonage\n"));

            // The next start knows both words.
            run([&](VLXMainWindow *window) {
                ModalHands hands;
                QTextEdit *progress = typeProgress(window, "Betonage am Zauhn, Gerüstt prüfen.");
                QTRY_COMPARE(markedWords(progress), QStringList{"Gerüstt"});
                QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
            });
        }
        const QFile::Permissions writable = readOnly | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(dictionaries, writable));
        QVERIFY(QFile::setPermissions(programFolder(), writable));
        QVERIFY(QFile::remove(earlier.fileName()));
    }
};

WL_FLOW_TEST_MAIN(TestFlowSpelling)

#include "tst_flow_spelling.moc"
