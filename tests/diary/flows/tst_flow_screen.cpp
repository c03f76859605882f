// Dialogs and the start's boxes on the screen the test runs on, also a large one at twice the scale: each lies
// wholly on the screen's free area, its OK is reached by keys, and the boxes of the start come one after another,
// each answered by its key.

#include "diary/app/diarystartup.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// Why the window, frame and all, does not lie on its screen's free area; empty when it does.
QString offScreen(const QWidget *window)
{
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    return available.contains(frame) ? QString()
                                     : QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
                                           .arg(window->windowTitle())
                                           .arg(frame.x())
                                           .arg(frame.y())
                                           .arg(frame.width())
                                           .arg(frame.height())
                                           .arg(available.width())
                                           .arg(available.height());
}

// Whether the widget lies wholly on the screen's free area and is not hidden by its parents.
bool wholeOnScreen(const QWidget *widget)
{
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return widget->window()->screen()->availableGeometry().contains(global)
           && widget->visibleRegion().boundingRect() == widget->rect();
}

// Tab until the button has the focus; false when a whole round of the window's controls passes without it.
bool tabTo(QPushButton *button)
{
    for (int key = 0; key < 400; ++key) {
        if (QApplication::focusWidget() == button)
            return true;
        press(Qt::Key_Tab);
    }
    return QApplication::focusWidget() == button;
}

} // namespace

class TestFlowScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(); }

    // The project data dialog, taller than a 1280 x 720 screen of twice the scale allows, fits it and scrolls its
    // fields; its buttons are in view from the start, spaced as in its own layout. Tab reaches OK, which lies on the
    // screen, and Return takes it.
    void projectDataFitsAndTakesOkByKeys()
    {
        run([](VLXMainWindow *window) {
            ModalHands hands;
            QString placement;
            QStringList buttonsOutOfView;
            bool okReached = false;
            bool okOnScreen = false;
            int gapBeforeAbbrechen = -1;
            int spacing = 0;
            hands.expect("Projektdaten", [&](QWidget *dialog) {
                placement = offScreen(dialog);
                for (const char *name : {"pbPrint", "pushButtonOk", "pushButtonCancel"}) {
                    if (!wholeOnScreen(dialog->findChild<QPushButton *>(name)))
                        buttonsOutOfView << name;
                }
                auto *ok = dialog->findChild<QPushButton *>("pushButtonOk");
                const QPoint cancel = dialog->findChild<QPushButton *>("pushButtonCancel")->mapTo(dialog, QPoint());
                gapBeforeAbbrechen = cancel.x() - ok->mapTo(dialog, QPoint(ok->width(), 0)).x();
                spacing = dialog->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, dialog);
                okReached = tabTo(ok);
                okOnScreen = wholeOnScreen(ok);
                press(Qt::Key_Return);
            });
            chooseMenu(window, {"Einstellungen", "Projektdaten bearbeiten"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY2(placement.isEmpty(), qPrintable(placement));
            QVERIFY2(buttonsOutOfView.isEmpty(), qPrintable(buttonsOutOfView.join(' ')));
            // The buttons keep the row's spacing below the scrolled fields as in the dialog's own layout.
            QCOMPARE(gapBeforeAbbrechen, spacing);
            QVERIFY(okReached);
            QVERIFY(okOnScreen);
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // A start with a file above the size limit and without a dictionary: the file-size notice, then the
    // dictionary's box, each wholly on the screen and answered by Escape and Return; the update checker, whose own
    // box would come from another process, is started only after them.
    void startBoxesComeOneAfterAnother()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Gross.wl2");
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            saveProjectAs(window, hands, project);
        });
        {
            // Two megabytes of a picture's bytes make the file larger than a limit of one.
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("enlarge"));
            file.setDatabaseName(project);
            QVERIFY(file.open());
            QSqlQuery insert(file);
            insert.prepare(QStringLiteral("INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, "
                                          "thumbnail_ct, thumbnail_width, thumbnail_height) "
                                          "VALUES (?, 'image/png', 1, 1, ?, 'image/png', 1, 1)"));
            insert.addBindValue(QByteArray(2 * 1024 * 1024, 'x'));
            insert.addBindValue(QByteArray(1, 'x'));
            QVERIFY(insert.exec());
            file.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("enlarge"));
        QSettings().setValue(QLatin1String(VLXFileSizeConfigDialog::SettingsKey), 1);
        QSettings().setValue(QStringLiteral("file/reopenFilename"), project);

        // Both boxes come before the start-up's event loop, one within the other's wake: the start-up is left to
        // itself, watched until the update checker, started held, is let go after them.
        QSettings().setValue(QStringLiteral("language"), 1); // a language without a dictionary of its own
        tests::ShellRecorder shell;
        ModalHands hands;
        QStringList placements;
        QList<int> checkersBefore;
        const auto answer = [&](int key) {
            return [&, key](QWidget *box) {
                placements << offScreen(box);
                checkersBefore << shell.releases;
                press(key);
            };
        };
        hands.expect("Datei-Information", answer(Qt::Key_Escape)).expect("Wörterbuch", answer(Qt::Key_Return));
        QString title;
        QTimer watch;
        QElapsedTimer waited;
        waited.start();
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const bool released = hands.pending() == 0 && shell.releases > 0;
            if (!mainWindow || (!released && waited.elapsed() < 60000))
                return;
            watch.stop();
            title = mainWindow->windowTitle();
            static_cast<VLXMainWindow *>(mainWindow)->closeDocument(false);
            QCoreApplication::exit(0);
        });
        watch.start(50);
        DiaryStartup::Environment environment;
        environment.programFolder = programFolder();
        DiaryStartup::run(environment);

        QCOMPARE(hands.answered().size(), 2);
        QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        QCOMPARE(placements, QStringList({QString(), QString()}));
        QCOMPARE(checkersBefore, QList<int>({0, 0}));
        QCOMPARE(shell.heldChildren.size(), 1);
        QCOMPARE(shell.releases, 1);
        QVERIFY2(title.startsWith("Gross.wl2"), qPrintable(title));
    }
};

WL_FLOW_TEST_MAIN(TestFlowScreen)

#include "tst_flow_screen.moc"
