/*
 * Builds a table that pairs the name of each window or dialog with a function that delivers it for
 * a given main window. Nothing is created when the table is built; a form appears only when its
 * maker is called. Makers either construct a new dialog, which the caller owns and deletes, or
 * look up a widget the main window already has, which the caller must leave alone. Many of them
 * read the global currentDocument at that moment, so a document must be open and stay open while
 * its forms are in use. listDialog stands beside the table because it needs a kind as well.
 */
#include "tests/diary/app/diarywindows.h"

#include "diary/app/vlxbackupconfigdialog.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/app/vlxfilesizedialog.h"
#include "diary/app/vlxlanguagewidget.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/app/vlxsynclistdialog.h"
#include "diary/app/vlxtipswidget.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/completereditor.h"
#include "diary/editor/vlxcompanydialog.h"
#include "diary/editor/vlxentryinsertdialog.h"
#include "diary/editor/vlxentrynumberdialog.h"
#include "diary/editor/vlxentryselectorwidget.h"
#include "diary/editor/vlxspellchecker.h"
#include "diary/editor/vlxspellcheckerdialog.h"
#include "diary/editor/vlxtableview.h"
#include "diary/editor/vlxtableviewdialog.h"
#include "diary/editor/vlxtimepickerwidget.h"
#include "diary/editor/vlxtimerecordingwidget.h"
#include "diary/printing/cwlconfigdialog.h"
#include "diary/printing/cwlprintoutsettings.h"
#include "diary/printing/cwlprintpreview.h"
#include "diary/printing/cwlprojectlogodialog.h"
#include "diary/printing/vlxprintpreviewwidget.h"
#include "diary/printing/vlxprinttextseditor.h"
#include "diary/projectdata/vlxexchangesettingsdialog.h"
#include "diary/projectdata/vlxexportoptionsdialog.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "diary/report/cwlmangellistedialog.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "diary/sync/vlxmaildialog.h"
#include "diary/sync/vlxphotoalbumdialog.h"
#include "diary/sync/vlxphotoalbumuploaddialog.h"
#include "diary/sync/vlxphotoalbumuploadsuccessdialog.h"
#include "diary/sync/vlxsyncshorthelpdialog.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/reportkit/ncreportpreviewwindow.h"
#include "tests/support/testenvironment.h"

#include <QDockWidget>

namespace diarywindows {

namespace {

// Makes a maker for dialogs whose constructor takes the main window last:
// made<VLXCompanyDialog>(2) later runs new VLXCompanyDialog(2, &window). The arguments are taken
// and captured by value because the maker outlives this call. Dialogs that want the window first,
// or that need the current document, have lambdas of their own in the table.
template <typename Dialog, typename... Arguments>
FormMaker made(Arguments... arguments)
{
    return [arguments...](VLXMainWindow &window) { return Form{new Dialog(arguments..., &window)}; };
}

FormMaker kept(const std::function<QWidget *(VLXMainWindow &window)> &find)
{
    // The false marks the form as not owned. Deleting it would take a widget away from the main
    // window.
    return [find](VLXMainWindow &window) { return Form{find(window), false}; };
}

// The main window's window of that class; of several, the one at index.
template <typename Window>
FormMaker keptChild(int index = 0)
{
    // value() gives null instead of failing when there are not that many, so a missing window
    // shows up as a form without a widget. The index counts from 0: the photo entry passes 1 and
    // gets the second VLXImageManagerWidget.
    return kept([index](VLXMainWindow &window) -> QWidget * { return window.findChildren<Window *>().value(index); });
}

// The dock of the main window holding a widget of that class, shown as the command shows it.
template <typename Content>
FormMaker dockOf()
{
    return kept([](VLXMainWindow &window) -> QWidget * {
        // The content must be a child of the window already, as its parent is read without a
        // check. The cast gives null when that parent is not a dock.
        auto *dock = qobject_cast<QDockWidget *>(window.findChild<Content *>()->parentWidget());
        return dock;
    });
}

// The German pair the build stages, as start-up makes its checker.
VLXSpellChecker *stagedChecker()
{
    // Static, so that the one checker outlives every dialog it is handed to. Its user dictionary
    // lies in the test's temporary folder, which has to be known by the first call.
    static VLXSpellChecker checker(tests::TestEnvironment::tempFolder() + QStringLiteral("/userDict.txt"));
    // As the initialiser of a static, init runs on the first call only, and later calls reuse the
    // loaded checker. The path names the pair without its endings.
    static const bool ready =
        checker.init(tests::TestEnvironment::binFolder() + QStringLiteral("/../Dictionaries/vlx_DE"));
    Q_UNUSED(ready)
    return &checker;
}

} // namespace

int currentEntry()
{
    // Row 0 of the model with all entries. The result is 0 when that row has no id, and the global
    // document must not be null.
    return currentDocument->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
}

const QVector<QPair<const char *, FormMaker>> &forms()
{
    // Built on the first call and shared from then on, which is why makers take the window as a
    // parameter and read currentDocument in their bodies: the same table serves one window and
    // document after another. Some entries share a class and differ by a number, such as 0 for
    // exporting and 1 for importing the company list. The last two create top-level windows
    // without a parent, so only the caller's delete ends them.
    static const QVector<QPair<const char *, FormMaker>> table = {
        {"Hauptfenster", kept([](VLXMainWindow &window) -> QWidget * { return &window; })},
        {"Druck-Ansicht (Dock)", dockOf<VLXPrintPreviewWidget>()},
        {"Volltextsuche", dockOf<VLXSearchWidget>()},
        {"Projektdaten", keptChild<VLXProjectDataWidget>()},
        {"Fotos", keptChild<VLXImageManagerWidget>(1)},
        {"Tipps und Tricks", keptChild<VLXTipsWidget>()},
        {"Sprache", keptChild<VLXLanguageWidget>()},
        {"E-Mail senden", keptChild<VLXMailDialog>()},
        {"Schriftarten ändern", made<CWlConfigDialog>()},
        {"Druckeinstellungen", made<CWlPrintoutSettings>()},
        {"Logo bearbeiten", made<CWlProjectLogoDialog>()},
        {"Drucktexte ändern", made<VLXPrintTextsEditor>()},
        {"Druck-Ansicht", [](VLXMainWindow &window) { return Form{new CWlPrintPreview(&window, {})}; }},
        {"Vorschlagtexte", made<CompleterEditor>()},
        {"Dateigröße", made<VLXFileSizeConfigDialog>()},
        {"Dateigröße überschritten",
         [](VLXMainWindow &window) {
             // The text is looked up in the translations of VLXMainWindow, and 120 takes the place
             // of %1, so the box shows a size of 120 MB.
             return Form{new VLXFileSizeDialog(&window, VLXMainWindow::tr("Diese Datei hat eine Größe von %1 MB.\n"
                                                                         "Sie können eine Folgedatei anlegen, "
                                                                         "die nur die Stammdaten enthält.")
                                                             .arg(120))};
         }},
        {"Anzahl Sicherungen", made<VLXBackupConfigDialog>()},
        {"Fotogröße", made<VLXFotoConfigDialog>()},
        {"Firmenliste exportieren",
         [](VLXMainWindow &window) { return Form{new VLXExportoptionsDialog(currentDocument, 0, &window)}; }},
        {"Firmenliste importieren",
         [](VLXMainWindow &window) { return Form{new VLXExportoptionsDialog(currentDocument, 1, &window)}; }},
        {"Einstellungen austauschen", made<VLXExchangeSettingsDialog>()},
        {"Fotoalbum",
         [](VLXMainWindow &window) { return Form{new VLXPhotoAlbumDialog(&window, currentDocument)}; }},
        {"Fotoalbum hochladen",
         [](VLXMainWindow &window) { return Form{new VLXPhotoAlbumUploadDialog(&window, currentDocument)}; }},
        {"Fotoalbum hochgeladen",
         [](VLXMainWindow &window) {
             return Form{new VLXPhotoAlbumUploadSuccessDialog(&window, QStringLiteral("http://www.example.org/fotos/"
                                                                                      "Neubau/index.htm"))};
         }},
        {"Synchronisierte Dateien", made<VLXSyncListDialog>()},
        {"Kurzanleitung", made<VLXSyncShortHelpDialog>()},
        {"Berichte auswählen", made<VLXEntrySelectorWidget>()},
        {"Bericht einfügen", made<VLXEntryInsertDialog>()},
        {"Berichtsnummer", made<VLXEntryNumberDialog>()},
        {"Projektbeteiligter", made<VLXCompanyDialog>(1)},
        {"Gewerk / Firma", made<VLXCompanyDialog>(2)},
        {"Rechtschreibung",
         [](VLXMainWindow &window) { return Form{new VLXSpellCheckerDialog(stagedChecker(), &window)}; }},
        {"Tabelle", made<VLXTableViewDialog>()},
        {"Uhrzeit", made<VLXTimePickerWidget>()},
        {"Zeiterfassung",
         [](VLXMainWindow &window) {
             auto *dialog = new VLXTimeRecordingWidget(&window);
             VLXDocument *document = currentDocument;
             const int entry = currentEntry();
             // This dialog needs a workforce row to record times for, so one is appended to the
             // first report. Each call of this maker therefore adds to the open document.
             dialog->setWorkforceId(document->appendEntryWorkforce(entry));
             dialog->setEntryId(entry);
             dialog->setDocument(document);
             // The model is asked for with the same entry id the dialog was given, so that both
             // speak of one report.
             dialog->setTimeRecordingModel(document->modelEntryTimeRecording(entry));
             return Form{dialog};
         }},
        {"Berichtseditor", [](VLXMainWindow &) { return Form{new NCRDMainWindow}; }},
        {"Bericht erstellen", [](VLXMainWindow &) { return Form{new NCReportPreviewWindow}; }},
    };
    return table;
}

Form listDialog(VLXMainWindow &window, int kind)
{
    // The kind goes to the dialog unchanged, and the id of the first report is looked up anew on
    // each call. The form is owned by the caller, as with the makers that construct.
    return Form{new CWlMangelListeDialog(&window, currentEntry(), kind, false)};
}

} // namespace diarywindows
