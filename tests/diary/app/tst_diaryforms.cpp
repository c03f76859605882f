// Every window and dialog of the diary, made once and shown offscreen, shows each of its texts whole.

#include "diary/app/screenfit.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxtableview.h"
#include "platform/ui/controlfocusrules.h"
#include "platform/ui/titlewidth.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/app/diarywindows.h"
#include "tests/support/formwalker.h"
#include "tests/support/testmain.h"

#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using diarywindows::Form;
using diarywindows::currentEntry;
using diarywindows::forms;
using diarywindows::listDialog;
using diarywindows::ListKinds;

class TestDiaryForms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<VLXMainWindow> m_window;

    void checkForm(const Form &form)
    {
        QVERIFY(form.widget);
        const std::unique_ptr<QWidget> owner(form.owned ? form.widget : nullptr);
        tests::FormWalker::showWidestEntries(form.widget);
        QVERIFY2(tests::FormWalker::reportCuts(tests::FormWalker::cutTextsAtDefaultAndMinimumSize(form.widget)),
                 "texts do not show whole");
    }

private slots:
    void initTestCase()
    {
        // The forms are checked with their German texts, in the font a desktop without settings of its own gives the
        // programs (that of Qt's generic theme); the offscreen platform's own is a larger one.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
        appfixture::clearSettings();
        m_window = std::make_unique<VLXMainWindow>();
        mainWindow = m_window.get();
    }

    void cleanupTestCase()
    {
        m_window->closeDocument(false);
        mainWindow = nullptr;
        m_window.reset();
    }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<int>("form");
        for (int i = 0; i < forms().size(); ++i)
            QTest::newRow(forms().at(i).first) << i;
    }

    void everyTextShowsWhole()
    {
        QFETCH(int, form);
        checkForm(forms().at(form).second(*m_window));
    }

    // With a project open the main window takes 800 x 700 when asked, as a laptop's screen with a panel leaves,
    // but no less than 800 wide; there every text shows whole and every column within reach.
    void mainWindowFitsALaptopScreen()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(currentDocument);
        m_window->resize(800, 700);
        QCOMPARE(m_window->size(), QSize(800, 700));
        const QStringList cuts = tests::FormWalker::cutTexts(m_window.get());
        m_window->resize(600, 400);
        const QSize smallest = m_window->size();
        m_window->hide();
        QVERIFY2(tests::FormWalker::reportCuts(cuts), "texts do not show whole at 800 x 700");
        QCOMPARE(smallest.width(), 800);
        QCOMPARE(smallest.height(), 400);
    }

    // A window narrower than its title needs is widened as it is fitted to the screen, where the screen has the
    // room; a window that cannot be wider stays as it is.
    void windowsAreAsWideAsTheirTitles_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::newRow("dialog") << false;
        QTest::newRow("fixed size") << true;
    }

    void windowsAreAsWideAsTheirTitles()
    {
        QFETCH(bool, fixed);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Info über Werklog"));
        dialog.resize(120, 80);
        if (fixed)
            dialog.setFixedSize(120, 80);
        ScreenFit::apply(&dialog);
        QCOMPARE(dialog.width(), fixed ? 120 : platform::ui::TitleWidth::of(&dialog));
        QVERIFY(dialog.width() <= dialog.screen()->availableGeometry().width());
    }

    // A time as it is typed into a report table's cell shows whole in the cell's editor.
    void typedTimesFitTheirCells_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("equipment in") << "entrydataEquipment" << "entry_time" << "07:30";
        QTest::newRow("equipment out") << "entrydataEquipment" << "exit_time" << "16:45";
        QTest::newRow("operating time") << "entrydataEquipment" << "operating_time" << "10:30";
        QTest::newRow("downtime") << "entrydataEquipment" << "downtime" << "1:15";
        QTest::newRow("measure from") << "entrydataConstructionMeasures" << "timefrom" << "07:30";
        QTest::newRow("measure to") << "entrydataConstructionMeasures" << "timeto" << "16:45";
        QTest::newRow("telephone") << "entrydataTelephoneNotice" << "time" << "11:05";
    }

    void typedTimesFitTheirCells()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto *view = m_window->findChild<VLXTableView *>(table);
        QVERIFY(view);
        auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (QWidget *page = view; page; page = page->parentWidget()) {
            if (tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        }
        auto *model = qobject_cast<VLXSqlTableModel *>(view->model());
        QVERIFY(model);
        if (model->rowCount() == 0) {
            const int entry = currentEntry();
            if (table == QLatin1String("entrydataEquipment"))
                currentDocument->appendEntryEquipment(entry);
            else if (table == QLatin1String("entrydataConstructionMeasures"))
                currentDocument->appendEntryConstructionmeasure(entry);
            else
                currentDocument->appendEntryTelephoneNotice(entry);
        }
        QVERIFY(model->rowCount() > 0);
        const QModelIndex cell = model->index(0, model->fieldIndex(field));
        view->setCurrentIndex(cell);
        view->edit(cell);
        QLineEdit *editor = nullptr;
        for (QLineEdit *edit : view->viewport()->findChildren<QLineEdit *>()) {
            if (edit->isVisible())
                editor = edit;
        }
        QVERIFY(editor);
        editor->setText(typed);
        const QStringList cuts = tests::FormWalker::cutTexts(editor);
        view->closePersistentEditor(cell);
        QVERIFY2(tests::FormWalker::reportCuts(cuts), "typed time does not show whole");
    }

    void everyListDialogShowsItsTextsWhole_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < ListKinds; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("Liste %1").arg(kind))) << kind;
    }

    void everyListDialogShowsItsTextsWhole()
    {
        QFETCH(int, kind);
        checkForm(listDialog(*m_window, kind));
    }

    // The wheel passing over a form changes none of its boxes, values or tabs that do not have the focus: every
    // window and dialog, the list printouts' among them.
    void noWheelTurnsAControlWithoutFocus_data()
    {
        everyTextShowsWhole_data();
        for (int kind = 0; kind < ListKinds; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("Liste %1").arg(kind))) << -1 - kind;
    }

    void noWheelTurnsAControlWithoutFocus()
    {
        QFETCH(int, form);
        // As the program's start does.
        platform::ui::ControlFocusRules::install();
        const Form made = form >= 0 ? forms().at(form).second(*m_window) : listDialog(*m_window, -1 - form);
        QVERIFY(made.widget);
        const std::unique_ptr<QWidget> owner(made.owned ? made.widget : nullptr);
        made.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.widget));
        const QStringList turned = tests::FormWalker::turnedByWheelWithoutFocus(made.widget);
        made.widget->hide();
        QVERIFY2(turned.isEmpty(), qPrintable(turned.join(QLatin1Char('\n'))));
    }
};

WL_TEST_MAIN(TestDiaryForms)
#include "tst_diaryforms.moc"
