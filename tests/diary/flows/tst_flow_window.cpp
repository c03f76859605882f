#include "diary/app/vlxmainwindow.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/formwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using namespace diaryflow;
using tests::ModalHands;

class TestFlowWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(); }

    // On a laptop's screen of 768 pixels with a panel: the window made 800 x 700 takes that size, shows every
    // text whole and every column within reach, and its tabs scroll to the last page.
    void windowFitsALaptopScreen()
    {
        run([](VLXMainWindow *window) {
            window->showNormal();
            window->resize(800, 700);
            QTRY_COMPARE(window->size(), QSize(800, 700));
            const int panel = 32;
            QVERIFY2(window->frameGeometry().height() <= 768 - panel,
                     qPrintable(QString::number(window->frameGeometry().height())));
            QVERIFY2(tests::FormWalker::reportCuts(tests::FormWalker::cutTexts(window)), "texts do not show whole");

            auto *tabs = window->findChild<QTabWidget *>("tabWidget");
            QTabBar *bar = tabs->tabBar();
            const int last = tabs->count() - 1;
            QVERIFY(!bar->rect().contains(bar->tabRect(last)));
            QToolButton *forward = nullptr;
            for (QToolButton *button : bar->findChildren<QToolButton *>()) {
                if (button->arrowType() == Qt::RightArrow)
                    forward = button;
            }
            QVERIFY(forward && forward->isVisible());
            for (int step = 0; step < tabs->count() && !bar->rect().contains(bar->tabRect(last)); ++step)
                click(forward);
            QVERIFY(bar->rect().contains(bar->tabRect(last)));
            ModalHands::clickAt(bar, bar->tabRect(last).center());
            QTRY_COMPARE(tabs->currentIndex(), last);
        });
    }
};

WL_FLOW_TEST_MAIN(TestFlowWindow)

#include "tst_flow_window.moc"
