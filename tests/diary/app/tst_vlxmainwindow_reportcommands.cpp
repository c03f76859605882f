/*
 * Drives a real VLXMainWindow through its actions, list slots and editor signals, and checks what
 * the document, database, toolbar field and dialogs show afterwards. Each test, and each data row,
 * gets a fresh window from init() and gives it up in cleanup(). Tests that need reports load them
 * through openWithReports(), often leave an unsubmitted edit behind with editCurrentReport(), fire
 * an action by object name, and then read the stored value back with SQL. Dialogs are answered
 * from a script that has to be filled before the action that opens them runs. The tables at the
 * top hold the expected form actions and their pictures and are checked in both directions.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidgetAction>

#include <memory>

using appfixture::documentOf;
using appfixture::formAction;
using appfixture::menuTexts;
using projectfixture::reports;

namespace {

// The form's actions in the order of their creation.
const QStringList ActionOrder{
    "actionFileNew", "actionFileOpen", "actionFileSave", "actionFileSaveAs", "actionFilePrintCurEntry",
    "actionFilePrintEntries", "actionFilePrintEmptyEntry", "actionFilePrintCompanyList", "actionFilePrintSettings",
    "actionFilePreviewEntry", "actionFilePDFCurEntry", "actionFilePDFEntries", "actionFileExit", "actionEntryNew",
    "actionEntryCopy", "actionEntryDelete", "actionEntrySearchByDate", "actionEntrySendAsEmail",
    "actionEntryExportPocketPCEntry", "actionEntryExportPocketPCCompanyList", "actionEntryImportPocketPCEntry",
    "actionEntryExportPocketPC", "actionEntryExportTextCompany", "actionEntryImportPocketPC",
    "actionEntryImportTextCompany", "actionSettingsProjectData", "actionSettingsProjectLogo",
    "actionSettingsSearch", "actionSettingsLanguage", "actionViewToolbar", "actionViewStatusbar",
    "actionViewEntryList", "actionViewPhotoAlbum", "actionHelpHints", "actionHelpShowHelp", "actionHelpInfoDialog",
    "actionEntryGotoFirst", "actionEntryGotoPrevious", "actionEntryGotoNext", "actionEntryGotoLast",
    "actionEntryGotoNumber", "actionFileRecentPlaceholder", "actionEntryAlterNumber",
    "actionViewSaveRevertButtons", "actionEntryExportPocketPCCompany", "actionSchriftarten", "actionDrucktexte",
    "actionVorschlagtexte", "actionCompleter", "actionFotos_verkleinern", "actionMangelListe",
    "actionMangelListePDF", "actionCompanyListPDF", "actionPrintoutSettings", "actionSettingsCompanyList",
    "actionProjektdatenblatt", "actionEigene_Berichte", "actionBerichte_bearbeiten", "actionNumberOfBackups",
    "actionProjektdatenblatt_2", "actionProjektdatenblatt2PDF", "actionReport2PDF", "actionEntryInsert",
    "actionExportMasterData", "actionFileSizeWarning", "actionStartSpellChecking", "actionObstructionListPDF",
    "actionObstructionList", "actionDelayListPDF", "actionDelayList", "actionDirectiveListPDF",
    "actionAuxiliaryServiceListPDF", "actionDirectiveList", "actionAuxiliaryServiceList", "actionMaterialListPDF",
    "actionMaterialList", "actionMeasureListPDF", "actionMeasureList", "actionDeliveryListPDF",
    "actionDeliveryList", "actionExportImportSettings", "actionImportSettings", "actionStartSpellCheckerDialog",
    "actionUploadPhotoAlbum", "actionFormatCompany", "actionTimeRecording", "actionTimeRecordingPDF",
    "actionEquipmentPDF", "actionEquipment", "actionStartDropboxSync", "actionStopDropboxSync",
    "actionSyncNewDropboxFile", "actionShowDropboxSyncFiles", "actionDropboxSyncShortHelpMobile",
    "actionDropboxSyncShortHelpNotebook", "actionSynchronisierte_Dateien", "actionSyncFilePlaceholder",
    "actionUpdateTest"};

// The picture of every action and submenu that has one, by object name.
const QVector<QPair<QString, QString>> FormIcons{
        {"actionFileNew", "icon-datei-neu.png"},
        {"actionFileOpen", "icon-datei-oeffnen.png"},
        {"actionFileSave", "icon-datei-speichern.png"},
        {"actionFileSaveAs", "icon-datei-speichern-unter.png"},
        {"actionExportMasterData", "icon-datei-stammdaten.png"},
        {"menuSynchronisation", "icon-datei-synchronisieren-menü.png"},
        {"actionFileExit", "icon-datei-beenden.png"},
        {"actionStartDropboxSync", "icon-datei-synchronisieren-einschalten.png"},
        {"actionStopDropboxSync", "icon-datei-synchronisieren-ausschalten.png"},
        {"actionSyncNewDropboxFile", "icon-datei-synchronisieren-neu.png"},
        {"actionShowDropboxSyncFiles", "icon-datei-synchronisieren-liste.png"},
        {"actionDropboxSyncShortHelpMobile", "icon-hilfe-hilfe.png"},
        {"actionDropboxSyncShortHelpNotebook", "icon-hilfe-hilfe.png"},
        {"actionFilePreviewEntry", "icon-datei-seitenansicht.png"},
        {"menuFilePrint", "icon-datei-drucken-aktuellen.png"},
        {"menuFilePDF", "icon-datei-pdf.png"},
        {"actionFilePrintCurEntry", "icon-datei-drucken-aktuellen.png"},
        {"actionFilePrintEntries", "icon-datei-drucken-mehrere.png"},
        {"actionFilePrintEmptyEntry", "icon-datei-drucken-formblatt.png"},
        {"actionProjektdatenblatt", "icon-datei-drucken-firmenliste.png"},
        {"actionFilePrintCompanyList", "icon-datei-drucken-firmenliste.png"},
        {"actionTimeRecording", "Datei-drucken-mangelliste.png"},
        {"actionEquipment", "Datei-drucken-mangelliste.png"},
        {"actionMangelListe", "Datei-drucken-mangelliste.png"},
        {"actionObstructionList", "Datei-drucken-mangelliste.png"},
        {"actionDelayList", "Datei-drucken-mangelliste.png"},
        {"actionDirectiveList", "Datei-drucken-mangelliste.png"},
        {"actionAuxiliaryServiceList", "Datei-drucken-mangelliste.png"},
        {"actionMaterialList", "Datei-drucken-mangelliste.png"},
        {"actionMeasureList", "Datei-drucken-mangelliste.png"},
        {"actionDeliveryList", "Datei-drucken-mangelliste.png"},
        {"actionEigene_Berichte", "icon-texte.png"},
        {"actionFilePDFCurEntry", "icon-datei-pdf.png"},
        {"actionFilePDFEntries", "icon-datei-pdf.png"},
        {"actionProjektdatenblatt2PDF", "icon-datei-pdf.png"},
        {"actionCompanyListPDF", "icon-datei-pdf.png"},
        {"actionTimeRecordingPDF", "icon-datei-pdf.png"},
        {"actionEquipmentPDF", "icon-datei-pdf.png"},
        {"actionMangelListePDF", "icon-datei-pdf.png"},
        {"actionObstructionListPDF", "icon-datei-pdf.png"},
        {"actionDelayListPDF", "icon-datei-pdf.png"},
        {"actionDirectiveListPDF", "icon-datei-pdf.png"},
        {"actionAuxiliaryServiceListPDF", "icon-datei-pdf.png"},
        {"actionMaterialListPDF", "icon-datei-pdf.png"},
        {"actionMeasureListPDF", "icon-datei-pdf.png"},
        {"actionDeliveryListPDF", "icon-datei-pdf.png"},
        {"actionReport2PDF", "icon-datei-pdf.png"},
        {"actionEntryNew", "icon-baubericht-neu.png"},
        {"actionEntryCopy", "icon-baubericht-kopieren.png"},
        {"actionEntryDelete", "icon-baubericht-loeschen.png"},
        {"actionEntryInsert", "icon-baubericht-einfuegen.png"},
        {"actionSettingsSearch", "icon-einstellungen-suchen.png"},
        {"actionEntrySearchByDate", "icon-baubericht-suche-datum.png"},
        {"actionEntryAlterNumber", "icon-baubericht-anzeigen.png"},
        {"menuEntryExportExcel", "icon-baubericht-export-ppc-baubericht.png"},
        {"menuEntryImportExcel", "icon-baubericht-import-ppc-baubericht.png"},
        {"actionEntryExportPocketPC", "icon-baubericht-import-ppc.png"},
        {"actionEntryExportPocketPCCompany", "icon-baubericht-export-ppc-firmen.png"},
        {"actionEntryExportTextCompany", "icon-baubericht-export-ppc-firmen.png"},
        {"actionEntryImportPocketPC", "icon-baubericht-export-ppc.png"},
        {"actionEntryImportTextCompany", "icon-baubericht-export-ppc-firmen.png"},
        {"actionSettingsProjectData", "icon-einstellungen-projektdaten2.png"},
        {"actionSettingsCompanyList", "icon-einstellungen-projektdaten.png"},
        {"actionFormatCompany", "icon-einstellungen-firmenformat.png"},
        {"actionFotos_verkleinern", "Einstellungen-foto.png"},
        {"actionSettingsProjectLogo", "icon-einstellungen-logo.png"},
        {"actionSettingsLanguage", "icon-einstellungen-sprache.png"},
        {"actionPrintoutSettings", "Einstellungen-druckeinstellungen.png"},
        {"actionSchriftarten", "icon-schriftformat.png"},
        {"actionDrucktexte", "icon-texte.png"},
        {"actionVorschlagtexte", "icon-einstellungen-combo.png"},
        {"actionBerichte_bearbeiten", "icon-ansicht-bautagesberichte.png"},
        {"actionNumberOfBackups", "icon-datei-speichern.png"},
        {"actionFileSizeWarning", "icon-datei-stammdaten.png"},
        {"actionStartSpellChecking", "icon-einstellungen-rechtschreibung.png"},
        {"actionExportImportSettings", "icon-einstellungen-einstellungen-export-import.png"},
        {"actionViewToolbar", "icon-ansicht-symbolleiste.png"},
        {"actionViewStatusbar", "icon-ansicht-statusleiste.png"},
        {"actionViewPhotoAlbum", "icon-ansicht-fotoalbum.png"},
        {"actionEntrySendAsEmail", "icon-baubericht-senden-email.png"},
        {"actionUploadPhotoAlbum", "icon-fotoalbum-net.png"},
        {"actionHelpHints", "icon-hilfe-tipps.png"},
        {"actionHelpShowHelp", "icon-hilfe-hilfe.png"},
        {"actionUpdateTest", "icon-baubericht-anzeigen.png"},
        {"actionHelpInfoDialog", "icon-hilfe-info-werklog.png"},
        {"actionEntryGotoNumber", "icon-baubericht-anzeigen.png"},
        {"actionStartSpellCheckerDialog", "icon-einstellungen-rechtschreibung.png"},
        {"actionFilePrintSettings", "icon-datei-drucken-einstellungen.png"},
        {"actionEntryExportPocketPCEntry", "icon-baubericht-export-ppc-baubericht.png"},
        {"actionEntryExportPocketPCCompanyList", "icon-baubericht-export-ppc-firmen.png"},
        {"actionEntryImportPocketPCEntry", "icon-baubericht-import-ppc-baubericht.png"},
        {"actionViewEntryList", "icon-ansicht-bautagesberichte.png"},
        {"actionEntryGotoFirst", "icon-navigation-erster.png"},
        {"actionEntryGotoPrevious", "icon-navigation-vor.png"},
        {"actionEntryGotoNext", "icon-navigation-zurueck.png"},
        {"actionEntryGotoLast", "icon-navigation-letzter.png"}
};

// A path that is not in the resources gives a null image rather than an error, and the conversion
// keeps it null. Callers therefore have to test for null before they compare.
QImage resourceImage(const QString &file)
{
    // QImage counts two images as different when their formats differ, even if the pixels look
    // alike. Both helpers convert to ARGB32 so that == compares only size and pixels.
    return QImage(QStringLiteral(":/VLXMainWindow/Resources/") + file).convertToFormat(QImage::Format_ARGB32);
}

// Renders the icon at 24 by 24 for comparison with resourceImage(). Images of different sizes are
// unequal, so a picture matches only if it comes out of the icon at the size of its file.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot once for each
// row that its _data twin supplies. init() and cleanup() surround every one of those rows, so no
// row sees the reports or the window of the row before it.
class TestVLXMainWindowReportCommands : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run, not for one test, because the template file made in initTestCase()
    // lies in it. The directory is removed from disk when the object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Created before the window and released after it, so a dialog raised while the window is
    // built or torn down still meets the script.
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    // Rebuilt for each test. The pointers handed out by the helpers below belong to this window
    // and dangle once cleanup() has reset it.
    std::unique_ptr<VLXMainWindow> m_window;

    // Looked up anew on every call instead of being cached, since the window is replaced between
    // tests.
    VLXEntryWidget *editor() { return m_window->findChild<VLXEntryWidget *>(QStringLiteral("widgetEntry")); }
    VLXDocument *document() { return documentOf(m_window.get()); }
    VLXAllEntryTableModel *entries() { return document()->modelEntryAll(); }
    QLineEdit *numberField()
    {
        // The field is found by type through the toolbar, so this relies on the number field being
        // the first line edit there. A second QLineEdit placed ahead of it would be picked up
        // instead.
        return m_window->findChild<QToolBar *>(QStringLiteral("mainToolBar"))->findChild<QLineEdit *>();
    }
    // The action's slots run before trigger() returns, including any dialog they open. Tests can
    // check the outcome on the next line, but must queue dialog answers beforehand.
    void trigger(const char *action) { formAction(m_window.get(), action)->trigger(); }

    // The window with its new document holding these reports, the first current.
    void openWithReports(const QStringList &numbers)
    {
        // This replaces the data under the window, so the editor has to be told of the document
        // again right after it. Until then its widgets would still be tied to the earlier models.
        projectfixture::setReports(document(), reports(numbers));
        // The editor binds the models made again for the reports.
        editor()->slotDocumentOpened(document());
        // Loading the reports is not a change made by the test. The flag is cleared last so that a
        // later check on it sees only what the tested action did.
        documentModified = false;
    }

    // An edit of the current report that is not submitted yet.
    void editCurrentReport(const QString &weather)
    {
        // Goes through the model at the editor's current row, so a report must be current. A
        // failing check here leaves only this helper: the test is marked as failed, but its body
        // carries on.
        QVERIFY(entries()->setValue(editor()->currentRow(), QStringLiteral("env_weather3"), weather));
        // Without this check, a model that wrote at once would make every later "was it submitted"
        // comparison pass for the wrong reason.
        QVERIFY(entries()->isDirty());
    }

    // Reads the entry table directly instead of asking the model, because the model would also
    // return an edit that is still pending. The ids count from 1 in the order of the reports, so
    // row 0 has id 1.
    QString storedWeather(int id)
    {
        // A weather that was never stored comes back as an empty string, which QCOMPARE treats as
        // equal to QString().
        return projectfixture::queryValue(QStringLiteral("SELECT env_weather3 FROM entry WHERE id = %1").arg(id))
            .toString();
    }

private slots:
    void initTestCase()
    {
        // Has to come first, because the template path on the next line is built from this
        // directory.
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        // The settings are cleared before the window exists, so nothing an earlier test stored can
        // influence its construction.
        appfixture::clearSettings();
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        m_window = std::make_unique<VLXMainWindow>();
        // The flag is not a member of the window and keeps its value from one window to the next.
        // It is reset after construction so that changes made while the window was being built are
        // dropped as well.
        documentModified = false;
    }

    void cleanup()
    {
        // A test may have closed the document itself, as
        // withoutDocumentTheReportCommandsDoNothing() does, and then there is nothing left to
        // close.
        if (document()->state_valid())
            QVERIFY(m_window->closeDocument(false));
        m_window.reset();
        // An answer left in the queue means that an expected dialog never appeared. The count is
        // taken after the window is gone, so that dialogs raised during its destruction are
        // included.
        QCOMPARE(m_dialogs->pendingAnswers(), 0);
        m_dialogs.reset();
    }

    void formActionsAndPictures()
    {
        // findChildren() returns children in the order they were added to the window, so this
        // comparison checks the order of creation and not just the set of names. An action added
        // to the form needs its place in ActionOrder.
        QStringList created;
        // Only direct children count, which leaves out actions owned by menus, docks or the
        // toolbar. The name prefix then drops the window's own actions that do not come from the
        // form.
        for (QAction *action : m_window->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (action->objectName().startsWith(QLatin1String("action")))
                created << action->objectName();
        }
        QCOMPARE(created, ActionOrder);

        QStringList withIcon;
        for (const auto &entry : FormIcons) {
            const QString &name = entry.first;
            QIcon icon;
            // Submenus carry their picture on the QMenu itself, so entries that start with "menu"
            // are looked up as menus and the rest as actions.
            if (name.startsWith(QLatin1String("menu")))
                icon = m_window->findChild<QMenu *>(name)->icon();
            else
                icon = formAction(m_window.get(), qPrintable(name))->icon();
            // Two null images compare as equal. Without this line a misspelled file name together
            // with an action that has no icon would pass the comparison below.
            QVERIFY2(!resourceImage(entry.second).isNull(), qPrintable(entry.second));
            QVERIFY2(iconImage(icon) == resourceImage(entry.second), qPrintable(name));
            withIcon << name;
        }
        // The opposite direction: an action missing from FormIcons, such as actionCompleter, must
        // have no icon at all. A picture newly given to an action therefore fails here until the
        // table lists it.
        for (const QString &name : ActionOrder) {
            if (!withIcon.contains(name))
                QVERIFY2(formAction(m_window.get(), qPrintable(name))->icon().isNull(), qPrintable(name));
        }
        QVERIFY(iconImage(m_window->windowIcon()) == resourceImage(QStringLiteral("icon-programm.png")));

        // Separators appear as "-" in these lists, so the grouping of the menu is checked along
        // with its texts.
        QCOMPARE(menuTexts(m_window->findChild<QMenu *>(QStringLiteral("menuHelp"))),
                 QStringList({"Tips und Tricks", "-", "Hilfe", "-", "Auf Updates prüfen", "-", "Info über Werklog"}));
        // The export and import menus offer just the text file entry, although ActionOrder
        // requires further export and import actions to exist on the window.
        QCOMPARE(menuTexts(m_window->findChild<QMenu *>(QStringLiteral("menuEntryExportExcel"))),
                 QStringList{"Firmenliste als Textdatei"});
        QCOMPARE(menuTexts(m_window->findChild<QMenu *>(QStringLiteral("menuEntryImportExcel"))),
                 QStringList{"Firmenliste aus Textdatei"});
    }

    void toolbar()
    {
        auto *bar = m_window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
        // This local list hides the entries() helper of the class inside this test.
        QStringList entries;
        for (QAction *action : bar->actions()) {
            // Separators and the embedded number field are sorted out first, since they are
            // recognised by their kind. What remains is identified by its object name.
            if (action->isSeparator())
                entries << QStringLiteral("-");
            else if (qobject_cast<QWidgetAction *>(action))
                entries << QStringLiteral("number field");
            else
                entries << action->objectName();
        }
        QCOMPARE(entries,
                 QStringList({"actionFileNew", "actionFileOpen", "actionFileSave", "-", "actionSettingsProjectLogo",
                              "actionSettingsCompanyList", "actionSettingsProjectData", "-", "actionFilePreviewEntry",
                              "actionFilePrintEntries", "actionFilePrintCurEntry", "actionFilePrintEmptyEntry",
                              "actionFilePDFCurEntry", "actionFilePrintCompanyList", "-", "actionEntrySendAsEmail",
                              "actionUploadPhotoAlbum", "actionViewPhotoAlbum", "-", "actionEntryNew",
                              "actionEntryCopy", "actionEntryDelete", "actionEntryInsert", "-", "number field",
                              "actionEntryGotoNumber", "actionEntrySearchByDate", "actionSettingsSearch", "-",
                              "actionStartSpellCheckerDialog", "actionHelpShowHelp"}));
    }

    void viewToggles_data()
    {
        // The target is the object name of the widget whose visibility the action switches. The
        // rows mix a toolbar, a status bar and docks, so the test looks them up as plain QWidget.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target");
        QTest::newRow("toolbar") << "actionViewToolbar" << "mainToolBar";
        QTest::newRow("status bar") << "actionViewStatusbar" << "statusBar";
        QTest::newRow("report list") << "actionViewEntryList" << "dockEntryList";
        QTest::newRow("calendar") << "actionEntrySearchByDate" << "dockEntryDate";
        QTest::newRow("search") << "actionSettingsSearch" << "dockSearch";
    }

    // Each trigger reads the visibility afresh, also after the target was hidden by other means.
    void viewToggles()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        // The window has to be on screen, because a child of a hidden window does not count as
        // visible even when it was never hidden itself.
        m_window->show();
        auto *widget = m_window->findChild<QWidget *>(target);
        QVERIFY(widget);
        // The targets need not start in the same state, so each expectation is relative to this
        // value instead of assuming visible or hidden.
        const bool hidden = widget->isHidden();
        formAction(m_window.get(), qPrintable(action))->trigger();
        QCOMPARE(widget->isHidden(), !hidden);
        formAction(m_window.get(), qPrintable(action))->trigger();
        QCOMPARE(widget->isHidden(), hidden);
        // After two triggers the widget is back in its first state, and this call flips it behind
        // the action's back. For a target that began visible, it hides the widget and the next
        // trigger must show it again. An action that merely alternated would try to hide it a
        // second time and fail the last check.
        widget->setVisible(hidden);
        formAction(m_window.get(), qPrintable(action))->trigger();
        QCOMPARE(widget->isHidden(), hidden);
    }

    // The action exists on the form, yet triggering it must open no dialog and leave the document
    // unmodified.
    void unboundActionDoesNothing()
    {
        openWithReports({"001 (Entwurf)"});
        trigger("actionFilePrintSettings");
        QVERIFY(m_dialogs->calls().isEmpty());
        QVERIFY(!documentModified);
    }

    // A number reaches its report whatever zeros it is typed with, at the project's width; a number no report
    // carries is named as the project writes it.
    void gotoNumber_data()
    {
        // An empty "missing" means that the number is found. Otherwise it holds the number as the
        // error box spells it, and expectedNumber is the first report, which stays current.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedNumber");
        QTest::addColumn<QString>("missing");
        // The suffix "(Entwurf)" marks a report that is still open and is not part of the number
        // shown: "046 (Entwurf)" is reached and displayed as 046. The lists mix open and locked
        // reports, since both must be reachable.
        const QStringList three{"012a (Entwurf)", "044 (Entwurf)", "045", "046 (Entwurf)"};
        QTest::newRow("3: unpadded") << three << "45" << "045" << "";
        QTest::newRow("3: padded") << three << "046" << "046" << "";
        QTest::newRow("3: more zeros") << three << "0045" << "045" << "";
        QTest::newRow("3: blanks around") << three << " 46 " << "046" << "";
        // The wanted report is already current here, so the position proves little. What shows
        // success is that no error box appears and that the field changes from 12a to 012a.
        QTest::newRow("3: with letter") << three << "12a" << "012a" << "";
        QTest::newRow("3: upper-case letter") << three << "12A" << "012a" << "";
        QTest::newRow("3: missing") << three << "7" << "012a" << "007";
        // Padding only adds zeros and cuts nothing off: 1005 stays four digits long in a project
        // of width three.
        QTest::newRow("3: beyond the width") << three << "1005" << "012a" << "1005";
        // Text that does not have the form of a number with at most one letter is named in the
        // message exactly as typed, without padding.
        QTest::newRow("3: no number") << three << "abc" << "012a" << "abc";
        QTest::newRow("3: two letters") << three << "12ab" << "012a" << "12ab";
        // An empty field is treated like the number zero, so the message names it as 000 at this
        // project's width.
        QTest::newRow("3: empty") << three << "" << "012a" << "000";

        const QStringList four{"0001 (Entwurf)", "0012a", "0999 (Entwurf)", "1000 (Entwurf)"};
        QTest::newRow("4: 1") << four << "1" << "0001" << "";
        QTest::newRow("4: 01") << four << "01" << "0001" << "";
        QTest::newRow("4: 001") << four << "001" << "0001" << "";
        QTest::newRow("4: 0001") << four << "0001" << "0001" << "";
        QTest::newRow("4: 999") << four << "999" << "0999" << "";
        QTest::newRow("4: 1000") << four << "1000" << "1000" << "";
        QTest::newRow("4: with letter") << four << "12a" << "0012a" << "";
        // The letter belongs to the number. Typing 12 becomes 0012, which does not match the
        // existing 0012a.
        QTest::newRow("4: without its letter") << four << "12" << "0001" << "0012";
        QTest::newRow("4: missing") << four << "7" << "0001" << "0007";

        const QStringList five{"00001 (Entwurf)", "00012a (Entwurf)", "09999", "10000 (Entwurf)"};
        QTest::newRow("5: 1") << five << "1" << "00001" << "";
        QTest::newRow("5: 0001") << five << "0001" << "00001" << "";
        QTest::newRow("5: 9999") << five << "9999" << "09999" << "";
        QTest::newRow("5: 10000") << five << "10000" << "10000" << "";
        QTest::newRow("5: with letter") << five << "12a" << "00012a" << "";
        QTest::newRow("5: missing") << five << "123" << "00001" << "00123";
    }

    void gotoNumber()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, typed);
        QFETCH(QString, expectedNumber);
        QFETCH(QString, missing);
        openWithReports(numbers);
        // The edit is made on the first report, id 1, so that the jump has something pending to
        // submit.
        editCurrentReport(QStringLiteral("Sturm"));
        // The error box is answered while trigger() is still running, so its answer has to be
        // waiting by then. For numbers that are found nothing is queued, and the test requires
        // that no dialog was shown.
        if (!missing.isEmpty())
            m_dialogs->answer(QMessageBox::Ok);
        numberField()->setText(typed);
        trigger("actionEntryGotoNumber");

        QCOMPARE(document()->entryNumberText(editor()->currentRow()), expectedNumber);
        // The edit is stored in every row, also when the number is missing or already current.
        // This differs from the navigation actions, which submit only when they really move.
        QCOMPARE(storedWeather(1), QStringLiteral("Sturm"));
        if (missing.isEmpty()) {
            QVERIFY(m_dialogs->calls().isEmpty());
            // On success the field is rewritten in the project's form, for example from 0045 to
            // 045.
            QCOMPARE(numberField()->text(), expectedNumber);
        } else {
            const platform::ui::MessageRequest box = m_dialogs->last().message;
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.title, QStringLiteral("Fehler"));
            QCOMPARE(box.text, QStringLiteral("Der Baubericht %1 konnte nicht aufgerufen werden!").arg(missing));
            // On failure the field keeps the user's input: after typing 7, the box speaks of 007
            // while the field still reads 7.
            QCOMPARE(numberField()->text(), typed);
        }
    }

    void withoutDocumentTheReportCommandsDoNothing()
    {
        // The window starts with a document of its own, so that one has to be closed to reach the
        // state without any.
        QVERIFY(m_window->closeDocument(false));
        // Gives the go-to-number action something to look up, so that it cannot pass merely
        // because the field was empty.
        numberField()->setText(QStringLiteral("1"));
        for (const char *action : {"actionEntryNew", "actionEntryInsert", "actionEntryCopy", "actionEntryDelete",
                                   "actionEntryAlterNumber", "actionEntryGotoNumber", "actionEntryGotoFirst",
                                   "actionEntryGotoPrevious", "actionEntryGotoNext", "actionEntryGotoLast"})
            trigger(action);
        QVERIFY(m_dialogs->calls().isEmpty());
        // Also makes sure that none of the commands, such as the one for a new report, quietly
        // brought a document into being.
        QVERIFY(!document()->state_valid());
    }

    void numberFieldFollowsTheEditor()
    {
        openWithReports({"011", "012a (Entwurf)"});
        // Rows count from 0, so this is the second report. Its number appears without the draft
        // suffix.
        editor()->actionGoto(1);
        QCOMPARE(numberField()->text(), QStringLiteral("012a"));
        // Row -1 stands for no current report, and the field must then be emptied instead of
        // keeping the last number.
        editor()->actionGoto(-1);
        QCOMPARE(numberField()->text(), QString());
    }

    // Every digit of the current number shows, at every width a project's numbers have; the field keeps one width
    // for the numbers the diary gives.
    void numberFieldShowsEveryDigit_data()
    {
        // The numbers carry no draft suffix, so the test can compare the field's text with them
        // directly. When widthOfTheDiary is false, the field may change its width to fit.
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("widthOfTheDiary");
        QTest::newRow("three digits") << QStringList{"001", "999b"} << true;
        QTest::newRow("four digits") << QStringList{"1000", "6000"} << true;
        QTest::newRow("five digits") << QStringList{"10000", "16000", "16000m", "99999w"} << true;
        QTest::newRow("seven digits of another program") << QStringList{"1234567", "7654321m"} << false;
    }

    void numberFieldShowsEveryDigit()
    {
        QFETCH(QStringList, numbers);
        QFETCH(bool, widthOfTheDiary);
        m_window->show();
        // Widths and cursor positions are only meaningful once the window has been laid out and
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Taken before the reports are loaded, as the reference width that the field has to keep.
        const int emptyWidth = numberField()->width();
        openWithReports(numbers);
        QLineEdit *field = numberField();
        // Where the text starts, with the cursor at its start and at its end, as the field paints it.
        const auto textStart = [field](int cursor) {
            // The cursor's x position less the width of the text before it gives the x at which
            // the text begins. If the cursor is at 40 and the text before it is 36 wide, the text
            // begins at 4.
            field->setCursorPosition(cursor);
            QCoreApplication::processEvents();
            // The line edit works out its horizontal scrolling while it paints, so the position is
            // only up to date after a repaint.
            field->repaint();
            return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x()
                   - field->fontMetrics().horizontalAdvance(field->text().left(cursor));
        };
        for (int row = 0; row < numbers.size(); ++row) {
            editor()->actionGoto(row);
            QCOMPARE(field->text(), numbers.at(row));
            // A text that fits starts at the same place for both cursor positions. One that is too
            // wide scrolls left when the cursor goes to its end, so the first value would be
            // smaller and digits would be cut off.
            QCOMPARE(textStart(numbers.at(row).size()), textStart(0));
            if (widthOfTheDiary)
                QCOMPARE(field->width(), emptyWidth);
        }
    }

    void reportCommandsSubmitFirst_data()
    {
        QTest::addColumn<QString>("action");
        // A value of -1 means that the command opens no dialog. The column is of type int, and
        // test data must match the column type exactly, hence the casts of the enum values.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expectedNumbers");
        QTest::addColumn<QString>("currentNumber");
        const QStringList two{"001 (Entwurf)", "002 (Entwurf)"};
        // New and copy both append a report with the number after the highest one, here 003, and
        // make it current.
        QTest::newRow("new") << "actionEntryNew" << -1 << (two + QStringList{"003 (Entwurf)"}) << "003";
        QTest::newRow("copy") << "actionEntryCopy" << -1 << (two + QStringList{"003 (Entwurf)"}) << "003";
        QTest::newRow("delete") << "actionEntryDelete" << int(QMessageBox::Yes) << QStringList{"002 (Entwurf)"}
                                << "002";
        // The inserted 001a comes last in the list although its number belongs right after 001:
        // the model's rows follow the order in which reports were added, not their numbers.
        QTest::newRow("insert") << "actionEntryInsert" << int(QDialog::Accepted)
                                << (two + QStringList{"001a (Entwurf)"}) << "001a";
        // Renumbering keeps the report in its row, so 001a takes the place of 001 and the number
        // of rows stays the same.
        QTest::newRow("renumber") << "actionEntryAlterNumber" << int(QDialog::Accepted)
                                  << QStringList{"001a (Entwurf)", "002 (Entwurf)"} << "001a";
    }

    void reportCommandsSubmitFirst()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(QStringList, expectedNumbers);
        QFETCH(QString, currentNumber);
        openWithReports({"001 (Entwurf)", "002 (Entwurf)"});
        editCurrentReport(QStringLiteral("Sturm"));
        // Deleting asks through a message box, while insert and renumber open a dialog with
        // fields, so the two need different kinds of scripted answer.
        if (action == QLatin1String("actionEntryDelete")) {
            m_dialogs->answer(QMessageBox::Yes);
        } else if (answer != -1) {
            // The number dialogs are preset with 001; the letter a makes a new number.
            m_dialogs->answerDialog([](QDialog *dialog) {
                // The change has to be made inside the callback, because the dialog exists only
                // while the command is running. Accepting it unchanged would offer 001, which is
                // already taken.
                dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxLetter"))->setValue(1);
                return int(QDialog::Accepted);
            });
        }
        trigger(qPrintable(action));

        QStringList numbers;
        for (int row = 0; row < entries()->rowCount(); ++row)
            numbers << entries()->value(row, QStringLiteral("number")).toString();
        // The model's number includes the draft suffix, while the toolbar field checked next shows
        // the bare number.
        QCOMPARE(numbers, expectedNumbers);
        QCOMPARE(numberField()->text(), currentNumber);
        // Deleting removes the very report that held the edit, so there is no row left to ask. For
        // the other commands the edit must have been stored under id 1, which renumbering does not
        // change.
        if (action != QLatin1String("actionEntryDelete"))
            QCOMPARE(storedWeather(1), QStringLiteral("Sturm"));
    }

    void navigation_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expectedRow");
        // With three reports, the first and last rows are the limits. Moving past either end stays
        // put instead of wrapping around.
        QTest::newRow("first on the first") << 0 << "actionEntryGotoFirst" << 0;
        QTest::newRow("previous on the first") << 0 << "actionEntryGotoPrevious" << 0;
        QTest::newRow("next on the first") << 0 << "actionEntryGotoNext" << 1;
        QTest::newRow("last on the first") << 0 << "actionEntryGotoLast" << 2;
        QTest::newRow("next on the last") << 2 << "actionEntryGotoNext" << 2;
        QTest::newRow("last on the last") << 2 << "actionEntryGotoLast" << 2;
        QTest::newRow("previous on the last") << 2 << "actionEntryGotoPrevious" << 1;
        QTest::newRow("first on the last") << 2 << "actionEntryGotoFirst" << 0;
    }

    // A move that cannot go anywhere leaves the pending edit pending.
    void navigation()
    {
        QFETCH(int, startRow);
        QFETCH(QString, action);
        QFETCH(int, expectedRow);
        openWithReports({"001 (Entwurf)", "002 (Entwurf)", "003 (Entwurf)"});
        // The move comes before the edit, so that the pending change belongs to the start row and
        // is not submitted by this step.
        editor()->actionGoto(startRow);
        editCurrentReport(QStringLiteral("Sturm"));
        trigger(qPrintable(action));

        QCOMPARE(editor()->currentRow(), expectedRow);
        const bool moved = expectedRow != startRow;
        QCOMPARE(entries()->isDirty(), !moved);
        // The id is the row plus one. Going back from row 2 must store the edit under id 3 and
        // clear the dirty state, while "next" on row 2 leaves the database empty and the model
        // dirty.
        QCOMPARE(storedWeather(startRow + 1), moved ? QStringLiteral("Sturm") : QString());
    }

    void reportListCommands()
    {
        // The middle report has no draft suffix and is therefore locked, which the refused
        // deletion below depends on.
        openWithReports({"001 (Entwurf)", "002", "003 (Entwurf)"});
        editCurrentReport(QStringLiteral("Sturm"));
        // The list's slots take a row of their own, independent of the current report. Displaying
        // row 2 submits the edit of row 0 on the way.
        m_window->slot_dockWidgetEntryList_doEntryAllDisplay(2);
        QCOMPARE(editor()->currentRow(), 2);
        QCOMPARE(storedWeather(1), QStringLiteral("Sturm"));

        // Deleting a locked report from the list makes it current, and the editor refuses.
        m_dialogs->answer(QMessageBox::Ok);
        m_window->slot_dockWidgetEntryList_doEntryAllDelete(1);
        QCOMPARE(m_dialogs->last().message.text, QStringLiteral("Sie können einen abgeschlossenen Bericht nicht löschen!"));
        QCOMPARE(editor()->currentRow(), 1);
        QCOMPARE(entries()->rowCount(), 3);

        // Row 1 is current at this point, but the copy is made for row 0. The new report gets the
        // next free number, 004, and becomes current.
        m_window->slot_dockWidgetEntryList_doEntryAllCopy(0);
        QCOMPARE(document()->entryNumberText(editor()->currentRow()), QStringLiteral("004"));

        // Mail leaves the current report alone.
        m_dialogs->answerDialog(int(QDialog::Rejected));
        m_window->slot_dockWidgetEntryList_doEntryAllMail(2);
        QCOMPARE(m_dialogs->last().dialogClass, QStringLiteral("VLXMailDialog"));
        QCOMPARE(document()->entryNumberText(editor()->currentRow()), QStringLiteral("004"));

        // The same QAction also sits in the toolbar, so switching it here affects the button there
        // as well.
        QAction *deleteAction = formAction(m_window.get(), "actionEntryDelete");
        m_window->slot_dockWidgetEntryList_doEntryDisableDelete();
        QVERIFY(!deleteAction->isEnabled());
        m_window->slot_dockWidgetEntryList_doEntryEnableDelete();
        QVERIFY(deleteAction->isEnabled());
    }

    void photoWindows_data()
    {
        // The number is appended to "displayPhotos" to form the name of the editor's signal, and
        // the title tells which of the photo windows has to answer it.
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("progress") << 1 << "Fotos Leistungsstand";
        QTest::newRow("defects") << 2 << "Fotos Mängel";
        QTest::newRow("obstructions") << 3 << "Fotos Behinderungen";
    }

    void photoWindows()
    {
        QFETCH(int, window);
        QFETCH(QString, title);
        openWithReports({"001 (Entwurf)"});
        VLXImageManagerWidget *photos = nullptr;
        // The window owns several photo widgets of the same class, and the title is what tells
        // them apart. A changed title leaves the pointer null and stops the test at the check
        // below.
        for (VLXImageManagerWidget *candidate : m_window->findChildren<VLXImageManagerWidget *>()) {
            if (candidate->windowTitle() == title)
                photos = candidate;
        }
        QVERIFY(photos);
        // Hidden beforehand, so that finding it shown later can only be the work of the command.
        photos->hintLabel->hide();
        bool hintShown = false;
        m_dialogs->answerDialog([&hintShown, photos](QDialog *dialog) {
            // Checked while the dialog is running, since its state after closing would prove
            // nothing. Comparing the pointers shows that the existing photo window is used and not
            // a new one with the same title.
            hintShown = dialog == photos && !photos->hintLabel->isHidden();
            return int(QDialog::Accepted);
        });
        const QByteArray signal = QByteArray("displayPhotos") + QByteArray::number(window);
        // Emits the signal by name. The call returns false if the editor has no such method, so a
        // renamed signal fails here instead of passing unnoticed.
        QVERIFY(QMetaObject::invokeMethod(editor(), signal.constData()));
        // Exactly one dialog must open. A signal connected to two photo windows, or connected
        // twice, would be caught here.
        QCOMPARE(m_dialogs->calls().size(), 1);
        QCOMPARE(m_dialogs->last().dialogTitle, title);
        QVERIFY(hintShown);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// its definition. Without that include the meta-object through which Qt Test finds the slots would
// be missing at link time.
WL_TEST_MAIN(TestVLXMainWindowReportCommands)
#include "tst_vlxmainwindow_reportcommands.moc"
