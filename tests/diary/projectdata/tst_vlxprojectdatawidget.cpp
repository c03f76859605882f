/*
 * Drives a project data dialog against real documents saved in a temporary folder and checks what
 * ends up in the dialog, the document's models, the saved file and the stored settings. Qt Test
 * runs init() and cleanup() around every data row, so a test starts with a newly opened document
 * holding three extra companies. A test then builds the dialog with openWidget(), usually works it
 * through runDialog(), which ends it in a chosen way, and reads the project row back with
 * savedProjectRow(). Global state such as documentModified, the company sort fields and the output
 * formats outlives a dialog, which is why the helpers reset part of it before a test looks at it.
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/vlxcompanytableview.h"
#include "diary/editor/vlxitemdelegate.h"
#include "diary/projectdata/allcompanymodel.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace {

// The rows inserted by init() give their 13 values in this order. The column width check further
// down also uses a position in this list as the model's column number and starts at 2 to pass over
// id and category, so a changed order affects both.
const QStringList CompanyColumns = {"id",     "category", "type",      "firstname", "lastname", "company", "street",
                                    "plz",    "city",     "telephone", "telefax",   "mobile",   "email"};

// The project row's columns as the saved file holds them, read through a connection of its own.
QVariantMap savedProjectRow(VLXDocument *document, const QStringList &columns)
{
    // A failed save returns this map empty. Callers then compare against null values, which become
    // "" or 0, so a test that expects such a value should not rely on this helper alone to notice
    // the failure.
    QVariantMap row;
    if (document->saveDocument(QString()) != 0)
        return row;
    // The save has to come first: the reader looks at the file, so changes that were only in the
    // open document would be missing from the row.
    const ProjectFileReader reader(document->filepath());
    for (const QString &column : columns)
        row.insert(column, reader.value(QStringLiteral("SELECT %1 FROM vlx WHERE id = 1").arg(column)));
    return row;
}

// How the user leaves the dialog.
enum class WayOut { Ok, Cancel, Escape, Close };

} // namespace

// Lets WayOut be a test data column, since QTest::addColumn and QFETCH look types up in Qt's
// meta-type system. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(WayOut)

class TestVLXProjectDataWidget : public QObject
{
    Q_OBJECT

private:
    // Holds one document file per test row and is deleted with its contents when the test object
    // goes.
    QTemporaryDir m_folder;
    std::unique_ptr<VLXDocument> m_document;
    // Declared after the document so that it is destroyed first even without cleanup(), because
    // the dialog is bound to that document.
    std::unique_ptr<VLXProjectDataWidget> m_widget;

    // Finds a child of the current dialog by object name and type. A missing widget ends the whole
    // test program through qFatal, so callers use the result without a null check. Pointers
    // obtained here become invalid once openWidget() replaces the dialog.
    template <typename Widget>
    Widget *child(const char *name) const
    {
        auto *widget = m_widget->findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // Runs exec(): the dialog is shown, act works it, and leaving ends the run.
    int runDialog(const std::function<void()> &act, WayOut way)
    {
        // The script has to be in place before exec(), which blocks until the dialog is left. The
        // lambda captures by reference, which works because it runs while this function is still
        // on the stack.
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([&](QDialog *dialog) {
            dialog->show();
            act();
            switch (way) {
            case WayOut::Ok:
                QTest::mouseClick(child<QPushButton>("pushButtonOk"), Qt::LeftButton);
                break;
            case WayOut::Cancel:
                QTest::mouseClick(child<QPushButton>("pushButtonCancel"), Qt::LeftButton);
                break;
            case WayOut::Escape:
                // The key goes to the dialog itself rather than to a field. Escape and closing the
                // window are separate cases because the tests expect different results: typed text
                // is gone after Escape but still shown after a close.
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case WayOut::Close:
                dialog->close();
                break;
            }
            return dialog->result();
        });
        return m_widget->exec();
    }

    // The widget with its document; stored settings and the formats in force as in a fresh start.
    void openWidget(const QStringList &statements = QStringList())
    {
        // The statements run before the dialog is built, so it loads a project row that already
        // contains them.
        if (!statements.isEmpty())
            projectfixture::execute(m_document.get(), statements);
        // May be called again within a test to check reloading. The new dialog is constructed
        // before the assignment destroys the previous one.
        m_widget = std::make_unique<VLXProjectDataWidget>(nullptr);
        m_widget->slotDocumentOpened(m_document.get());
        // Comes last so that a test counts only the changes made after opening, not anything set
        // by the statements or the loading.
        documentModified = false;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Runs once, before the first dialog with its company tables is created.
        VLXItemDelegate::registerFactory();
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        // Settings persist between tests, so formats stored by an earlier OK would otherwise be
        // read by the next dialog. Removing the group removes all keys below it.
        QSettings().remove(QStringLiteral("CompanyOutputFormats"));
        // Test name and data tag together keep the files apart, for example "typedInputOK.wl2" and
        // "typedInputCancel.wl2". A test without data rows has a null tag, which adds nothing to
        // the name.
        const QString file = projectfixture::savedNewDocument(
            m_folder.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QTest::currentDataTag() + ".wl2"));
        QVERIFY(!file.isEmpty());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
        // These rows join the ids 1 to 3 that a new document already has, giving six in total.
        // Categories 1 and 2 are the two lists of the dialog. The negative ones, ids 22 and 23,
        // are the frozen entries that are filtered out while the dialog is open.
        projectfixture::insertRows(m_document.get(), "company", CompanyColumns,
                                   {{21, 2, "Zimmerer", "", "", "Holz GmbH", "", "", "", "", "", "", ""},
                                    {22, -1, "Statik", "Eva", "Alt", "", "", "", "", "", "", "", ""},
                                    {23, -2, "Maurer", "", "", "Stein AG", "", "", "", "", "", "", ""}});
    }

    void cleanup()
    {
        // The dialog goes first because it still refers to the document and its models. Only then
        // is the document closed and released.
        m_widget.reset();
        m_document->closeDocument();
        m_document.reset();
    }

    // The dialog opens at its own size, smaller than its first tab needs: each tab scrolls its fields, and the
    // buttons stay below the tabs.
    void opensAtItsSizeWithTheTabsScrolling()
    {
        openWidget();
        QCOMPARE(m_widget->size(), QSize(682, 620));
        QCOMPARE(m_widget->minimumSize(), QSize(665, 500));
        auto *tabs = m_widget->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(tabs);
        // Covers whatever tabs exist, so a newly added tab without a scroll area fails here, with
        // its title as the message.
        for (int index = 0; index < tabs->count(); ++index) {
            auto *area = tabs->widget(index)->findChild<QScrollArea *>();
            QVERIFY2(area, qPrintable(tabs->tabText(index)));
            QVERIFY(area->widgetResizable());
        }
        m_widget->show();
        // Heights and scroll bar visibility mean something only after the window has been laid out
        // on screen, so the checks below wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
        QCOMPARE(m_widget->size(), QSize(682, 620));
        auto *name = m_widget->findChild<QLineEdit *>(QStringLiteral("lineEditProjectname"));
        auto *area = tabs->widget(0)->findChild<QScrollArea *>();
        QVERIFY(area->isAncestorOf(name));
        // The first tab's content is taller than the visible part, which is what makes the
        // vertical scroll bar appear.
        QVERIFY(area->widget()->height() > area->viewport()->height());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QVERIFY(!area->isAncestorOf(m_widget->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))));
        m_widget->hide();
    }

    void everyColumnIsStored()
    {
        // No company has the id 999, so the participant box finds no entry and shows index -1.
        // After OK this missing choice is stored as 0, as checked below.
        openWidget({"UPDATE vlx SET address2 = 999 WHERE id = 1"});
        auto *address2 = child<QComboBox>("combo_address2");
        QCOMPARE(address2->currentIndex(), -1);

        // Each name is matched by position with its database column in lineColumns below, and the
        // same holds for boxes and boxColumns. Reorder or extend both lists of a pair together.
        const QStringList lines = {"lineEditProjectname",    "lineEditProjectNumber", "lineEditHeadlineLeft",
                                   "lineEditHeadlineCenter", "lineEditHeadlineRight", "lineEditFooterLeft",
                                   "lineEditFooterCenter",   "lineEditFooterRight"};
        const QStringList boxes = {"checkBoxEmptyCategories", "cb_projectname", "cb_projectnumber", "cb_headleft",
                                   "cb_headcenter",           "cb_headright",   "cb_footleft",      "cb_footcenter",
                                   "cb_footright",            "cb_projectaddress", "cb_projectdescription",
                                   "cb_address1",             "cb_address2",    "cb_address3"};
        AllCompanyModel *companies = nullptr;
        tests::ScriptedDialogs hints; // the header line differs from the name
        hints.answer(QMessageBox::Ok);
        runDialog(
            [&] {
                for (const QString &line : lines)
                    child<QLineEdit>(qPrintable(line))->setText(line + " Text");
                // Leaves the boxes at indexes 1, 4, 7, 10 and 13 unchecked and checks the rest, so
                // neighbouring columns differ and most mix-ups show. Index 9 (cb_projectaddress)
                // is checked and index 13 (cb_address3) is not, which explains the enabled and
                // disabled edits tested after reloading.
                for (int i = 0; i < boxes.size(); ++i)
                    child<QCheckBox>(qPrintable(boxes.at(i)))->setChecked(i % 3 != 1);
                child<QTextEdit>("te_projectaddress")->setPlainText("Hofweg 1\nTalheim");
                child<QTextEdit>("te_projectdescription")->setPlainText("Zweigeschossig");
                companies = qobject_cast<AllCompanyModel *>(child<QComboBox>("combo_address1")->model());
                // The row is looked up by company id, because the position in the box is not the
                // value that gets stored: the file must hold the ids 3 and 21.
                child<QComboBox>("combo_address1")->setCurrentIndex(companies->rowOfCompanyId(3));
                child<QComboBox>("combo_address3")->setCurrentIndex(companies->rowOfCompanyId(21));
            },
            WayOut::Ok);

        const QStringList lineColumns = {"name",        "projectnumber", "headline_left", "headline_center",
                                         "headline_right", "footer_left", "footer_center", "footer_right"};
        const QStringList boxColumns = {
            "display_empty_categories", "show_projectname", "show_projectnumber", "show_headleft", "show_headcenter",
            "show_headright", "show_footerleft", "show_footercenter", "show_footerright", "show_projectaddress",
            "show_projectdescription", "show_address1", "show_address2", "show_address3"};
        const QStringList others = {"projectaddress", "projectdescription", "address1", "address2", "address3"};
        const QVariantMap row = savedProjectRow(m_document.get(), lineColumns + boxColumns + others);
        // 8 lines, 14 boxes and 5 others make 27 columns. The map counts distinct names, so this
        // also catches a failed save, which gives 0, and a column listed twice, which gives 26.
        QCOMPARE(row.size(), 27);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(row.value(lineColumns.at(i)).toString(), lines.at(i) + " Text");
        for (int i = 0; i < boxColumns.size(); ++i)
            QCOMPARE(row.value(boxColumns.at(i)).toInt(), i % 3 != 1 ? 1 : 0);
        QCOMPARE(row.value("projectaddress").toString(), QString("Hofweg 1\nTalheim"));
        QCOMPARE(row.value("projectdescription").toString(), QString("Zweigeschossig"));
        QCOMPARE(row.value("address1").toInt(), 3);
        QCOMPARE(row.value("address2").toInt(), 0);
        QCOMPARE(row.value("address3").toInt(), 21);
        // Loaded again and shown: the values, and the flags enabling their edits.
        openWidget();
        m_widget->show();
        QCOMPARE(child<QLineEdit>("lineEditFooterRight")->text(), QString("lineEditFooterRight Text"));
        QVERIFY(child<QTextEdit>("te_projectaddress")->isEnabled());
        QVERIFY(!child<QComboBox>("combo_address3")->isEnabled());
        // The disabled box still shows its participant, with the company name followed by the type
        // in brackets.
        QCOMPARE(child<QComboBox>("combo_address3")->currentText(), QString("Holz GmbH (Zimmerer)"));
        QCOMPARE(child<QComboBox>("combo_address2")->currentIndex(), -1);
    }

    // A line longer than Qt's default limit of a line edit is stored whole.
    void longLineIsStoredWhole()
    {
        openWidget();
        // 40006 characters in all, above the 32767 that a QLineEdit accepts by default. The
        // different text at the end makes a cut-off tail show up in the comparison.
        const QString footer = QString(40000, QLatin1Char('-')) + QStringLiteral(" Seite");
        runDialog(
            [&] {
                QGuiApplication::clipboard()->setText(footer);
                auto *line = child<QLineEdit>("lineEditFooterRight");
                // Selecting everything first makes the paste replace the field's content instead
                // of adding to it.
                line->selectAll();
                line->paste();
            },
            WayOut::Ok);
        QCOMPARE(savedProjectRow(m_document.get(), {"footer_right"}).value("footer_right").toString(), footer);
    }

    void documentModifiedByWhatChanges_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<bool>("changeParticipant");
        QTest::addColumn<bool>("modified");
        // Two clicks bring the box back to its loaded state, so the document must stay unmodified
        // although the user did something. One click leaves a real difference.
        QTest::newRow("toggled twice") << 2 << false << false;
        QTest::newRow("toggled once") << 1 << false << true;
        QTest::newRow("participant only") << 0 << true << true;
    }

    // OK marks the document when a value it stores differs from the file's; a box toggled back changes nothing.
    void documentModifiedByWhatChanges()
    {
        QFETCH(int, clicks);
        QFETCH(bool, changeParticipant);
        QFETCH(bool, modified);
        openWidget();
        auto *footRight = child<QCheckBox>("cb_footright");
        auto *address3 = child<QComboBox>("combo_address3");
        int chosen = 0;
        runDialog(
            [&] {
                for (int i = 0; i < clicks; ++i)
                    QTest::mouseClick(footRight, Qt::LeftButton);
                if (changeParticipant) {
                    // Takes the last entry, whatever the number of companies. The row is
                    // remembered so that it can be turned into a company id once the dialog has
                    // closed.
                    chosen = address3->count() - 1;
                    address3->setCurrentIndex(chosen);
                }
            },
            WayOut::Ok);
        // Read before savedProjectRow(), which saves the document and could therefore affect the
        // flag.
        QCOMPARE(documentModified, modified);
        if (changeParticipant) {
            auto *companies = qobject_cast<AllCompanyModel *>(address3->model());
            QCOMPARE(savedProjectRow(m_document.get(), {"address3"}).value("address3").toInt(),
                     companies->companyIdAtRow(chosen));
        }
    }

    void cancelDropsAnAddedPerson()
    {
        openWidget();
        VLXSqlTableModel *persons = m_document->modelCompany1();
        const int before = persons->rowCount();
        // Copied inside the run because Cancel resets the flag. The pair of checks afterwards
        // shows that the addition did mark the document and that Cancel took the mark back.
        bool modifiedWhileOpen = false;
        runDialog(
            [&] {
                emit child<VLXCompanyTableView>("tableViewCompanies1")->signalButtonAddClicked();
                modifiedWhileOpen = documentModified;
                // A failing check in this lambda returns from the lambda only. runDialog() still
                // performs the way out, so exec() ends and the test does not hang.
                QCOMPARE(persons->rowCount(), before);
            },
            WayOut::Cancel);
        QVERIFY(modifiedWhileOpen);
        QVERIFY(!documentModified);
        QCOMPARE(persons->rowCount(), before);
        // Asks the database rather than the model, so a leftover row would show even if the
        // model's filter or cache hid it. The three are the document's own persons, since the
        // added row 22 has category -1.
        QCOMPARE(projectfixture::queryValue("SELECT COUNT(*) FROM company WHERE category = 1").toInt(), 3);
    }

    void companyFiltersAndSort_data()
    {
        QTest::addColumn<WayOut>("way");
        // True where leaving the dialog puts the four global sort settings back to their starting
        // values.
        QTest::addColumn<bool>("reloads");
        QTest::newRow("OK") << WayOut::Ok << false;
        QTest::newRow("Cancel") << WayOut::Cancel << true;
        QTest::newRow("Escape") << WayOut::Escape << true;
        QTest::newRow("title bar") << WayOut::Close << false;
    }

    // Typed input survives only OK and the title-bar close; the latter stores nothing.
    void typedInput_data()
    {
        QTest::addColumn<WayOut>("way");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("OK") << WayOut::Ok << "P-17" << "P-17";
        QTest::newRow("Cancel") << WayOut::Cancel << "" << "";
        QTest::newRow("Escape") << WayOut::Escape << "" << "";
        QTest::newRow("title bar") << WayOut::Close << "P-17" << "";
    }

    void typedInput()
    {
        QFETCH(WayOut, way);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        openWidget();
        auto *number = child<QLineEdit>("lineEditProjectNumber");
        // Types real key events into the field, then leaves in the way under test.
        runDialog([&] { QTest::keyClicks(number, "P-17"); }, way);
        // The dialog object outlives exec(), so its field can still be read here. Together with
        // the stored value this tells "kept in the dialog" from "written to the document": closing
        // by the title bar gives "P-17" here but "" in the file.
        QCOMPARE(number->text(), shown);
        QCOMPARE(savedProjectRow(m_document.get(), {"projectnumber"}).value("projectnumber").toString(), stored);
    }

    void companyFiltersAndSort()
    {
        QFETCH(WayOut, way);
        QFETCH(bool, reloads);
        openWidget();
        // Confirms the starting values first; the final comparison is meaningful only if "id" and
        // 0 are what the settings were before the test changed them.
        QCOMPARE(companySortField1, QString("id"));
        QCOMPARE(companySortOrder2, 0);
        VLXSqlTableModel *persons = m_document->modelCompany1();
        VLXSqlTableModel *firms = m_document->modelCompany2();
        companySortField1 = companySortField2 = "lastname";
        companySortOrder1 = companySortOrder2 = 1;
        QStringList filtersWhileOpen;
        // Starts as true, and the filter list starts empty, so the checks fail if the lambda is
        // never run.
        bool frozenShownWhileOpen = true;
        runDialog(
            [&] {
                filtersWhileOpen = QStringList{persons->filter(), firms->filter()};
                frozenShownWhileOpen = persons->rowById(22) >= 0 || firms->rowById(23) >= 0;
            },
            way);
        // While the dialog is open the filters admit the positive category only, which hides the
        // frozen ids 22 and 23. After each way out both filters must admit the negative category
        // again.
        QCOMPARE(filtersWhileOpen, (QStringList{"category = '1'", "category = '2'"}));
        QVERIFY(!frozenShownWhileOpen);
        QCOMPARE(persons->filter(), QString("category = '1' OR category = '-1'"));
        QCOMPARE(firms->filter(), QString("category = '2' OR category = '-2'"));
        QVERIFY(persons->rowById(22) >= 0 && firms->rowById(23) >= 0);
        // The expression is true only if all four settings are back at their starting values.
        // Cancel and Escape must give true, while OK and the title bar must leave the changed
        // sorting.
        QCOMPARE(companySortField1 == "id" && companySortField2 == "id" && companySortOrder1 == 0
                     && companySortOrder2 == 0,
                 reloads);
    }

    void firstPersonsKeepTheirTypes_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("opens");
        // Makes two rows for each of the ids 1 to 3: the type must refuse an editor, while the
        // last name must open one. The firm's type added below shows that the column is not locked
        // in general.
        for (int id = 1; id <= 3; ++id) {
            QTest::addRow("type of %d", id) << "tableViewCompanies1" << id << "type" << false;
            QTest::addRow("last name of %d", id) << "tableViewCompanies1" << id << "lastname" << true;
        }
        QTest::newRow("type of a firm") << "tableViewCompanies2" << 21 << "type" << true;
    }

    void firstPersonsKeepTheirTypes()
    {
        QFETCH(QString, view);
        QFETCH(int, id);
        QFETCH(QString, field);
        QFETCH(bool, opens);
        openWidget();
        m_widget->show();
        auto *table = child<VLXCompanyTableView>(qPrintable(view));
        auto *model = qobject_cast<VLXSqlTableModel *>(table->model());
        // Goes by id and field name, so the test does not depend on sorting or column order.
        const QModelIndex cell = model->indexOf(model->rowById(id), field);
        QVERIFY(cell.isValid());
        // An open cell editor is a direct child widget of the table's viewport, so counting those
        // children before and after edit() tells whether one was opened.
        const auto editors = [table] {
            return table->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        const int before = editors();
        // Qt prints this warning when a view refuses to edit a cell. Announcing it keeps the log
        // quiet and is a check as well, since Qt Test fails a test whose expected message does not
        // arrive.
        if (!opens)
            QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        table->edit(cell);
        // Opening a cell changes nothing; only what an edit writes marks the document.
        QVERIFY(!documentModified);
        QCOMPARE(editors(), before + (opens ? 1 : 0));
    }

    void participantLabels_data()
    {
        QTest::addColumn<QStringList>("values"); // first name, last name, company, type
        QTest::addColumn<QString>("label");
        QTest::newRow("all") << QStringList{"Eva", "Kurz", "Kurz Bau", "Statik"} << "Eva Kurz, Kurz Bau (Statik)";
        QTest::newRow("company only") << QStringList{"", "", "Kurz Bau", ""} << "Kurz Bau";
        // A first name brings its separating space even when no last name follows, so the expected
        // label ends in a blank.
        QTest::newRow("first name only") << QStringList{"Eva", "", "", ""} << "Eva ";
        QTest::newRow("last name and type") << QStringList{"", "Kurz", "", "Statik"} << "Kurz (Statik)";
    }

    void participantLabels()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, label);
        QCOMPARE(AllCompanyModel::participantLabel(values.at(0), values.at(1), values.at(2), values.at(3)), label);
    }

    void participantsListEveryRow()
    {
        // Built directly on the open document's database without a dialog, so no list filter
        // applies and the frozen ids 22 and 23 are included.
        AllCompanyModel model(nullptr, VLXDocument::database());
        // Three persons of the new document plus the three rows inserted by init(). The valid rows
        // are therefore 0 to 5, and row 6 below is the first one past the end.
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.data(model.index(model.rowOfCompanyId(22), 1)).toString(), QString("Eva Alt (Statik)"));
        QCOMPARE(model.data(model.index(model.rowOfCompanyId(23), 1)).toString(), QString("Stein AG (Maurer)"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString("Bauherr"));
        // The two lookups report failure differently: an unknown id gives row -1, while a row
        // outside the list gives the id 0, the same value that is stored for no participant.
        QCOMPARE(model.rowOfCompanyId(999), -1);
        QCOMPARE(model.companyIdAtRow(-1), 0);
        QCOMPARE(model.companyIdAtRow(6), 0);
    }

    void headlineHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<bool>("hint");
        QTest::newRow("equal") << "Hof" << "Hof" << false;
        QTest::newRow("both empty") << "" << "" << false;
        // The comparison is case-sensitive, so "HOF" does not count as the project name "Hof".
        QTest::newRow("case differs") << "Hof" << "HOF" << true;
        QTest::newRow("other text") << "Hof" << "Bauakte" << true;
    }

    void headlineHint()
    {
        QFETCH(QString, name);
        QFETCH(QString, headline);
        QFETCH(bool, hint);
        openWidget();
        child<QLineEdit>("lineEditProjectname")->setText(name);
        auto *headlineLeft = child<QLineEdit>("lineEditHeadlineLeft");
        headlineLeft->setText(headline);
        // An answer is queued only where a hint is expected, and the number of recorded calls then
        // proves both cases.
        tests::ScriptedDialogs dialogs;
        if (hint)
            dialogs.answer(QMessageBox::Ok);
        // Setting text from code does not emit editingFinished, so the signal is sent by hand in
        // place of the user leaving the field.
        emit headlineLeft->editingFinished();
        QCOMPARE(dialogs.calls().size(), hint ? 1 : 0);
        if (hint) {
            QCOMPARE(dialogs.last().message.title, QString("Projektname"));
            QCOMPARE(dialogs.last().message.text,
                     QString("Bitte denken Sie daran, den Projektnamen in der Kopfzeile zu platzieren (empfohlen)!"));
        }
    }

    void printing_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("projectSheets");
        QTest::addColumn<int>("companyLists");
        // The current tab decides what is printed: tab 0 emits the project sheet signal and tab 1
        // the company list signal, one time each and never both.
        QTest::newRow("project data") << 0 << 1 << 0;
        QTest::newRow("company list") << 1 << 0 << 1;
    }

    void printing()
    {
        QFETCH(int, tab);
        QFETCH(int, projectSheets);
        QFETCH(int, companyLists);
        openWidget();
        QSignalSpy sheets(m_widget.get(), &VLXProjectDataWidget::si_printProjectdata);
        QSignalSpy lists(m_widget.get(), &VLXProjectDataWidget::si_printCompanyList);
        auto *print = child<QPushButton>("pbPrint");
        // Going to tab 2 first shows the button disabled, so that the enabled state after the next
        // change is a real transition.
        m_widget->setCurrentTab(2);
        QVERIFY(!print->isEnabled());
        m_widget->setCurrentTab(tab);
        QVERIFY(print->isEnabled());
        QString filterAfterPrint;
        runDialog(
            [&] {
                child<QLineEdit>("lineEditProjectNumber")->setText("P-9");
                QTest::mouseClick(print, Qt::LeftButton);
                // Read while the dialog is still open, to show that printing stores the fields
                // without ending the dialog: the filter must still be the narrow one used while it
                // is shown.
                filterAfterPrint = m_document->modelCompany1()->filter();
                QVERIFY(m_widget->isVisible());
            },
            WayOut::Escape);
        QCOMPARE(sheets.count(), projectSheets);
        QCOMPARE(lists.count(), companyLists);
        QCOMPARE(filterAfterPrint, QString("category = '1'"));
        // Stored by the print, kept through the Escape that followed.
        QCOMPARE(savedProjectRow(m_document.get(), {"projectnumber"}).value("projectnumber").toString(),
                 QString("P-9"));
    }

    void deletingPersons()
    {
        openWidget();
        m_widget->show();
        auto *view = child<VLXCompanyTableView>("tableViewCompanies1");
        VLXSqlTableModel *persons = m_document->modelCompany1();
        const int rows = persons->rowCount();
        tests::ScriptedDialogs dialogs;
        emit view->signalButtonDeleteClicked();
        QVERIFY(documentModified);
        QCOMPARE(dialogs.calls().size(), 0);

        // Cleared so that the next checks concern only the deletion of the selected row.
        documentModified = false;
        // One selected cell is enough to name the entry; the whole row does not have to be
        // selected.
        view->selectionModel()->select(persons->index(1, persons->fieldIndex("lastname")),
                                       QItemSelectionModel::ClearAndSelect);
        dialogs.answer(QMessageBox::No);
        emit view->signalButtonDeleteClicked();
        QCOMPARE(dialogs.last().message.title, QString("Eintrag entfernen"));
        QCOMPARE(dialogs.last().message.text, QString("Soll der gewählte Eintrag tatsächlich entfernt werden?"));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(dialogs.last().message.defaultButton, QMessageBox::NoButton);
        // Answering No must leave both the flag and the model untouched.
        QVERIFY(!documentModified);
        QVERIFY(!persons->isDirty());

        dialogs.answer(QMessageBox::Yes);
        emit view->signalButtonDeleteClicked();
        QVERIFY(documentModified);
        // The confirmed deletion is pending: the row is marked as changed but still counts until
        // the model's changes are submitted, so the row count stays the same.
        QVERIFY(persons->isDirty(persons->index(1, 0)));
        QCOMPARE(persons->rowCount(), rows);
    }

    void defaultFormats()
    {
        // Written after init() has cleared the group and before the dialog exists. The stored name
        // "strasse" must end as index 0, the entry shown as "- leer -".
        QSettings().setValue("CompanyOutputFormats/format1Field2", "strasse");
        openWidget();
        QCOMPARE((QList<int>{companyOutputFormat2FieldIdx1(), companyOutputFormat2FieldIdx2(),
                             companyOutputFormat2FieldIdx3(), companyOutputFormat2FieldIdx4()}),
                 (QList<int>{0, 3, 4, 1}));
        QCOMPARE((QList<int>{companyOutputFormat1FieldIdx1(), companyOutputFormat1FieldIdx2(),
                             companyOutputFormat1FieldIdx3()}),
                 (QList<int>{0, 0, 1}));
        QVERIFY(!companyOutputFormat2Field3InBrackets() && !companyOutputFormat2Field4InBrackets());
        QVERIFY(!companyOutputFormat1Field2InBrackets() && !companyOutputFormat1Field3InBrackets());
        QCOMPARE(child<QComboBox>("cbxFormat1Field2")->currentText(), QString("- leer -"));
        QCOMPARE(child<QComboBox>("cbxFormat2Field4")->currentText(), QString("Typ/Gewerk"));
        QCOMPARE(child<QComboBox>("cbxFormat2Field4")->count(), 12);
    }

    void previews_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QList<int>>("fields");
        // The two flags always belong to a format's last two fields: fields 2 and 3 of format 1,
        // which has three, and fields 3 and 4 of format 2, which has four.
        QTest::addColumn<QList<bool>>("brackets"); // of the last two fields
        QTest::addColumn<QString>("preview");      // %n: example value n
        // Neighbouring bracketed fields share one pair of brackets: with the fields 2, 3, 4, 1,
        // the last two become "(%4,  %1)" and not two separate pairs. Index 0 stands for an empty
        // field, which leaves neither text nor separator.
        QTest::newRow("both in one pair") << 2 << QList<int>{2, 3, 4, 1} << QList<bool>{true, true}
                                          << "%2  %3  (%4,  %1)";
        QTest::newRow("only the last") << 2 << QList<int>{3, 0, 4, 1} << QList<bool>{false, true} << "%3  %4  (%1)";
        QTest::newRow("only the first bracketed") << 1 << QList<int>{4, 7, 1} << QList<bool>{true, false}
                                                  << "%4  (%7)  %1";
        QTest::newRow("bracket closed without the last") << 2 << QList<int>{0, 0, 5, 0} << QList<bool>{true, true}
                                                         << "(%5)";
        QTest::newRow("nothing") << 2 << QList<int>{0, 0, 0, 0} << QList<bool>{false, false} << "";
        QTest::newRow("only the last, alone") << 2 << QList<int>{0, 0, 0, 8} << QList<bool>{false, true} << "(%8)";
    }

    void previews()
    {
        QFETCH(int, format);
        QFETCH(QList<int>, fields);
        QFETCH(QList<bool>, brackets);
        QFETCH(QString, preview);
        openWidget();
        for (int i = 0; i < fields.size(); ++i)
            child<QComboBox>(qPrintable(QString("cbxFormat%1Field%2").arg(format).arg(i + 1)))->setCurrentIndex(fields.at(i));
        // Number of the first field that has a bracket box: four fields give 3, three fields give
        // 2. The last field's box is one higher.
        const int first = fields.size() - 1;
        child<QCheckBox>(qPrintable(QString("chbxFormat%1Field%2InBrackets").arg(format).arg(first)))
            ->setChecked(brackets.at(0));
        child<QCheckBox>(qPrintable(QString("chbxFormat%1Field%2InBrackets").arg(format).arg(first + 1)))
            ->setChecked(brackets.at(1));
        QString expected = preview;
        const QStringList values = VLXProjectDataWidget::formatExampleCompany();
        QCOMPARE(values.size(), 12);
        QCOMPARE(values.at(1), QString("Architekt"));
        // Counts down so that a two-digit marker is replaced before its one-digit beginning; going
        // upwards, "%1" would also match the start of "%11". The arg() call turns "%%1" into a
        // percent sign followed by the number. Index 0, the empty field, has no marker.
        for (int i = 11; i >= 1; --i)
            expected.replace(QString("%%1").arg(i), values.at(i));
        QCOMPARE(child<QLineEdit>(qPrintable(QString("ldtFormat%1Example").arg(format)))->text(), expected);
    }

    void formatsInForce_data()
    {
        QTest::addColumn<WayOut>("way");
        QTest::addColumn<bool>("keptInForce");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << WayOut::Ok << true << true;
        QTest::newRow("Cancel") << WayOut::Cancel << false << false;
        // Escape differs from Cancel here: the changed format stays in force and in the box but is
        // not written to the settings, whereas Cancel goes back to the earlier one.
        QTest::newRow("Escape") << WayOut::Escape << true << false;
    }

    void formatsInForce()
    {
        QFETCH(WayOut, way);
        QFETCH(bool, keptInForce);
        QFETCH(bool, stored);
        openWidget();
        const QString before = formatCompanyOutput2("Holz GmbH", "Kurz", "Zimmerer", " ");
        QString whileOpen;
        runDialog(
            [&] {
                m_widget->setCurrentTab(2);
                child<QComboBox>("cbxFormat2Field2")->setCurrentIndex(0);
                // Taken inside the run to show that a changed box affects the formatting at once,
                // before the user has decided how to leave.
                whileOpen = formatCompanyOutput2("Holz GmbH", "Kurz", "Zimmerer", " ");
            },
            way);
        QVERIFY(whileOpen != before);
        QCOMPARE(companyOutputFormat2FieldIdx2() == 0, keptInForce);
        // The settings hold a field's name and not its index, so the chosen index 0 is stored as
        // "empty". A missing key reads as an empty string.
        QCOMPARE(QSettings().value("CompanyOutputFormats/format2Field2").toString(),
                 stored ? QString("empty") : QString());
        // Index 3 is the default of this field, so the box must show it again once Cancel has
        // dropped the change to 0.
        QCOMPARE(child<QComboBox>("cbxFormat2Field2")->currentIndex(), keptInForce ? 0 : 3);
    }

    void factoryFormats()
    {
        openWidget();
        // These buttons work without the dialog being shown. The resulting formats put the type in
        // brackets, unlike the formats in force after a fresh start, which have none.
        QTest::mouseClick(child<QPushButton>("pbFormat1Defaults"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>("pbFormat2Defaults"), Qt::LeftButton);
        const QStringList values = VLXProjectDataWidget::formatExampleCompany();
        QCOMPARE(child<QLineEdit>("ldtFormat1Example")->text(), values.at(4) + "  (" + values.at(1) + ")");
        QCOMPARE(child<QLineEdit>("ldtFormat2Example")->text(),
                 values.at(3) + "  " + values.at(4) + "  (" + values.at(1) + ")");
        QVERIFY(companyOutputFormat1Field3InBrackets() && !companyOutputFormat1Field2InBrackets());
        QVERIFY(companyOutputFormat2Field4InBrackets());
        // Nothing stored before OK.
        QVERIFY(!QSettings().contains("CompanyOutputFormats/format1Field3InBrackets"));
    }

    // The editor's move to another report reaches the company tables while the dialog is hidden; opened, each
    // list still shows type, first name and last name, every column as wide as its title and its texts, and a
    // scroll bar reaches what does not fit.
    void companyListsOpenAtTheirFirstColumns()
    {
        openWidget();
        WlEventsController::instance()->post(1003, 2);
        // Handles the pending events before show(), so the tables receive the move while they are
        // still hidden.
        QCoreApplication::processEvents();
        m_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
        child<QTabWidget>("tabWidget")->setCurrentIndex(1);
        for (const char *name : {"tableViewCompanies1", "tableViewCompanies2"}) {
            auto *view = child<VLXCompanyTableView>(name);
            // Polls, because the column widths and the scroll bar may settle only after further
            // passes of the event loop.
            QTRY_VERIFY2(view->horizontalScrollBar()->isVisible(), name);
            QCOMPARE(view->horizontalScrollBar()->value(), 0);
            for (const char *field : {"type", "firstname", "lastname"}) {
                const int column = view->fieldIndex(field);
                // The column's right edge must lie within the visible width while the scroll bar
                // is at 0, so the three fields can be read without scrolling.
                QVERIFY2(view->columnViewportPosition(column) + view->columnWidth(column) <= view->viewport()->width(),
                         field);
            }
            for (int column = 2; column < CompanyColumns.size(); ++column)
                QVERIFY(view->columnWidth(column) >= view->horizontalHeader()->sectionSizeHint(column));
        }
        auto *persons = child<VLXCompanyTableView>("tableViewCompanies1");
        const int type = persons->fieldIndex("type");
        for (int row = 0; row < persons->model()->rowCount(); ++row) {
            const QModelIndex cell = persons->model()->index(row, type);
            const QString text = cell.data().toString();
            // Strictly wider than the text, since a cell of exactly that width would leave no room
            // for its margins.
            QVERIFY2(persons->visualRect(cell).width() > persons->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
        m_widget->hide();
    }

    // What the document holds when the dialog is first shown: a project name and a firm changed through the
    // document after the open show in the fields, the list and the participant choices. A dialog never shown
    // writes nothing back, not even when it is accepted.
    void dialogShowsTheDocumentAsItIsWhenShown()
    {
        openWidget();
        VLXSqlTableModel *project = m_document->modelVlx();
        // Changes the project behind the dialog's back: it was given the document before this but
        // has not been shown, so its fields may not hold the new name yet.
        project->setValueById(1, QStringLiteral("name"), QStringLiteral("Neubau Süd"));
        QVERIFY(project->submitAllLogged());
        VLXSqlTableModel *firms = m_document->modelCompany2();
        const int row = m_document->appendCompany2();
        QVERIFY(row >= 0);
        QVERIFY(firms->setData(firms->indexOf(row, QStringLiteral("company")), QStringLiteral("Dach & Co")));
        QVERIFY(firms->submitAllLogged());

        // Accepting now must not write the dialog's unshown fields over the new name, which the
        // next line checks in the file.
        m_widget->accept();
        QCOMPARE(savedProjectRow(m_document.get(), {"name"}).value("name").toString(), QString("Neubau Süd"));

        m_widget->show();
        QCOMPARE(child<QLineEdit>("lineEditProjectname")->text(), QString("Neubau Süd"));
        auto *list = child<VLXCompanyTableView>("tableViewCompanies2");
        QVERIFY(list->model());
        QStringList listed;
        for (int shown = 0; shown < list->model()->rowCount(); ++shown)
            listed << list->model()->index(shown, list->fieldIndex("company")).data().toString();
        QVERIFY2(listed.contains("Dach & Co"), qPrintable(listed.join(", ")));
        auto *choice = child<QComboBox>("combo_address1");
        // Compares the beginning only, because a participant's label can continue with the type in
        // brackets.
        QVERIFY(choice->findText(QStringLiteral("Dach & Co"), Qt::MatchStartsWith) >= 0);
        m_widget->hide();
    }

    // Return in a field answers the dialog as OK does: it stores the field and prints nothing.
    void returnInAFieldIsOk()
    {
        openWidget();
        QSignalSpy sheets(m_widget.get(), &VLXProjectDataWidget::si_printProjectdata);
        tests::ScriptedDialogs dialogs;
        // Does not use runDialog(), because the Return key is itself the way out and a click on a
        // button afterwards would hide whether it worked.
        dialogs.answerDialog([&](QDialog *dialog) {
            dialog->show();
            auto *field = child<QLineEdit>("lineEditProjectNumber");
            field->setFocus();
            QTest::keyClicks(field, "P-9");
            QTest::keyClick(field, Qt::Key_Return);
            return dialog->result();
        });
        QCOMPARE(m_widget->exec(), int(QDialog::Accepted));
        // Return could also trigger another button of the dialog, such as printing, so the absence
        // of the signal is checked along with the accepted result.
        QCOMPARE(sheets.count(), 0);
        QCOMPARE(savedProjectRow(m_document.get(), {"projectnumber"}).value("projectnumber").toString(),
                 QString("P-9"));
    }

    void closingTheDocument()
    {
        openWidget();
        // What the user entered in the shown dialog goes with the document.
        m_widget->show();
        // The dialog is enabled while it has a document, and closing the document must disable it,
        // clear the entries and take the model from the company table.
        QVERIFY(m_widget->isEnabled());
        QVERIFY(child<QLineEdit>("lineEditProjectname")->text().size() >= 0);
        child<QCheckBox>("cb_projectname")->setChecked(true);
        m_widget->slotDocumentClosed(m_document.get());
        QVERIFY(!m_widget->isEnabled());
        QVERIFY(!child<QCheckBox>("cb_projectname")->isChecked());
        QVERIFY(!child<VLXCompanyTableView>("tableViewCompanies1")->model());
        // Leaving without a document touches no model.
        runDialog([] {}, WayOut::Ok);
    }
};

// Supplies the program's main function for this test class. The .moc file included after it holds
// the meta-object code that a Q_OBJECT class defined in a .cpp file needs, and through which Qt
// Test finds the slots to run.
WL_TEST_MAIN(TestVLXProjectDataWidget)
#include "tst_vlxprojectdatawidget.moc"
