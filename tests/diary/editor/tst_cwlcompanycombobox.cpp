/*
 * Exercises the combo box that edits a company cell of a report table, mostly through the same
 * calls a table view makes. A delegate creates the box, setEditorData() loads the cell, a choice
 * is made in the open list, and setModelData() commits it. Choosing "Neu..." opens the company
 * dialog, which a scripted answer registered beforehand fills in and closes. The tests then
 * compare the box, the company table and the cell. They share the document rebuilt by init(), the
 * global documentModified flag and the dialog title and parent noted by the scripted answer.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/cwlcompanycombobox.h"
#include "diary/editor/vlxcompanydialog.h"
#include "diary/editor/vlxitemdelegate.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

namespace {

// Takes the entry from the box's open list with Return, as a person does.
void chooseFromList(QComboBox *box, int item)
{
    // The list must be on screen before it is sent a key. QVERIFY returns only from this helper
    // when it fails, so the calling test still runs on.
    box->showPopup();
    QVERIFY(QTest::qWaitForWindowExposed(box->view()->window()));
    // This only moves the highlight. The Return key that follows makes the choice, which is the
    // step that sets a pick from the list apart from a mere change of the current item.
    box->view()->setCurrentIndex(box->model()->index(item, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
}

} // namespace

// What the user does in the company dialog: the texts, the person button of a dialog that offers both lists,
// then OK or Abbrechen.
struct DialogInput {
    // Read by position with value(), so a shorter list leaves the remaining fields empty.
    QStringList texts; // company, last name, type
    // Left false, the dialog keeps the list it starts with.
    bool person = false;
    bool ok = true;
};

class TestCWlCompanyComboBox : public QObject
{
    Q_OBJECT

private:
    // Lives for one test: made by init(), closed and released by cleanup().
    std::unique_ptr<VLXDocument> m_document;
    // Noted by the scripted answer while the dialog exists, because the tests look at it only
    // after the dialog has closed.
    QString m_dialogTitle;
    // Only compared by address with the box that should have opened the dialog.
    QObject *m_dialogParent = nullptr;

    // A company cell of report 1 (telephone notes for code 17, acceptances' tasks for 3, workforce for 2,
    // attendees for 1) holding companyId; its model.
    VLXSqlTableModel *cellOfCode(int code, const QVariant &companyId, QModelIndex *cell)
    {
        // Each case appends a row to the table behind one code, so the returned model and row
        // belong together.
        VLXSqlTableModel *model = nullptr;
        int row = -1;
        switch (code) {
        case 1:
            model = m_document->modelEntryAttendee(1);
            row = m_document->appendEntryAttendee(1);
            break;
        case 2:
            model = m_document->modelEntryWorkforce(1);
            row = m_document->appendEntryWorkforce(1);
            break;
        case 3:
            model = m_document->modelEntryDirective(1);
            row = m_document->appendEntryDirective(1);
            break;
        default:
            model = m_document->modelEntryTelephoneNotice(1);
            row = m_document->appendEntryTelephoneNotice(1);
            break;
        }
        // A null companyId gives a cell without a company, as newEntries() needs it. The other
        // tests pass 23, the company row inserted by init().
        model->setValue(row, "company_id", companyId);
        *cell = model->indexOf(row, "company_id");
        return model;
    }

    // Registers the answer and returns, so it has to be called before the step that opens the
    // dialog. The input is captured by value because the lambda runs after this function has
    // ended.
    void answerCompanyDialog(tests::ScriptedDialogs &dialogs, const DialogInput &input)
    {
        dialogs.answerDialog([this, input](QDialog *dialog) {
            m_dialogTitle = dialog->windowTitle();
            m_dialogParent = dialog->parent();
            // Same order as DialogInput::texts: company, last name, type.
            const char *const edits[] = {"le_company", "le_name", "le_type"};
            for (int i = 0; i < 3; ++i)
                dialog->findChild<QLineEdit *>(edits[i])->setText(input.texts.value(i));
            if (input.person)
                dialog->findChild<QRadioButton *>("rdBt_addPerson")->click();
            // The click closes the dialog, so the result is read after it and reports what the
            // dialog itself decided.
            dialog->findChild<QPushButton *>(input.ok ? "pBt_ok" : "pBt_cancel")->click();
            return dialog->result();
        });
    }

    // Counts in the database rather than in the box, so a row written without a matching list item
    // would show up too.
    static int companyRows()
    {
        return projectfixture::queryValue("SELECT COUNT(*) FROM company").toInt();
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
        // Formats that tell the two apart.
        setCompanyOutputFormat1FieldIdx1(1);
        setCompanyOutputFormat1FieldIdx2(4);
        setCompanyOutputFormat1FieldIdx3(0);
        setCompanyOutputFormat2FieldIdx1(4);
        setCompanyOutputFormat2FieldIdx2(3);
        setCompanyOutputFormat2FieldIdx3(1);
        setCompanyOutputFormat2FieldIdx4(0);
    }

    void init()
    {
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->newDocument());
        // Category 1 marks the person and 2 the company, the same numbers that newEntries()
        // expects for new rows. The ids are fixed so that a newly written row can be recognised by
        // an id above 23.
        projectfixture::insertRows(m_document.get(), "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   {{21, 1, "Statik", "Eva", "Kurz", "", "", "", "", "", "", "", ""},
                                    {23, 2, "Maurer", "", "", "Stein AG", "", "", "", "", "", "", ""}});
        // Cleared last, so that building the document does not count as a change in the tests.
        documentModified = false;
    }

    void cleanup()
    {
        m_document->closeDocument();
        m_document.reset();
    }

    // The column format tells which of the two output functions builds the new item's text, atTop
    // whether the item goes directly below "Neu..." or to the end, and category what is stored in
    // the new row.
    void newEntries_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("person");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("atTop");
        QTest::addColumn<int>("category");
        QTest::newRow("company in format 1") << 2 << false << "Gewerk / Baufirma anlegen" << 1 << false << 2;
        QTest::newRow("company in format 2") << 3 << false << "Gewerk / Baufirma anlegen" << 2 << false << 2;
        QTest::newRow("person") << 1 << true << "Am Bau beteiligte Person anlegen" << 2 << false << 1;
        // Only this row expects the new item at index 1. A company entered through the same dialog
        // is appended at the end instead.
        QTest::newRow("person among both lists")
            << 17 << true << "Am Bau beteiligte Person / Baufirma anlegen" << 2 << true << 1;
        QTest::newRow("company among both lists")
            << 17 << false << "Am Bau beteiligte Person / Baufirma anlegen" << 2 << false << 2;
    }

    // "Neu..." writes the new row into the file at once and the cell takes its id on commit.
    void newEntries()
    {
        QFETCH(int, code);
        QFETCH(bool, person);
        QFETCH(QString, title);
        QFETCH(int, format);
        QFETCH(bool, atTop);
        QFETCH(int, category);
        QModelIndex cell;
        VLXSqlTableModel *model = cellOfCode(code, QVariant(), &cell);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        // Owns the box and makes it visible. Showing it comes before opening the list, and its
        // destruction at the end of the test removes the box.
        QWidget parent;
        auto *box = qobject_cast<CWlCompanyComboBox *>(delegate->createEditor(&parent, QStyleOptionViewItem(), cell));
        QVERIFY(box);
        delegate->setEditorData(box, cell);
        parent.show();
        const int itemsBefore = box->count();

        const QStringList texts = {"Holz GmbH", "", "Zimmerer"};
        tests::ScriptedDialogs dialogs;
        // The person button is pressed only for code 17, whose dialog offers both lists. For code
        // 1 the dialog creates a person without being told.
        answerCompanyDialog(dialogs, {texts, person && code == 17, true});
        chooseFromList(box, 0);
        QCOMPARE(m_dialogTitle, title);
        QCOMPARE(m_dialogParent, box);

        // With 4 items before, a new person at the top gets index 1, and an appended entry gets
        // index 4, the last of then 5.
        const int item = atTop ? 1 : itemsBefore;
        QCOMPARE(box->count(), itemsBefore + 1);
        QCOMPARE(box->currentIndex(), item);
        const QString expected = format == 1 ? formatCompanyOutput1(texts.at(0), texts.at(1), texts.at(2), " ")
                                             : formatCompanyOutput2(texts.at(0), texts.at(1), texts.at(2), " ");
        QCOMPARE(box->itemText(item), expected);
        // The item carries the id of its database row, which is what the commit later puts into
        // the cell.
        const int id = box->itemData(item).toInt();
        QVERIFY(id > 23);
        // Read before the commit, so the row must already be stored. Joining with || yields NULL
        // if one part is NULL, so the empty last name has to be stored as an empty text. A company
        // gives "2|Holz GmbH||Zimmerer".
        QCOMPARE(projectfixture::queryValue(
                     QString("SELECT category || '|' || company || '|' || lastname || '|' || type FROM company "
                             "WHERE id = %1")
                         .arg(id))
                     .toString(),
                 QString("%1|Holz GmbH||Zimmerer").arg(category));
        QVERIFY(documentModified);
        delegate->setModelData(box, model, cell);
        QCOMPARE(model->data(cell, Qt::EditRole).toInt(), id);
    }

    void cancelWritesNothing()
    {
        QModelIndex cell;
        VLXSqlTableModel *model = cellOfCode(2, 23, &cell);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget parent;
        auto *box = qobject_cast<CWlCompanyComboBox *>(delegate->createEditor(&parent, QStyleOptionViewItem(), cell));
        delegate->setEditorData(box, cell);
        parent.show();
        const int items = box->count();
        const int rows = companyRows();
        // This is the box's own signal clear, not the QComboBox slot of that name. The item count
        // checked below shows that the list is not emptied.
        QSignalSpy cleared(box, &CWlCompanyComboBox::clear);

        tests::ScriptedDialogs dialogs;
        answerCompanyDialog(dialogs, {{"Holz GmbH", "", ""}, false, false});
        chooseFromList(box, 0);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(box->count(), items);
        // After Abbrechen the box stays on "Neu..." and does not return to the old company.
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!box->isEditable());
        QCOMPARE(companyRows(), rows);
        QVERIFY(documentModified);
        // Committing while "Neu..." is current must leave the id 23 in the cell.
        delegate->setModelData(box, model, cell);
        QCOMPARE(model->data(cell, Qt::EditRole).toInt(), 23);
    }

    void withoutDocumentNothingIsAsked()
    {
        // Built by hand instead of by a delegate, so the box is given no document. The slots are
        // called directly with the item index.
        CWlCompanyComboBox box;
        box.setColumnKind(2);
        box.addItem("Neu...", -1);
        box.addItem("Stein AG", 23);
        tests::ScriptedDialogs dialogs; // fails the test on any dialog
        box.slot_selectedCompanyChanged(0);
        box.slot_selectedEntryChanged(0);
        QVERIFY(!documentModified);
        // Any other item only marks the document changed.
        box.slot_selectedPersonChanged(1);
        QVERIFY(documentModified);
        QCOMPARE(box.count(), 2);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    // "Neu..." stepped onto with the arrow keys of the closed box, or after its list was closed without a choice,
    // asks for nothing; the cell keeps its company.
    void newOnlyFromTheList()
    {
        QModelIndex cell;
        VLXSqlTableModel *model = cellOfCode(2, 23, &cell);
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QWidget parent;
        auto *box = qobject_cast<CWlCompanyComboBox *>(delegate->createEditor(&parent, QStyleOptionViewItem(), cell));
        delegate->setEditorData(box, cell);
        parent.show();
        const int rows = companyRows();
        tests::ScriptedDialogs dialogs; // fails the test on any dialog
        box->setFocus();
        // Home moves the closed box from the company to item 0 without its list ever being open.
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(box->currentIndex(), 0);
        box->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(box->view()->window()));
        // Closing the list without a choice must leave no trace: the Down and Up keys that follow
        // step off "Neu..." and back onto it, and still no dialog may appear.
        box->hidePopup();
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(companyRows(), rows);
        delegate->setModelData(box, model, cell);
        QCOMPARE(model->data(cell, Qt::EditRole).toInt(), 23);
    }

    // Opened by the pointer the cell's list shows at once, choosing nothing; opened by keys it stays closed.
    void listOpensWhenThePointerOpensTheCell_data()
    {
        QTest::addColumn<bool>("pointer");
        QTest::newRow("double click") << true;
        QTest::newRow("F2") << false;
    }

    void listOpensWhenThePointerOpensTheCell()
    {
        QFETCH(bool, pointer);
        QModelIndex cell;
        VLXSqlTableModel *model = cellOfCode(2, 23, &cell);
        VLXTableView view;
        view.setModel(model);
        // As the report editor opens its cells.
        view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(cell);
        if (pointer) {
            const QPoint centre = view.visualRect(cell).center();
            // The view gets its mouse events through the viewport, and visualRect() is given in
            // viewport coordinates, so the centre can be used unchanged. The press precedes the
            // double click as it does with a real mouse.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
                QMouseEvent click(type, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(view.viewport(), &click);
            }
        } else
            QTest::keyClick(&view, Qt::Key_F2);
        // Item views create their editors as children of the viewport.
        auto *box = view.viewport()->findChild<CWlCompanyComboBox *>();
        QVERIFY(box);
        QCOMPARE(box->view()->isVisible(), pointer);
        // Opening the list must not move the selection away from the cell's company.
        QCOMPARE(box->currentData().toInt(), 23);
        box->hidePopup();
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc code has to be included after
// it.
WL_TEST_MAIN(TestCWlCompanyComboBox)
#include "tst_cwlcompanycombobox.moc"
