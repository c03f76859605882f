/*
 * Exercises VLXDataWidgetMapper, which ties widget properties to the columns of one current row in
 * an item model, and the helper rowCountFetched(). Most tests build a Form, choose a row with
 * setCurrentIndex(), and then change either a widget or the model to see what reaches the other
 * side. Focus changes, submit() and revert() drive the transfer between them. The last two tests
 * use in-memory SQLite tables, because named columns and fetching in portions need an SQL model.
 */
#include "diary/document/helpers.h"
#include "diary/document/vlxdatawidgetmapper.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// The values are the model's column numbers 0 to 3 and must match the four columns makeModel()
// creates.
enum Column { Name, City, Active, Unmapped };

// Three rows of name, city, an active flag and a column no widget shows.
std::unique_ptr<QStandardItemModel> makeModel()
{
    auto model = std::make_unique<QStandardItemModel>(3, 4);
    const QStringList names{"Meier", "Schulz", "Weber"};
    const QStringList cities{"Köln", "Bonn", "Jena"};
    for (int row = 0; row < 3; ++row) {
        model->setData(model->index(row, Name), names.at(row));
        model->setData(model->index(row, City), cities.at(row));
        // Only row 1 is inactive, so moving to it from a fresh form or leaving row 0 gives a
        // visible difference in the check box.
        model->setData(model->index(row, Active), row != 1);
        model->setData(model->index(row, Unmapped), row * 10);
    }
    return model;
}

// The model in a window with the mapped fields and one unmapped field to move the focus to.
struct Form {
    // Members are destroyed in reverse order: the mapper goes first, then the window with the
    // fields it owns, and the model last. Window must also stay above the fields, which take it as
    // their parent.
    std::unique_ptr<QStandardItemModel> model = makeModel();
    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QLineEdit *city = new QLineEdit(&window);
    QCheckBox *active = new QCheckBox(&window);
    QLineEdit *elsewhere = new QLineEdit(&window);
    VLXDataWidgetMapper mapper;

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        // The casts give the braced list a single element type, without which the loop cannot
        // deduce it.
        for (QWidget *widget : {static_cast<QWidget *>(name), static_cast<QWidget *>(city),
                                static_cast<QWidget *>(active), static_cast<QWidget *>(elsewhere)})
            layout->addWidget(widget);
        // The model has to be set before map(), since setting a model drops the existing mappings.
        mapper.setModel(model.get());
        map();
    }

    void map()
    {
        mapper.addMapping(name, Name, "text");
        mapper.addMapping(city, City, "text");
        mapper.addMapping(active, Active, "checked");
    }
};

// Reads the model directly, past the mapper, so a test sees what was really stored.
QVariant cell(const QAbstractItemModel &model, int row, int column)
{
    return model.data(model.index(row, column), Qt::EditRole);
}

} // namespace

class TestVLXDataWidgetMapper : public QObject
{
    Q_OBJECT

private slots:
    // Leaving one field submits the whole row, including the city and the check box, which never
    // lost the focus themselves.
    void automaticPolicyWritesEveryChangedFieldWhenTheFocusMoves()
    {
        Form form;
        auto &model = form.model;
        auto &mapper = form.mapper;
        mapper.setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
        QVERIFY(mapper.setCurrentIndex(1));
        QCOMPARE(form.name->text(), QStringLiteral("Schulz"));
        QCOMPARE(form.active->isChecked(), false);

        form.window.show();
        // Widgets get the keyboard focus only in an active window, so the focus steps below depend
        // on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.name->setFocus(Qt::TabFocusReason);
        QVERIFY(form.name->hasFocus());
        form.name->setText(QStringLiteral("Schultze"));
        form.city->setText(QStringLiteral("Bad Godesberg"));
        form.active->setChecked(true);

        form.city->setFocus(Qt::TabFocusReason);
        QCOMPARE(cell(*model, 1, Name).toString(), QStringLiteral("Schultze"));
        QCOMPARE(cell(*model, 1, City).toString(), QStringLiteral("Bad Godesberg"));
        QCOMPARE(cell(*model, 1, Active).toBool(), true);
        // The neighbouring row shows that only the current one was written.
        QCOMPARE(cell(*model, 0, Name).toString(), QStringLiteral("Meier"));

        // Focus into a popup (a completer list, a calendar) writes nothing.
        form.city->setText(QStringLiteral("Bonn-Beuel"));
        // The event is sent by hand and handled before sendEvent() returns. The model must still
        // hold the city from the last real focus change.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(form.city, &popup);
        QCOMPARE(cell(*model, 1, City).toString(), QStringLiteral("Bad Godesberg"));
    }

    void manualPolicyWritesOnlyOnSubmit()
    {
        const VLXDataWidgetMapper fresh;
        // This differs from Qt's own QDataWidgetMapper, which starts with AutoSubmit.
        QCOMPARE(fresh.submitPolicy(), QDataWidgetMapper::ManualSubmit);
        QCOMPARE(fresh.currentIndex(), -1);
        QVERIFY(!fresh.model());

        Form form;
        auto &model = form.model;
        auto &mapper = form.mapper;
        QVERIFY(mapper.setCurrentIndex(0));

        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.name->setFocus(Qt::TabFocusReason);
        form.name->setText(QStringLiteral("Maier"));
        // The same focus change that writes under AutoSubmit must leave the model alone here.
        form.elsewhere->setFocus(Qt::TabFocusReason);
        QCOMPARE(cell(*model, 0, Name).toString(), QStringLiteral("Meier"));

        QVERIFY(mapper.submit());
        QCOMPARE(cell(*model, 0, Name).toString(), QStringLiteral("Maier"));

        form.city->setText(QStringLiteral("Kölle"));
        // The city was not submitted, so revert() fetches "Köln" from the model again.
        QVERIFY(mapper.revert());
        QCOMPARE(form.city->text(), QStringLiteral("Köln"));
    }

    void rowOutsideTheModelEmptiesTheWidgets_data()
    {
        QTest::addColumn<int>("row");
        // The two values lie directly outside the valid rows 0 to 2, one on each side.
        QTest::newRow("-1") << -1;
        QTest::newRow("row count") << 3;
    }

    void rowOutsideTheModelEmptiesTheWidgets()
    {
        QFETCH(int, row);
        Form form;
        auto &model = form.model;
        auto &mapper = form.mapper;
        // Starting from a filled row with a checked box makes the later emptying visible.
        QVERIFY(mapper.setCurrentIndex(0));
        QVERIFY(form.active->isChecked());
        // The spy is created after the first row change and so counts only what the refused call
        // emits, which must be nothing.
        QSignalSpy changed(&mapper, &VLXDataWidgetMapper::currentRowChanged);

        QVERIFY(!mapper.setCurrentIndex(row));
        QCOMPARE(mapper.currentIndex(), -1);
        // An unknown property would convert to 0, so -1 also proves that "currentRow" exists.
        QCOMPARE(mapper.property("currentRow").toInt(), -1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(form.name->text().isEmpty());
        QVERIFY(form.city->text().isEmpty());
        QVERIFY(!form.active->isChecked());

        // Text typed while there is no current row belongs to no record: submit() fails, clears it
        // again and leaves the model as it was.
        form.name->setText(QStringLiteral("verwaist"));
        QVERIFY(!mapper.submit());
        QVERIFY(form.name->text().isEmpty());
        QVERIFY(!mapper.revert());
        QCOMPARE(cell(*model, 0, Name).toString(), QStringLiteral("Meier"));
    }

    void modelChangesReachOnlyTheMappedColumnsOfTheCurrentRow()
    {
        Form form;
        auto &model = form.model;
        auto &mapper = form.mapper;
        QVERIFY(mapper.setCurrentIndex(1));
        // This unsubmitted text serves as a marker: it disappears as soon as the mapper refills
        // the field.
        form.name->setText(QStringLiteral("getippt"));

        model->setData(model->index(1, Unmapped), 99);
        model->setData(model->index(0, Name), QStringLiteral("Müller"));
        QCOMPARE(form.name->text(), QStringLiteral("getippt"));

        // Only the field of the changed column is refreshed, so the pending name survives a change
        // in the same row.
        model->setData(model->index(1, City), QStringLiteral("Trier"));
        QCOMPARE(form.city->text(), QStringLiteral("Trier"));
        QCOMPARE(form.name->text(), QStringLiteral("getippt"));

        model->setData(model->index(1, Name), QStringLiteral("Schmitz"));
        QCOMPARE(form.name->text(), QStringLiteral("Schmitz"));

        // A model that shrinks below the current row leaves no current row.
        model->removeRows(1, 2);
        // Of three rows only row 0 is left, and the current row was 1.
        QCOMPARE(mapper.currentIndex(), -1);
    }

    // The field's own commit comes back from the model without rewriting the field, whose cursor stays.
    void aCommittedTextKeepsTheEditsCursor()
    {
        Form form;
        auto *notes = new QTextEdit(&form.window);
        // The column that Form leaves free is mapped here, to a text edit whose cursor can be
        // watched.
        form.mapper.addMapping(notes, Unmapped, "plainText");
        form.mapper.setCurrentIndex(0);
        notes->setPlainText("Das Gerüstt steht.");
        QTextCursor cursor = notes->textCursor();
        // Positions 4 to 11 cover "Gerüstt", counting from 0. Setting the plain text anew would
        // lose this selection.
        cursor.setPosition(4);
        cursor.setPosition(11, QTextCursor::KeepAnchor);
        notes->setTextCursor(cursor);
        // The spy starts after the text is set, so one signal during submit() would already mean
        // that the field was rewritten.
        QSignalSpy rewritten(notes->document(), &QTextDocument::contentsChanged);
        QVERIFY(form.mapper.submit());
        QCOMPARE(cell(*form.model, 0, Unmapped).toString(), QString("Das Gerüstt steht."));
        QCOMPARE(rewritten.count(), 0);
        QCOMPARE(notes->textCursor().selectedText(), QString("Gerüstt"));
        // A value that differs from the field's text must still be taken over.
        form.model->setData(form.model->index(0, Unmapped), "Das Gerüst steht.");
        QCOMPARE(notes->toPlainText(), QString("Das Gerüst steht."));
    }

    // Going on from the last row leads to the first and going back from the first to the last.
    // With no current row, toNext() starts at the first row and toPrevious() at the last.
    void navigationWrapsAround()
    {
        Form form;
        auto &mapper = form.mapper;
        QSignalSpy changed(&mapper, &VLXDataWidgetMapper::currentRowChanged);

        QVERIFY(mapper.toNext());
        QCOMPARE(mapper.currentIndex(), 0);
        QVERIFY(mapper.toLast());
        QCOMPARE(mapper.currentIndex(), 2);
        QVERIFY(mapper.toNext());
        QCOMPARE(mapper.currentIndex(), 0);
        QVERIFY(mapper.toPrevious());
        QCOMPARE(mapper.currentIndex(), 2);
        QCOMPARE(form.name->text(), QStringLiteral("Weber"));
        mapper.setCurrentIndex(-1);
        QVERIFY(mapper.toPrevious());
        QCOMPARE(mapper.currentIndex(), 2);
        QVERIFY(mapper.toFirst());
        QVERIFY(mapper.setCurrentIndex(0));
        // Six successful moves and the repeated setCurrentIndex(0) make seven, so choosing the
        // current row again also signals. The call with -1 adds nothing.
        QCOMPARE(changed.count(), 7);
        QCOMPARE(changed.last().at(0).toInt(), 0);

        QStandardItemModel empty;
        mapper.setModel(&empty);
        // With no rows there is nowhere to wrap to, and navigation reports failure.
        QVERIFY(!mapper.toFirst());
        QVERIFY(!mapper.toNext());
    }

    void replacedModelAndDeletedWidgetsAreLetGo()
    {
        Form form;
        auto &mapper = form.mapper;
        QVERIFY(mapper.setCurrentIndex(0));

        // A new model drops the mapping, and changes of the old one no longer reach the widgets.
        auto second = makeModel();
        mapper.setModel(second.get());
        QCOMPARE(mapper.model(), second.get());
        form.model->setData(form.model->index(0, Name), QStringLiteral("alt"));
        QCOMPARE(form.name->text(), QStringLiteral("Meier"));
        // Row 2 holds "Weber" in the new model. The field keeps "Meier" because its mapping went
        // with the old model.
        QVERIFY(mapper.setCurrentIndex(2));
        QCOMPARE(form.name->text(), QStringLiteral("Meier"));

        form.map();
        // The widget is deleted while it is mapped. Refilling, submitting and, with row 5,
        // emptying the fields must all work without it.
        delete form.city;
        form.city = nullptr;
        QVERIFY(mapper.setCurrentIndex(2));
        QCOMPARE(form.name->text(), QStringLiteral("Weber"));
        QVERIFY(mapper.submit());
        QVERIFY(!mapper.setCurrentIndex(5));
    }

    void fieldNamesNeedAnSqlTableModel()
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapper"));
        database.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE company (id INTEGER PRIMARY KEY, company TEXT, city TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO company VALUES (1, 'Bau GmbH', 'Ulm')")));
        {
            QSqlTableModel table(nullptr, database);
            table.setTable(QStringLiteral("company"));
            QVERIFY(table.select());
            Form form;
            auto &mapper = form.mapper;
            // Dropping Form's numbered mappings leaves only those added by field name below.
            mapper.setModel(&table);
            mapper.addMapping(form.city, QStringLiteral("city"), "text");
            // The expected warning has to be announced before the call that causes it, and the
            // test fails if it does not appear.
            QTest::ignoreMessage(QtWarningMsg, "VLXDataWidgetMapper: no column \"street\" in the model");
            mapper.addMapping(form.name, QStringLiteral("street"), "text");
            QVERIFY(mapper.setCurrentIndex(0));
            QCOMPARE(form.city->text(), QStringLiteral("Ulm"));
            // The refused mapping leaves the name field unconnected, so selecting a row puts
            // nothing in it.
            QVERIFY(form.name->text().isEmpty());

            // This model has a city column too, but as it is no SQL table model its columns cannot
            // be found by field name.
            auto plain = makeModel();
            mapper.setModel(plain.get());
            QTest::ignoreMessage(QtWarningMsg, "VLXDataWidgetMapper: no column \"city\" in the model");
            mapper.addMapping(form.city, QStringLiteral("city"), "text");
        }
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("mapper"));
    }

    void rowCountFetchedFetchesOnRequest()
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fetch"));
        database.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(database.open());
        QSqlQuery query(database);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE entry (id INTEGER PRIMARY KEY)")));
        // The recursive query counts from 1 and stops adding at 600, which gives 600 rows, more
        // than the model loads at once.
        QVERIFY(query.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                                          "INSERT INTO entry SELECT i FROM n")));
        {
            QSqlTableModel table(nullptr, database);
            table.setTable(QStringLiteral("entry"));
            QVERIFY(table.select());
            // SQLite does not report the size of a result, so QSqlTableModel loads rows in
            // portions. With false as the last argument only the rows loaded so far are counted.
            const int fetchedSoFar = rowCountFetched(&table, QModelIndex(), false);
            QVERIFY(fetchedSoFar < 600);
            // The default arguments load the remaining rows first. They stay in the model, so the
            // count without fetching is 600 afterwards as well.
            QCOMPARE(rowCountFetched(&table), 600);
            QCOMPARE(rowCountFetched(&table, QModelIndex(), false), 600);
        }
        // Qt wants no query or database handle left on a connection that is removed. The table
        // ended with its block, and the query and the handle are replaced by empty ones.
        query = QSqlQuery();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("fetch"));
    }
};

WL_TEST_MAIN(TestVLXDataWidgetMapper)
#include "tst_vlxdatawidgetmapper.moc"
