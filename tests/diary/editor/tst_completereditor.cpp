/*
 * Drives the completer list editor through its widgets and checks both what it shows and what it
 * writes to the settings. Before each test init() empties the settings and selects language 42, so
 * the lists live in the group completer_42. A test then seeds lists if it needs them, opens the
 * dialog, picks a list with chooseRow(), edits, and typically presses OK and reads the result back
 * with readCompleterList() or stored(). The helper functions find widgets by object name and so
 * depend on the names in the form. The last test uses the delegate alone, without the dialog.
 */
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/completerdelegate.h"
#include "diary/editor/completereditor.h"
#include "diary/editor/completerinfo.h"
#include "diary/editor/completermodel.h"
#include "diary/editor/vlxentrywidget.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

// 42 is the language number init() stores; change both together, or stored() looks in the wrong
// group.
const QString Group = QStringLiteral("completer_42");

// Stands for the main window, which the editor asks to store the lists it knows.
class CountingWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Lets a test tell the request made on opening from the second one made after OK.
    int updates = 0;

public slots:
    void updateCompleterLists() { ++updates; }
};

// Type and object name must both match, otherwise the result is null; form() turns that into a
// failure naming the tool button.
template <typename T>
T *child(QWidget *editor, const char *name)
{
    return editor->findChild<T *>(QLatin1String(name));
}

QTableView *fields(QWidget *editor)
{
    return child<QTableView>(editor, "tvFields");
}

QListView *values(QWidget *editor)
{
    return child<QListView>(editor, "lvValues");
}

QStringList rowLabels(QWidget *editor)
{
    QStringList labels;
    const QAbstractItemModel *model = fields(editor)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        labels << model->index(row, 0).data().toString();
    return labels;
}

// Makes the table row current, as a click does.
void chooseRow(QWidget *editor, int row)
{
    fields(editor)->setCurrentIndex(fields(editor)->model()->index(row, 0));
}

QStringList shownValues(QWidget *editor)
{
    QStringList shown;
    const QAbstractItemModel *model = values(editor)->model();
    // A view without a model counts as showing nothing, so this also works before a list is
    // chosen.
    for (int row = 0; model && row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown;
}

// A value as the settings file holds it, read through a reader of its own.
QVariant storedSetting(const QString &key)
{
    // The reader is opened by file name, so it looks at that one file and at none of the fallback
    // locations a default QSettings also searches. The sync before it flushes pending changes.
    QSettings().sync();
    return QSettings(QSettings().fileName(), QSettings::IniFormat).value(key);
}

// A value of the language's lists.
QVariant stored(const QString &key)
{
    return storedSetting(Group + QLatin1Char('/') + key);
}

// The open editor of an entry; one closed before may still wait for its deletion.
QTextEdit *openEditor(QListView *entries)
{
    // isVisible() also requires every ancestor to be shown, so this finds an editor only in a
    // dialog that has been shown, as open() does.
    for (QTextEdit *text : entries->findChildren<QTextEdit *>()) {
        if (text->isVisible())
            return text;
    }
    return nullptr;
}

QStringList buttonsEnabled(QWidget *editor)
{
    QStringList enabled;
    // The order of the names here is the order of the result; expected lists have to follow it.
    for (const char *name : {"tb_addItem", "tb_deleteItem", "tb_deleteAllItems"}) {
        if (child<QToolButton>(editor, name)->isEnabled())
            enabled << QLatin1String(name);
    }
    return enabled;
}

} // namespace

class TestCompleterEditor : public QObject
{
    Q_OBJECT

private:
    // Held by the test object, not by a test function, so that cleanup() destroys the dialog even
    // when a failed check returns early.
    std::unique_ptr<CompleterEditor> m_editor;

    CompleterEditor *open()
    {
        // The assignment builds the new dialog before it destroys the old one. Tests that reopen
        // the editor therefore reset m_editor first, so that the old one is finished by then.
        m_editor = std::make_unique<CompleterEditor>();
        m_editor->show();
        return m_editor.get();
    }

    // Opened once before, so that the layout version keeps the stored lists as they are.
    void markOpenedBefore()
    {
        // 3 has to match the version that firstOpeningShowsTheFactoryListsByTab() finds stored
        // after closing.
        QSettings().setValue(QStringLiteral("Geometries/CompleterEditor/Version"), 3);
    }

private slots:
    void initTestCase()
    {
        // The entry widget below exists only until this function returns, before the first test;
        // the labels checked later rest on what its construction leaves behind.
        setUpDiaryApplication();
        // The editor names the lists by the report editor's tabs.
        VLXEntryWidget tabs;
    }

    void init()
    {
        // Clearing has to come before the language is set, as it would wipe that too. The two
        // globals are reset because an earlier test may have changed them.
        QSettings().clear();
        QSettings().setValue(QStringLiteral("language"), 42);
        mainWindow = nullptr;
        completerListsModified = false;
    }

    void cleanup()
    {
        m_editor.reset();
        mainWindow = nullptr;
    }

    void form()
    {
        tests::ScriptedDialogs dialogs;
        // Built directly, not through open(), which would show it. The scripted dialogs are
        // already in place, so the empty call list at the end covers the construction as well.
        m_editor = std::make_unique<CompleterEditor>();
        CompleterEditor *editor = m_editor.get();
        QCOMPARE(editor->objectName(), QStringLiteral("CompleterEditorClass"));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Autovervollständigen bearbeiten"));
        // As the form makes it; showing grows it to what the fonts need.
        QCOMPARE(editor->size(), QSize(758, 397));
        QCOMPARE(child<QLabel>(editor, "label")->text(), QStringLiteral("Textvorschläge aktivieren:"));
        // Object name, text and tooltip of each button. The last two go through fromUtf8() because
        // they contain umlauts, which a Latin-1 conversion would garble.
        const QVector<std::array<const char *, 3>> buttons = {
            {"tb_allCompletersOn", "Alle", "Schaltet alle Completer ein"},
            {"tb_allCompletersOff", "Keine", "Schaltet alle Completer aus"},
            {"tb_addItem", "Eintrag hinzufügen", "Fügt dem aktuellen Completer einen Eintrag hinzu"},
            {"tb_deleteItem", "Eintrag löschen", "Entfernt den selektierten Eintrag aus dem Completer"},
            {"tb_deleteAllItems", "Alles löschen", "Löscht alle Einträge des aktuellen Completers"},
            {"tb_resetDefaults", "Zurücksetzen", "Setzt alles auf den Auslieferzustand zurück"}};
        for (const auto &button : buttons) {
            auto *found = child<QToolButton>(editor, button[0]);
            QVERIFY2(found, button[0]);
            QCOMPARE(found->text(), QString::fromUtf8(button[1]));
            QCOMPARE(found->toolTip(), QString::fromUtf8(button[2]));
        }
        QCOMPARE(child<QPushButton>(editor, "pushButtonOk")->text(), QStringLiteral("OK"));
        QCOMPARE(child<QPushButton>(editor, "pushButtonCancel")->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(fields(editor)->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(fields(editor)->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!fields(editor)->isSortingEnabled());
        QCOMPARE(values(editor)->dragDropMode(), QAbstractItemView::InternalMove);
        QCOMPARE(values(editor)->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                                     | QAbstractItemView::EditKeyPressed
                                                     | QAbstractItemView::AnyKeyPressed);
        const QAbstractItemModel *model = fields(editor)->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Feld"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Aktiv"));
        // Only column 1 carries the check box; the other tests read its state there through
        // Qt::CheckStateRole.
        QCOMPARE(model->index(0, 1).flags() & Qt::ItemIsUserCheckable, Qt::ItemIsUserCheckable);
        QCOMPARE(model->index(0, 0).flags() & Qt::ItemIsUserCheckable, Qt::NoItemFlags);
        // No list chosen: nothing to edit.
        QVERIFY(buttonsEnabled(editor).isEmpty());
        QVERIFY(dialogs.calls().isEmpty());
    }

    void firstOpeningShowsTheFactoryListsByTab()
    {
        // The settings hold neither lists nor a layout version, so this is a first opening, and
        // the nine factory lists appear.
        CompleterEditor *editor = open();
        const QStringList labels = rowLabels(editor);
        QCOMPARE(labels.size(), 9);
        QCOMPARE(labels.at(0), QStringLiteral("Bautenstand - Witterung Bewölkung"));
        QCOMPARE(labels.at(3), QStringLiteral("Anwesende - Zeiterfassung - Personen"));
        QCOMPARE(labels.at(4), QStringLiteral("Vermerke - Baumaßnahmen - Beschreibung"));
        QCOMPARE(labels.at(8), QStringLiteral("Baustoffe - Baustoffe - Vorgang"));
        QCOMPARE(fields(editor)->model()->index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // The layout is kept, and a later opening reads the lists as they are.
        m_editor.reset();
        QCOMPARE(storedSetting(QStringLiteral("Geometries/CompleterEditor/Version")).toInt(), 3);
        QVERIFY(!storedSetting(QStringLiteral("Geometries/CompleterEditor/Geometry")).toByteArray().isEmpty());
        QVERIFY(storedSetting(QStringLiteral("Geometries/CompleterEditor/HeaderFieldsV")).isValid());
        // With the version stored, an empty group stays empty: the call that gave nine rows above
        // now gives none, because the factory lists are not brought back.
        QSettings().remove(Group);
        QCOMPARE(rowLabels(open()).size(), 0);
    }

    void firstOpeningKeepsCollectedLists()
    {
        // One collected list is enough to keep the factory lists out, although no layout version
        // is stored: the table gets one row, not nine.
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {QStringLiteral("Orkan")});
        CompleterEditor *editor = open();
        QCOMPARE(rowLabels(editor), QStringList{"Bautenstand - Witterung Wind"});
        chooseRow(editor, 0);
        QCOMPARE(shownValues(editor), QStringList{"Orkan"});
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values, QStringList{"Orkan"});
    }

    void mainWindowStoresItsListsBeforeLoadingAndAfterOk()
    {
        CountingWindow window;
        // Must be set before open(), because the editor makes its first request while opening; the
        // count is 1 after that and 2 after OK.
        mainWindow = &window;
        CompleterEditor *editor = open();
        QCOMPARE(window.updates, 1);
        child<QPushButton>(editor, "pushButtonOk")->click();
        QCOMPARE(window.updates, 2);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
    }

    void addingEntries()
    {
        CompleterEditor *editor = open();
        // Row 0 is the factory list "Witterung Bewölkung" with five entries, rows 0 to 4; the row
        // numbers below build on that.
        chooseRow(editor, 0);
        // A list is chosen but no entry in it, so deleting a single entry is off while adding and
        // clearing are on.
        QCOMPARE(buttonsEnabled(editor), (QStringList{"tb_addItem", "tb_deleteAllItems"}));
        const QStringList clouds = shownValues(editor);
        QCOMPARE(clouds.size(), 5);

        // Without a current entry the new one goes last, opened for editing with its text selected.
        child<QToolButton>(editor, "tb_addItem")->click();
        QCOMPARE(shownValues(editor), clouds + QStringList{"<Neuer Eintrag>"});
        QCOMPARE(values(editor)->currentIndex().row(), 5);
        auto *text = values(editor)->findChild<QTextEdit *>();
        QVERIFY(text);
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("<Neuer Eintrag>"));
        // 24 is the same minimum height that the "low row" case of the delegate test expects.
        QVERIFY(text->height() >= 24);
        QCOMPARE(buttonsEnabled(editor), (QStringList{"tb_addItem", "tb_deleteItem", "tb_deleteAllItems"}));
        // Return breaks the line in the editor; moving on commits the entry on one line.
        QTest::keyClicks(text, QStringLiteral("Kran"));
        QTest::keyClick(text, Qt::Key_Return);
        QTest::keyClicks(text, QStringLiteral("fahrer"));
        values(editor)->setCurrentIndex(values(editor)->model()->index(0, 0));
        QCOMPARE(shownValues(editor).at(5), QStringLiteral("Kran fahrer"));

        // With a current entry the new one goes right below it.
        values(editor)->setCurrentIndex(values(editor)->model()->index(1, 0));
        // Six entries exist by now. With row 1 current the new one lands at row 2 and makes seven.
        child<QToolButton>(editor, "tb_addItem")->click();
        QCOMPARE(shownValues(editor).at(2), QStringLiteral("<Neuer Eintrag>"));
        QCOMPARE(shownValues(editor).size(), 7);

        // Another list and back: the edits stay.
        chooseRow(editor, 1);
        chooseRow(editor, 0);
        // The added entry was still open in its editor when the list changed. Seven shows that it
        // was kept with its placeholder text, not dropped as Escape would do.
        QCOMPARE(shownValues(editor).size(), 7);

        child<QPushButton>(editor, "pushButtonOk")->click();
        // Seven values: the first two clouds, the placeholder, the remaining three clouds, then
        // the entry added first, 2 + 1 + 3 + 1.
        QCOMPARE(stored(QStringLiteral("Witterung Bewölkung/simple/values/size")).toInt(), 7);
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Bewölkung"), QString(), 0).values,
                 (clouds.mid(0, 2) + QStringList{"<Neuer Eintrag>"} + clouds.mid(2) + QStringList{"Kran fahrer"}));
        QVERIFY(completerListsModified);
    }

    // Escape in the first edit of an added entry drops the entry; in the edit of an entry that was there, or
    // of an added one already committed, it only ends the edit.
    void escapeDropsANewEntry_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("new entry") << "new" << QStringList{"windstill", "windig"};
        QTest::newRow("new entry, typed in") << "typed" << QStringList{"windstill", "windig"};
        QTest::newRow("entry there before") << "old" << QStringList{"windstill", "windig"};
        // "Sturm" stands in the middle because it is added while entry 0 is current. Its first
        // edit was committed, so Escape in the second one no longer removes it.
        QTest::newRow("new entry committed, edited again")
            << "again" << QStringList{"windstill", "Sturm", "windig"};
    }

    void escapeDropsANewEntry()
    {
        QFETCH(QString, edited);
        QFETCH(QStringList, shown);
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {"windstill", "windig"});
        markOpenedBefore();
        CompleterEditor *editor = open();
        chooseRow(editor, 0);
        QListView *entries = values(editor);
        // An entry added from here goes to row 1, which the "again" case below relies on.
        entries->setCurrentIndex(entries->model()->index(0, 0));
        if (edited == QLatin1String("old")) {
            entries->edit(entries->currentIndex());
        } else {
            child<QToolButton>(editor, "tb_addItem")->click();
            // The placeholder is selected when the editor opens, so typing replaces it and the
            // entry reads "Sturm" alone.
            if (edited != QLatin1String("new"))
                QTest::keyClicks(openEditor(entries), QStringLiteral("Sturm"));
            if (edited == QLatin1String("again")) {
                // Tab commits "Sturm" and opens the next entry, "windig"; Escape leaves that one
                // as it was. Row 1 is then opened a second time, now as an entry that is no longer
                // new.
                QTest::keyClick(openEditor(entries), Qt::Key_Tab);
                QTest::keyClick(openEditor(entries), Qt::Key_Escape);
                entries->setCurrentIndex(entries->model()->index(1, 0));
                entries->edit(entries->currentIndex());
            }
        }
        QTextEdit *text = openEditor(entries);
        QVERIFY(text);
        QTest::keyClick(text, Qt::Key_Escape);
        QCOMPARE(shownValues(editor), shown);
        QVERIFY(!openEditor(entries));
        // This does not fix whether an entry is current after Escape, only that the delete button
        // agrees with it.
        QCOMPARE(buttonsEnabled(editor).contains(QStringLiteral("tb_deleteItem")), entries->currentIndex().isValid());

        child<QPushButton>(editor, "pushButtonOk")->click();
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values, shown);
    }

    // Tab and Backtab commit the edit and open the next or previous entry; neither lands in the entry.
    void tabAndBacktabCommitAndMoveOn()
    {
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {"windstill", "windig", "böig"});
        markOpenedBefore();
        CompleterEditor *editor = open();
        chooseRow(editor, 0);
        QListView *entries = values(editor);
        const QModelIndex windig = entries->model()->index(1, 0);
        entries->setCurrentIndex(windig);
        entries->edit(windig);
        QTextEdit *text = openEditor(entries);
        QVERIFY(text);
        // Typing has to replace the old text, so this also relies on the editor opening with the
        // whole entry selected; otherwise "windig" would remain in the result.
        QTest::keyClicks(text, QStringLiteral("Sturm Bft 9"));
        QTest::keyClick(text, Qt::Key_Tab);
        QCOMPARE(shownValues(editor), QStringList({"windstill", "Sturm Bft 9", "böig"}));
        QCOMPARE(entries->currentIndex().row(), 2);
        // Looked up again because Tab closed the first editor; the old pointer may refer to a
        // widget waiting for its deletion.
        text = openEditor(entries);
        QVERIFY(text);
        QCOMPARE(text->toPlainText(), QStringLiteral("böig"));
        QTest::keyClicks(text, QStringLiteral("Orkan"));
        QTest::keyClick(text, Qt::Key_Backtab);
        QCOMPARE(shownValues(editor), QStringList({"windstill", "Sturm Bft 9", "Orkan"}));
        QCOMPARE(entries->currentIndex().row(), 1);

        // Backtab has opened row 1 again, so OK is pressed while an editor is open on unchanged
        // text; the stored list must not suffer from that.
        child<QPushButton>(editor, "pushButtonOk")->click();
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values,
                 QStringList({"windstill", "Sturm Bft 9", "Orkan"}));
    }

    // Entries hold no tab or line break: those stored earlier are shown on one line, and the list is stored so
    // on OK, as the dialog showed it; an edit is committed so.
    void entriesAreOneLine_data()
    {
        QTest::addColumn<QString>("inFile");
        QTest::addColumn<QString>("shown");
        // A tab at the end vanishes instead of turning into a trailing blank.
        QTest::newRow("tab at the end") << "Sturm Bft 9\t" << "Sturm Bft 9";
        QTest::newRow("line break") << "Sturz über\nÖffnung 3" << "Sturz über Öffnung 3";
        // The break and the blanks on both sides of it collapse together: blank, CR, LF and two
        // blanks between "B" and "C" become a single blank.
        QTest::newRow("blanks around a CR LF") << "Achse B \r\n  C" << "Achse B C";
        QTest::newRow("tab inside") << "Kran\tgestellt" << "Kran gestellt";
        QTest::newRow("one line") << "Sturm" << "Sturm";
    }

    void entriesAreOneLine()
    {
        QFETCH(QString, inFile);
        QFETCH(QString, shown);
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {QStringLiteral("windig"), inFile});
        markOpenedBefore();
        CompleterEditor *editor = open();
        chooseRow(editor, 0);
        QCOMPARE(shownValues(editor), QStringList({"windig", shown}));
        child<QPushButton>(editor, "pushButtonOk")->click();
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values,
                 QStringList({"windig", shown}));
        // A list that needed no change is not written.
        QCOMPARE(stored(QStringLiteral("Witterung Wind/simple/updateTime")).isValid(), inFile != shown);

        // Typed or pasted into the editor, the same becomes one line too.
        m_editor.reset();
        // The reset destroyed the dialog this pointer referred to, so it has to be taken anew.
        editor = open();
        chooseRow(editor, 0);
        QListView *entries = values(editor);
        entries->setCurrentIndex(entries->model()->index(0, 0));
        entries->edit(entries->currentIndex());
        QTextEdit *text = openEditor(entries);
        QVERIFY(text);
        // Sets the raw text without any key presses, so tabs and breaks reach the commit as they
        // are and have to be removed there.
        text->setPlainText(inFile);
        entries->setCurrentIndex(entries->model()->index(1, 0));
        // Row 1 still holds the entry as the first OK stored it, so both rows now read the same.
        QCOMPARE(shownValues(editor), QStringList({shown, shown}));
    }

    // A dragged entry dropped onto another goes before it, dropped between two goes there; none is overwritten.
    void droppedEntriesMove_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("target");   // the row dropped onto, or between it and the one above
        QTest::addColumn<bool>("onto");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("onto the first") << 3 << 0 << true << QStringList({"D", "A", "B", "C"});
        // A goes in before D, giving A, B, C, A, D; removing the dragged row 0 leaves B, C, A, D.
        QTest::newRow("onto the last") << 0 << 3 << true << QStringList({"B", "C", "A", "D"});
        // B already stands right before C, so nothing changes: A, B, B, C, D loses its first B.
        QTest::newRow("onto the one below") << 1 << 2 << true << QStringList({"A", "B", "C", "D"});
        QTest::newRow("onto the one above") << 2 << 1 << true << QStringList({"A", "C", "B", "D"});
        QTest::newRow("between two") << 3 << 1 << false << QStringList({"A", "D", "B", "C"});
        // Target 4 is one past the last row, so the entry is appended: A, B, C, D, A, and then row
        // 0 goes.
        QTest::newRow("below the last") << 0 << 4 << false << QStringList({"B", "C", "D", "A"});
    }

    void droppedEntriesMove()
    {
        QFETCH(int, dragged);
        QFETCH(int, target);
        QFETCH(bool, onto);
        QFETCH(QStringList, order);
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {"A", "B", "C", "D"});
        markOpenedBefore();
        CompleterEditor *editor = open();
        chooseRow(editor, 0);
        QListView *entries = values(editor);
        QAbstractItemModel *model = entries->model();
        // What the view does with a move: the model takes the drop, then the view removes the dragged row.
        QPersistentModelIndex source = model->index(dragged, 0);
        std::unique_ptr<QMimeData> data(model->mimeData({source}));
        // Row and column -1 with a valid parent index mean a drop onto that item; a row number
        // with an invalid parent means the gap above that row.
        const bool dropped = onto ? model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, model->index(target, 0))
                                  : model->dropMimeData(data.get(), Qt::MoveAction, target, 0, QModelIndex());
        QVERIFY(dropped);
        // The persistent index follows its entry when the drop inserts a row above it. In "onto
        // the first" D moves from row 3 to row 4; removing row 3 would take out C instead.
        model->removeRows(source.row(), 1);
        QCOMPARE(shownValues(editor), order);
        child<QPushButton>(editor, "pushButtonOk")->click();
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values, order);
    }

    void switchingAllOffMarksOnlyListsThatWereOn()
    {
        // Stores the factory lists ahead of the opening, so that one of them can be switched off
        // before the editor reads them.
        initCompleterDefaults(false);
        {
            // The block ends the life of this object, which flushes its change, before the editor
            // is opened.
            QSettings settings;
            settings.setValue(Group + QStringLiteral("/Witterung Wind/simple/enabled"), false);
        }
        markOpenedBefore();
        CompleterEditor *editor = open();
        child<QToolButton>(editor, "tb_allCompletersOff")->click();
        for (int row = 0; row < 9; ++row)
            QCOMPARE(fields(editor)->model()->index(row, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        child<QPushButton>(editor, "pushButtonOk")->click();

        for (const CompleterList &list : readCompleterLists())
            QVERIFY2(!list.enabled, qPrintable(list.category));
        QSettings settings;
        settings.beginGroup(Group);
        // "Witterung Wind" was off already, so the button changed nothing there and no time stamp
        // is written; "Witterung Niederschlag" was on and gets one.
        QVERIFY(!settings.contains(QStringLiteral("Witterung Wind/simple/updateTime")));
        const QString time = settings.value(QStringLiteral("Witterung Niederschlag/simple/updateTime")).toString();
        // The stamp is text in Qt::TextDate form and has to be parsed the same way. The age limit
        // of a minute ties it to this run.
        QVERIFY(QDateTime::fromString(time, Qt::TextDate).isValid());
        QVERIFY(QDateTime::fromString(time, Qt::TextDate).secsTo(QDateTime::currentDateTime()) < 60);
        QVERIFY(completerListsModified);
    }

    void deletingEntriesRewritesTheList()
    {
        CompleterEditor *editor = open();
        // Found by label, so the test does not depend on the row. indexOf() gives -1 for an
        // unknown label, and the check stops the test before that reaches chooseRow().
        const int memo = rowLabels(editor).indexOf(QStringLiteral("Baustoffe - Baustoffe - Memo"));
        QVERIFY(memo >= 0);
        chooseRow(editor, memo);
        child<QToolButton>(editor, "tb_deleteAllItems")->click();
        QVERIFY(shownValues(editor).isEmpty());
        // An emptied list leaves nothing to clear, so tb_deleteAllItems goes off too, unlike in a
        // filled list without a current entry.
        QCOMPARE(buttonsEnabled(editor), QStringList{"tb_addItem"});

        // One entry fewer in another list: the old last key goes with the rewrite.
        chooseRow(editor, 0);
        values(editor)->setCurrentIndex(values(editor)->model()->index(0, 0));
        child<QToolButton>(editor, "tb_deleteItem")->click();
        child<QPushButton>(editor, "pushButtonOk")->click();

        QCOMPARE(stored(QStringLiteral("Baustoffe/Memo/values/size")).toInt(), 0);
        QVERIFY(!stored(QStringLiteral("Baustoffe/Memo/values/1/centry")).isValid());
        // QSettings numbers array entries from 1. Five factory entries less one give size 4, and
        // key 5 has to be gone, since the right size alone would not show a leftover.
        QCOMPARE(stored(QStringLiteral("Witterung Bewölkung/simple/values/size")).toInt(), 4);
        QVERIFY(!stored(QStringLiteral("Witterung Bewölkung/simple/values/5/centry")).isValid());
        // Lists left alone keep their time stamp unset.
        QVERIFY(!stored(QStringLiteral("Baustoffe/Vorgang/updateTime")).isValid());
    }

    void resetWritesAtOnceAndCancelKeepsIt()
    {
        // A single list with a value of its own makes the reset visible: the table goes from one
        // row to nine, and "Orkan" disappears.
        writeCompleterList(0, QStringLiteral("Witterung Wind"), QString(), {QStringLiteral("Orkan")});
        markOpenedBefore();
        tests::ScriptedDialogs dialogs;
        CompleterEditor *editor = open();
        QCOMPARE(rowLabels(editor).size(), 1);

        // Answers are queued before the click, because the message box comes up and is answered
        // while click() is still running.
        dialogs.answer(QMessageBox::Cancel);
        child<QToolButton>(editor, "tb_resetDefaults")->click();
        QCOMPARE(rowLabels(editor).size(), 1);
        dialogs.answer(QMessageBox::Ok);
        child<QToolButton>(editor, "tb_resetDefaults")->click();
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Alle Completer zurücksetzen"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Alle Completer werden auf den Auslieferungszustand zurückgesetzt.\nAlle eingegebenen "
                                "Textvorschläge werden dabei gelöscht!"));
        QVERIFY(!dialogs.last().message.parent);
        QCOMPARE(rowLabels(editor).size(), 9);
        QVERIFY(buttonsEnabled(editor).isEmpty());

        // This Ok answers the question about discarding changes. Discarding does not undo the
        // reset, so the list read below holds the factory entries although the dialog was
        // rejected.
        dialogs.answer(QMessageBox::Ok);
        child<QPushButton>(editor, "pushButtonCancel")->click();
        QCOMPARE(editor->result(), int(QDialog::Rejected));
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values,
                 (QStringList{"windstill", "windig", "böig", "stürmisch"}));
    }

    void cancelAndCloseAskEveryTime_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ok") << int(QMessageBox::Ok) << true;
        QTest::newRow("abort") << int(QMessageBox::Abort) << false;
    }

    void cancelAndCloseAskEveryTime()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        tests::ScriptedDialogs dialogs;
        CompleterEditor *editor = open();
        // One answer for the Cancel button and one for the close event: the question comes up
        // again even when the first answer has already closed the dialog.
        dialogs.answer(QMessageBox::StandardButton(answer)).answer(QMessageBox::StandardButton(answer));
        child<QPushButton>(editor, "pushButtonCancel")->click();
        QCOMPARE(editor->isVisible(), !closes);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Änderungen verwerfen"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Sollen die Änderungen verworfen werden?"));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Ok | QMessageBox::Abort);
        QCOMPARE(dialogs.last().message.defaultButton, QMessageBox::NoButton);
        QVERIFY(!dialogs.last().message.parent);

        // Sent by hand so that its accepted flag can be read afterwards: accepted after Ok,
        // ignored after Abort, which keeps the dialog open.
        QCloseEvent close;
        QCoreApplication::sendEvent(editor, &close);
        QCOMPARE(close.isAccepted(), closes);
        QCOMPARE(dialogs.calls().size(), 2);
    }

    void delegateEditorStaysInsideItsParent_data()
    {
        QTest::addColumn<QRect>("item");
        QTest::addColumn<QRect>("editor");
        QTest::newRow("inside") << QRect(10, 10, 50, 30) << QRect(10, 10, 50, 30);
        // A row 12 pixels high is too low to edit in, so the height grows to 24 while position and
        // width stay.
        QTest::newRow("low row") << QRect(10, 10, 50, 12) << QRect(10, 10, 50, 24);
        // The parent is 100 by 100. From x = 60 only 40 of the 100 pixels of width fit, and from y
        // = 70 only 30 of the 50 of height.
        QTest::newRow("beyond the right and bottom") << QRect(60, 70, 100, 50) << QRect(60, 70, 40, 30);
    }

    void delegateEditorStaysInsideItsParent()
    {
        QFETCH(QRect, item);
        QFETCH(QRect, editor);
        QWidget parent;
        parent.resize(100, 100);
        CompleterDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = item;
        // Declared after parent and therefore destroyed before it; a widget leaves its parent when
        // it is deleted, so parent does not delete it a second time.
        std::unique_ptr<QWidget> made(delegate.createEditor(&parent, option, QModelIndex()));
        QVERIFY(qobject_cast<QTextEdit *>(made.get()));
        delegate.updateEditorGeometry(made.get(), option, QModelIndex());
        QCOMPARE(made->geometry(), editor);
    }
};

WL_TEST_MAIN(TestCompleterEditor)
#include "tst_completereditor.moc"
