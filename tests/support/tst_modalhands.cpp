/*
 * Checks the helper that answers message boxes, file dialogs, menus and lists while the code that
 * opened them is still waiting. A typical test shows a main window, registers a text to recognise
 * and a step to carry out, makes the call that opens the window, and then compares the result and
 * the record of answers. The expectation has to come before that call, because the call may not
 * return until the window is closed. The cell tests use delegates that keep a guarded pointer to
 * their editor, which shows when the view has deleted it.
 */
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTemporaryDir>

using tests::ModalHands;
using platform::ui::MessageBox;

namespace {

// A cell editor that asks for a file from inside itself, as the diary's document cell does.
class AskingDelegate : public QStyledItemDelegate
{
public:
    // Becomes null by itself when the view deletes the editor, which is how a test sees that the
    // cell was closed.
    QPointer<QLineEdit> editor;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        // Qt declares createEditor() const, so the cast is needed to note the editor. It is well
        // defined because the tests create the delegate as a non-const object.
        const_cast<AskingDelegate *>(this)->editor = edit;
        return edit;
    }
};

// A cell editor with a list of suggestions, as the diary's text cells have.
class SuggestingDelegate : public QStyledItemDelegate
{
public:
    QPointer<QLineEdit> editor;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        // Owned by the editor, so the completer goes when the editor is deleted.
        edit->setCompleter(new QCompleter(QStringList({"Anna", "Annette"}), edit));
        const_cast<SuggestingDelegate *>(this)->editor = edit;
        return edit;
    }
};

// Notes the windows that a key's release is delivered to, by their names.
class ReleaseWatch : public QObject
{
public:
    QStringList windows;

    // Installed on the application, it sees the events of all objects in the main thread.
    // Returning false lets each one go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // isWindowType() is true for a QWindow and not for a widget, so a release is noted when it
        // reaches the native window and not again for the widgets inside.
        if (event->type() == QEvent::KeyRelease && watched->isWindowType())
            windows << watched->objectName();
        return false;
    }
};

} // namespace

class TestModalHands : public QObject
{
    Q_OBJECT

private:
    // The caller owns the returned window, which in turn owns the central widget. If the window
    // does not become active in time, this only warns and returns it all the same.
    QMainWindow *showWindow(QWidget *central)
    {
        auto *window = new QMainWindow;
        window->setCentralWidget(central);
        window->resize(600, 400);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the window did not become active");
        return window;
    }

private slots:
    void answersBoxesAndFileDialogsShownForReal()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("plan.pdf");
        // Creates an empty file, so that the dialog has an existing one to choose.
        QFile(path).open(QIODevice::WriteOnly);
        std::unique_ptr<QMainWindow> window(showWindow(new QLineEdit));

        ModalHands hands;
        hands.expect("Frage", ModalHands::click("No"))
            .expect("Plan wählen", ModalHands::chooseFile(path));
        QCOMPARE(MessageBox::question(window.get(), "Frage", "Weiter?"), QMessageBox::No);
        QCOMPARE(platform::ui::FileDialog::getOpenFileName(window.get(), "Plan wählen", dir.path()), path);
        QVERIFY(hands.waitUntilAnswered());
        // A message box is recorded as title and text, a file dialog by its title alone.
        QCOMPARE(hands.answered(), QStringList({"Frage: Weiter?", "Plan wählen"}));
        QVERIFY(hands.unexpected().isEmpty());
        QTRY_VERIFY(window->isActiveWindow());
    }

    void aDialogFromACellEditorTakesItsFocus()
    {
        auto *table = new QTableWidget(2, 2);
        table->setItem(0, 0, new QTableWidgetItem);
        // Declared before the window and so destroyed after it: the table uses the delegate
        // without owning it.
        AskingDelegate delegate;
        table->setItemDelegate(&delegate);
        std::unique_ptr<QMainWindow> window(showWindow(table));
        table->setCurrentCell(0, 0);
        table->editItem(table->item(0, 0));
        // The box can only take the focus from the editor if the editor had it, so this has to
        // hold before anything is typed.
        QTRY_VERIFY(delegate.editor && delegate.editor->hasFocus());
        QTest::keyClicks(delegate.editor, "Probe");

        ModalHands hands;
        hands.expect("Hinweis", ModalHands::click("OK"));
        MessageBox::information(window.get(), "Hinweis", "Die Datei wurde kopiert.");
        QVERIFY(hands.waitUntilAnswered());
        // In a real window the box took the focus, so the view committed and closed the editor.
        QTRY_VERIFY(!delegate.editor);
        QCOMPARE(table->item(0, 0)->text(), QString("Probe"));
    }

    // A step that opens a window of its own, as a dialog's button does, finds it answered too.
    void answersAWindowOpenedByAStep()
    {
        std::unique_ptr<QMainWindow> window(showWindow(new QLineEdit));
        ModalHands hands;
        // The step runs while the outer box is still open. It registers the inner box first, waits
        // in the call that shows it, and then closes the outer one.
        hands.expect("Außen", [&hands](QWidget *outer) {
            hands.expect("Innen", ModalHands::click("OK"));
            MessageBox::information(outer, "Innen", "Geschachtelt");
            ModalHands::clickButton(outer, "OK");
        });
        MessageBox::information(window.get(), "Außen", "Zuerst");
        QVERIFY(hands.waitUntilAnswered());
        // The outer box comes first in the record although it closes last.
        QCOMPARE(hands.answered(), QStringList({"Außen: Zuerst", "Innen: Geschachtelt"}));
    }

    void choosesAPopupMenuEntry()
    {
        std::unique_ptr<QMainWindow> window(showWindow(new QLineEdit));
        QMenu menu(window.get());
        menu.addAction("Kopieren");
        QAction *remove = menu.addAction("Löschen");
        ModalHands hands;
        hands.expect("Löschen", ModalHands::chooseEntry("Löschen"));
        // exec() returns the chosen action, or null if the menu is closed without a choice, so
        // this proves that the entry was really triggered.
        QCOMPARE(menu.exec(window->mapToGlobal(QPoint(20, 20))), remove);
        QVERIFY(hands.waitUntilAnswered());
    }

    void choosesAnEntryOfAComboBoxList()
    {
        auto *box = new QComboBox;
        box->addItems({"Neu...", "Huber", "Maier"});
        std::unique_ptr<QMainWindow> window(showWindow(box));
        ModalHands hands;
        hands.expect("Maier", ModalHands::chooseEntry("Maier"));
        // Unlike exec(), this does not wait for a choice; the answer comes during the wait that
        // follows.
        box->showPopup();
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(box->currentText(), QString("Maier"));
        // The list has no title, so its record starts with the colon and goes on with the entries.
        QCOMPARE(hands.answered(), QStringList{": Neu...: Huber: Maier"});
    }

    // Tab in a cell whose suggestion list is open goes to the list's window; the view moves on and deletes the
    // editor with its list. The key's release goes where the focus went, as a keyboard's does.
    void aKeyThatClosesItsWindowIsReleasedWhereTheFocusWent()
    {
        auto *table = new QTableWidget(2, 2);
        table->setItem(0, 0, new QTableWidgetItem);
        SuggestingDelegate delegate;
        table->setItemDelegate(&delegate);
        std::unique_ptr<QMainWindow> window(showWindow(table));
        table->setCurrentCell(0, 0);
        table->editItem(table->item(0, 0));
        QTRY_VERIFY(delegate.editor && delegate.editor->hasFocus());
        // Both suggestions begin with these letters, so the list stays open with two entries and
        // none is taken.
        ModalHands::typeKeys("An");
        QWidget *list = delegate.editor->completer()->popup();
        // The Tab must start in the list's window, or the test would not cover a window that
        // closes between press and release.
        QTRY_COMPARE(QGuiApplication::focusWindow(), list->window()->windowHandle());
        ReleaseWatch watch;
        // Installed only now, so the releases of the two typed letters are not noted.
        qApp->installEventFilter(&watch);
        ModalHands::pressKey(Qt::Key_Tab);
        qApp->removeEventFilter(&watch);
        // Checked without a retry: the editor must be gone by the time pressKey() returns.
        QVERIFY(!delegate.editor);
        QCOMPARE(table->item(0, 0)->text(), QString("An"));
        // Exactly one release, and at the main window rather than the closed list.
        QCOMPARE(watch.windows, QStringList{window->windowHandle()->objectName()});
    }

    void closesAWindowNobodyExpected()
    {
        std::unique_ptr<QMainWindow> window(showWindow(new QLineEdit));
        ModalHands hands;
        // Nothing was registered, so the test gets past this call only because the helper closes
        // the box itself.
        MessageBox::warning(window.get(), "Unerwartet", "Niemand antwortet.");
        QCOMPARE(hands.unexpected(), QStringList{"Unerwartet: Niemand antwortet."});
    }
};

WL_FLOW_TEST_MAIN(TestModalHands)

#include "tst_modalhands.moc"
