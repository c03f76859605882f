/*
 * Drives the settings dialogs for language, number of backups and file size limit, plus the file
 * size notice, and checks their look, what they show and what they store. Tests that go through
 * the main window queue their answers in a ScriptedDialogs first and then trigger the menu action,
 * since the dialog is answered while the action is still running. The shared state is the default
 * QSettings store and the global documentModified, both reset before each test. Restart tests also
 * need a running event loop, because a restart shows itself as that loop's exit code.
 */
#include "diary/app/diarystartup.h"
#include "diary/app/vlxbackupconfigdialog.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/app/vlxfilesizedialog.h"
#include "diary/app/vlxlanguagewidget.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/widgets/dialogrows.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using appfixture::formAction;
using dialogrows::DialogRows;
using dialogrows::rowContents;
using dialogrows::rowsOf;
using tests::RecordedDialog;

namespace {

// Compared for equality with windowFlags(), so one extra hint on a dialog, such as a help or close
// button, already fails the test.
const Qt::WindowFlags PlainDialog = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
// The keys are spelled out here instead of being taken from the application, so renaming one there
// makes these tests fail rather than silently follow.
const QString LanguageKey = QStringLiteral("language");
const QString ReopenKey = QStringLiteral("file/reopenFilename");
const QString BackupsKey = QStringLiteral("file/NumberOfBackups");
const QString FileSizeKey = QStringLiteral("file/FileSize");

// Searches the window's whole object tree and yields null when it holds no document. The callers
// use the result at once, so they need a window that has one.
VLXDocument *documentOf(QObject *window)
{
    return window->findChild<VLXDocument *>();
}

// An integer setting, or an invalid value while it is unset.
QVariant storedInt(const QString &key)
{
    QSettings settings;
    // toInt() evens out the stored type: a settings backend may hand back the text "12" where 12
    // was written, and that would otherwise not compare reliably with QVariant(12).
    return settings.contains(key) ? QVariant(settings.value(key).toInt()) : QVariant();
}

// Looks a button up by its exact visible text, so a changed caption fails as well. qFail only
// records the failure and does not leave the calling test, which is why a return value is still
// needed after it.
QPushButton *button(QWidget *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    QTest::qFail(qPrintable(QStringLiteral("no button %1").arg(text)), __FILE__, __LINE__);
    return nullptr;
}

// Runs step in the application's event loop: the exit code when step ended the loop, else -1.
int exitCodeOf(const std::function<void()> &step)
{
    // Owns the timers, so that none is left for a later event loop.
    QObject timers;
    // The step has to run inside exec(): an exit() called before the loop has started has no
    // effect, and the code would be lost.
    QTimer::singleShot(0, &timers, [&timers, &step] {
        step();
        // Runs only when step did not end the loop: the loop leaves before it handles timers made now.
        QTimer::singleShot(0, &timers, [] { QCoreApplication::exit(-1); });
    });
    // With a step that calls exit(1000) this returns 1000 and the second timer dies with its
    // owner. With a step that just returns, the second timer fires in the next round and gives -1.
    return QCoreApplication::exec();
}

// Answers the language dialog: checks the button of objectName (none when empty) and presses OK.
void chooseLanguage(tests::ScriptedDialogs &dialogs, const QString &objectName)
{
    // The name is captured by value because the handler runs later, when the dialog opens, and by
    // then the caller's string may be gone.
    dialogs.answerDialog([objectName](QDialog *dialog) {
        // With an empty name the dialog keeps the button it checked itself, which is how a test
        // confirms the language already in use.
        if (!objectName.isEmpty())
            dialog->findChild<QRadioButton *>(objectName)->setChecked(true);
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
        return dialog->result();
    });
}

} // namespace

// Test functions share only the temporary directory. Each one builds its own window or dialog, so
// a dialog's state cannot reach the next test except through the settings, and init() clears
// those.
class TestVLXSettingsDialogs : public QObject
{
    Q_OBJECT

private:
    // Held by pointer because it is created in initTestCase() and not with the test object. It
    // lives as long as that object, so project files stay available to all test functions.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase()
    {
        // The directory must exist before the fixture is set up, as the template path handed over
        // lies in it.
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
        // The main window is never shown here: a dialog closed would be the last window and end the event loop
        // the restart's close runs events in.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // init() runs before every data row too. Without this, a value stored by one row would
        // still be there for a following row that expects the key to be unset.
        appfixture::clearSettings();
        // restartNow() sets this global, and a leftover true could bring up a save question for
        // which a later test has no answer queued.
        documentModified = false;
    }

    void spinDialogsLookAlike_data()
    {
        QTest::addColumn<bool>("backups");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("fieldLabel");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        // Width of the number field, counted in letters X of the dialog's font.
        QTest::addColumn<int>("widthInX");
        QTest::newRow("backups")
            << true << "Datensicherung Backups"
            << "Hier legen Sie fest, wieviele Backup-Dateien maximal erzeugt werden.\nEine neue Backup-Datei wird "
               "immer dann erzeugt, wenn Sie das\nWerklog speichern.\nSie dient der Wiederherstellung vorheriger "
               "Versionen durch\nUmbenennen der Dateiendung.\nJe höher die Anzahl, desto ältere Versionen können\n"
               "wiederhergestellt werden aber desto größer ist der Speicherbedarf.\n"
            << "Anzahl der Sicherungs-Dateien:" << 25 << 1 << 7;
        QTest::newRow("file size")
            << false << "Einstellungen Stammdaten Export"
            << "Hier stellen Sie die Dateigröße ein, ab der beim Laden eine\nAufforderung zum Anlegen einer "
               "Folgedatei angezeigt wird.\nHiermit wird das übermäßige Anwachsen der Datei vermieden.\n"
            << "Dateigröße (in MB):" << 2000 << 10 << 10;
    }

    void spinDialogsLookAlike()
    {
        QFETCH(bool, backups);
        QFETCH(QString, title);
        QFETCH(QString, explanation);
        QFETCH(QString, fieldLabel);
        QFETCH(int, maximum);
        QFETCH(int, step);
        QFETCH(int, widthInX);
        QWidget parent;
        std::unique_ptr<QDialog> dialog;
        // Both dialogs are held as plain QDialog, so one set of checks covers them and the data
        // row carries all that differs.
        if (backups)
            dialog = std::make_unique<VLXBackupConfigDialog>(&parent);
        else
            dialog = std::make_unique<VLXFileSizeConfigDialog>(&parent);

        QCOMPARE(dialog->parentWidget(), &parent);
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->windowFlags(), PlainDialog);
        auto *spin = dialog->findChild<QSpinBox *>();
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), maximum);
        QCOMPARE(spin->singleStep(), step);
        // Measured with the dialog's own font, so the check does not depend on the machine's
        // fonts. If an X is 9 pixels wide, the backups field must be 7 * 9 = 63 pixels.
        const int width = widthInX * dialog->fontMetrics().horizontalAdvance(QLatin1Char('X'));
        // Equal minimum and maximum mean a fixed width: the field must not grow with the dialog.
        QCOMPARE(spin->minimumWidth(), width);
        QCOMPARE(spin->maximumWidth(), width);

        const DialogRows rows = rowsOf(dialog.get());
        // Checked first because the following lines dereference all three parts.
        QVERIFY(rows.column && rows.fields && rows.buttons);
        QCOMPARE(qobject_cast<QLabel *>(rows.column->itemAt(0)->widget())->text(), explanation);
        QVERIFY(rows.column->itemAt(2)->spacerItem());
        QCOMPARE(rows.fields->contentsMargins(), QMargins(4, 20, 4, 10));
        QCOMPARE(rowContents(rows.fields), QStringList({fieldLabel, "spin", "~"}));
        QCOMPARE(rowContents(rows.buttons), QStringList({"Standardeinstellung", "~", "OK", "Abbrechen"}));
    }

    // Each row gives the stored value, what the field shows, an optional entry, the button
    // pressed, and then field and setting afterwards. For "cancel", 12 is shown, 20 is entered,
    // the field keeps 20 and the setting stays 12.
    void backupCount_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("entered");   // -1: no change
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("shownAfter");
        QTest::addColumn<QVariant>("storedAfter");
        // An invalid QVariant stands for a missing key on both sides: the test then writes nothing
        // beforehand, and storedInt() returns the same invalid value for a key still missing.
        const QVariant unset;
        QTest::newRow("unset shows 4, OK stores it") << unset << 4 << -1 << "OK" << 4 << QVariant(4);
        // The stored 30 lies above the field's maximum of 25, so the field shows 25, and OK then
        // replaces the 30 by 25.
        QTest::newRow("above the range") << QVariant(30) << 25 << -1 << "OK" << 25 << QVariant(25);
        // 0 is a real entry, meaning no backups, and therefore "no change" has to be marked by -1.
        QTest::newRow("none") << QVariant(12) << 12 << 0 << "OK" << 0 << QVariant(0);
        QTest::newRow("default stores nothing") << QVariant(12) << 12 << -1 << "Standardeinstellung" << 4
                                                << QVariant(12);
        QTest::newRow("default while unset") << unset << 4 << 9 << "Standardeinstellung" << 4 << unset;
        QTest::newRow("cancel") << QVariant(12) << 12 << 20 << "Abbrechen" << 20 << QVariant(12);
    }

    void backupCount()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        QFETCH(int, entered);
        QFETCH(QString, press);
        QFETCH(int, shownAfter);
        QFETCH(QVariant, storedAfter);
        // Written before the window is built, so the test holds whether the value is read then or
        // when the dialog opens.
        if (stored.isValid())
            QSettings().setValue(BackupsKey, stored);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;

        // -1 lies outside the field's range of 0 to 25, so the comparisons below fail if the
        // handler never ran.
        int shownBefore = -1;
        int shownAtEnd = -1;
        QObject *parent = nullptr;
        // Capturing by reference works because the handler runs within trigger() below, while
        // these locals are still alive.
        dialogs.answerDialog([&](QDialog *dialog) {
            parent = dialog->parent();
            dialog->show();
            auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxBackups"));
            shownBefore = spin->value();
            if (entered >= 0)
                spin->setValue(entered);
            button(dialog, press)->click();
            // The value is read here since the test does not rely on the dialog still existing
            // after trigger() returns.
            shownAtEnd = spin->value();
            const int result = dialog->result();
            // Hidden explicitly so that no dialog stays open, whichever button was pressed.
            dialog->hide();
            return result;
        });
        formAction(&window, "actionNumberOfBackups")->trigger();
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXBackupConfigDialog"));
        QCOMPARE(parent, &window);
        QCOMPARE(shownBefore, shown);
        QCOMPARE(shownAtEnd, shownAfter);
        QCOMPARE(storedInt(BackupsKey), storedAfter);
        QVERIFY(window.closeDocument(false));
    }

    // The handler walks one dialog object through several showings and leaves early with a
    // different negative number at each failed step. An early return is noticed at the end: the
    // setting is then unset or 300, not the 2000 that only the last step stores.
    void fileSizeLimitIsLoadedAtEveryShowing()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answerDialog([](QDialog *dialog) {
            dialog->show();
            auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxFileSize"));
            // init() left the key unset, so this is the default of 100.
            if (spin->value() != 100)
                return -1;
            spin->setValue(250);
            button(dialog, QStringLiteral("Abbrechen"))->click();
            // Cancelling must close the dialog and must not create the key; the 250 stays behind
            // in the field only.
            if (dialog->isVisible() || QSettings().contains(FileSizeKey))
                return -2;

            // Shown again, it shows the stored value, not the one left in the field.
            QSettings().setValue(FileSizeKey, 300);
            // The setting changed between the two showings of the same object, so 300 can appear
            // only if the value is loaded on showing and not just in the constructor.
            dialog->show();
            if (spin->value() != 300)
                return -3;
            // The default button changes the field alone: 100 is shown while 300 stays stored
            // until OK.
            button(dialog, QStringLiteral("Standardeinstellung"))->click();
            if (spin->value() != 100 || QSettings().value(FileSizeKey).toInt() != 300)
                return -4;
            // One step of 10 from 1990 gives 2000, exactly the maximum, so this checks the step
            // size and that the upper limit itself can be stored.
            spin->setValue(1990);
            spin->stepUp();
            button(dialog, QStringLiteral("OK"))->click();
            return dialog->result();
        });
        formAction(&window, "actionFileSizeWarning")->trigger();
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXFileSizeConfigDialog"));
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Einstellungen Stammdaten Export"));
        // No dialog may be left among the window's children, otherwise every use of the action
        // would add another one.
        QCOMPARE(window.findChildren<VLXFileSizeConfigDialog *>().size(), 0);
        QCOMPARE(QSettings().value(FileSizeKey).toInt(), 2000);
        QVERIFY(window.closeDocument(false));
    }

    // The tick counts only when the notice is closed by one of its buttons. Esc and the title bar
    // also reject, but they discard the tick, and an export is requested by OK alone.
    void fileSizeNoticeFlags_data()
    {
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("doNotShowAgain");
        QTest::addColumn<bool>("exportRequested");
        QTest::newRow("OK") << "OK" << false << int(QDialog::Accepted) << false << true;
        QTest::newRow("OK, ticked") << "OK" << true << int(QDialog::Accepted) << true << true;
        QTest::newRow("Abbrechen") << "Abbrechen" << false << int(QDialog::Rejected) << false << false;
        QTest::newRow("Abbrechen, ticked") << "Abbrechen" << true << int(QDialog::Rejected) << true << false;
        QTest::newRow("Esc, ticked") << "Esc" << true << int(QDialog::Rejected) << false << false;
        QTest::newRow("title bar, ticked") << "close" << true << int(QDialog::Rejected) << false << false;
    }

    void fileSizeNoticeFlags()
    {
        QFETCH(QString, closedBy);
        QFETCH(bool, ticked);
        QFETCH(int, result);
        QFETCH(bool, doNotShowAgain);
        QFETCH(bool, exportRequested);
        const QString text = QStringLiteral("Diese Datei hat eine Größe von 101 MB.");
        VLXFileSizeDialog notice(nullptr, text);
        QCOMPARE(notice.windowTitle(), QStringLiteral("Datei-Information"));
        QCOMPARE(notice.windowFlags(), PlainDialog);
        // Both flags must be false until the notice is closed, so that a caller reading them early
        // sees no request.
        QVERIFY(!notice.doNotShowAgain());
        QVERIFY(!notice.exportRequested());
        const DialogRows rows = rowsOf(&notice);
        QVERIFY(rows.column && rows.fields && rows.buttons);
        QCOMPARE(qobject_cast<QLabel *>(rows.column->itemAt(0)->widget())->text(), text);
        QCOMPARE(rows.fields->contentsMargins(), QMargins(4, 20, 4, 10));
        QCOMPARE(rowContents(rows.fields), QStringList({"check", "für diese Datei nicht mehr anzeigen", "~"}));
        QCOMPARE(rowContents(rows.buttons), QStringList({"~", "OK", "Abbrechen"}));

        notice.show();
        notice.findChild<QCheckBox *>()->setChecked(ticked);
        // The data column holds either one of two special words or a button text. close() sends
        // the same close event as the title bar does.
        if (closedBy == QLatin1String("Esc"))
            QTest::keyClick(&notice, Qt::Key_Escape);
        else if (closedBy == QLatin1String("close"))
            notice.close();
        else
            button(&notice, closedBy)->click();
        QVERIFY(!notice.isVisible());
        QCOMPARE(notice.result(), result);
        QCOMPARE(notice.doNotShowAgain(), doNotShowAgain);
        QCOMPARE(notice.exportRequested(), exportRequested);
    }

    void languageDialogForm()
    {
        VLXMainWindow window;
        // The language dialog is already a child of the window before its action is ever
        // triggered, unlike the file size dialog, which is gone after use.
        auto *dialog = window.findChild<VLXLanguageWidget *>();
        QCOMPARE(dialog->objectName(), QStringLiteral("VLXLanguageWidgetClass"));
        QCOMPARE(dialog->size(), QSize(655, 189));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Sprachauswahl"));
        QCOMPARE(dialog->windowFlags(), PlainDialog);
        auto *group = dialog->findChild<QGroupBox *>();
        QCOMPARE(group->title(), QStringLiteral("Sprache wählen"));
        QVERIFY(group->findChild<QLabel *>());
        QCOMPARE(group->findChild<QLabel *>()->text(),
                 QStringLiteral("Die gewählte Sprache wird nach einem Neustart der Anwendung aktiviert."));

        // Row and column count from 1, so the first cell of the grid is 1, 1.
        struct Expected {
            const char *name;
            const char *text;
            int row;
            int column;
        };
        // The object names do not tell the language: radioButtonLangEnglishUS_2, for instance,
        // carries the text "Russisch". Look buttons up by name, but judge them by their text.
        const QVector<Expected> buttons = {
            {"radioButtonLangGerman", "Deutsch", 1, 1},        {"radioButtonLangGerman_2", "Anwender", 2, 1},
            {"radioButtonLangSpanish", "Spanisch", 1, 2},      {"radioButtonLangSpanish_2", "Usuario", 2, 2},
            {"radioButtonLangEnglish", "Englisch", 1, 3},      {"radioButtonLangEnglish_2", "User", 2, 3},
            {"radioButtonLangEnglishUS", "Englisch USA", 1, 4}, {"radioButtonLangEnglishUS_2", "Russisch", 2, 4},
            {"radioButtonLangGriechisch", "Griechisch", 1, 5}, {"radioButtonLangRumaenisch", "Rumänisch", 2, 5},
            {"radioButtonLangFinnish", "Finnisch", 1, 6},
        };
        auto *grid = group->findChild<QGridLayout *>();
        // Together with the lookup of every name below, the equal count of 11 rules out a button
        // that this table does not list.
        QCOMPARE(dialog->findChildren<QRadioButton *>().size(), buttons.size());
        for (const Expected &expected : buttons) {
            auto *radio = dialog->findChild<QRadioButton *>(QLatin1String(expected.name));
            QVERIFY2(radio, expected.name);
            // The expected texts hold umlauts, as in "Rumänisch", and must be decoded as UTF-8;
            // the object names are plain ASCII, so Latin-1 is enough for them.
            QCOMPARE(radio->text(), QString::fromUtf8(expected.text));
            // The position stays -1 when the button is not in this grid. That becomes 0 after the
            // shift to counting from 1, which no table entry has.
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(radio), &row, &column, &rowSpan, &columnSpan);
            QCOMPARE(row + 1, expected.row);
            QCOMPARE(column + 1, expected.column);
        }

        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
        auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        // An auto-default button can become the dialog's default when it gets the focus, and Enter
        // would then cancel.
        QVERIFY(!cancel->autoDefault());
        QCOMPARE(rowContents(dialog->layout()->itemAt(1)->layout()), QStringList({"~", "OK", "Abbrechen"}));

        QStringList focusOrder;
        QWidget *widget = cancel;
        // The focus chain is a ring that also passes through widgets Tab does not stop at, and
        // those are skipped. Ten stops cover the two push buttons and the first eight languages;
        // the order of the last three is not checked.
        while (focusOrder.size() < 10) {
            if (widget->focusPolicy() & Qt::TabFocus)
                focusOrder << qobject_cast<QAbstractButton *>(widget)->text();
            widget = widget->nextInFocusChain();
        }
        QCOMPARE(focusOrder, QStringList({"Abbrechen", "OK", "Deutsch", "Anwender", "Spanisch", "Usuario", "Englisch",
                                          "User", "Englisch USA", "Russisch"}));
        QVERIFY(window.closeDocument(false));
    }

    // An empty expected text means that no button is checked, which applies to an unset key and
    // equally to a stored number no button stands for.
    void languageDialogShowsTheStoredLanguage_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("checked");
        QTest::newRow("German") << QVariant(42) << "Deutsch";
        QTest::newRow("Spanish") << QVariant(111) << "Spanisch";
        QTest::newRow("US English") << QVariant(51) << "Englisch USA";
        QTest::newRow("Russian") << QVariant(96) << "Russisch";
        QTest::newRow("Finnish") << QVariant(36) << "Finnisch";
        QTest::newRow("52 has no button") << QVariant(52) << "";
        QTest::newRow("French has no button") << QVariant(int(QLocale::French)) << "";
        QTest::newRow("unset") << QVariant() << "";
    }

    void languageDialogShowsTheStoredLanguage()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, checked);
        if (stored.isValid())
            QSettings().setValue(LanguageKey, stored);
        // Joining the texts of all checked buttons makes a second checked one visible, and gives
        // an empty text when there is none.
        const auto checkedText = [](QDialog *dialog) {
            QStringList texts;
            for (QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
                if (radio->isChecked())
                    texts << radio->text();
            }
            return texts.join(QLatin1Char(','));
        };

        VLXLanguageWidget dialog;
        QCOMPARE(checkedText(&dialog), checked);

        // A choice that is cancelled goes back to the stored language, also to none.
        dialog.show();
        // No data row expects this button, so the check after cancelling cannot pass just because
        // the choice was left standing.
        dialog.findChild<QRadioButton *>(QStringLiteral("radioButtonLangEnglish_2"))->setChecked(true);
        button(&dialog, QStringLiteral("Abbrechen"))->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(checkedText(&dialog), checked);
        QCOMPARE(storedInt(LanguageKey), stored);

        // OK without a choice of its own stores the shown one again, or nothing when none is shown.
        dialog.show();
        // Esc must leave the shown language as it was, just as the cancel button does.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(checkedText(&dialog), checked);
        dialog.show();
        button(&dialog, QStringLiteral("OK"))->click();
        // For a stored 52 no button is checked, and OK must leave the 52 alone instead of
        // overwriting or removing it.
        QCOMPARE(storedInt(LanguageKey), stored);
    }

    // Goes through the language dialog three times and follows the number of recorded dialogs: 1
    // after confirming the same language, 3 after a change with its restart question, 4 after
    // confirming the new language without a further question.
    void laterRestartAsksOnlyOnce()
    {
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        QSettings().setValue(LanguageKey, 42);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);

        // The same language again asks nothing.
        chooseLanguage(dialogs, QString());
        formAction(&window, "actionSettingsLanguage")->trigger();
        QCOMPARE(dialogs.calls().size(), 1);

        chooseLanguage(dialogs, QStringLiteral("radioButtonLangEnglish"));
        dialogs.answerCustom(QStringLiteral("Später neu starten"));
        // Run within an event loop so that an unwanted restart would show as its exit code; -1
        // says the loop was left running.
        QCOMPARE(exitCodeOf([&window] { formAction(&window, "actionSettingsLanguage")->trigger(); }), -1);
        QCOMPARE(dialogs.calls().size(), 3);
        const RecordedDialog question = dialogs.last();
        QCOMPARE(question.kind, RecordedDialog::Message);
        QCOMPARE(question.message.parent, nullptr);
        QCOMPARE(question.message.icon, QMessageBox::Question);
        QCOMPARE(question.message.title, QStringLiteral("Sprache wurde geändert"));
        QCOMPARE(question.message.text, QStringLiteral("Soll das Programm jetzt neu gestartet werden?"));
        QCOMPARE(question.message.informativeText,
                 QStringLiteral("(Die neue Spracheinstellung erfordert einen Programm-Neustart)"));
        // The message has no standard buttons, so the two custom ones, told apart by their roles,
        // are the only answers.
        QCOMPARE(question.message.buttons, QMessageBox::StandardButtons(QMessageBox::NoButton));
        QCOMPARE(question.message.customButtons.size(), 2);
        QCOMPARE(question.message.customButtons.at(0).text, QStringLiteral("Jetzt neu starten"));
        QCOMPARE(question.message.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(question.message.customButtons.at(1).text, QStringLiteral("Später neu starten"));
        QCOMPARE(question.message.customButtons.at(1).role, QMessageBox::NoRole);
        // Postponing the restart still stores the new language, but it must neither note a file to
        // reopen nor close the document.
        QCOMPARE(QSettings().value(LanguageKey).toInt(), 31);
        QVERIFY(!QSettings().contains(ReopenKey));
        QVERIFY(documentOf(&window)->state_valid());

        // The new language now counts as loaded.
        chooseLanguage(dialogs, QString());
        formAction(&window, "actionSettingsLanguage")->trigger();
        QCOMPARE(dialogs.calls().size(), 4);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QVERIFY(window.closeDocument(false));
    }

    // A saveAnswer of 0 means that no save question is expected. The exit code is 1000 for a
    // restart and -1, from exitCodeOf(), when the program goes on running.
    void restartNow_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("reopenStored");
        QTest::newRow("untitled") << false << false << 0 << 1000 << true;
        QTest::newRow("changes discarded") << true << true << int(QMessageBox::Discard) << 1000 << true;
        QTest::newRow("save question cancelled") << true << true << int(QMessageBox::Cancel) << -1 << false;
    }

    void restartNow()
    {
        QFETCH(bool, titled);
        QFETCH(bool, modified);
        QFETCH(int, saveAnswer);
        QFETCH(int, exitCode);
        QFETCH(bool, reopenStored);
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        if (titled)
            QCOMPARE(window.openDocument(file, false, true), 0);
        // Set after opening, so that nothing the opening does to this flag can undo the row's
        // value.
        documentModified = modified;

        chooseLanguage(dialogs, QStringLiteral("radioButtonLangSpanish"));
        dialogs.answerCustom(QStringLiteral("Jetzt neu starten"));
        // The answers are queued in the order the boxes appear: language dialog, restart question,
        // then the save question raised by closing a changed document.
        if (saveAnswer)
            dialogs.answer(QMessageBox::StandardButton(saveAnswer));
        QCOMPARE(exitCodeOf([&window] { formAction(&window, "actionSettingsLanguage")->trigger(); }), exitCode);
        // Nothing left over proves that every expected box really appeared, including the save
        // question.
        QCOMPARE(dialogs.pendingAnswers(), 0);
        if (saveAnswer)
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Dokument geändert"));
        // The choice is stored whether or not the program restarts.
        QCOMPARE(QSettings().value(LanguageKey).toInt(), 111);
        // Presence and value are checked separately: an untitled document stores the key with an
        // empty path, which reading the value alone could not tell from a missing key.
        QCOMPARE(QSettings().contains(ReopenKey), reopenStored);
        if (reopenStored)
            QCOMPARE(QSettings().value(ReopenKey).toString(), titled ? file : QString());
        // Only a restart closes the document.
        QCOMPARE(documentOf(&window)->state_valid(), !reopenStored);
        QVERIFY(window.closeDocument(false));
    }

    // Runs the whole program start instead of a window of its own: the start opens the file noted
    // in the settings, a language change asks for a restart, and the program is started once more
    // after the loop has ended.
    void restartStartsTheProgramAgainWithTheFile()
    {
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        QSettings().setValue(ReopenKey, file);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // The language the test's system starts in has its dictionary beside the test programs: no box.
        QString openedAtStart;
        // Must be registered before run(), which returns only after the event loop has ended.
        appfixture::whenEventLoopRuns([&] {
            // The window is created inside run(), so it can be reached only through the global
            // pointer and only from this callback.
            auto *window = static_cast<VLXMainWindow *>(mainWindow);
            // Taken before the restart is triggered, because that closes the document.
            openedAtStart = documentOf(window)->filepath();
            chooseLanguage(dialogs, QStringLiteral("radioButtonLangSpanish"));
            dialogs.answerCustom(QStringLiteral("Jetzt neu starten"));
            formAction(window, "actionSettingsLanguage")->trigger();
        });
        QCOMPARE(DiaryStartup::run(), 1000);
        QVERIFY(dialogs.messageTexts().filter(QStringLiteral("Wörterbuch-Datei")).isEmpty());
        QCOMPARE(openedAtStart, file);
        // The restart has to leave the path in the settings, as this is where the newly started
        // program finds the file to open.
        QCOMPARE(QSettings().value(ReopenKey).toString(), file);
        QCOMPARE(QSettings().value(LanguageKey).toInt(), 111);
        // Exactly one start is expected, and it names the running executable, which in this case
        // is the test program itself.
        QCOMPARE(shell.started.size(), 1);
        QCOMPARE(shell.started.first().program, QCoreApplication::applicationFilePath());
        // A working copy left beside the file would mean that the document was not closed properly
        // before the restart.
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".workingcopy")));
    }
};

// The moc output is included below because a class with Q_OBJECT that is defined in a .cpp file
// needs its meta-object code compiled in that same file.
WL_TEST_MAIN(TestVLXSettingsDialogs)
#include "tst_vlxsettingsdialogs.moc"
