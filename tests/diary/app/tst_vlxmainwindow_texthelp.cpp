/*
 * Drives the main window's spell checking and suggestion lists through its menu actions. The tests
 * build a window, queue answers in ScriptedDialogs, trigger an action and then compare the
 * recorded boxes with the settings and the state of the fields. The answers have to be queued
 * first, because the boxes open and are answered while trigger() is still running. The global
 * spellChecker pointer is shared with the program: useGermanChecker() sets it before the window is
 * built, and cleanup() clears it.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/completereditor.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxcompleterlineedit.h"
#include "diary/editor/vlxspellchecker.h"
#include "diary/editor/vlxspellcheckercompletertextedit.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using appfixture::formAction;

namespace {

// The path is taken from the folder of the test binary, and cleanPath() resolves the "..":
// /build/bin gives /build/Dictionaries/vlx_DE.
QString germanDictionary()
{
    return QDir::cleanPath(tests::TestEnvironment::binFolder() + QStringLiteral("/../Dictionaries/vlx_DE"));
}

// Makes the window active and puts the focus on the field, as a click would.
bool focus(QWidget *window, QWidget *field)
{
    // Wide enough for the whole toolbar; the floating docks do not take the activation.
    window->resize(2400, 1000);
    window->show();
    // Focus can only be taken in a window that is on the screen, so a window that is not exposed
    // in time ends the helper with false.
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // focusWidget() reports a widget of the active window, so without this activation the
    // comparison below would fail even after setFocus().
    QApplication::setActiveWindow(window);
    field->setFocus();
    return QApplication::focusWidget() == field;
}

} // namespace

class TestVLXMainWindowTextHelp : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Owns the checker; the global spellChecker is a plain pointer to the same object.
    std::unique_ptr<VLXSpellChecker> m_checker;

    // The German checker as the process's one, active or not.
    void useGermanChecker(bool active)
    {
        m_checker = std::make_unique<VLXSpellChecker>(m_dir.filePath(QStringLiteral("userDict.txt")));
        QVERIFY(m_checker->init(germanDictionary()));
        m_checker->setActive(active);
        // Published last, once the dictionary is loaded and the active state is set, because the
        // window reads both the pointer and the state.
        spellChecker = m_checker.get();
    }

private slots:
    void initTestCase()
    {
        appfixture::setUp(m_dir.filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        appfixture::clearSettings();
        // The switch writes this key, and withoutCheckerTheSwitchReportsIt() needs it absent to
        // show that nothing was stored.
        QSettings().remove(QStringLiteral("spellCheckerActive"));
    }

    void cleanup()
    {
        // The global pointer goes first; after the reset it would point to a destroyed object.
        spellChecker = nullptr;
        m_checker.reset();
    }

    void withoutCheckerTheSwitchReportsIt()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QAction *action = formAction(&window, "actionStartSpellChecking");
        QSignalSpy rehighlights(&window, &VLXMainWindow::rehighlightAllSpellCheckerWidgets);
        // The second click shows that the first one changed no hidden state: the same box appears
        // and the text still offers to switch on.
        for (int click = 0; click < 2; ++click) {
            dialogs.answer(QMessageBox::Ok);
            action->trigger();
            QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Fehler"));
            QCOMPARE(dialogs.last().message.text, QStringLiteral("Das Modul Rechtschreibprüfung ist nicht geladen!"));
            QCOMPARE(dialogs.last().message.parent, &window);
            QCOMPARE(action->text(), QStringLiteral("Rechtschreibprüfung ein"));
        }
        QVERIFY(!QSettings().contains(QStringLiteral("spellCheckerActive")));
        QCOMPARE(rehighlights.count(), 0);
        QVERIFY(window.closeDocument(false));
    }

    void switchTogglesCheckerTextAndSetting_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("on at start") << true;
        QTest::newRow("off at start") << false;
    }

    // Two clicks lead away from the start state and back. With active = true the text starts as
    // "aus"; the first click stores false and shows "ein", the second stores true and shows "aus"
    // again.
    void switchTogglesCheckerTextAndSetting()
    {
        QFETCH(bool, active);
        useGermanChecker(active);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QAction *action = formAction(&window, "actionStartSpellChecking");
        // The text names what the next click will do, not the present state, so an active checker
        // shows "aus".
        const auto textFor = [](bool on) {
            return on ? QStringLiteral("Rechtschreibprüfung aus") : QStringLiteral("Rechtschreibprüfung ein");
        };
        QCOMPARE(action->text(), textFor(active));
        // Created after the window, so signals from its construction are not counted and the
        // clicks give exactly 1 and 2.
        QSignalSpy rehighlights(&window, &VLXMainWindow::rehighlightAllSpellCheckerWidgets);

        action->trigger();
        QCOMPARE(spellChecker->isActive(), !active);
        QCOMPARE(action->text(), textFor(!active));
        QCOMPARE(QSettings().value(QStringLiteral("spellCheckerActive")), QVariant(!active));
        QCOMPARE(rehighlights.count(), 1);

        action->trigger();
        QCOMPARE(spellChecker->isActive(), active);
        QCOMPARE(action->text(), textFor(active));
        QCOMPARE(QSettings().value(QStringLiteral("spellCheckerActive")), QVariant(active));
        QCOMPARE(rehighlights.count(), 2);
        QVERIFY(dialogs.calls().isEmpty());
        QVERIFY(window.closeDocument(false));
    }

    // Runs the command twice, first on a field without spell checking and then on one of several
    // that have it, and uses the running count of dialogs to show which step opened what.
    void dialogCommandChecksOnlyTheFocusedField()
    {
        useGermanChecker(true);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QAction *command = formAction(&window, "actionStartSpellCheckerDialog");

        // A plain line edit, as the report's temperature, has no spell checking.
        auto *temperature = window.findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature"));
        QVERIFY(temperature);
        QVERIFY(focus(&window, temperature));
        dialogs.answer(QMessageBox::Ok);
        command->trigger();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Information);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Rechtschreibprüfung"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("keine Rechtschreibprüfung für das aktive Eingabefeld möglich!"));
        QCOMPARE(dialogs.last().message.parent, &window);

        // Every spell-checking field holds a misspelt word: only the focused one is checked.
        auto *notice = window.findChild<VLXSpellCheckerCompleterTextEdit *>(QStringLiteral("entrydataNotice"));
        QVERIFY(notice);
        const QList<VLXSpellCheckerCompleterTextEdit *> fields = window.findChildren<VLXSpellCheckerCompleterTextEdit *>();
        // With a single field the test could not tell "the focused one" from "all of them".
        QVERIFY(fields.size() > 1);
        for (auto *field : fields)
            field->setPlainText(QStringLiteral("Die Bausetlle"));
        // Filled from inside the queued handler through a reference, so it has to live until the
        // command has run.
        QList<QWidget *> checkedFields;
        dialogs.answerDialog([&checkedFields](QDialog *dialog) {
            checkedFields << dialog->parentWidget();
            return int(QDialog::Rejected);
        });
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(focus(&window, notice));
        command->trigger();
        QCOMPARE(checkedFields, QList<QWidget *>{notice});
        // One box from the temperature field, one spell-checking dialog and one closing box make
        // three.
        QCOMPARE(dialogs.calls().size(), 3);
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Die Rechtschreibprüfung ist beendet."));

        // The field is connected only while the command runs.
        emit window.signal_startSpellCheckerDialog();
        // A field still connected to the signal would find its misspelt word again and raise the
        // count above three.
        QCOMPARE(dialogs.calls().size(), 3);
        QVERIFY(window.closeDocument(false));
    }

    void suggestionEditorResultReachesTheFields_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void suggestionEditorResultReachesTheFields()
    {
        QFETCH(bool, accept);
        QSettings().setValue(QStringLiteral("language"), 42);
        QSettings().setValue(QStringLiteral("Geometries/CompleterEditor/Version"), 3);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        auto *weather = window.findChild<VLXCompleterLineEdit *>(QStringLiteral("entrydataEnvWeather1"));
        QVERIFY(weather && weather->completer());
        // Serves as a mark to recognise the old completer. After an accepted edit the field is
        // asked for its completer again, since the old object may have been replaced.
        VLXCompleter *before = weather->completer();
        const int shownBefore = before->model()->rowCount();
        // The list must hold something beforehand, or the count of 0 after the deletion would
        // prove nothing.
        QVERIFY(shownBefore > 0);

        // In the editor: every entry of the field's list deleted, then OK or Abbrechen.
        dialogs.answerDialog([accept](QDialog *dialog) {
            auto *editor = qobject_cast<CompleterEditor *>(dialog);
            if (!editor)
                return int(QDialog::Rejected);
            auto *table = editor->findChild<QTableView *>(QStringLiteral("tvFields"));
            // The current row decides which list the delete button empties. It is found by the end
            // of its text, so whatever precedes the field name does not matter.
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                if (table->model()->index(row, 0).data().toString().endsWith(QStringLiteral("Witterung Bewölkung")))
                    table->setCurrentIndex(table->model()->index(row, 0));
            }
            editor->findChild<QToolButton *>(QStringLiteral("tb_deleteAllItems"))->click();
            editor->findChild<QPushButton *>(accept ? "pushButtonOk" : "pushButtonCancel")->click();
            // The click has already closed the editor with its own result, which is handed on as
            // the answer to the dialog.
            return editor->result();
        });
        if (!accept)
            dialogs.answer(QMessageBox::Ok);
        formAction(&window, "actionVorschlagtexte")->trigger();

        if (accept) {
            QVERIFY(weather->completer());
            QCOMPARE(weather->completer()->model()->rowCount(), 0);
            // Reads the stored list as well, so a completer that was merely emptied on the screen
            // would not pass.
            QVERIFY(readCompleterList(QStringLiteral("Witterung Bewölkung"), QString(), 0).values.isEmpty());
        } else {
            // Cancelling must leave the very same completer object in place, with as many rows as
            // before.
            QCOMPARE(weather->completer(), before);
            QCOMPARE(before->model()->rowCount(), shownBefore);
        }
        QVERIFY(window.closeDocument(false));
    }
};

WL_TEST_MAIN(TestVLXMainWindowTextHelp)
#include "tst_vlxmainwindow_texthelp.moc"
