/*
 * Runs the spell checker dialog through its own widgets, found by object name, with scripts in
 * place of a user. A test of checkWord() first queues its scripts in a ScriptedDialogs object;
 * each script reads the widgets, presses a button or closes the window, and returns the dialog's
 * result. What checkWord() returns is then compared with the expected code, next to what the
 * script saw.
 */
#include "diary/editor/vlxspellcheckerdialog.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/diary/editor/dictionaryfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <memory>

namespace {

// What a dialog script saw before it answered.
struct Seen {
    QString word;
    QStringList suggestions;
    // QListWidget::currentRow() gives -1 when no row is current, so -2 tells a script that never
    // ran from a list without a current row.
    int currentRow = -2;
    QString replacement;
    QPoint position;
};

// Copies the values out of the widgets so that they can be compared after checkWord() has
// returned. QCOMPARE cannot stand inside the scripts: on failure it returns without a value, and
// the scripts return an int.
Seen look(QDialog *dialog)
{
    Seen seen;
    seen.word = dialog->findChild<QLabel *>(QStringLiteral("lblUnknownWord"))->text();
    const auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidget"));
    for (int row = 0; row < list->count(); ++row)
        seen.suggestions << list->item(row)->text();
    seen.currentRow = list->currentRow();
    seen.replacement = dialog->findChild<QLineEdit *>(QStringLiteral("ledtReplaceWith"))->text();
    seen.position = dialog->pos();
    return seen;
}

// click() emits the button's signals before it returns, so a script can read result() on the next
// line. That result is the one the dialog's own handler has set, not one chosen by the script.
void click(QDialog *dialog, const QString &button)
{
    dialog->findChild<QPushButton *>(button)->click();
}

} // namespace

// QTest feeds each test from the slot of the same name with _data, where there is one, and runs
// init() again for every data row. A word added or ignored in one row is therefore unknown again
// in the next.
class TestVLXSpellCheckerDialog : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SmallChecker> m_small;

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        startWithFreshGermanSettings();
        m_small = std::make_unique<SmallChecker>();
        QVERIFY(m_small->ready);
    }

    void form()
    {
        QWidget parent;
        VLXSpellCheckerDialog dialog(&m_small->checker, &parent);
        QCOMPARE(dialog.parentWidget(), &parent);
        QCOMPARE(dialog.objectName(), QStringLiteral("VLXSpellCheckerDialog"));
        QCOMPARE(dialog.size(), QSize(584, 287));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Rechtschreibprüfung"));

        const auto *grid = dialog.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
        QVERIFY(grid);
        // Gives the object name of the widget covering a cell, or an empty string for an empty
        // cell or one held by a nested layout. A widget that spans cells is found at each of them,
        // which is how listWidget is shown to cover columns 0 and 1 of row 3.
        const auto cell = [grid](int row, int column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            return item && item->widget() ? item->widget()->objectName() : QString();
        };
        QCOMPARE(cell(0, 0), QStringLiteral("label"));
        QCOMPARE(cell(0, 1), QStringLiteral("lblUnknownWord"));
        QCOMPARE(cell(1, 0), QStringLiteral("label_2"));
        QCOMPARE(cell(1, 1), QStringLiteral("ledtReplaceWith"));
        QCOMPARE(cell(2, 0), QStringLiteral("label_3"));
        QCOMPARE(cell(3, 0), QStringLiteral("listWidget"));
        QCOMPARE(cell(3, 1), QStringLiteral("listWidget"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Nicht im Wörterbuch:  "));
        // No word has been checked yet, so the label still holds the text from the form.
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblUnknownWord"))->text(), QStringLiteral("TextLabel"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblUnknownWord"))->sizePolicy().horizontalPolicy(),
                 QSizePolicy::Expanding);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Ersetzen durch:"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_3"))->text(), QStringLiteral("Vorschläge:"));
        const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
        QCOMPARE(list->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(list->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QVERIFY(!list->showDropIndicator());

        const auto *buttons = dialog.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
        QVERIFY(buttons);
        int index = -1;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        for (int i = 0; i < grid->count(); ++i) {
            if (grid->itemAt(i)->layout() == buttons)
                index = i;
        }
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({1, 2, 3, 2}));
        // Turns the button column into strings, for example "btnCancel Abbrechen" or "spacer 13
        // fixed", so that one comparison covers order, captions and spacing. A spacer has no
        // widget, so the cast yields null and the second branch takes it.
        QStringList items;
        for (int i = 0; i < buttons->count(); ++i) {
            QLayoutItem *item = buttons->itemAt(i);
            if (auto *button = qobject_cast<QPushButton *>(item->widget()))
                items << button->objectName() + QLatin1Char(' ') + button->text();
            else if (QSpacerItem *spacer = item->spacerItem())
                items << QStringLiteral("spacer %1 %2")
                             .arg(spacer->sizeHint().height())
                             .arg(spacer->sizePolicy().verticalPolicy() == QSizePolicy::Fixed ? "fixed" : "expanding");
        }
        QCOMPARE(items, (QStringList{"btnIgnoreOnce Ignorieren", "btnIgnoreAll Alle ignorieren",
                                     "btnAdd2Dictionary Zum Wörterbuch hinzufügen", "spacer 13 fixed",
                                     "btnReplaceOnce Ändern", "btnReplaceAll Alle ändern", "spacer 240 expanding",
                                     "btnCancel Abbrechen"}));
    }

    void wordWithoutSuggestions_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("window closed") << true;
    }

    void wordWithoutSuggestions()
    {
        QFETCH(bool, closeButton);

        VLXSpellCheckerDialog dialog(&m_small->checker, nullptr);
        tests::ScriptedDialogs dialogs;
        Seen seen;
        dialogs.answerDialog([&](QDialog *shown) {
            seen = look(shown);
            if (closeButton)
                shown->close();
            else
                click(shown, QStringLiteral("btnCancel"));
            return shown->result();
        });
        QCOMPARE(dialog.checkWord(QStringLiteral("Mauer")), int(VLXSpellCheckerDialog::Cancelled));
        // This comparison also proves that the script ran, as an untouched Seen has the same empty
        // list and replacement that are expected below.
        QCOMPARE(seen.word, QStringLiteral("<b>Mauer</b>"));
        QCOMPARE(seen.suggestions, QStringList());
        QCOMPARE(seen.replacement, QString());
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXSpellCheckerDialog"));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("acceptedAfterwards");
        QTest::addColumn<QByteArray>("userFile");

        // The codes are written as numbers, so renumbering the dialog's enum makes these rows
        // fail. "Alle ignorieren" makes the checker accept the word without writing it to the user
        // file; only the dictionary button does both.
        QTest::newRow("Ignorieren") << "btnIgnoreOnce" << 1 << false << QByteArray();
        QTest::newRow("Alle ignorieren") << "btnIgnoreAll" << 2 << true << QByteArray();
        QTest::newRow("Ändern") << "btnReplaceOnce" << 3 << false << QByteArray();
        QTest::newRow("Alle ändern") << "btnReplaceAll" << 4 << false << QByteArray();
        QTest::newRow("Zum Wörterbuch hinzufügen") << "btnAdd2Dictionary" << 5 << true << QByteArray("Wnad\n");
    }

    void answers()
    {
        QFETCH(QString, button);
        QFETCH(int, code);
        QFETCH(bool, acceptedAfterwards);
        QFETCH(QByteArray, userFile);

        VLXSpellCheckerDialog dialog(&m_small->checker, nullptr);
        tests::ScriptedDialogs dialogs;
        // A stale replacement and list from the word before are gone.
        dialogs.answerDialog([](QDialog *shown) {
            click(shown, QStringLiteral("btnIgnoreOnce"));
            return shown->result();
        });
        QCOMPARE(dialog.checkWord(QStringLiteral("Wnd")), 1);
        QCOMPARE(dialog.replacementText(), QStringLiteral("Wand"));

        Seen seen;
        dialogs.answerDialog([&](QDialog *shown) {
            seen = look(shown);
            click(shown, button);
            return shown->result();
        });
        QCOMPARE(dialog.checkWord(QStringLiteral("Wnad")), code);
        QCOMPARE(seen.word, QStringLiteral("<b>Wnad</b>"));
        // One entry, not two: the suggestion for "Wnd" was also "Wand", so a list that was not
        // emptied would show it twice.
        QCOMPARE(seen.suggestions, QStringList{QStringLiteral("Wand")});
        QCOMPARE(seen.currentRow, 0);
        QCOMPARE(seen.replacement, QStringLiteral("Wand"));
        // The QDialog result is Accepted for each of the five answers; which button was pressed is
        // told only by the return value of checkWord().
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_small->checker.spell(QStringLiteral("Wnad")), acceptedAfterwards);
        // The file is read while the checker still exists, so the added word must have been
        // written by then and not left for its destruction.
        QCOMPARE(fileContents(m_small->userFile), userFile);
    }

    void ownReplacement()
    {
        VLXSpellCheckerDialog dialog(&m_small->checker, nullptr);
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([](QDialog *shown) {
            auto *edit = shown->findChild<QLineEdit *>(QStringLiteral("ledtReplaceWith"));
            edit->setText(QStringLiteral("Wände"));
            click(shown, QStringLiteral("btnReplaceOnce"));
            return shown->result();
        });
        QCOMPARE(dialog.checkWord(QStringLiteral("Wnad")), 3);
        QCOMPARE(dialog.replacementText(), QStringLiteral("Wände"));
    }

    void keepsItsPlaceForTheRun()
    {
        VLXSpellCheckerDialog dialog(&m_small->checker, nullptr);
        tests::ScriptedDialogs dialogs;
        QList<QPoint> positions;
        // Builds a script that notes where the dialog opened before moving and closing it. The
        // target is captured by value because the QPoint passed in is a temporary that is gone
        // when the script runs; the list is shared by reference.
        const auto moveTo = [&](const QPoint &target) {
            return [&, target](QDialog *shown) {
                positions << shown->pos();
                shown->move(target);
                shown->close();
                return shown->result();
            };
        };
        dialogs.answerDialog(moveTo(QPoint(250, 40))).answerDialog(moveTo(QPoint(10, 20)));
        dialog.checkWord(QStringLiteral("Mauer"));
        {
            const SettingsFile settings;
            QCOMPARE(settings.value(QStringLiteral("spellCheckerDialogX")).toInt(), 250);
            QCOMPARE(settings.value(QStringLiteral("spellCheckerDialogY")).toInt(), 40);
        }
        VLXSpellCheckerDialog next(&m_small->checker, nullptr);
        next.checkWord(QStringLiteral("Mauer"));
        // With fresh settings the first dialog opens at 200, 0. The second, a different object,
        // opens at 250, 40, where the first one was closed.
        QCOMPARE(positions, (QList<QPoint>{QPoint(200, 0), QPoint(250, 40)}));
        const SettingsFile settings;
        QCOMPARE(settings.value(QStringLiteral("spellCheckerDialogX")).toInt(), 10);
        QCOMPARE(settings.value(QStringLiteral("spellCheckerDialogY")).toInt(), 20);
    }
};

WL_TEST_MAIN(TestVLXSpellCheckerDialog)
#include "tst_vlxspellcheckerdialog.moc"
