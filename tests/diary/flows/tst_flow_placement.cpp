// Each dialog, box and floating window of the diary, opened by its command under a window manager, opens centred
// over the main window, its frame on the screen; a report table entered by keys on a page shown late starts at its
// first row.

#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"
#include "tests/support/windowplace.h"

#include <QAction>
#include <QDockWidget>
#include <QTabWidget>

using namespace diaryflow;
using tests::ModalHands;

class TestFlowPlacement : public QObject
{
    Q_OBJECT

    // The floating dock, shown, is centred over the window, on the screen.
    static void verifyFloatingOverTheWindow(VLXMainWindow *window, const QString &dock)
    {
        auto *floating = window->findChild<QDockWidget *>(dock);
        QVERIFY(floating);
        QTRY_VERIFY(floating->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(floating));
        const QString fault = tests::WindowPlace::fault(floating, window);
        floating->hide();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

private slots:
    void initTestCase() { setUpProgram(); }

    void dialogOfACommand_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("title");
        // The title where a wait box may come first.
        const char *const commands[][3] = {
            {"Projektdaten", "actionSettingsProjectData"},
            {"Firmenliste bearbeiten", "actionSettingsCompanyList"},
            {"Firmendaten Ausgabeformat", "actionFormatCompany"},
            {"Fotos komprimieren", "actionFotos_verkleinern"},
            {"Logo bearbeiten", "actionSettingsProjectLogo"},
            {"Sprache wählen", "actionSettingsLanguage"},
            {"Druckeinstellungen", "actionPrintoutSettings"},
            {"Schriftarten ändern", "actionSchriftarten"},
            {"Texte ändern - Druck", "actionDrucktexte"},
            {"Texte ändern - Eingabe", "actionVorschlagtexte"},
            {"Datensicherung Backups", "actionNumberOfBackups"},
            {"Dateigröße", "actionFileSizeWarning"},
            {"Einstellungen sichern/laden", "actionExportImportSettings"},
            {"Nummer ändern", "actionEntryAlterNumber"},
            {"Mehrere Bautagesberichte drucken", "actionFilePrintEntries"},
            {"Mängelliste", "actionMangelListe"},
            {"Baustoffe", "actionMaterialList"},
            {"Lieferungen", "actionDeliveryList"},
            {"Öffnen", "actionFileOpen"},
            {"Tipps und Tricks", "actionHelpHints"},
            {"Info über Werklog", "actionHelpInfoDialog"},
            {"Firmenliste drucken", "actionFilePrintCompanyList"},
            {"Druckvorschau", "actionFilePreviewEntry", "Druck-Ansicht"},
        };
        for (const auto &command : commands) {
            QTest::newRow(command[0]) << QString::fromLatin1(command[1])
                                      << (command[2] ? QString::fromUtf8(command[2]) : QString());
        }
    }

    // The first window the command opens, or the one of the title, is checked and closed by Escape.
    void dialogOfACommand()
    {
        QFETCH(QString, action);
        QFETCH(QString, title);
        run([&](VLXMainWindow *window) {
            tests::WindowPlace::placeOffCentre(window);
            auto *command = window->findChild<QAction *>(action);
            QVERIFY(command);
            ModalHands hands;
            hands.letBe(QStringLiteral("Drucken"), QStringLiteral("Die Seiten werden erstellt"));
            QString fault = QStringLiteral("nothing opened");
            hands.expect(title, [&fault, window](QWidget *opened) {
                fault = tests::WindowPlace::fault(opened, window);
                ModalHands::pressKey(Qt::Key_Escape);
            });
            command->trigger();
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        });
    }

    void floatingWindowOfACommand_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dock");
        QTest::newRow("Volltextsuche") << "actionSettingsSearch"
                                       << "dockSearch";
    }

    void floatingWindowOfACommand()
    {
        QFETCH(QString, action);
        QFETCH(QString, dock);
        run([&](VLXMainWindow *window) {
            tests::WindowPlace::placeOffCentre(window);
            window->findChild<QAction *>(action)->trigger();
            verifyFloatingOverTheWindow(window, dock);
        });
    }

    // A hit of the full-text search, clicked, shows its report's pages in the floating preview.
    void previewOfASearchHit()
    {
        run([&](VLXMainWindow *window) {
            tests::WindowPlace::placeOffCentre(window);
            const int row = window->findChild<VLXEntryWidget *>()->currentRow();
            const int entry = currentDocument->modelEntryAll()->value(row, QStringLiteral("id")).toInt();
            emit window->findChild<VLXSearchWidget *>()->entryClicked(entry, QStringLiteral("Bau"), false, false);
            verifyFloatingOverTheWindow(window, QStringLiteral("dockPrintPreview"));
        });
    }

    // The materials' and deliveries' page is first shown after the open; each table holding a row, entered by Tab,
    // has its first row's cell current.
    void aTableOfAPageShownLateStartsAtItsFirstRow()
    {
        run([&](VLXMainWindow *window) {
            VLXDocument *document = currentDocument;
            const int row = window->findChild<VLXEntryWidget *>()->currentRow();
            const int entry = document->modelEntryAll()->value(row, QStringLiteral("id")).toInt();
            document->appendEntryConstructionmaterial(entry);
            document->appendEntryScheduleddelivery(entry);
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            for (const char *name : {"entrydataConstructionMaterial", "entrydataScheduledDelivery"}) {
                VLXTableView *view = table(window, name);
                // Its page chosen directly: on a small screen its tab shows only once the tab bar is scrolled.
                for (int page = 0; page < tabs->count(); ++page) {
                    if (tabs->widget(page)->isAncestorOf(view))
                        tabs->setCurrentIndex(page);
                }
                QTRY_VERIFY(view->isVisible() && view->model() && view->model()->rowCount() == 1);
                // The page may have given it the focus before its rows came; else it is entered by Tab.
                if (!view->hasFocus())
                    view->setFocus(Qt::TabFocusReason);
                QTRY_VERIFY(view->hasFocus());
                QTRY_VERIFY2(view->currentIndex().isValid(), name);
                QCOMPARE(view->currentIndex().row(), 0);
            }
            documentModified = false;
        });
    }
};

WL_FLOW_TEST_MAIN(TestFlowPlacement)

#include "tst_flow_placement.moc"
