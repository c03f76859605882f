#include "diary/app/vlxmainwindow.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/formwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// A project as the sample tool makes it for trying the diary out.
bool makeSampleProject(const QString &path)
{
    return QProcess::execute(tests::TestEnvironment::binFolder() + QStringLiteral("/make-sample-project"), {path}) == 0;
}

// What the program sees of Alt+F4, whose F4 the window manager takes, then the window's close.
void closeByAltF4(VLXMainWindow *window)
{
    press(Qt::Key_Alt, Qt::AltModifier);
    window->close();
}

} // namespace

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
            // Sized once the window manager has given the window back its own size: its late resize would
            // otherwise undo this one.
            window->showNormal();
            QTRY_VERIFY(!fillsScreen(window));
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

    void untouchedProjectClosesWithoutQuestion_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("photosClosedBy");
        QTest::newRow("opened") << false << false << QString();
        QTest::newRow("read-only") << true << false << QString();
        QTest::newRow("saved") << false << true << QString();
        QTest::newRow("photos closed by OK") << false << false << QStringLiteral("OK");
        QTest::newRow("photos closed by Escape") << false << false << QStringLiteral("Escape");
    }

    // Opened, looked at, perhaps saved, and closed: nothing was changed, so nothing is asked. Nor after a look at
    // the photos of each report.
    void untouchedProjectClosesWithoutQuestion()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, saved);
        QFETCH(QString, photosClosedBy);
        QTemporaryDir dir;
        const QString project = dir.filePath("Beispiel.wl2");
        QVERIFY(makeSampleProject(project));
        if (readOnly)
            QVERIFY(QFile::setPermissions(project, QFileDevice::ReadOwner));

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            openProject(window, hands, project);
            QTRY_COMPARE(window->windowTitle(), QStringLiteral("Beispiel.wl2 - Werklog"));
            showPage(window, "Anwesende");
            showPage(window, "Bautenstand");
            click(window->findChild<QLineEdit *>("entrydataEnvWeather1"));
            press(Qt::Key_Tab);
            if (saved)
                chooseMenu(window, {"Datei", "Speichern"});
            if (!photosClosedBy.isEmpty()) {
                VLXTableView *list = table(window, "tableViewEntriesAll");
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    clickCell(list, cell(list, row, "number"));
                    hands.expect("Fotos Leistungsstand", [&photosClosedBy](QWidget *dialog) {
                        if (photosClosedBy == QLatin1String("OK"))
                            click(dialog->findChild<QPushButton *>("pushButtonOk"));
                        else
                            press(Qt::Key_Escape);
                    });
                    click(window->findChild<QPushButton *>("pushButtonPhotos1"));
                    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
                }
            }
            closeByAltF4(window);
            QTRY_VERIFY2(!window->isVisible(), qPrintable(hands.state()));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // A letter typed into a field is a change that closing offers to save.
    void typedChangeIsOfferedForSaving()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Beispiel.wl2");
        QVERIFY(makeSampleProject(project));

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            openProject(window, hands, project);
            click(window->findChild<QLineEdit *>("entrydataEnvWeather1"));
            type("x");
            hands.expect("Dokument geändert", ModalHands::click("Abbrechen"));
            closeByAltF4(window);
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY(window->isVisible());
        });
    }

    // An empty project file chosen to open is refused with a box saying so; the project open before stays open,
    // and the file is left empty, with nothing made beside it.
    void emptyFileIsRefusedAndTheProjectStays()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Beispiel.wl2");
        QVERIFY(makeSampleProject(project));
        const QString empty = dir.filePath("Leer.wl2");
        QFile made(empty);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            openProject(window, hands, project);
            QTRY_COMPARE(window->windowTitle(), QStringLiteral("Beispiel.wl2 - Werklog"));
            hands.expect("Dokument öffnen", ModalHands::chooseFile(empty));
            hands.expectShowing("Datei-Fehler",
                                QStringLiteral("Die Datei\n%1\nist leer und enthält kein Werklog-Dokument. Sie wurde "
                                               "nicht geöffnet.")
                                    .arg(QDir::toNativeSeparators(empty)),
                                ModalHands::click("OK"));
            chooseMenu(window, {"Datei", "Öffnen"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QCOMPARE(window->windowTitle(), QStringLiteral("Beispiel.wl2 - Werklog"));
            QCOMPARE(window->findChild<QLineEdit *>("entrydataEnvWeather1")->isEnabled(), true);
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
        QCOMPARE(QFileInfo(empty).size(), 0);
        QCOMPARE(QDir(dir.path()).entryList({"Leer*"}, QDir::Files), QStringList{"Leer.wl2"});
    }

    // Texts longer than their fields show their start when a project is opened, in the report and in the project
    // data, not their end.
    void longTextsShowTheirStart()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Beispiel.wl2");
        QVERIFY(makeSampleProject(project));
        const QString weather = QStringLiteral("Anfangs sonnig, ") + QString(300, QLatin1Char('x'));
        const QString name = QStringLiteral("Neubau ") + QString(300, QLatin1Char('y'));
        {
            QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long"));
            file.setDatabaseName(project);
            QVERIFY(file.open());
            QSqlQuery update(file);
            QVERIFY(update.prepare(QStringLiteral("UPDATE entry SET env_weather1 = ?")));
            update.addBindValue(weather);
            QVERIFY(update.exec());
            QVERIFY(update.prepare(QStringLiteral("UPDATE vlx SET name = ?")));
            update.addBindValue(name);
            QVERIFY(update.exec());
            file.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("long"));

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            openProject(window, hands, project);
            auto *field = window->findChild<QLineEdit *>("entrydataEnvWeather1");
            QCOMPARE(field->text(), weather);
            QCOMPARE(field->cursorPosition(), 0);
            int nameCursor = -1;
            hands.expect("Projektdaten", [&](QWidget *dialog) {
                auto *line = dialog->findChild<QLineEdit *>("lineEditProjectname");
                if (line->text() == name)
                    nameCursor = line->cursorPosition();
                press(Qt::Key_Escape);
            });
            chooseMenu(window, {"Einstellungen", "Projektdaten bearbeiten"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QCOMPARE(nameCursor, 0);
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // Without a project, as a failed open at start leaves the window, the commands of its project data and of its
    // reports are not offered; they come back with the next project, whose project data dialog closes by Escape.
    void projectCommandsOnlyWithAProject()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Beispiel.wl2");
        QVERIFY(makeSampleProject(project));

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            auto *toolBar = window->findChild<QToolBar *>("mainToolBar");
            const QStringList commands = {"actionSettingsProjectData",    "actionSettingsCompanyList",
                                          "actionFormatCompany",          "actionEntryNew",
                                          "actionEntryCopy",              "actionEntryDelete",
                                          "actionEntryInsert",            "actionSettingsSearch",
                                          "actionEntrySearchByDate",      "actionEntryAlterNumber",
                                          "actionEntryExportTextCompany", "actionEntryImportTextCompany"};
            const auto offered = [&](bool enabled) {
                for (const QString &name : commands) {
                    auto *action = window->findChild<QAction *>(name);
                    QVERIFY2(action->isEnabled() == enabled, qPrintable(name));
                    if (QWidget *button = toolBar->widgetForAction(action))
                        QVERIFY2(button->isEnabled() == enabled, qPrintable(name));
                }
            };

            QVERIFY(window->closeDocument(false));
            QTRY_COMPARE(window->windowTitle(), QStringLiteral("Werklog"));
            offered(false);
            if (QTest::currentTestFailed())
                return;
            click(toolBar->widgetForAction(window->findChild<QAction *>("actionSettingsProjectData")));
            QTest::qWait(200);
            QCOMPARE(ModalHands::activeWindow(), nullptr);

            openProject(window, hands, project);
            offered(true);
            hands.expect("Projektdaten", [](QWidget *) { press(Qt::Key_Escape); });
            click(toolBar->widgetForAction(window->findChild<QAction *>("actionSettingsProjectData")));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(ModalHands::activeWindow(), nullptr);
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }
};

WL_FLOW_TEST_MAIN(TestFlowWindow)

#include "tst_flow_window.moc"
