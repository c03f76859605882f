/*
 * Checks the item delegate of the diary's tables: which code and editor a column gets, how stored
 * values are shown, and what committing or refusing a typed value does to the model. Editing tests
 * share one path: addRow() appends a row to a new document, the model creates the delegate, and
 * editCell() opens, fills, alters and commits the editor. The outcome is then read back from the
 * model, while signal spies and scripted dialogs record the side effects. Tests of the column
 * codes build a bare model with makeModel() instead. The document is the shared state; init() and
 * cleanup() replace it around each test run, and the German default locale set at the start
 * governs the number formats.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/cwlcompanycombobox.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxfilelineedit.h"
#include "diary/editor/vlxitemdelegate.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>

#include <functional>
#include <memory>

namespace {

using FieldCodes = QMap<QString, int>;

// Opens the cell's editor as a view would, lets change alter it and commits it.
void editCell(VLXItemDelegate *delegate, const QModelIndex &index, const std::function<void(QWidget *)> &change)
{
    // The editor becomes a child of this local widget and is destroyed with it on return, so
    // change must not keep the pointer.
    QWidget parent;
    QWidget *editor = delegate->createEditor(&parent, QStyleOptionViewItem(), index);
    // A failed QVERIFY returns only from this helper. The failure is recorded, but the calling
    // test goes on with its next statement.
    QVERIFY(editor);
    // Filling the editor comes before change(), so a change that does nothing commits exactly what
    // the delegate loaded. The tests of cells left as opened depend on this.
    delegate->setEditorData(editor, index);
    change(editor);
    // The model passed on is the one the index belongs to, so an index of a proxy commits through
    // the proxy. The cast is needed because an index hands out its model as const, while
    // setModelData() takes a writable one.
    delegate->setModelData(editor, const_cast<QAbstractItemModel *>(index.model()), index);
}

// Types text into the cell's line edit and commits it.
void typeIntoCell(VLXItemDelegate *delegate, const QModelIndex &index, const QString &text)
{
    // For cells whose editor is a QLineEdit or derives from it. A spin box such as the one for
    // breaks fails the cast, which is why tests that cover breaks handle it themselves.
    editCell(delegate, index, [&](QWidget *editor) {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        QVERIFY(edit);
        // setText() replaces the whole content and bypasses any validator, so the text reaches the
        // commit even where the keyboard could not have produced it.
        edit->setText(text);
    });
}

// A stored value as the tests compare it: times as "hh:mm", null as "".
QString shown(const QVariant &value)
{
    // Null is tested before the type because a null value can still carry a type. A number 0 is
    // not null and gives "0", so an expected "" for a numeric field means that null was stored.
    if (value.isNull())
        return QString();
    // Seconds are dropped and the hour is padded: 9:05:30 becomes "09:05".
    if (value.type() == QVariant::Time)
        return value.toTime().toString(QStringLiteral("hh:mm"));
    return value.toString();
}

} // namespace

// Qt Test runs the private slots as tests, once for each row that the slot of the same name ending
// in _data supplies. Helpers therefore stand in the plain private sections, where they are not
// taken for tests.
class TestVLXItemDelegate : public QObject
{
    Q_OBJECT

private:
    // Created by init() and deleted by cleanup() around each data row, so no row sees another
    // row's changes. Models and indexes taken from it must not be kept beyond one test run.
    VLXDocument *m_document = nullptr;

    // A model of table with the value types and editor kinds given by field.
    std::unique_ptr<VLXSqlTableModel> makeModel(const QString &table, const FieldCodes &types,
                                                const FieldCodes &editors, int subKind = 0)
    {
        // The model is built directly on the document's database rather than taken from the
        // document, so a test decides alone which types and editor kinds the columns have. The
        // caller owns it, and the delegates it creates die with it.
        auto model = std::make_unique<VLXSqlTableModel>(0, m_document, VLXDocument::database());
        model->setSubKind(subKind);
        // Edits stay pending in the model until submitAll(), so a test can change cells without
        // writing to the table.
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        model->setTable(table);
        for (auto it = types.cbegin(); it != types.cend(); ++it)
            model->setColumnType(it.key(), it.value());
        for (auto it = editors.cbegin(); it != editors.cend(); ++it)
            model->setColumnEditor(it.key(), it.value());
        // Setting the table alone loads no rows; select() fetches them, and tests that address row
        // 0 need that.
        model->select();
        return model;
    }

    // The delegate's codes by field name.
    static FieldCodes codesByField(const VLXSqlTableModel *model, const VLXItemDelegate *delegate)
    {
        // Column numbers are turned into field names, so expected values do not depend on the
        // column order of the table. A column without a code has no entry, which callers see as a
        // missing key.
        FieldCodes codes;
        const QMap<int, int> byColumn = delegate->columnTypes();
        for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
            codes.insert(model->record().fieldName(it.key()), it.value());
        return codes;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
        // Expected texts such as "2,50" and typed ones such as "1.234,5" are in German form, with
        // a comma before the decimals and a point between thousands.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void init()
    {
        m_document = new VLXDocument(this);
        // When this check fails, Qt Test skips the test body, so the tests may use the document
        // without testing it again.
        QVERIFY(m_document->newDocument());
    }

    void cleanup()
    {
        // The document is closed while it still exists and then deleted. The pointer is stale from
        // here until init() assigns the next document.
        m_document->closeDocument();
        delete m_document;
    }

    void columnCodes()
    {
        const auto model = makeModel(QStringLiteral("entry_time_recording"), {}, {});
        // Without a parent the delegate lives on the stack, and it starts with no codes at all, so
        // the final comparison sees just what the calls below add.
        VLXItemDelegate delegate(3, nullptr);
        QCOMPARE(delegate.tabIndex(), 3);
        QVERIFY(delegate.columnTypes().isEmpty());
        delegate.setColumnType(2, 13);
        // A second code for the same column replaces the first: column 2 ends with 14, not 13.
        delegate.setColumnType(2, 14);
        // setFieldType() takes a field name and uses the model to find its column, so the code
        // ends up under the column number of "breaks".
        delegate.setFieldType(model.get(), QStringLiteral("breaks"), 42);
        QCOMPARE(delegate.columnTypes(), (QMap<int, int>{{2, 14}, {model->fieldIndex("breaks"), 42}}));
    }

    void codesOfTheModels_data()
    {
        // Each row gives a table and sub-kind, the value types and editor kinds set on its
        // columns, and the code one field must end up with. The rows show which of these inputs
        // wins when several apply.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("subKind");
        QTest::addColumn<FieldCodes>("types");
        QTest::addColumn<FieldCodes>("editors");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("code"); // -1: none

        const int String = QVariant::String;
        // Editor kind 6 leads to 33 for env_weather1 further down but to 31 here, so the document
        // column takes its code from the field and not from the kind.
        QTest::newRow("document of a material, whatever its kind") << "entry_constructionmaterial" << 0
                                                                   << FieldCodes{{"document", String}}
                                                                   << FieldCodes{{"document", 6}} << "document" << 31;
        // Kind 8 yields 42 for breaks, although the same kind on other columns gives no code, as
        // the row on minutes shows.
        QTest::newRow("breaks in minutes") << "entry_time_recording" << 0 << FieldCodes{{"breaks", QVariant::Int}}
                                           << FieldCodes{{"breaks", 8}} << "breaks" << 42;
        // The code depends on the sub-kind: 0 gives 12, and 1 to 4 give 17 plus the sub-kind, so
        // 18, 19, 20 and 21.
        for (int subKind = 0; subKind <= 4; ++subKind) {
            QTest::addRow("progress description, sub-kind %d", subKind)
                << "entry_progress" << subKind << FieldCodes{{"description", String}} << FieldCodes() << "description"
                << (subKind == 0 ? 12 : 17 + subKind);
        }
        // The description of entry_task gets a code from the sub-kind alone, with no type or
        // editor kind set: 22 for sub-kind 5, 23 for 6, and 12 for another one such as 2.
        QTest::newRow("additional service description") << "entry_task" << 5 << FieldCodes() << FieldCodes()
                                                        << "description" << 22;
        QTest::newRow("directive description") << "entry_task" << 6 << FieldCodes() << FieldCodes() << "description" << 23;
        QTest::newRow("task description, other sub-kind") << "entry_task" << 2 << FieldCodes() << FieldCodes()
                                                          << "description" << 12;
        // A date column normally gets 13, as inspection_date does below. The date of
        // entry_progress gets 35 in its place, which goes with the date being optional there.
        QTest::newRow("progress date replaces the date code") << "entry_progress" << 1
                                                              << FieldCodes{{"date", QVariant::Date}} << FieldCodes()
                                                              << "date" << 35;
        QTest::newRow("flag") << "vlx" << 0 << FieldCodes{{"display_empty_categories", QVariant::Bool}} << FieldCodes()
                              << "display_empty_categories" << 4;
        // The Bool type alone would give 4, as in the row before. Editor kind 4 overrides it with
        // 16, the code greyCells_data() lists as having no editor.
        QTest::newRow("flag kind replaces the flag type") << "addresslist_item" << 0 << FieldCodes{{"active", QVariant::Bool}}
                                                          << FieldCodes{{"active", 4}} << "active" << 16;
        QTest::newRow("date") << "entry" << 0 << FieldCodes{{"inspection_date", QVariant::Date}} << FieldCodes()
                              << "inspection_date" << 13;
        QTest::newRow("time") << "entry" << 0 << FieldCodes{{"env_time", QVariant::Time}} << FieldCodes() << "env_time" << 14;
        // Time columns get 14 in general but 44 in entry_time_recording, where a change of the
        // time also has to be signalled.
        QTest::newRow("time recording times") << "entry_time_recording" << 0 << FieldCodes{{"time_from", QVariant::Time}}
                                              << FieldCodes() << "time_from" << 44;
        // A String column without an editor kind gets no entry in the map, which the test reads as
        // -1.
        QTest::newRow("other types have no code") << "entry" << 0 << FieldCodes{{"number", String}} << FieldCodes()
                                                  << "number" << -1;
        // For company_id the editor kind decides: kinds 1, 2 and 3 give the codes 1, 2 and 3, and
        // kind 5 gives 17, the column kind that companyCellsListBothLists() finds in its combo
        // box.
        QTest::newRow("person") << "entry_attendee" << 0 << FieldCodes{{"company_id", QVariant::Int}}
                                << FieldCodes{{"company_id", 1}} << "company_id" << 1;
        QTest::newRow("attendee comment") << "entry_attendee" << 0 << FieldCodes() << FieldCodes() << "comment" << 24;
        QTest::newRow("company in format 1") << "entry_workforce" << 0 << FieldCodes() << FieldCodes{{"company_id", 2}}
                                             << "company_id" << 2;
        QTest::newRow("company in format 2") << "entry_task" << 0 << FieldCodes() << FieldCodes{{"company_id", 3}}
                                             << "company_id" << 3;
        QTest::newRow("either list") << "entry_concern" << 0 << FieldCodes() << FieldCodes{{"company_id", 5}}
                                     << "company_id" << 17;
        QTest::newRow("suggestions") << "entry" << 0 << FieldCodes() << FieldCodes{{"env_weather1", 6}} << "env_weather1"
                                     << 33;
        QTest::newRow("second suggestions") << "entry" << 0 << FieldCodes() << FieldCodes{{"env_weather2", 7}}
                                            << "env_weather2" << 34;
        // Kind 8 by itself adds nothing. Only entry_id is looked at, and it must have no entry.
        QTest::newRow("minutes take no code of their own") << "entry_equipment" << 0 << FieldCodes()
                                                           << FieldCodes{{"comment", 8}, {"entry_id", 8}} << "entry_id"
                                                           << -1;
        QTest::newRow("man-hours") << "entry_workforce" << 0 << FieldCodes{{"man_hours", QVariant::Double}} << FieldCodes()
                                   << "man_hours" << 38;
        // Neither a type nor an editor kind is given, so 48 comes from the table and field names
        // alone, as does 26 for the delivery number below.
        QTest::newRow("equipment exit") << "entry_equipment" << 0 << FieldCodes() << FieldCodes() << "exit_time" << 48;
        QTest::newRow("delivery number") << "entry_scheduleddelivery" << 0 << FieldCodes() << FieldCodes()
                                         << "deliverynumber" << 26;
    }

    void codesOfTheModels()
    {
        QFETCH(QString, table);
        QFETCH(int, subKind);
        QFETCH(FieldCodes, types);
        QFETCH(FieldCodes, editors);
        QFETCH(QString, field);
        QFETCH(int, code);
        auto model = makeModel(table, types, editors, subKind);
        // The raw pointer is not deleted here: the model is the delegate's parent, as checked
        // below, and destroys it when the unique pointer goes out of scope.
        VLXItemDelegate *delegate = model->createItemDelegate(7);
        QVERIFY(delegate);
        QCOMPARE(delegate->parent(), model.get());
        QCOMPARE(delegate->tabIndex(), 7);
        // A field without a code falls back to -1, the value the data rows use for none.
        QCOMPARE(codesByField(model.get(), delegate).value(field, -1), code);
        // The whole maps are compared, so the delegate must carry exactly the codes the model
        // reports and not just the one checked above.
        QCOMPARE(delegate->columnTypes(), model->itemDelegateCodes(false));
    }

    void readOnlyCodes_data()
    {
        // Read-only codes follow rules of their own. The expected maps are complete, so every
        // column that gets a code in a row's set-up has to be listed.
        QTest::addColumn<QString>("table");
        QTest::addColumn<FieldCodes>("types");
        QTest::addColumn<FieldCodes>("editors");
        QTest::addColumn<FieldCodes>("expected");
        // In the report table number and inspection_date turn to 0, while locked and env_weather1
        // turn to 16. Changing the types or kinds in this row changes which columns appear in the
        // result.
        QTest::newRow("reports") << "entry"
                                 << FieldCodes{{"locked", QVariant::Int}, {"number", QVariant::String},
                                               {"inspection_date", QVariant::Date}}
                                 << FieldCodes{{"env_weather1", 6}}
                                 << FieldCodes{{"locked", 16}, {"number", 0}, {"inspection_date", 0}, {"env_weather1", 16}};
        // The document column gets 32 and not 16, because a document can still be looked at in a
        // read-only report; greyCells_data() lists 32 as view-only.
        QTest::newRow("materials") << "entry_constructionmaterial"
                                   << FieldCodes{{"material", QVariant::String}, {"document", QVariant::String}}
                                   << FieldCodes{{"company_id", 2}}
                                   << FieldCodes{{"material", 16}, {"document", 32}, {"company_id", 16}};
        // The document entry is expected although the set-up names only deliverydate, so its code
        // does not depend on a type or kind set for it.
        QTest::newRow("deliveries") << "entry_scheduleddelivery" << FieldCodes{{"deliverydate", QVariant::Date}}
                                    << FieldCodes() << FieldCodes{{"deliverydate", 16}, {"document", 32}};
        QTest::newRow("time recording") << "entry_time_recording" << FieldCodes{{"breaks", QVariant::Int}}
                                        << FieldCodes{{"breaks", 8}} << FieldCodes{{"breaks", 16}};
    }

    void readOnlyCodes()
    {
        QFETCH(QString, table);
        QFETCH(FieldCodes, types);
        QFETCH(FieldCodes, editors);
        QFETCH(FieldCodes, expected);
        auto model = makeModel(table, types, editors);
        // The second argument asks for the read-only codes; the test above leaves it out and gets
        // the editable ones.
        VLXItemDelegate *delegate = model->createItemDelegate(0, true);
        QVERIFY(delegate);
        // Comparing the full map also catches a code that appears on a column that should have
        // none.
        QCOMPARE(codesByField(model.get(), delegate), expected);
    }

    void flagsBecomeCheckableWithADelegate()
    {
        auto model = makeModel(QStringLiteral("vlx"), {{"display_empty_categories", QVariant::Bool}}, {});
        const QModelIndex flag = model->indexOf(0, QStringLiteral("display_empty_categories"));
        const QModelIndex name = model->indexOf(0, QStringLiteral("name"));
        // The check state can be read before any delegate exists; only the permission to toggle it
        // depends on one.
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
        QVERIFY(!(model->flags(flag) & Qt::ItemIsUserCheckable));
        // Called for its side effect on the model: creating the delegate makes the Bool column
        // checkable. The returned delegate stays with the model.
        QVERIFY(model->createItemDelegate(0));
        QVERIFY(model->flags(flag) & Qt::ItemIsUserCheckable);
        // The name column was given no Bool type, so it must stay without a check box even after
        // the delegate exists.
        QVERIFY(!(model->flags(name) & Qt::ItemIsUserCheckable));
        // The click on a check box is imitated by writing the check state role, which has to
        // change the value that the same role then reads back.
        QVERIFY(model->setData(flag, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
        // A read-only delegate takes the check boxes away again.
        QVERIFY(model->createItemDelegate(0, true));
        QVERIFY(!(model->flags(flag) & Qt::ItemIsUserCheckable));
    }

    void hourSignalsReachTheModel()
    {
        auto model = makeModel(QStringLiteral("entry_time_recording"), {}, {});
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        // The spies listen on the model, while the signals are emitted on the delegate, so a count
        // of 1 proves that createItemDelegate() connected the two, and did so once.
        QSignalSpy hours(model.get(), &VLXSqlTableModel::hoursChangedByUser);
        QSignalSpy times(model.get(), &VLXSqlTableModel::timeRecordingTimeChangedByUser);
        const QModelIndex cell = model->index(0, model->fieldIndex(QStringLiteral("hours")));
        emit delegate->hoursChangedByUser(cell);
        // The second argument must arrive unchanged. It tells whether a time was cleared, and
        // timeRecordingSignals() tests when the delegate sets it.
        emit delegate->timeRecordingTimeChangedByUser(cell, false);
        QCOMPARE(hours.count(), 1);
        QCOMPARE(hours.first().at(0).toModelIndex(), cell);
        QCOMPARE(times.count(), 1);
        QCOMPARE(times.first().at(1).toBool(), false);

        // The model owns its delegates.
        QPointer<VLXItemDelegate> owned(delegate);
        // A QPointer turns null when its object is destroyed, so the ownership can be checked
        // without touching the deleted delegate.
        model.reset();
        QVERIFY(owned.isNull());
    }

    void collapseSpaces_data()
    {
        // The rule tested: each run of spaces shrinks to a single one, and nothing else changes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("runs inside") << "Beton  C25   /30" << "Beton C25 /30";
        // Three spaces leave one, not an empty text, since nothing is trimmed.
        QTest::newRow("only spaces") << "   " << " ";
        QTest::newRow("empty") << "" << "";
        // A line break is kept and does not join the run after it, so the two spaces before y
        // become one and the line structure of a multi-line text survives.
        QTest::newRow("line breaks kept") << "x\n  y" << "x\n y";
        // Spaces at the ends are reduced like others but not removed, so the result still begins
        // and ends with one.
        QTest::newRow("ends kept once") << "  a  " << " a ";
        QTest::newRow("tabs are no spaces") << "a\t\tb" << "a\t\tb";
    }

    void collapseSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(VLXItemDelegate::collapseSpaces(text), expected);
    }

    void durationText_data()
    {
        // Minutes are shown as hours and minutes, with the minutes padded to two digits and the
        // hours unpadded and not wrapped at a day: 65 is 1 times 60 plus 5, hence "1:05".
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("65") << 65 << true << "1:05";
        QTest::newRow("600") << 600 << true << "10:00";
        QTest::newRow("under an hour") << 5 << false << "0:05";
        // The sign belongs in front of the whole text. Plain division would give -1 and a
        // remainder of -15, so the sign has to be split off before the 75 minutes are divided into
        // 1 and 15.
        QTest::newRow("negative") << -75 << true << "-1:15";
        // Zero is treated as no entry: an editable cell shows the pattern to type, and a read-only
        // one stays empty. The text is therefore not always a duration that can be read back.
        QTest::newRow("0 editable") << 0 << true << "hh:mm";
        QTest::newRow("0 read-only") << 0 << false << "";
    }

    void durationText()
    {
        QFETCH(int, minutes);
        QFETCH(bool, editable);
        QFETCH(QString, expected);
        QCOMPARE(VLXItemDelegate::durationText(minutes, editable), expected);
    }

    void greyCells_data()
    {
        // A cell is grey when it cannot be edited, when its code is 16 or 32, or when it belongs
        // to a locked row of the report list. Each grey row below has just one of these reasons.
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("reportList");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("grey");
        QTest::newRow("editable text") << true << 20 << false << false << false;
        QTest::newRow("read-only text") << false << 20 << false << false << true;
        QTest::newRow("no editor") << true << 16 << false << false << true;
        QTest::newRow("view-only document") << true << 32 << false << false << true;
        // Here the lock makes the difference: the same cell with code 0 is not grey in the next
        // row, where locked is false.
        QTest::newRow("locked report") << true << 0 << true << true << true;
        QTest::newRow("open report") << true << 0 << true << false << false;
    }

    void greyCells()
    {
        QFETCH(bool, editable);
        QFETCH(int, code);
        QFETCH(bool, reportList);
        QFETCH(bool, locked);
        QFETCH(bool, grey);
        QCOMPARE(VLXItemDelegate::isGreyCell(editable, code, reportList, locked), grey);
    }

    void editorsOfTheCodes_data()
    {
        // Each row names a column and the class its editor must be or derive from. The codes come
        // from the document's own models, so this also covers how those set up their columns.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("className");
        QTest::newRow("person or company") << "entry_telephone_notice" << "company_id" << "CWlCompanyComboBox";
        QTest::newRow("suggestions") << "entry_constructionmaterial" << "unit" << "VLXCompleterLineEdit";
        QTest::newRow("spell-checked text") << "entry_constructionmaterial" << "material"
                                            << "VLXSpellCheckerCompleterTextEdit";
        QTest::newRow("document") << "entry_constructionmaterial" << "document" << "VLXFileLineEdit";
        QTest::newRow("decimal") << "entry_constructionmaterial" << "quantity" << "QLineEdit";
        QTest::newRow("time") << "entry_equipment" << "entry_time" << "VLXTimeEdit";
        QTest::newRow("date") << "entry_scheduleddelivery" << "deliverydate" << "VLXDateEdit";
        QTest::newRow("breaks") << "entry_time_recording" << "breaks" << "QSpinBox";
        // Unlike the other columns, lastname has no code. It still gets a completer, which the
        // test checks for this field in particular.
        QTest::newRow("no code: the standard editor") << "company" << "lastname" << "QLineEdit";
    }

    void editorsOfTheCodes()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, className);
        const int row = addRow(table, {});
        VLXSqlTableModel *model = modelOf(table);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget parent;
        // The editor is only created, not filled, because class and ownership are already settled
        // at this point.
        QWidget *editor = delegate->createEditor(&parent, QStyleOptionViewItem(), model->indexOf(row, field));
        QVERIFY(editor);
        // inherits() accepts subclasses too, so a row that names QLineEdit also passes for an
        // editor derived from it. On failure the message gives the actual class.
        QVERIFY2(editor->inherits(qPrintable(className)), editor->metaObject()->className());
        QCOMPARE(editor->parent(), &parent);
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && className == "QLineEdit") {
            // Even the standard editor offers its column's earlier texts, and owns their list.
            auto *completer = qobject_cast<VLXCompleter *>(edit->completer());
            if (field == "lastname") {
                QVERIFY(completer);
                // As a child of the line edit the completer is destroyed with it, so opening and
                // closing cells does not pile up completers.
                QCOMPARE(completer->parent(), edit);
            }
        }
    }

    void typedCellsAreReadWhole_data()
    {
        // Each row gives the value stored before, the keys typed over it and the value expected
        // afterwards. Where the text is refused, written repeats the stored value in the form
        // shown() gives it.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("warning");   // "title:text" of the one box, empty for none
        // Title and text are joined by a colon and compared letter for letter, so these strings
        // must match the dialogs exactly.
        const QString invalid = "Warnung:Sie haben eine ungültigen Wert eingegeben.";
        const QString badDate = "Format-Fehler:Das eingegebene Datum ist nicht korrekt. Bitte verwenden Sie das "
                                "Format TT.MM.JJJJ!";
        const QVariant none;
        // Hours of a duration may exceed a day: 25 times 60 plus 5 is 1505 minutes.
        QTest::newRow("downtime") << "entry_equipment" << "downtime" << QVariant(30) << "25:05" << "1505" << "";
        // A single digit after the colon counts as minutes, not tens of minutes: 7 times 60 plus 5
        // is 425, not 470.
        QTest::newRow("downtime, one digit of minutes") << "entry_equipment" << "downtime" << QVariant(30) << "7:5"
                                                        << "425" << "";
        QTest::newRow("downtime without minutes") << "entry_equipment" << "downtime" << QVariant(30) << "7:" << "30"
                                                  << invalid;
        QTest::newRow("downtime, minutes over 59") << "entry_equipment" << "downtime" << QVariant(30) << "25:61"
                                                   << "30" << invalid;
        // Emptying a filled downtime is refused with a warning, while the next row, with nothing
        // stored, accepts the empty text silently and stays null.
        QTest::newRow("downtime emptied") << "entry_equipment" << "downtime" << QVariant(30) << "" << "30" << invalid;
        QTest::newRow("downtime left empty") << "entry_equipment" << "downtime" << none << "" << "" << "";
        // A bare number is not taken for minutes here, so 90 is refused although it would be a
        // plausible duration.
        QTest::newRow("downtime without colon") << "entry_equipment" << "downtime" << QVariant(30) << "90" << "30"
                                                << invalid;
        // Breaks are typed as plain minutes in a spin box, unlike the downtime, so texts with a
        // colon are refused in the rows that follow.
        QTest::newRow("breaks") << "entry_time_recording" << "breaks" << QVariant(45) << "30" << "30" << "";
        QTest::newRow("breaks with a colon") << "entry_time_recording" << "breaks" << QVariant(45) << "7:" << "45"
                                             << invalid;
        QTest::newRow("breaks as hours and minutes") << "entry_time_recording" << "breaks" << QVariant(45) << "25:61"
                                                     << "45" << invalid;
        QTest::newRow("breaks emptied") << "entry_time_recording" << "breaks" << QVariant(45) << "" << "45"
                                        << invalid;
        // 0 is a valid entry but is stored as null, which is why the expected text is empty and
        // not "0".
        QTest::newRow("breaks 0") << "entry_time_recording" << "breaks" << QVariant(45) << "0" << "" << "";
        QTest::newRow("time") << "entry_telephone_notice" << "time" << QVariant(QTime(9, 0)) << "9:45" << "09:45"
                              << "";
        // Whether 24:00 is accepted depends on the column: it is refused here, but exit_time takes
        // it as the end of the day and stores 00:00, two rows further down.
        QTest::newRow("time 24:00 where midnight is no time")
            << "entry_telephone_notice" << "time" << QVariant(QTime(9, 0)) << "24:00" << "09:00" << invalid;
        // Without a colon the four digits are not read as a time, even in a column that accepts
        // 24:00.
        QTest::newRow("time 2400") << "entry_equipment" << "exit_time" << none << "2400" << "" << invalid;
        QTest::newRow("time 24:00, the end of the day") << "entry_equipment" << "exit_time" << none << "24:00"
                                                        << "00:00" << "";
        QTest::newRow("time 7:60") << "entry_equipment" << "entry_time" << QVariant(QTime(7, 0)) << "7:60" << "07:00"
                                   << invalid;
        // Day and month may have one digit, and the two-digit year 26 is read as 2026.
        QTest::newRow("date") << "entry_scheduleddelivery" << "deliverydate" << QVariant(QDate(2026, 3, 2))
                              << "4.3.26" << "2026-03-04" << "";
        // The readable date at the start is not enough: the trailing word makes the whole text
        // invalid, and the stored date stays.
        QTest::newRow("date with a word") << "entry_scheduleddelivery" << "deliverydate"
                                          << QVariant(QDate(2026, 3, 2)) << "4.3.26Nebel" << "2026-03-02" << badDate;
        // A delivery date is required, so emptying it is refused. The date of entry_progress is
        // optional, and the row below clears it to null without a box.
        QTest::newRow("date emptied") << "entry_scheduleddelivery" << "deliverydate" << QVariant(QDate(2026, 3, 2))
                                      << "" << "2026-03-02" << badDate;
        QTest::newRow("optional date emptied") << "entry_progress" << "date" << QVariant(QDate(2026, 3, 2)) << ""
                                               << "" << "";
        // Optional means that the date may be empty, not that it may be wrong: day 32 is refused
        // and the old date kept.
        QTest::newRow("optional date unreadable") << "entry_progress" << "date" << QVariant(QDate(2026, 3, 2))
                                                  << "32.3.26" << "2026-03-02" << badDate;
    }

    // Every key typed stays in the cell; a text that cannot be read is refused as a whole with one box, and the cell
    // keeps its value.
    void typedCellsAreReadWhole()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, warning);
        const int row = addRow(table, {{field, stored}});
        VLXSqlTableModel *model = modelOf(table);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        tests::ScriptedDialogs dialogs;
        // The answer has to be queued before the edit, because the box opens and is answered while
        // the edit is still running.
        if (!warning.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        editCell(delegate, model->indexOf(row, field), [&](QWidget *editor) {
            auto *spin = qobject_cast<QSpinBox *>(editor);
            // A spin box handles text in an inner line edit, so the keys go to that child; with
            // other editors the editor itself takes them.
            QWidget *keys = spin ? spin->findChild<QLineEdit *>() : editor;
            auto *edit = qobject_cast<QLineEdit *>(keys);
            QVERIFY(edit);
            edit->selectAll();
            // The line edit of a spin box also contains a suffix, if there is one, while
            // cleanText() leaves it out. Selecting only that many characters keeps the suffix out
            // of the deletion.
            if (spin)
                edit->setSelection(0, spin->cleanText().size());
            QTest::keyClick(edit, Qt::Key_Delete);
            // Real key events pass through the validator, which setText() would skip. A validator
            // that rejects a character would drop it, and the comparison below would fail.
            QTest::keyClicks(edit, typed);
            QCOMPARE(spin ? spin->cleanText() : edit->text(), typed);
        });
        const QVariant value = model->value(row, field);
        // Dates are compared in ISO form, for example "2026-03-04"; a null date gives an empty
        // text, as shown() does for other null values.
        QCOMPARE(value.type() == QVariant::Date ? value.toDate().toString(Qt::ISODate) : shown(value), written);
        // The list of all boxes is compared, so a second box fails the test just as a missing one
        // does.
        QCOMPARE(dialogs.messageTexts(), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // A long text pasted into a line cell, or opened and left there, is written back whole.
    void lineCellsTakeWholeTexts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("paste");
        QTest::newRow("suggestions, pasted") << "entry_constructionmaterial" << "unit" << true;
        QTest::newRow("suggestions, opened") << "entry_constructionmaterial" << "unit" << false;
        QTest::newRow("no code, pasted") << "company" << "lastname" << true;
        QTest::newRow("no code, opened") << "company" << "lastname" << false;
    }

    void lineCellsTakeWholeTexts()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(bool, paste);
        // With 9 characters added the text is 199999 long, far above the 32767 that a QLineEdit
        // allows by default. An editor that leaves that limit in place cuts it, and the umlauts at
        // the very end would be the first to go.
        const QString longText = QString(199990, QLatin1Char('x')) + QStringLiteral(" Größe ÄÖ");
        // For pasting, the cell starts with a short text that the paste replaces; otherwise it
        // already holds the long one.
        const int row = addRow(table, {{field, paste ? QStringLiteral("kurz") : longText}});
        VLXSqlTableModel *model = modelOf(table);
        editCell(model->createItemDelegate(0), model->indexOf(row, field), [&](QWidget *editor) {
            auto *edit = qobject_cast<QLineEdit *>(editor);
            QVERIFY(edit);
            // Nothing is touched in this case, yet editCell() still loads the text into the editor
            // and commits it, so an editor that shortens texts would damage a cell that was merely
            // opened.
            if (!paste)
                return;
            QGuiApplication::clipboard()->setText(longText);
            edit->selectAll();
            edit->paste();
        });
        // The lengths are compared first, so a cut text is reported by two numbers before the long
        // strings themselves are compared.
        QCOMPARE(model->value(row, field).toString().size(), longText.size());
        QCOMPARE(model->value(row, field).toString(), longText);
    }

    void optionalDateOpensEmpty()
    {
        const int row = addRow("entry_progress", {});
        VLXSqlTableModel *model = modelOf("entry_progress");
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        editCell(delegate, model->indexOf(row, "date"), [](QWidget *editor) {
            // A date editor must not fall back to some default such as today, because the commit
            // that follows would store it.
            QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QString());
        });
        QVERIFY(model->value(row, "date").isNull());
    }

    void workingTimeIsNeverNegative_data()
    {
        // All rows start from a shift from 08:00 to 16:00 with 45 minutes of breaks, set in the
        // test below. An entry that would leave no time at all between start and end, or less than
        // the breaks take, is refused.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("warning");
        QTest::newRow("end equal to the start") << "time_to" << "8:00" << "16:00"
                                                << "In Zeile 1 sind Beginn und Ende gleich (08:00). Die Eingabe wurde "
                                                   "nicht übernommen.";
        // The lone "16" is read as 16:00, as the warning shows, and so equals the stored end. The
        // start stays at 08:00.
        QTest::newRow("start equal to the end") << "time_from" << "16" << "08:00"
                                                << "In Zeile 1 sind Beginn und Ende gleich (16:00). Die Eingabe wurde "
                                                   "nicht übernommen.";
        // The span of 8 hours is 480 minutes, so 481 is one too many, while the next row shows
        // that breaks of exactly 480 are accepted and leave a working time of zero.
        QTest::newRow("breaks longer than the span") << "breaks" << "481" << "45"
                                                     << "In Zeile 1 sind die Pausen (481 min) länger als die Zeit von "
                                                        "08:00 bis 16:00. Die Eingabe wurde nicht übernommen.";
        QTest::newRow("breaks as long as the span") << "breaks" << "480" << "480" << "";
        // The check also runs when a time changes and not the breaks: 08:00 to 08:30 is 30
        // minutes, less than the stored 45.
        QTest::newRow("end shortened below the breaks") << "time_to" << "8:30" << "16:00"
                                                        << "In Zeile 1 sind die Pausen (45 min) länger als die Zeit "
                                                           "von 08:00 bis 08:30. Die Eingabe wurde nicht übernommen.";
        // The end is stored as 00:00, which lies before the start as a clock time but counts as
        // the end of the day, 16 hours after 08:00.
        QTest::newRow("end at the end of the day") << "time_to" << "24:00" << "00:00" << "";
        // A start later than the end is no error but a shift into the next day: 22:00 to 16:00
        // makes 18 hours.
        QTest::newRow("over midnight") << "time_from" << "22:00" << "22:00" << "";
    }

    void workingTimeIsNeverNegative()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, warning);
        const int row = addRow("entry_time_recording", {{"person_count", 2}, {"time_from", QTime(8, 0)},
                                                         {"time_to", QTime(16, 0)}, {"breaks", 45}});
        VLXSqlTableModel *model = modelOf("entry_time_recording");
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        // The spy is attached after addRow(), so it counts only what the edit below causes.
        QSignalSpy times(delegate, &VLXItemDelegate::timeRecordingTimeChangedByUser);
        tests::ScriptedDialogs dialogs;
        if (!warning.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        editCell(delegate, model->indexOf(row, field), [&](QWidget *editor) {
            // setValue() limits the number to the range of the box, so the row with 481 also needs
            // an editor whose maximum is at least that high; otherwise its warning would name a
            // smaller number.
            if (auto *spin = qobject_cast<QSpinBox *>(editor))
                spin->setValue(typed.toInt());
            else
                qobject_cast<QLineEdit *>(editor)->setText(typed);
        });
        QCOMPARE(shown(model->value(row, field)), written);
        QCOMPARE(dialogs.messageTexts(), warning.isEmpty() ? QStringList() : QStringList{"Warnung:" + warning});
        // A refused value is no change the time recording hears of.
        QCOMPARE(times.count(), warning.isEmpty() ? 1 : 0);
    }

    void proxiedModelsGetTheirEditors()
    {
        const int row = addRow("entry_equipment", {{"operating_time", 30}});
        VLXSqlTableModel *model = m_document->modelEntryEquipment(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(model);
        // The cell is addressed by an index of the proxy, so delegate and helper receive the proxy
        // as the model. The delegate must find the column's code and write the value in spite of
        // that.
        const QModelIndex cell = proxy.mapFromSource(model->indexOf(row, "operating_time"));
        typeIntoCell(delegate, cell, "1:15");
        // Read from the source model, to show that the value went through the proxy: "1:15" is 75
        // minutes.
        QCOMPARE(model->value(row, "operating_time").toInt(), 75);
    }

    void equipmentTimes_data()
    {
        QTest::addColumn<QVariantList>("stored"); // entry_time, exit_time, operating_time, downtime
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("warning");
        const QVariant null;
        // An exit earlier than the entry counts as the next day: from 21:30 to 05:15 are 7 hours
        // 45 minutes, stored as 465.
        QTest::newRow("past midnight") << QVariantList{QTime(21, 30), null, null, null} << "exit_time" << "05:15"
                                       << QStringList{"21:30", "05:15", "465", ""} << false;
        // The operating time is calculated as soon as both times are known, whichever is typed
        // last: 07:10 to 15:55 is 8 hours 45 minutes, or 525.
        QTest::newRow("entry typed after exit") << QVariantList{null, QTime(15, 55), null, null} << "entry_time"
                                                << "07:10" << QStringList{"07:10", "15:55", "525", ""} << false;
        // Clearing one time also clears the other and the operating time derived from them. The
        // downtime was entered on its own and stays at 10.
        QTest::newRow("clearing the exit") << QVariantList{QTime(7, 10), QTime(15, 55), 525, 10} << "exit_time" << ""
                                           << QStringList{"", "", "", "10"} << false;
        // A working time typed by hand, 2:45 or 165 minutes, no longer fits the two times, so both
        // are cleared.
        QTest::newRow("working time typed") << QVariantList{QTime(7, 10), QTime(15, 55), 525, null} << "operating_time"
                                            << "2:45" << QStringList{"", "", "165", ""} << false;
        QTest::newRow("working time incomplete") << QVariantList{QTime(7, 10), QTime(15, 55), 525, null}
                                                 << "operating_time" << "2:" << QStringList{"07:10", "15:55", "525", ""}
                                                 << true;
        // 8:45 is the 525 already stored, so the cell counts as unchanged and the times survive.
        // Without that comparison, merely opening and leaving the cell would erase them.
        QTest::newRow("working time unchanged") << QVariantList{QTime(7, 10), QTime(15, 55), 525, null} << "operating_time"
                                                << "8:45" << QStringList{"07:10", "15:55", "525", ""} << false;
        // The downtime is stored for itself: 65 minutes are not subtracted from the operating
        // time, and the times stay.
        QTest::newRow("downtime") << QVariantList{QTime(7, 10), QTime(15, 55), 525, null} << "downtime" << "1:05"
                                  << QStringList{"07:10", "15:55", "525", "65"} << false;
    }

    void equipmentTimes()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QFETCH(bool, warning);
        // The order must match the stored and expected lists of the data rows, which are read by
        // position.
        const QStringList fields = {"entry_time", "exit_time", "operating_time", "downtime"};
        QVariantMap values;
        for (int i = 0; i < fields.size(); ++i)
            values.insert(fields.at(i), stored.at(i));
        const int row = addRow("entry_equipment", values);
        VLXSqlTableModel *model = m_document->modelEntryEquipment(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        tests::ScriptedDialogs dialogs;
        if (warning)
            dialogs.answer(QMessageBox::Ok);
        typeIntoCell(delegate, model->indexOf(row, field), typed);
        QStringList written;
        // All four fields are read back, since an edit of one may change or clear the others.
        for (const QString &name : fields)
            written << shown(model->value(row, name));
        QCOMPARE(written, expected);
        QCOMPARE(dialogs.calls().size(), warning ? 1 : 0);
        if (warning) {
            QCOMPARE(dialogs.last().message.title, QString("Warnung"));
            QCOMPARE(dialogs.last().message.text, QString("Sie haben eine ungültigen Wert eingegeben."));
            // The warning is shown without a parent widget, so it does not hang on the cell's
            // editor or the table.
            QCOMPARE(dialogs.last().message.parent, nullptr);
        }
    }

    void timeRecordingSignals_data()
    {
        // The test's row starts with a start of 07:00, no end, 45 minutes of breaks and 6 hours.
        // The stored column is the value after the edit.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("signal"); // "time <cleared>", "hours" or empty
        QTest::addColumn<bool>("warning");
        // Breaks of 0 are stored as null but still signal false; true is left to a time that has
        // been cleared, as in the row for the start.
        QTest::newRow("no breaks") << "breaks" << "0" << "" << "time false" << false;
        QTest::newRow("breaks") << "breaks" << "30" << "30" << "time false" << false;
        QTest::newRow("start cleared") << "time_from" << "" << "" << "time true" << false;
        // Committing the same start again still signals, whereas an end that was empty and stays
        // empty does not.
        QTest::newRow("start unchanged") << "time_from" << "07:00" << "07:00" << "time false" << false;
        QTest::newRow("end left empty") << "time_to" << "" << "" << "" << false;
        QTest::newRow("end set") << "time_to" << "15:30" << "15:30" << "time false" << false;
        QTest::newRow("hours in the German form") << "hours" << "7,5" << "7.5" << "hours" << false;
        // "6,00" equals the stored 6, so neither the value nor the signal follows. The comparison
        // is on the number and not on the text.
        QTest::newRow("hours unchanged") << "hours" << "6,00" << "6" << "" << false;
        QTest::newRow("hours cleared") << "hours" << "" << "" << "hours" << false;
        // The text is refused and 6 stays, yet the signal is sent, so a receiver of
        // hoursChangedByUser must not assume that the value differs.
        QTest::newRow("hours refused still signal") << "hours" << "x" << "6" << "hours" << true;
    }

    void timeRecordingSignals()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, signal);
        QFETCH(bool, warning);
        const int row = addRow("entry_time_recording", {{"time_from", QTime(7, 0)}, {"time_to", QVariant()},
                                                         {"breaks", 45}, {"hours", 6.0}});
        VLXSqlTableModel *model = m_document->modelEntryTimeRecording(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        // These spies listen on the delegate itself; hourSignalsReachTheModel() covers the way on
        // to the model.
        QSignalSpy times(delegate, &VLXItemDelegate::timeRecordingTimeChangedByUser);
        QSignalSpy hours(delegate, &VLXItemDelegate::hoursChangedByUser);
        tests::ScriptedDialogs dialogs;
        if (warning)
            dialogs.answer(QMessageBox::Ok);
        const QModelIndex cell = model->indexOf(row, field);
        editCell(delegate, cell, [&](QWidget *editor) {
            if (auto *spin = qobject_cast<QSpinBox *>(editor))
                spin->setValue(typed.toInt());
            else
                qobject_cast<QLineEdit *>(editor)->setText(typed);
        });
        QCOMPARE(shown(model->value(row, field)), stored);
        QStringList signalled;
        // qAsConst keeps the range loop from detaching the list of recorded signals, which would
        // copy it.
        for (const QList<QVariant> &arguments : qAsConst(times)) {
            QCOMPARE(arguments.at(0).toModelIndex(), cell);
            signalled << (arguments.at(1).toBool() ? "time true" : "time false");
        }
        for (const QList<QVariant> &arguments : qAsConst(hours)) {
            QCOMPARE(arguments.at(0).toModelIndex(), cell);
            signalled << "hours";
        }
        // Both spies feed one list, so a signal of the wrong kind or an additional one fails as
        // well. Their relative order is not recorded, and no row expects both.
        QCOMPARE(signalled, signal.isEmpty() ? QStringList() : QStringList{signal});
        QCOMPARE(dialogs.calls().size(), warning ? 1 : 0);
    }

    void decimals()
    {
        const int row = addRow("entry_constructionmaterial", {{"material", "Kies"}, {"quantity", 2.5}});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        const QModelIndex quantity = model->indexOf(row, "quantity");
        // The C locale is passed on purpose here, and the text still has a comma and two decimals,
        // so the delegate does not format by the locale handed to it.
        QCOMPARE(delegate->displayText(model->data(quantity, Qt::DisplayRole), QLocale::c()), QString("2,50"));
        // A null number shows as empty text and not as "0,00", which would look like an entered
        // value.
        QCOMPARE(delegate->displayText(QVariant(QVariant::Double), QLocale()), QString());
        // Only decimal values get two places; a whole number keeps its plain form.
        QCOMPARE(delegate->displayText(QVariant(7), QLocale()), QString("7"));

        QString opened;
        editCell(delegate, quantity, [&](QWidget *editor) {
            auto *edit = qobject_cast<QLineEdit *>(editor);
            opened = edit->text();
            // The point separates thousands and the comma starts the decimals, so the text must be
            // read as 1234.5 and not as 1.234.
            edit->setText("1.234,5");
        });
        QCOMPARE(opened, QString("2,50"));
        QCOMPARE(model->value(row, "quantity").toDouble(), 1234.5);
        // An emptied quantity is stored as null, so it stays distinct from an entered 0.
        typeIntoCell(delegate, quantity, "");
        QVERIFY(model->value(row, "quantity").isNull());
    }

    void textCells_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("typed"); // null: left as opened
        QTest::addColumn<QString>("written");
        QTest::newRow("empty") << "" << "" << QString() << "";
        QTest::newRow("spaces typed") << "" << "" << "Beton  C25   /30" << "Beton C25 /30";
        // The spaces are already collapsed when the editor is filled, so committing without typing
        // changes the stored text from two spaces to one.
        QTest::newRow("stored spaces") << "x\n  y" << "x\n y" << QString() << "x\n y";
    }

    void textCells()
    {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        const int row = addRow("entry_constructionmaterial", {{"material", stored}});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        editCell(delegate, model->indexOf(row, "material"), [&](QWidget *editor) {
            auto *edit = qobject_cast<QTextEdit *>(editor);
            QCOMPARE(edit->toPlainText(), opened);
            // Null and empty differ here: a null typed text leaves the editor alone, while an
            // empty one would clear it.
            if (!typed.isNull())
                edit->setPlainText(typed);
        });
        QCOMPARE(model->value(row, "material").toString(), written);
    }

    // Return makes a new line in a text cell and commits a line cell at once, the key going no further; Tab and
    // Shift+Tab leave either for the next or the previous cell.
    void keysInCells_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<int>("commits");
        QTest::addColumn<int>("hint"); // -1: the editor stays open
        // The key is left to the text editor, which inserts the line break itself, so the filter
        // returns false and nothing is committed.
        QTest::newRow("return in text") << "material" << int(Qt::Key_Return) << false << 0 << -1;
        QTest::newRow("return in line") << "unit" << int(Qt::Key_Return) << true << 1
                                        << int(QAbstractItemDelegate::NoHint);
        QTest::newRow("enter in line") << "unit" << int(Qt::Key_Enter) << true << 1
                                       << int(QAbstractItemDelegate::NoHint);
        QTest::newRow("tab in text") << "material" << int(Qt::Key_Tab) << true << 1
                                     << int(QAbstractItemDelegate::EditNextItem);
        QTest::newRow("backtab in text") << "material" << int(Qt::Key_Backtab) << true << 1
                                         << int(QAbstractItemDelegate::EditPreviousItem);
        QTest::newRow("tab in line") << "unit" << int(Qt::Key_Tab) << true << 1
                                     << int(QAbstractItemDelegate::EditNextItem);
    }

    void keysInCells()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(bool, filtered);
        QFETCH(int, commits);
        QFETCH(int, hint);
        const int row = addRow("entry_constructionmaterial", {{"material", "Kies"}, {"unit", "t"}});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget parent;
        QWidget *editor = delegate->createEditor(&parent, QStyleOptionViewItem(), model->indexOf(row, field));
        // The spy and the listener stand in for a view: no view is attached, so nobody destroys
        // the editor after closeEditor and it can still be compared.
        QSignalSpy committed(delegate, &QAbstractItemDelegate::commitData);
        QVector<int> hints;
        // This object limits the life of the connection. Declared after hints, it is destroyed
        // first, so a signal sent during the clean-up cannot reach the captured variables once
        // they are gone.
        const QObject listening;
        connect(delegate, &QAbstractItemDelegate::closeEditor, &listening,
                [&](QWidget *closed, QAbstractItemDelegate::EndEditHint endHint) {
                    QCOMPARE(closed, editor);
                    hints << endHint;
                });
        // Shift+Tab arrives from Qt as the key Backtab with the shift modifier, so the event is
        // built the same way.
        QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // eventFilter() is public in QObject but protected in Qt's item delegates, so the call
        // goes through the base class.
        QObject *filter = delegate;
        QCOMPARE(filter->eventFilter(editor, &press), filtered);
        // Lets queued calls run before counting, since a commit may be posted instead of made
        // inside the filter.
        QCoreApplication::processEvents();
        QCOMPARE(committed.count(), commits);
        QCOMPARE(hints, hint == -1 ? QVector<int>() : QVector<int>{hint});
    }

    // A focus loss while no widget has the keyboard (the window manager has deactivated the table's window and not
    // yet activated the next one) commits and closes a cell's editor, but not while a dialog it opened is shown:
    // the dialog's answer goes into the editor.
    void focusLossUnderTheEditorsDialog_data()
    {
        QTest::addColumn<bool>("dialogShown");
        QTest::newRow("dialog of the editor shown") << true;
        QTest::newRow("no dialog") << false;
    }

    void focusLossUnderTheEditorsDialog()
    {
        QFETCH(bool, dialogShown);
        const int row = addRow("entry_constructionmaterial", {{"material", "Kies"}});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget parent;
        QWidget *editor = delegate->createEditor(&parent, QStyleOptionViewItem(), model->indexOf(row, "document"));
        QVERIFY(qobject_cast<VLXFileLineEdit *>(editor));
        // The dialog is a child of the editor, which is how the delegate can tell that it belongs
        // to it. As a later local it is destroyed before the editor, so it is not deleted twice.
        QDialog chooser(editor);
        chooser.setWindowModality(Qt::ApplicationModal);
        // show() returns at once, whereas exec() would block the test until the dialog is closed.
        if (dialogShown)
            chooser.show();
        // Deactivation follows the showing of the dialog, because a window that is shown may
        // become active. The check below makes sure that no widget holds the focus, the state
        // under test.
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::focusWidget());
        QSignalSpy committed(delegate, &QAbstractItemDelegate::commitData);
        QSignalSpy closed(delegate, &QAbstractItemDelegate::closeEditor);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QObject *filter = delegate;
        filter->eventFilter(editor, &out);
        // Both signals go together: either the value is committed and the editor closed, or
        // neither happens and the editor waits for the dialog.
        QCOMPARE(committed.count(), dialogShown ? 0 : 1);
        QCOMPARE(closed.count(), dialogShown ? 0 : 1);
    }

    void textEditorsGrowInsideTheView()
    {
        const int row = addRow("entry_constructionmaterial", {});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget viewport;
        // The editor's parent has a size of 300 by 120, and the editor must stay inside it however
        // large it would like to be.
        viewport.resize(300, 120);
        const QModelIndex cell = model->indexOf(row, "material");
        QWidget *editor = delegate->createEditor(&viewport, QStyleOptionViewItem(), cell);
        QStyleOptionViewItem option;
        option.rect = QRect(10, 5, 100, 20);
        delegate->updateEditorGeometry(editor, option, cell);
        // The cell's height of 20 grows to 80, and 40 grows to 100 in the next step, so 60 is
        // added each time. Position and width stay those of the cell.
        QCOMPARE(editor->geometry(), QRect(10, 5, 100, 80));
        option.rect = QRect(10, 5, 100, 40);
        delegate->updateEditorGeometry(editor, option, cell);
        QCOMPARE(editor->geometry(), QRect(10, 5, 100, 100));
        option.rect = QRect(250, 60, 100, 40);
        delegate->updateEditorGeometry(editor, option, cell);
        // Here both limits apply: from x 250 there are 50 pixels left of 300, and from y 60 there
        // are 60 left of 120, so the width shrinks from 100 and the height stops short of its
        // usual growth.
        QCOMPARE(editor->geometry(), QRect(250, 60, 50, 60));
    }

    // Opening a document whose file is missing shows the box and changes nothing, in an editable report and a
    // locked one: the cell's editor writes back the name it showed.
    void lookingAtAMissingDocumentChangesNothing_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("editable") << true;
        QTest::newRow("view only") << false;
    }

    void lookingAtAMissingDocumentChangesNothing()
    {
        QFETCH(bool, editable);
        QTemporaryDir folder;
        // Saving gives the document a place on disk, in a temporary folder in which nobody puts
        // the PDF named in the row.
        QCOMPARE(m_document->saveDocument(folder.filePath(QStringLiteral("Haus.wl2"))), 0);
        addRow("entry_constructionmaterial", {{"material", "Kies"}, {"document", "Plan_00001.pdf"}});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        // Submitting empties the model's pending changes and the flag is reset next, so both
        // checks at the end show only what opening and committing the cell did.
        QVERIFY(model->submitAll());
        documentModified = false;
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        delegate->setEditable(editable);
        QWidget parent;
        // submitAll() loads the rows again, so the row number from addRow() is not reused; the
        // only material row is addressed as row 0.
        const QModelIndex document = model->index(0, model->fieldIndex(QStringLiteral("document")));
        auto *field = qobject_cast<VLXFileLineEdit *>(delegate->createEditor(&parent, QStyleOptionViewItem(), document));
        QVERIFY(field);
        delegate->setEditorData(field, document);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        // Calls the slot of the open button directly. The box for the missing file appears and is
        // answered before the call returns.
        field->opener_clicked();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Dokument wurde nicht gefunden"));
        // A view commits an editor when it closes, even without a change, so this step must
        // neither leave a pending edit nor mark the document as modified.
        delegate->setModelData(field, model, document);
        QVERIFY(!model->isDirty());
        QVERIFY(!documentModified);
    }

    void readOnlyCellsOpenOnlyDocuments()
    {
        const int row = addRow("entry_constructionmaterial", {{"material", "Kies"}, {"document", "Lieferschein.pdf"}});
        VLXSqlTableModel *model = m_document->modelEntryConstructionmaterial(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        // The delegate was created with the codes of an editable report, so it is this switch
        // alone that turns the editors off.
        delegate->setEditable(false);
        QWidget parent;
        // A null editor means that the cell does not open at all; both the text and the decimal
        // column refuse.
        QVERIFY(!delegate->createEditor(&parent, QStyleOptionViewItem(), model->indexOf(row, "material")));
        QVERIFY(!delegate->createEditor(&parent, QStyleOptionViewItem(), model->indexOf(row, "quantity")));
        const QModelIndex document = model->indexOf(row, "document");
        auto *field = qobject_cast<VLXFileLineEdit *>(delegate->createEditor(&parent, QStyleOptionViewItem(), document));
        QVERIFY(field);
        delegate->setEditorData(field, document);
        QCOMPARE(field->text(), QString("Lieferschein.pdf"));
        QStringList tips;
        for (const QToolButton *button : field->findChildren<QToolButton *>())
            tips << button->toolTip();
        // Only the button to open the document remains, so the cell offers no way to choose
        // another file or remove the name.
        QCOMPARE(tips, QStringList{"Dokument öffnen"});
        // Columns without a code still open.
        QVERIFY(delegate->createEditor(&parent, QStyleOptionViewItem(), model->indexOf(row, "material_temperature")));
    }

    void companyCellsListBothLists()
    {
        // Of these rows 21 and 23 are selectable. The negative categories mark 22 and 24 as frozen
        // copies, and 25 has no name, company or type to show.
        projectfixture::insertRows(m_document, "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{21, 1, "Statik", "Eva", "Kurz", "", "", "", "", "", "", "", ""},
                                    {22, -1, "Statik", "Eva", "Alt", "", "", "", "", "", "", "", ""},
                                    {23, 2, "Zimmerer", "", "", "Holz GmbH", "", "", "", "", "", "", ""},
                                    {24, -2, "Maurer", "", "", "Stein AG", "", "", "", "", "", "", ""},
                                    {25, 2, "", "", "", "", "", "", "", "", "", "", ""}});
        // The rows were inserted past the models, so the models are created again before addRow()
        // takes one from the document.
        m_document->createModels();
        const int row = addRow("entry_telephone_notice", {{"company_id", 23}});
        const int frozenRow = addRow("entry_telephone_notice", {{"company_id", 24}});
        VLXSqlTableModel *model = m_document->modelEntryTelephoneNotice(1);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget parent;
        const QModelIndex cell = model->indexOf(row, "company_id");
        auto *box = qobject_cast<CWlCompanyComboBox *>(delegate->createEditor(&parent, QStyleOptionViewItem(), cell));
        QVERIFY(box);
        // This is the code that codesOfTheModels_data() expects for editor kind 5, the choice from
        // either list.
        QCOMPARE(box->columnKind(), 17);
        QCOMPARE(box->document(), m_document);
        // The new document's persons 1 to 3 aside, in list order: persons, then companies; no frozen copies and
        // no row without a text.
        QStringList items;
        QVariantList ids;
        for (int i = 0; i < box->count(); ++i) {
            // The limit also drops the entry for a new contact, whose data is -1 and which is
            // checked separately below.
            if (box->itemData(i).toInt() > 3) {
                items << box->itemText(i);
                ids << box->itemData(i);
            }
        }
        QCOMPARE(box->itemText(0), QString("Neu..."));
        QCOMPARE(box->itemData(0).toInt(), -1);
        // A person appears as last name and type, a company as its name and type; the first name
        // Eva is left out.
        QCOMPARE(items, (QStringList{"Kurz Statik", "Holz GmbH Zimmerer"}));
        QCOMPARE(ids, (QVariantList{21, 23}));
        // The persons that come with the document stand before the added person 21.
        for (int id = 1; id <= 3; ++id)
            QVERIFY(box->findData(id) < box->findData(21));

        delegate->setEditorData(box, cell);
        QCOMPARE(box->currentData().toInt(), 23);
        // A frozen copy is not in the list: no current item, and committing writes nothing.
        const QModelIndex frozen = model->indexOf(frozenRow, "company_id");
        // Row 24 cannot be found in the list, so the box must show no selection. Falling back to
        // the first entry would replace the stored company at the next commit.
        delegate->setEditorData(box, frozen);
        QCOMPARE(box->currentIndex(), -1);
        delegate->setModelData(box, model, frozen);
        QCOMPARE(model->value(frozenRow, "company_id").toInt(), 24);
        // A real choice does replace the frozen copy, so the protection above rests on the empty
        // selection and not on the cell being locked.
        box->setCurrentIndex(box->findData(21));
        delegate->setModelData(box, model, frozen);
        QCOMPARE(model->value(frozenRow, "company_id").toInt(), 21);
    }

private:
    // A new row of report 1 with values set, pending in its model as an edited row is; its row number.
    int addRow(const QString &table, const QVariantMap &values)
    {
        // The map is built once and outlives the documents of single tests, so its functions
        // capture nothing and take the document as an argument. A table used by a test needs an
        // entry here and in modelOf().
        static const QMap<QString, std::function<int(VLXDocument *)>> appends = {
            {"entry_telephone_notice", [](VLXDocument *d) { return d->appendEntryTelephoneNotice(1); }},
            {"entry_constructionmaterial", [](VLXDocument *d) { return d->appendEntryConstructionmaterial(1); }},
            {"entry_equipment", [](VLXDocument *d) { return d->appendEntryEquipment(1); }},
            {"entry_scheduleddelivery", [](VLXDocument *d) { return d->appendEntryScheduleddelivery(1); }},
            {"entry_time_recording", [](VLXDocument *d) { return d->appendEntryTimeRecording(1, 1); }},
            {"entry_progress", [](VLXDocument *d) { return d->appendEntryObstruction(1); }},
            {"company", [](VLXDocument *d) { return d->appendCompany1(QString()); }},
        };
        // A table without an entry yields an empty function, and calling it throws
        // std::bad_function_call.
        const int row = appends.value(table)(m_document);
        VLXSqlTableModel *model = modelOf(table);
        // The values go straight to the model and not through the delegate, so none of its checks,
        // warnings or signals run. They are set in alphabetical order of the field names, whatever
        // order the test lists them in.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // A failed write is only logged and the test goes on, so look for this message when a
            // test finds an unexpected start value.
            if (!model->setValue(row, it.key(), it.value()))
                qWarning() << "not set" << it.key();
        }
        return row;
    }

    // Tests call this again after addRow() and rely on getting the same model, because the new
    // values are still pending in it. An unknown table gives null, which addRow() does not check.
    VLXSqlTableModel *modelOf(const QString &table)
    {
        if (table == "entry_telephone_notice")
            return m_document->modelEntryTelephoneNotice(1);
        if (table == "entry_constructionmaterial")
            return m_document->modelEntryConstructionmaterial(1);
        if (table == "entry_equipment")
            return m_document->modelEntryEquipment(1);
        if (table == "entry_scheduleddelivery")
            return m_document->modelEntryScheduleddelivery(1);
        if (table == "entry_time_recording")
            return m_document->modelEntryTimeRecording(1);
        // Rows of entry_progress are appended as obstructions in addRow(), so the matching model
        // has to be used here for the row number to fit.
        if (table == "entry_progress")
            return m_document->modelEntryObstruction(1);
        if (table == "company")
            return m_document->modelCompany1();
        return nullptr;
    }
};

// The test class is defined in a .cpp file, so the moc file included after it supplies the
// meta-object code that Q_OBJECT declares; without it the program would not link.
WL_TEST_MAIN(TestVLXItemDelegate)
#include "tst_vlxitemdelegate.moc"
