#include "diary/app/vlxmainwindow.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/formwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QScreen>
#include <QSettings>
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

    // The window opens with its frame inside the free area of its screen and every text whole: at its first
    // size, or one stored on a larger screen, made smaller where the screen has no room for it, else kept.
    void windowOpensOnItsScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::newRow("first showing") << QRect();
        QTest::newRow("stored on a larger screen") << QRect(300, 200, 1400, 900);
    }

    void windowOpensOnItsScreen()
    {
        QFETCH(QRect, stored);
        const QString geometryKey = QStringLiteral("MainWindow/geometry");
        QSettings().remove(geometryKey);
        if (!stored.isNull()) {
            QWidget larger;
            larger.setGeometry(stored);
            QSettings().setValue(geometryKey, larger.saveGeometry());
        }
        // The size the form gives the window.
        const QSize wanted = stored.isNull() ? QSize(1094, 551) : stored.size();
        const auto flow = [wanted](VLXMainWindow *window) {
            const QRect available = window->screen()->availableGeometry();
            QTRY_VERIFY2(available.contains(window->frameGeometry()),
                         qPrintable(QStringLiteral("frame %1,%2 %3 x %4")
                                        .arg(window->frameGeometry().x())
                                        .arg(window->frameGeometry().y())
                                        .arg(window->frameGeometry().width())
                                        .arg(window->frameGeometry().height())));
            const QSize frame = window->frameGeometry().size() - window->size();
            if (available.width() >= wanted.width() + frame.width())
                QCOMPARE(window->width(), wanted.width());
            else
                QVERIFY(window->width() >= window->minimumWidth());
            if (available.height() >= wanted.height() + frame.height())
                QCOMPARE(window->height(), wanted.height());
            QVERIFY2(tests::FormWalker::reportCuts(tests::FormWalker::cutTexts(window)), "texts do not show whole");
        };
        run(flow, GermanLanguage, Opening::AsOpened);
        QSettings().remove(geometryKey);
    }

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
