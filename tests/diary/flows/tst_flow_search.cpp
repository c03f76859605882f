#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/serverpointer.h"
#include "tests/support/testmain.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace diaryflow;
using tests::ModalHands;
using tests::ServerPointer;

class TestFlowSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(); }

    // A word typed into a report, searched from the menu: the report's row opened with the keyboard, a double
    // click on its category row previews the report.
    void categoryRowPreviewsItsReport()
    {
        run([](VLXMainWindow *window) {
            ModalHands hands;
            showPage(window, "Bautenstand");
            click(window->findChild<QWidget *>("entrydataProgress"));
            type("Dachdeckung begonnen");
            // The next report takes the first one's edits into the file, where the search reads.
            chooseMenu(window, {"Baubericht", "Neu"});
            chooseMenu(window, {"Baubericht", "Suchen"});
            auto *search = window->findChild<VLXSearchWidget *>();
            QVERIFY(QTest::qWaitForWindowExposed(search->window()));
            // The window manager gives the floating dock the keyboard when it is clicked.
            auto *text = search->findChild<QLineEdit *>("lineEditSearchText");
            QVERIFY(ServerPointer::click(text));
            QTRY_VERIFY(text->hasFocus());
            type("Dach");
            click(search->findChild<QPushButton *>("pushButtonSearch"));
            auto *tree = search->findChild<QTreeWidget *>("treeWidgetResult");
            QTRY_COMPARE(tree->topLevelItemCount(), 1);
            QTreeWidgetItem *report = tree->topLevelItem(0);
            QCOMPARE(report->text(0), QStringLiteral("Bericht 001 (Entwurf)"));
            QCOMPARE(report->childCount(), 1);
            QTreeWidgetItem *category = report->child(0);
            QCOMPARE(category->text(0), QStringLiteral("Bautenstand"));

            ModalHands::clickAt(tree->viewport(), tree->visualItemRect(report).center());
            press(Qt::Key_Right);
            QTRY_VERIFY(report->isExpanded());
            auto *preview = window->findChild<QDockWidget *>("dockPrintPreview");
            QVERIFY(!preview->isVisible());
            QVERIFY(ServerPointer::doubleClick(tree->viewport(), tree->visualItemRect(category).center()));
            QTRY_VERIFY(preview->isVisible());
            QTRY_COMPARE(preview->findChild<QLabel *>("labelPage")->text(), QStringLiteral("<b>Seite 1/1</b>"));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }
};

WL_FLOW_TEST_MAIN(TestFlowSearch)

#include "tst_flow_search.moc"
