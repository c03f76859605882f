// The main window's construction and its small members: recent files, clock, title and header, report
// selection and the settings commands.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/vlxbackupconfigdialog.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/app/vlxlanguagewidget.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/app/vlxtipswidget.h"
#include "diary/document/completerlists.h"
#include "diary/document/deferredsettings.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/longtext.h"
#include "diary/document/sharedsettings.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/completereditor.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxcompleterlineedit.h"
#include "diary/editor/vlxspellchecker.h"
#include "diary/editor/vlxspellcheckercompletertextedit.h"
#include "diary/editor/vlxspellcheckertextedit.h"
#include "diary/editor/vlxentrydatewidget.h"
#include "diary/editor/vlxentrylistwidget.h"
#include "diary/editor/vlxentryselectorwidget.h"
#include "diary/printing/cwlconfigdialog.h"
#include "diary/printing/vlxprintpreviewwidget.h"
#include "diary/printing/vlxprinttextseditor.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "diary/sync/vlxmaildialog.h"
#include "diary/widgets/layoutbeforepaint.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QtDebug>

using platform::ui::MessageBox;
using platform::ui::ModalDialog;

namespace {

const char RecentFileListKey[] = "recentFileList";
const char FileMenuIcon[] = ":/VLXMainWindow/Resources/icon-datei-oeffnen.png";
// The number that the language dialog stores for Finnish.
const int Finnish = 36;

// A value that is stored already is not written again.
void storeUnlessStored(QSettings &settings, const QString &key, int value)
{
    // Compared as text, so that an unset key differs from every number: for the value 0 it gives
    // "" against "0" and is written, while toInt() would give 0 and skip it. It also matches
    // values that the settings file returns as strings.
    if (settings.value(key).toString() != QString::number(value))
        settings.setValue(key, value);
}

} // namespace

// The order matters: the form comes first, then the docks and dialogs, then the document, then the
// connections between them, and only then a new document. The menus and the spell checking action
// are set up last, from the state reached by then.
VLXMainWindow::VLXMainWindow(QWidget *parent, Qt::WindowFlags flags, bool withNewDocument)
    : QMainWindow(parent, flags)
{
    // The start reads its settings through one object and stores what it stores through it.
    auto *settings = new QSettings(this);
    const SharedSettings startSettings(*settings);
    recentFiles = DeferredSettings::value(QLatin1String(RecentFileListKey)).toStringList();
    loadSyncFileList();

    ui.setupUi(this);
    ui.actionViewSaveRevertButtons->setEnabled(false);
    ui.actionViewSaveRevertButtons->setVisible(false);

    dockEntryList = createDock(tr("Bautagesberichte"), QStringLiteral("dockEntryList"), Qt::RightDockWidgetArea);
    dockWidgetEntryList = new VLXEntryListWidget(dockEntryList);
    dockEntryList->setWidget(dockWidgetEntryList);
    ui.menuView->addAction(dockEntryList->toggleViewAction());

    dockEntryDate = createDock(tr("Suche nach Datum"), QStringLiteral("dockEntryDate"), Qt::RightDockWidgetArea);
    dockWidgetEntryDate = new VLXEntryDateWidget(dockEntryDate);
    dockEntryDate->setWidget(dockWidgetEntryDate);

    imageManager1 = new VLXImageManagerWidget(1, this);
    imageManager1->setWindowTitle(tr("Fotos Leistungsstand"));
    imageManager2 = new VLXImageManagerWidget(2, this);
    imageManager2->setWindowTitle(tr("Fotos Mängel"));
    imageManager3 = new VLXImageManagerWidget(3, this);
    imageManager3->setWindowTitle(tr("Fotos Behinderungen"));
    projectDataWidget = new VLXProjectDataWidget(this);

    dockPrintPreview = createDock(tr("Druck-Ansicht"), QStringLiteral("dockPrintPreview"), Qt::LeftDockWidgetArea);
    dockWidgetPrintPreview = new VLXPrintPreviewWidget(dockPrintPreview);
    dockPrintPreview->setWidget(dockWidgetPrintPreview);
    // Hidden before it floats: a shown dock made floating gets a window of its own on the display at once.
    dockPrintPreview->hide();
    dockPrintPreview->setFloating(true);

    dockSearch = createDock(tr("Volltextsuche"), QStringLiteral("dockSearch"), Qt::LeftDockWidgetArea);
    dockWidgetSearch = new VLXSearchWidget(dockSearch);
    dockSearch->setWidget(dockWidgetSearch);
    // Hidden before floating for the same reason as the print preview.
    dockSearch->hide();
    dockSearch->setFloating(true);

    languageWidget = new VLXLanguageWidget(this);
    mailDialog = new VLXMailDialog(this);

    lineEditEntryNumber = new QLineEdit(this);
    lineEditEntryNumber->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    // insertWidget() puts the field in front of the given action, so the number is typed to the
    // left of the command that goes to it in a left-to-right layout.
    ui.mainToolBar->insertWidget(ui.actionEntryGotoNumber, lineEditEntryNumber);

    document = new VLXDocument(this);
    // Has to follow the creation of the document and of all the components, and to precede
    // newDocument(): a document opened before the connections exist would be announced to nobody.
    connectComponents();

    if (withNewDocument)
        newDocument();

    // The clock shows from the window's first paint on, not drawn into the finished window a second later.
    updateStatusBar();
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &VLXMainWindow::updateStatusBar);
    clock->start(1000);

    updateRecentFileMenu();
    updateSyncFileMenu();

    // The action names what its next click does.
    ui.actionStartSpellChecking->setText(spellChecker && spellChecker->isActive() ? tr("Rechtschreibprüfung aus")
                                                                                  : tr("Rechtschreibprüfung ein"));
    if (languageNumber(*settings) == Finnish) {
        ui.actionStartSpellChecking->setVisible(false);
        ui.actionStartSpellCheckerDialog->setVisible(false);
    }
    // These two connections carry the switching of the spell checker to the report editor and the
    // project data, which then highlight their texts anew.
    connect(this, &VLXMainWindow::rehighlightAllSpellCheckerWidgets, ui.widgetEntry,
            &VLXEntryWidget::slot_rehighlight);
    connect(this, &VLXMainWindow::rehighlightAllSpellCheckerWidgets, projectDataWidget,
            &VLXProjectDataWidget::slot_rehighlight);

    storeStartSettings(settings);
    syncAllFiles();
}

// Runs at the end of the construction. The settings object is a child of the window and not a
// local of the constructor, because writeLater() receives it for work that happens after the
// constructor has returned.
void VLXMainWindow::storeStartSettings(QSettings *settings)
{
    updateCompleterLists(*settings);
    tipsWidget = new VLXTipsWidget(*settings, this);
    // The spell checker dialog starts each session at its place.
    storeUnlessStored(*settings, QStringLiteral("spellCheckerDialogX"), 200);
    storeUnlessStored(*settings, QStringLiteral("spellCheckerDialogY"), 0);
    // The file is written once the window has taken input; every reader in the process has the values before.
    DeferredSettings::writeLater(settings);
}

VLXMainWindow::~VLXMainWindow() = default;

// Creates a dock as a child of the window and places it in the given area; the caller fills it and
// decides whether it is hidden or floats. The title is translated but the object name is fixed, so
// a stored window state fits in every program language. Each name has to be unique among the
// docks.
QDockWidget *VLXMainWindow::createDock(const QString &title, const QString &objectName, Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(title, this);
    // Named, so that the window state stored on closing brings the docks back where they were.
    dock->setObjectName(objectName);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    addDockWidget(area, dock);
    return dock;
}

// Called once by the constructor. Every sender and receiver must exist by then, since a connection
// to a null pointer fails with no more than a warning.
void VLXMainWindow::connectComponents()
{
    connect(dockWidgetEntryList, &VLXEntryListWidget::doEntryAllDisplay, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryAllDisplay);
    connect(dockWidgetEntryList, &VLXEntryListWidget::doEntryAllPrint, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryAllPrint);
    connect(dockWidgetEntryList, &VLXEntryListWidget::doEntryAllPdf, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryAllPdf);
    connect(dockWidgetEntryList, &VLXEntryListWidget::doEntryAllCopy, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryAllCopy);
    connect(dockWidgetEntryList, &VLXEntryListWidget::doEntryAllDelete, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryAllDelete);
    connect(dockWidgetEntryList, &VLXEntryListWidget::doEntryAllMail, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryAllMail);
    connect(dockWidgetEntryList, &VLXEntryListWidget::rowChangedToLockedEntry, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryDisableDelete);
    connect(dockWidgetEntryList, &VLXEntryListWidget::rowChangedToUnlockedEntry, this,
            &VLXMainWindow::slot_dockWidgetEntryList_doEntryEnableDelete);
    connect(ui.widgetEntry, &VLXEntryWidget::currentRowChanged, dockWidgetEntryList,
            &VLXEntryListWidget::slot_entryWidget_currentRowChanged);
    connect(dockWidgetEntryDate, &VLXEntryDateWidget::dateSelected, this,
            &VLXMainWindow::slot_dockWidgetEntryDate_dateSelected);
    connect(dockWidgetEntryList, &VLXEntryListWidget::dateSelected, dockWidgetEntryDate,
            &VLXEntryDateWidget::slot_dateSelected);
    for (VLXImageManagerWidget *photos : {imageManager1, imageManager2, imageManager3})
        connect(ui.widgetEntry, &VLXEntryWidget::currentRowChanged, photos,
                &VLXImageManagerWidget::slot_entryWidget_currentRowChanged);
    connect(projectDataWidget, &VLXProjectDataWidget::si_printProjectdata, this,
            &VLXMainWindow::sl_ProjectdataPreview);
    connect(projectDataWidget, &VLXProjectDataWidget::si_printCompanyList, this,
            &VLXMainWindow::on_actionFilePrintCompanyList_triggered);
    connect(dockWidgetSearch, &VLXSearchWidget::entryClicked, this,
            &VLXMainWindow::slot_dockWidgetSearch_entryClicked);

    dockWidgetEntryList->orderReportsOf(document);
    // In the order in which the components learn of an opened or closed document: the title first, the
    // search last. By signature, as the components share the slot names but no class.
    const QList<QObject *> documentListeners = {this,          projectDataWidget, dockWidgetEntryList,
                                                imageManager2, imageManager1,     imageManager3,
                                                ui.widgetEntry, mailDialog,       dockWidgetSearch};
    // Qt calls the slots of a signal in the order in which they were connected, so the order of
    // the list is the order of the calls. The lambda connected to documentOpened below runs after
    // all nine. Signatures given as text are checked at run time only: a slot renamed in one
    // component still compiles and merely logs a warning here.
    for (QObject *listener : documentListeners) {
        connect(document, SIGNAL(documentOpened(VLXDocument *)), listener, SLOT(slotDocumentOpened(VLXDocument *)));
        connect(document, SIGNAL(documentClosed(VLXDocument *)), listener, SLOT(slotDocumentClosed(VLXDocument *)));
    }
    // The calendar's days after the report list has read the reports in its order, which reads them once.
    connect(document, &VLXDocument::documentOpened, this, [this](VLXDocument *opened) {
        // The lambda runs on every opening, possibly with a model that is connected already.
        // Qt::UniqueConnection then refuses the second connection, which would run the slot twice
        // for each change. It works for member functions but not for lambdas, so showReportDay has
        // to stay a member.
        if (VLXAllEntryTableModel *entries = opened->modelEntryAll()) {
            connect(entries, &VLXAllEntryTableModel::reportDatesChanged, dockWidgetEntryDate,
                    &VLXEntryDateWidget::setAvailableDates, Qt::UniqueConnection);
            // A report's changed day is announced as well: the calendar follows when it is the editor's report.
            connect(entries, &VLXAllEntryTableModel::reportDatesChanged, this, &VLXMainWindow::showReportDay,
                    Qt::UniqueConnection);
            // Called after both connections are made, so that a signal it emits reaches the
            // calendar on the first opening too.
            entries->updateDates();
        }
        LayoutBeforePaint::beforeNextPaint(this);
    });
    // The title names the file saved as.
    connect(document, &VLXDocument::documentFileChanged, this, &VLXMainWindow::updateGui);
    connect(document, &VLXDocument::checkForSubmit, this, &VLXMainWindow::slotCheckForSubmit);
}

// Moves a file to the top of the list. The absolute path serves as its identity, so a file opened
// once by a relative and once by a full path has a single entry.
void VLXMainWindow::addRecentFile(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    // Reopening the most recent file leaves list and menu as they are; the settings file, written and synced
    // to disk on every change, is then not written again.
    if (!recentFiles.isEmpty() && recentFiles.constFirst() == absolutePath)
        return;
    // Removing before prepending keeps each path unique: with A, B, C in the list, opening C gives
    // C, A, B.
    recentFiles.removeAll(absolutePath);
    recentFiles.prepend(absolutePath);
    // The menu has it at once, the settings file once the event loop has gone round again.
    DeferredSettings::setValue(QLatin1String(RecentFileListKey), recentFiles);
    updateRecentFileMenu();
}

void VLXMainWindow::updateRecentFileMenu()
{
    rebuildFileMenu(ui.menuFileRecent, recentFiles, &VLXMainWindow::slot_actionRecentFile_triggered);
}

void VLXMainWindow::updateSyncFileMenu()
{
    rebuildFileMenu(ui.menuSyncFiles, syncFilePaths(), &VLXMainWindow::slot_actionSyncFile_triggered);
    // Hides the submenu's own entry in the parent menu, so that no empty submenu is offered while
    // there are no files to synchronise.
    ui.menuSyncFiles->menuAction()->setVisible(!syncFiles.isEmpty());
}

// Replaces all entries of a menu by one for each path, in the order of the list. An entry shows
// just the file name and carries the full path as its data, from which openFromMenu() takes it;
// two files of the same name in different folders thus still open correctly.
void VLXMainWindow::rebuildFileMenu(QMenu *menu, const QStringList &paths, void (VLXMainWindow::*slot)())
{
    // Deleted later: the menu is rebuilt while one of its own entries is being handled.
    const QList<QAction *> entries = menu->actions();
    for (QAction *entry : entries) {
        menu->removeAction(entry);
        // Entries made by menu->addAction() below have the menu as parent and are deleted. An
        // action owned by another object is only taken out of the menu, as its owner still holds
        // it.
        if (entry->parent() == menu)
            entry->deleteLater();
    }
    for (const QString &path : paths) {
        QAction *entry = menu->addAction(QIcon(QLatin1String(FileMenuIcon)), QFileInfo(path).fileName());
        entry->setData(path);
        connect(entry, &QAction::triggered, this, slot);
    }
}

void VLXMainWindow::slot_actionRecentFile_triggered()
{
    openFromMenu();
}

void VLXMainWindow::slot_actionSyncFile_triggered()
{
    openFromMenu();
}

// Shared by both menu slots, which must call it directly: sender() names the clicked entry only
// while a slot called by its signal is running. Called in any other way it finds no action and
// does nothing.
void VLXMainWindow::openFromMenu()
{
    const auto *entry = qobject_cast<const QAction *>(sender());
    if (!entry)
        return;
    // The path is copied out of the entry before the file is opened, and the entry is not used
    // afterwards, since opening can rebuild the menu it belongs to. The result 2 is the one that
    // is followed by a new document.
    if (openDocument(entry->data().toString(), true, false) == 2)
        newDocument();
}

void VLXMainWindow::slot_scriptEnv_scriptErrorOccured(QString file, int line, QString message)
{
    // All three values go into a single arg() call, which fills the places in one pass. With
    // chained calls, a "%2" within a file name would be taken for a place and replaced as well.
    MessageBox::critical(this, tr("Fehler"),
                         tr("Fehler in Datei %1 Zeile %2!\n\nNachricht:\n%3").arg(file, QString::number(line), message),
                         QMessageBox::Ok);
}

void VLXMainWindow::updateStatusBar()
{
    // Without a timeout the text stays until the next message. Another message in the status bar
    // is in turn replaced by the clock at the next tick, after a second at most.
    ui.statusBar->showMessage(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
}

void VLXMainWindow::slotDocumentOpened(VLXDocument *)
{
    updateGui();
}

void VLXMainWindow::slotDocumentClosed(VLXDocument *)
{
    // The document announces its close while it still counts as open.
    showDocumentState(false);
}

void VLXMainWindow::slotCheckForSubmit()
{
    ui.widgetEntry->actionAskForSubmit();
}

// Takes the state from the document itself, which is right after opening and after saving under
// another name, but not during a close.
void VLXMainWindow::updateGui()
{
    showDocumentState(document->state_valid());
}

// Brings commands, title and head lines in line with the document. Whether it is open comes as a
// parameter, because slotDocumentClosed() has to show the closed state while state_valid() would
// still say otherwise.
void VLXMainWindow::showDocumentState(bool open)
{
    qDebug("Updating Gui");
    // The project data are the open project's; without one their dialog has nothing to show and no way out by key.
    // The report commands have no report to act on.
    for (QAction *command : {ui.actionSettingsProjectData, ui.actionSettingsCompanyList, ui.actionFormatCompany,
                             ui.actionEntryNew, ui.actionEntryCopy, ui.actionEntryInsert, ui.actionSettingsSearch,
                             ui.actionEntrySearchByDate, ui.actionEntryAlterNumber, ui.actionEntryExportTextCompany,
                             ui.actionEntryImportTextCompany})
        command->setEnabled(open);
    // Needs both conditions: an open project alone does not allow deleting, and reportDeletable
    // keeps its own value regardless of whether a document is open.
    ui.actionEntryDelete->setEnabled(open && reportDeletable);
    if (!open) {
        setWindowTitle(tr("Werklog"));
        ui.projectdataName->clear();
        ui.projectdataBuldingOwner->clear();
        ui.projectdataConstructionManagement->clear();
        // Leaves before the document is asked for its path or its model, which are needed only for
        // an open project.
        return;
    }
    if (document->state_new())
        setWindowTitle(tr("Neues Dokument - Werklog"));
    else
        setWindowTitle(tr("%0 - Werklog").arg(QFileInfo(document->filepath()).fileName()));

    VLXSqlTableModel *project = document->modelVlx();
    // The project's data are read from the record with this id, which is the same for every
    // project file.
    const int projectId = 1;
    // The head lines show long texts in part.
    ui.projectdataName->setText(LongText::shown(project->valueById(projectId, QStringLiteral("name")).toString()));
    ui.projectdataBuldingOwner->setText(
        LongText::shown(project->valueById(projectId, QStringLiteral("headline_center")).toString()));
    ui.projectdataConstructionManagement->setText(
        LongText::shown(project->valueById(projectId, QStringLiteral("headline_right")).toString()));
}

// Asks which reports a command shall act on and fills ids with their record ids, in the order of
// the model's rows. False means that there is nothing to do: there are no reports, the dialog was
// cancelled or the choice matches none. In the first two cases ids keeps its old content, in the
// last it is empty.
bool VLXMainWindow::selectEntries(QList<int> &ids)
{
    VLXEntrySelectorWidget selector;
    VLXAllEntryTableModel *entries = document->modelEntryAll();
    const int count = entries ? rowCountFetched(entries) : 0;
    // The start values lie at the opposite ends, so that the first report replaces them: numbers
    // 3, 7 and 5 give 3 and 7. A lowest number still at 99999 after the loop is taken to mean that
    // there is no report, and the dialog is not shown.
    int lowest = 99999;
    int highest = 1;
    for (int row = 0; row < count; ++row) {
        const int number = document->entryNumberValue(row);
        lowest = qMin(lowest, number);
        highest = qMax(highest, number);
    }
    if (lowest == 99999)
        return false;

    // Preset before the dialog runs: the current report is selected, and the number range spans
    // all the reports, so a user who switches to the range only has to narrow it.
    selector.setSelection(VLXEntrySelectorWidget::CurrentEntry);
    selector.setFromNumber(lowest);
    selector.setToNumber(highest);
    if (ModalDialog::exec(&selector) != QDialog::Accepted)
        return false;

    // Cleared only after OK, so the caller's list survives a cancelled dialog.
    ids.clear();
    const int currentRow = ui.widgetEntry->currentRow();
    for (int row = 0; row < count; ++row) {
        const bool locked = entries->value(row, QStringLiteral("locked")).toInt() == 1;
        const int number = document->entryNumberValue(row);
        bool chosen = false;
        switch (selector.selection()) {
        case VLXEntrySelectorWidget::AllEntries: chosen = true; break;
        case VLXEntrySelectorWidget::LockedEntries: chosen = locked; break;
        case VLXEntrySelectorWidget::DraftEntries: chosen = !locked; break;
        // Compares the row in the model with the editor's row, which relies on both counting the
        // reports in the same order.
        case VLXEntrySelectorWidget::CurrentEntry: chosen = row == currentRow; break;
        case VLXEntrySelectorWidget::NumberRange:
            // Both ends belong to the range: from 3 to 5 takes the reports 3, 4 and 5. If the
            // first number is greater than the last, no report matches and the function returns
            // false.
            chosen = number >= selector.fromNumber() && number <= selector.toNumber();
            break;
        }
        if (chosen)
            ids << entries->value(row, QStringLiteral("id")).toInt();
    }
    return !ids.isEmpty();
}

void VLXMainWindow::on_actionDrucktexte_triggered()
{
    VLXPrintTextsEditor editor(this);
    ModalDialog::exec(&editor);
}

void VLXMainWindow::on_actionSchriftarten_triggered()
{
    CWlConfigDialog dialog(this);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionFileSizeWarning_triggered()
{
    // The dialog stores the setting itself.
    VLXFileSizeConfigDialog dialog(this);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionSettingsLanguage_triggered()
{
    // The language dialog lives as long as the window and is reused, unlike the dialogs made on
    // the stack. It gets document and window before it is shown, because its OK button offers the
    // restart only when it has both.
    languageWidget->setDocument(document);
    languageWidget->setMainWindow(this);
    ModalDialog::exec(languageWidget);
}

void VLXMainWindow::on_actionNumberOfBackups_triggered()
{
    VLXBackupConfigDialog dialog(this);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionVorschlagtexte_triggered()
{
    // The editor reads the stored lists: unsaved suggestions go first, and the fields take the edited lists.
    for (VLXCompleter *completer : findChildren<VLXCompleter *>())
        completer->save(true);
    CompleterEditor editor(this);
    // After a cancel the fields keep the lists they have; nothing is rebuilt or reloaded.
    if (ModalDialog::exec(&editor) != QDialog::Accepted)
        return;
    for (VLXCompleterLineEdit *edit : findChildren<VLXCompleterLineEdit *>())
        edit->createCompleter();
    // Searched anew instead of reusing the result from above, so that the loop works on the
    // completers that exist after createCompleter() and holds no pointer from before.
    for (VLXCompleter *completer : findChildren<VLXCompleter *>())
        completer->reload();
}

// Switches the spell checker over, stores the new state and has the texts highlighted again.
// Without a spell checker it reports the error and returns before anything is stored.
void VLXMainWindow::on_actionStartSpellChecking_triggered()
{
    if (!spellChecker) {
        MessageBox::critical(this, tr("Fehler"), tr("Das Modul Rechtschreibprüfung ist nicht geladen!"));
        ui.actionStartSpellChecking->setText(tr("Rechtschreibprüfung ein"));
        return;
    }
    const bool active = !spellChecker->isActive();
    spellChecker->setActive(active);
    // Names the next click, not the state: after switching on, the action offers to switch off.
    ui.actionStartSpellChecking->setText(active ? tr("Rechtschreibprüfung aus") : tr("Rechtschreibprüfung ein"));
    QSettings().setValue(QStringLiteral("spellCheckerActive"), active);
    // Emitted after setActive(), so that the widgets highlight by the new state and not by the one
    // just left.
    emit rehighlightAllSpellCheckerWidgets();
}

void VLXMainWindow::on_actionStartSpellCheckerDialog_triggered()
{
    QWidget *focused = QApplication::focusWidget();
    // Held as a plain QObject since the two editor classes are tested separately and only need to
    // share the slot's name. The connection below finds that slot by its signature.
    QObject *field = nullptr;
    if (auto *completerEdit = qobject_cast<VLXSpellCheckerCompleterTextEdit *>(focused))
        field = completerEdit;
    else if (auto *textEdit = qobject_cast<VLXSpellCheckerTextEdit *>(focused))
        field = textEdit;
    if (!field) {
        MessageBox::information(this, tr("Rechtschreibprüfung"),
                                tr("keine Rechtschreibprüfung für das aktive Eingabefeld möglich!"));
        return;
    }
    // Connected for this one emission only: the field runs its dialog before the emission returns.
    connect(this, SIGNAL(signal_startSpellCheckerDialog()), field, SLOT(slot_checkSpelling()));
    emit signal_startSpellCheckerDialog();
    // Without this, the next call would start the dialog in this field again besides the one then
    // focused, and twice in a field used twice.
    disconnect(this, SIGNAL(signal_startSpellCheckerDialog()), field, SLOT(slot_checkSpelling()));
}

// The answer goes back through the reference found, so the signal has to be connected directly,
// with sender and receiver in one thread. With no valid document, found keeps the value the sender
// gave it.
void VLXMainWindow::slot_dockWidgetEntryDate_dateSelected(QDate date, bool &found)
{
    if (!document->state_valid())
        return;
    ui.widgetEntry->actionAskForSubmit();
    found = ui.widgetEntry->actionGotoDate(date);
}

// Shows a search hit as a printed report in the preview. If the question about unsubmitted input
// returns false, it stops before anything is printed and the preview stays as it was.
void VLXMainWindow::slot_dockWidgetSearch_entryClicked(int entryId, QString text, bool caseSensitive, bool wholeWord)
{
    if (!ui.widgetEntry->actionAskForSubmit())
        return;
    QStringList pictures;
    VLXScriptEnv env;
    // Connected before the scripts run, so that their errors are shown while they occur. The
    // environment is a local object, and its connection ends with it when the function returns.
    connect(&env, &VLXScriptEnv::scriptErrorOccured, this, &VLXMainWindow::slot_scriptEnv_scriptErrorOccured);
    // Prints the single report with entryId into pictures, which it receives as a pointer and
    // which the preview takes over below. The search text and both search options go along, so the
    // scripts know what was looked for.
    env.runPrintScripts(VLXScriptEnv::PrintToPictures, 0, document, {entryId}, QString(), &pictures, text,
                        caseSensitive, wholeWord);
    dockPrintPreview->show();
    dockWidgetPrintPreview->setPages(pictures);
}

void VLXMainWindow::sl_ProjectdataPreview()
{
    // An empty file name means that there is no report to show, and the preview is left alone.
    const QString report = projectDataReportFile();
    if (!report.isEmpty())
        previewReport(report);
}
