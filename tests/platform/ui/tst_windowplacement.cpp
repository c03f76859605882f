// Every box, dialog, wait box and floating tool window opens centred over the window it belongs to, its frame on
// the screen, under a real window manager.

#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/waitbox.h"
#include "platform/ui/windowplacement.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"
#include "tests/support/windowplace.h"

#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplashScreen>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <functional>
#include <memory>

using tests::ModalHands;

// QTest::addColumn() and QFETCH need the function type known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::function<void(QWidget *)>)

namespace {

// The caller owns the dialog, although it has a parent: the callers delete it through a
// unique_ptr, which also takes it off the parent. The label's text "Inhalt" matters, because
// opensOverItsWindow() names it with the title to leave the first dialog open.
QDialog *smallDialog(QWidget *parent, const QString &title)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(QStringLiteral("Inhalt"), dialog));
    return dialog;
}

} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_main;
    // Owned by m_main as its central widget. The row "dialog of a field" finds it with
    // findChild().
    QLabel *m_child = nullptr;

private slots:
    void initTestCase()
    {
        // Installed before the first window is shown, so that the tests' windows all open with it
        // in place.
        platform::ui::WindowPlacement::install();
        // Over the left part of the screen: centred over it is not centred on the screen.
        m_main = std::make_unique<QMainWindow>();
        m_main->setWindowTitle(QStringLiteral("Hauptfenster"));
        m_child = new QLabel(QStringLiteral("Feld"), m_main.get());
        m_main->setCentralWidget(m_child);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // On a screen of 1920x1080 starting at 0,0 the window gets 960x540 at 40,60. Its centre is
        // then near 520,330, far from the screen's at 960,540, so a box centred on the wrong one
        // is noticed.
        m_main->setGeometry(QRect(screen.left() + 40, screen.top() + 60, screen.width() / 2, screen.height() / 2));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }

    // Ends the window, and with it m_child, at the end of the run instead of leaving it to the
    // test object's destructor.
    void cleanupTestCase() { m_main.reset(); }

    void opensOverItsWindow_data()
    {
        // The title tells ModalHands which window to wait for. overFirstDialog chooses the window
        // to measure against: the dialog "Projektdaten" or else m_main. The function opens the
        // window and returns once it has been closed.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("overFirstDialog");
        QTest::addColumn<std::function<void(QWidget *)>>("open");
        using Open = std::function<void(QWidget *)>;
        QTest::newRow("message box") << "Frage" << false << Open([](QWidget *main) {
            platform::ui::MessageBox::question(main, QStringLiteral("Frage"), QStringLiteral("Speichern?"));
        });
        // Even without a parent the box is measured against the main window.
        QTest::newRow("message box without parent") << "Hinweis" << false << Open([](QWidget *) {
            platform::ui::MessageBox::information(nullptr, QStringLiteral("Hinweis"), QStringLiteral("Fertig."));
        });
        // The parent is the label inside the window, not the window itself, yet the place is still
        // measured against the whole main window.
        QTest::newRow("dialog of a field") << "Firma" << false << Open([](QWidget *main) {
            const std::unique_ptr<QDialog> dialog(smallDialog(main->findChild<QLabel *>(), QStringLiteral("Firma")));
            platform::ui::ModalDialog::exec(dialog.get());
        });
        QTest::newRow("dialog taller and wider than the screen") << "Groß" << false << Open([](QWidget *main) {
            const std::unique_ptr<QDialog> dialog(smallDialog(main, QStringLiteral("Groß")));
            // At 1920x1080 this asks for 2496x1404, which cannot fit on the screen as it stands.
            dialog->resize(main->screen()->availableGeometry().size() * 1.3);
            platform::ui::ModalDialog::exec(dialog.get());
        });
        QTest::newRow("dialog opened from a dialog") << "Nummer" << true << Open([](QWidget *main) {
            const std::unique_ptr<QDialog> first(smallDialog(main, QStringLiteral("Projektdaten")));
            // Larger than its contents need, so the second dialog, of plain size, has room to be
            // centred over it.
            first->resize(first->sizeHint() + QSize(300, 200));
            // The first dialog stands apart from the main window's centre.
            first->move(main->geometry().topLeft());
            // exec() below blocks, so the second dialog has to be opened from within its event
            // loop; the timer of 0 ms fires once that loop runs. Capturing first by reference
            // works because exec() keeps this function, and so the variable, alive. With the
            // dialog as context, the call is dropped if the dialog is gone.
            QTimer::singleShot(0, first.get(), [&first] {
                // Opened by a person working in the first.
                QVERIFY(QTest::qWaitForWindowActive(first.get()));
                // Framed by the window manager, which then tells its place.
                QTest::qWait(300);
                // Made inside the timer's function, the second dialog is deleted before the outer
                // exec() returns and the first one goes. The reject() after it ends that outer
                // exec(); without it the row would hang.
                const std::unique_ptr<QDialog> second(smallDialog(first.get(), QStringLiteral("Nummer")));
                platform::ui::ModalDialog::exec(second.get());
                first->reject();
            });
            platform::ui::ModalDialog::exec(first.get());
        });
        // The box names the main window as its parent while a dialog is open before it. It is
        // expected over that dialog, not over its parent.
        QTest::newRow("box of the main window opened from a dialog") << "Frage" << true << Open([](QWidget *main) {
            const std::unique_ptr<QDialog> first(smallDialog(main, QStringLiteral("Projektdaten")));
            first->move(main->geometry().topLeft());
            QTimer::singleShot(0, first.get(), [&first, main] {
                QVERIFY(QTest::qWaitForWindowActive(first.get()));
                QTest::qWait(300);
                platform::ui::MessageBox::question(main, QStringLiteral("Frage"), QStringLiteral("Übernehmen?"));
                first->reject();
            });
            platform::ui::ModalDialog::exec(first.get());
        });
        // The work does not end by itself: it sleeps in steps of 10 ms until the last function
        // sets the flag, so the box stays up long enough to be measured. The flag is atomic
        // because one thread sets it while another reads it.
        QTest::newRow("wait box") << "Bitte warten" << false << Open([](QWidget *) {
            std::atomic<bool> stopped{false};
            platform::ui::WaitBox::runInThread(QStringLiteral("Bitte warten"), QStringLiteral("Der Bericht wird erstellt."),
                                               [&stopped] {
                                                   while (!stopped)
                                                       QThread::msleep(10);
                                               },
                                               [&stopped] { stopped = true; });
        });
        QTest::newRow("file dialog") << "Öffnen" << false << Open([](QWidget *main) {
            platform::ui::FileDialog::getOpenFileName(main, QStringLiteral("Öffnen"), QDir::tempPath(),
                                                      QStringLiteral("Werklog (*.wl2)"));
        });
    }

    void opensOverItsWindow()
    {
        QFETCH(QString, title);
        QFETCH(bool, overFirstDialog);
        QFETCH(std::function<void(QWidget *)>, open);
        ModalHands hands;
        // The dialog the second opens from stays open meanwhile.
        hands.letBe(QStringLiteral("Projektdaten"), QStringLiteral("Inhalt"));
        // The text stands until the function below replaces it, so a window that never came up
        // fails the last check. An empty text means that the place is right.
        QString fault = QStringLiteral("not shown");
        // Runs while open() is still blocked. The place is measured before Escape is pressed, as
        // the key closes the window.
        hands.expect(title, [&](QWidget *window) {
            QWidget *owner = m_main.get();
            if (overFirstDialog) {
                // The first dialog is made inside open(), so it can be looked up only now, by its
                // title among the visible windows. If none is found, m_main stays the owner.
                for (QWidget *shown : QApplication::topLevelWidgets()) {
                    if (shown->isVisible() && shown->windowTitle() == QLatin1String("Projektdaten"))
                        owner = shown;
                }
            }
            fault = tests::WindowPlace::fault(window, owner);
            ModalHands::pressKey(Qt::Key_Escape);
        });
        open(m_main.get());
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A box at the start, while no window of the program but its splash screen shows, opens in the screen's
    // centre, where the splash screen is.
    void aBoxBeforeAnyWindowOpensInTheScreensCentre()
    {
        // The main window is hidden but still passed to the box as its parent below. The box must
        // therefore go by what is shown, which is the splash screen.
        m_main->hide();
        QPixmap picture(240, 120);
        picture.fill(Qt::darkGreen);
        // QSplashScreen places itself in the centre of the screen, so measuring against it also
        // measures against the screen.
        QSplashScreen splash(picture);
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        ModalHands hands;
        QString fault = QStringLiteral("not shown");
        hands.expect(QStringLiteral("Hinweis"), [&](QWidget *box) {
            fault = tests::WindowPlace::fault(box, &splash);
            ModalHands::pressKey(Qt::Key_Escape);
        });
        platform::ui::MessageBox::warning(m_main.get(), QStringLiteral("Hinweis"), QStringLiteral("Beim Start."));
        // The splash screen is closed and the main window shown again before the results are
        // checked. A failed check returns at once, and the next test would otherwise start with
        // the main window hidden.
        splash.close();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A tool window floated while hidden, as the main window's search is: centred when first shown, and where the
    // user moved it when shown again.
    void aFloatingToolWindowOpensOverItsWindow()
    {
        auto *dock = new QDockWidget(QStringLiteral("Suche"), m_main.get());
        dock->setWidget(new QLabel(QStringLiteral("Suchen nach"), dock));
        m_main->addDockWidget(Qt::LeftDockWidgetArea, dock);
        // Hidden before it is floated, so that show() is the first time it appears as a window of
        // its own.
        dock->hide();
        dock->setFloating(true);
        dock->show();
        QVERIFY(QTest::qWaitForWindowExposed(dock));
        const QString fault = tests::WindowPlace::fault(dock, m_main.get());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QPoint moved = dock->pos() + QPoint(30, 20);
        dock->move(moved);
        // The window manager carries out a move in its own time, so the position is polled until
        // it arrives.
        QTRY_COMPARE(dock->pos(), moved);
        dock->hide();
        dock->show();
        QVERIFY(QTest::qWaitForWindowExposed(dock));
        // Leaves time for a late move after the second showing. Compared at once, a dock about to
        // be centred again could still report the old place.
        QTest::qWait(200);
        QCOMPARE(dock->pos(), moved);
        // The main window would keep the dock until the end of the run; deleting it here leaves
        // the window as the test found it.
        delete dock;
    }
};

WL_FLOW_TEST_MAIN(TestWindowPlacement)

#include "tst_windowplacement.moc"
