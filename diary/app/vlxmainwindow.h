#pragma once

#include "ui_vlxmainwindow.h"

#include "diary/document/workingcopy.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

class QDir;
class QDockWidget;
class QLineEdit;
class QMenu;
class QNetworkReply;
class QSettings;
class QSqlDatabase;
class QSqlError;
class NCRDMainWindow;
class VLXDocument;
class VLXEntryDateWidget;
class VLXEntryListWidget;
class VLXImageManagerWidget;
class VLXLanguageWidget;
class VLXMailDialog;
class VLXPrintPreviewWidget;
class VLXProjectDataWidget;
class VLXSearchWidget;
class VLXSqlTableModel;
class VLXTipsWidget;

namespace platform::ui {
struct CustomButton;
}

// The one main window of the diary: menus, toolbar, the report editor and its docks, the dialogs of the
// project, and the one project document, which it makes, opens, saves and closes with the user's consent.
// It also keeps the recent files and the list of files synchronised through a Dropbox folder.
class VLXMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Begins with a new document unless told that a file will be opened at once.
    explicit VLXMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                           bool withNewDocument = true);
    ~VLXMainWindow() override;

    // Moves the absolute form of path to the head of the recent files and stores them.
    void addRecentFile(const QString &path);
    void updateRecentFileMenu();
    void updateSyncFileMenu();
    // Window title and project header of the open document.
    void updateGui();
    // Asks which reports to print or export; fills ids with theirs, in row order. False when there is no report,
    // the user cancelled or the choice holds none.
    bool selectEntries(QList<int> &ids);

    // The document commands. saveDocument: 0 saved, discarded or nothing to do, 1 cancelled or refused, 2 error.
    // An implicit save (explicitRequest false) asks first and does nothing while documentModified is clear.
    int saveDocument(bool saveAs, bool explicitRequest);
    bool newDocument();
    // A null path asks for the file. 0 opened; 1 or 2 from the save question; 1 an empty file refused, the open
    // document kept; 2 nothing opened.
    int openDocument(const QString &path, bool noRecentEntry, bool skipSaveQuestion);
    bool closeDocument(bool askSave);

    // The Dropbox client's host.db; false when the user has no home folder.
    static bool dropboxHostDbPath(QString &path);
    // The Dropbox folder that host.db names: 0 an existing folder; 1 no home folder; 2 no host.db, or its
    // folder is none (folder then holds the decoded text).
    static int readDropboxFolderFromHostDb(QString &folder);
    // 0 with folder set to the user's Dropbox folder: host.db's, else the one chosen before; else the user
    // is asked to choose it. 1 when cancelled, after offering to switch off all synchronisation. Virtual, so
    // that a test can supply a folder.
    virtual int getDropboxFolder(QString &folder);

    // Files synchronised through the Dropbox folder, newest first, each with the time of its last
    // synchronisation; paths are taken in their absolute form.
    void loadSyncFileList();
    void saveSyncFileList();
    bool isSyncFile(const QString &path) const;
    // Invalid when path is not listed.
    QDateTime lastSyncDate(const QString &path) const;
    // Records the file's current modification time as its last synchronisation; false when it is not listed.
    bool updateLastSync(const QString &path);
    // Lists path at the head, replacing an entry it had; the first entry exports the suggestion lists.
    void addSyncFile(const QString &path, const QDateTime &lastSync);
    // The last entry removed takes the suggestion lists' exchange file with it.
    void removeSyncFile(const QString &path);
    // Empties the list after asking when ask is true; the Dropbox copies stay.
    void offerDisableSync(bool ask);
    int syncFileCount() const;
    // The first listed path whose file name is name, with case; null when there is none.
    QString findSyncFileByName(const QString &name) const;

    // A free name in folder for the backup of a Dropbox copy named fileName, in native separators.
    static QString dropboxBackupFileName(const QString &folder, const QString &fileName);
    // Replaces target by a copy of the local document source and records the synchronisation: 0 done,
    // 2 the copy failed (target unchanged).
    int copyDocumentToDropbox(const QString &source, const QString &target);
    // Copies the Dropbox copy source over the local document target after rotating target's backups: 0 done,
    // 1 target is open for editing, 2 the oldest backup cannot be deleted, 3 the newest backup cannot be written,
    // 4 the copy failed (target unchanged), 5 source fails the check of its pages (nothing changed). Every failure
    // has been shown. Without rotateBackups the caller has already made the backup of target.
    int copyDocumentWithBackups(const QString &source, const QString &target, bool rotateBackups = true);
    // The listed files whose Dropbox copy or local file changed since their last synchronisation, in list order.
    QStringList filesWithNewerDropboxVersion();

    // Bringing a listed document and its Dropbox copy (appFolder, native, and the file name) in step.
    // checkSyncFilesExist: 0 both exist or empty path, 1 the copy is missing, 2 the local file, 3 both.
    int checkSyncFilesExist(const QString &localPath, const QString &appFolder);
    // 0 no conflict, 2 conflict resolved (the Dropbox copy backed up beside the local file, unless damaged, then
    // replaced by it), 3 conflict resolved for a Dropbox copy changed since the synchronisation (the user chose it:
    // it replaced the local file, whose backups rotated), 1 the copy is missing, -1 empty path, -3 the local file is
    // missing, -4 both, -5 the backup failed, -6 the copy to Dropbox failed, -7 no time of the last
    // synchronisation, -8 the user left the conflict for later, -9 the copy over the local file failed.
    int checkSyncConflict(const QString &localPath, const QString &appFolder);
    // The line of the conflict question that names where the local file's backup goes; empty without backups.
    static QString localBackupNote(const QString &localPath);
    // 0 nothing to do, 1 the local file went to Dropbox, 2 the Dropbox copy replaced the local file; -1 the copy
    // to Dropbox failed, -2 the copy is missing, -3 the local file, -4 both, -5 a conflict stays unresolved,
    // -6 no time of the last synchronisation, -7 the copy over the local file failed. After -2, -3, -4 and -6
    // the entry is to be removed.
    int synchronizeFile(const QString &localPath, const QString &appFolder);
    static bool endsSynchronisation(int synchronizeResult);
    // synchronizeFile for every listed document under a box without buttons; the entries whose
    // synchronisation ended are removed and named together.
    void syncAllFiles();
    // Whether the listed, existing localPath or its Dropbox copy changed since their last synchronisation.
    bool hasNewerDropboxVersion(const QString &localPath);
    // Registers the suggestion list of one column of model in settings, at their top level, when its ids are
    // missing there.
    void addColumnCompleter(QSettings &settings, int registerIndex, VLXSqlTableModel *model,
                            const QString &columnName);
    // updateCompleterLists, reading and writing settings at their top level.
    void updateCompleterLists(QSettings &settings);
    // The settings a start writes, through the start's settings, which it takes: the factory suggestion lists of a
    // new language, the numbers of the lists, the tip shown next and the spell checker dialog's place. They reach
    // the file in one write once the window has taken input (DeferredSettings::writeLater).
    void storeStartSettings(QSettings *settings);
    // Switches the synchronisation of the open document on or off with the user's consent; true when it is on,
    // or off, afterwards.
    bool enableDropboxSync();
    bool disableDropboxSync();
    // Copies a document another device put into the app folder to a local folder and lists it.
    void syncNewDropboxFile();
    void showSyncFileList();
    QStringList syncFilePaths() const;
    // Authorizes the program with Dropbox; true once the app folder exists, which may take the Dropbox client
    // a while after the authorization.
    bool authorizeDropbox(const QDir &appFolder);
    // Blocks the thread, processing no events. Virtual, so that a test can count the pauses.
    virtual void sleep(int milliseconds);
    // The program's key and secret as an application of the Dropbox service.
    static constexpr char DropboxAppKey[] = "q7w2e9r4t1y8u3k";
    static constexpr char DropboxAppSecret[] = "m5n8b2v6c1x9z4l";

    // The suggestion lists' exchange through "Completer.xml" in the app folder, while a file is listed:
    // a newer file is merged in and the merged lists written back; local changes alone are written.
    bool syncCompleterTexts();
    bool importCompleterTexts(const QString &appFolder);
    bool exportCompleterTexts(const QString &appFolder);
    // The exchange file's time at the last import or export here; invalid when there was none.
    QDateTime lastCompleterSync() const;
    void setLastCompleterSync(const QDateTime &time);
    // Exports unless the exchange file exists; false when nothing was written.
    bool exportCompleterTextsIfMissing();
    // Deletes the exchange file and forgets the last exchange; false when there was no file to delete.
    bool removeCompleterExchangeFile();

    // The master-data export into a follow-up file. exportMasterData fills the not yet opened export database
    // with the master data of the open document and a new draft report, then records exportPath as the
    // document's "exportedTo"; false after its message.
    bool exportMasterData(QSqlDatabase exportDatabase, const QString &exportPath);
    // Copies the rows of a table of the open document that match condition (appended to the query, may be
    // empty) into the same table of the export database, column by column in their order.
    bool copyTableRows(QSqlDatabase exportDatabase, const QString &table, const QString &condition);
    // The columns that the table's CREATE statement in the open document declares; -1 when there is no table.
    int tableColumnCount(const QString &table);
    // The open document's "exportedTo"; null with found false when it has none.
    QString readMetaValue(bool &found);

    // Report templates run by the report kit: the preview window, the printer, or a PDF file whose name the
    // user confirms, starting at pdfPath, which then holds the file written. Errors of the template are shown.
    void previewReport(const QString &templatePath);
    void printReport(const QString &templatePath);
    bool exportReportToPdf(const QString &templatePath, QString &pdfPath);

signals:
    void rehighlightAllSpellCheckerWidgets();
    void signal_startSpellCheckerDialog();

public slots:
    void slot_actionRecentFile_triggered();
    void slot_actionSyncFile_triggered();
    void slot_scriptEnv_scriptErrorOccured(QString file, int line, QString message);
    void updateStatusBar();
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void slotCheckForSubmit();
    // Reloads every suggestion list of the window and registers the column lists of its table models.
    // Reached from below the window through QMetaObject::invokeMethod on mainWindow.
    void updateCompleterLists();

    // Commands of the report list, the calendar, the search and the printouts.
    void slot_dockWidgetEntryList_doEntryAllDisplay(int row);
    void slot_dockWidgetEntryList_doEntryAllPrint(int row);
    void slot_dockWidgetEntryList_doEntryAllPdf(int row);
    void slot_dockWidgetEntryList_doEntryAllCopy(int row);
    void slot_dockWidgetEntryList_doEntryAllDelete(int row);
    void slot_dockWidgetEntryList_doEntryAllMail(int row);
    void slot_dockWidgetEntryList_doEntryDisableDelete();
    void slot_dockWidgetEntryList_doEntryEnableDelete();
    void slot_dockWidgetEntryDate_dateSelected(QDate date, bool &found);
    void slot_dockWidgetSearch_entryClicked(int entryId, QString text, bool caseSensitive, bool wholeWord);
    void sl_ProjectdataPreview();
    void on_actionFilePrintCompanyList_triggered();

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_actionFileNew_triggered();
    void on_actionFileOpen_triggered();
    void on_actionFileSave_triggered();
    void on_actionFileSaveAs_triggered();
    void on_actionDrucktexte_triggered();
    void on_actionSchriftarten_triggered();
    void on_actionVorschlagtexte_triggered();
    void on_actionStartDropboxSync_triggered();
    void on_actionStopDropboxSync_triggered();
    void on_actionSyncNewDropboxFile_triggered();
    void on_actionShowDropboxSyncFiles_triggered();
    void on_actionDropboxSyncShortHelpMobile_triggered();
    void on_actionDropboxSyncShortHelpNotebook_triggered();
    void on_actionExportMasterData_triggered();
    void on_actionFileSizeWarning_triggered();
    void on_actionSettingsLanguage_triggered();
    void on_actionNumberOfBackups_triggered();
    // The report template commands.
    void on_actionProjektdatenblatt_triggered();
    void on_actionProjektdatenblatt2PDF_triggered();
    void on_actionEigene_Berichte_triggered();
    void on_actionReport2PDF_triggered();
    void on_actionBerichte_bearbeiten_triggered();

    // Report, navigation and view commands, and the editor's signals.
    void on_actionEntryNew_triggered();
    void on_actionEntryInsert_triggered();
    void on_actionEntryCopy_triggered();
    void on_actionEntryDelete_triggered();
    // Not submitted first: the editor's renumbering submits itself.
    void on_actionEntryAlterNumber_triggered();
    // The typed number as a whole number, padded to three digits; a text that is no number counts as 0.
    void on_actionEntryGotoNumber_triggered();
    void on_actionFileExit_triggered();
    // The moves do nothing, and submit nothing, on the first or last report.
    void on_actionEntryGotoFirst_triggered();
    void on_actionEntryGotoPrevious_triggered();
    void on_actionEntryGotoNext_triggered();
    void on_actionEntryGotoLast_triggered();
    // Each shows its target when hidden and hides it otherwise.
    void on_actionViewToolbar_triggered();
    void on_actionViewStatusbar_triggered();
    void on_actionViewEntryList_triggered();
    void on_actionEntrySearchByDate_triggered();
    void on_actionSettingsSearch_triggered();
    void on_widgetEntry_currentRowChanged(int row);
    // The calendar selects the day of the editor's report, today while no report is current.
    void showReportDay();
    void on_widgetEntry_displayPhotos1();
    void on_widgetEntry_displayPhotos2();
    void on_widgetEntry_displayPhotos3();

    // Spell checking: switched on and off for every field, or the dialog for the focused field.
    void on_actionStartSpellChecking_triggered();
    void on_actionStartSpellCheckerDialog_triggered();

private:
    // The modification times of a local file and its Dropbox copy.
    using ConflictTimes = QPair<QDateTime, QDateTime>;
    // The conflicts the user left for later in this run, by local file, with the times the files had then.
    QHash<QString, ConflictTimes> m_conflictsLeftForLater;
    struct SyncFile {
        QString filePath;
        QDateTime lastSync;
    };

    // What the Dropbox side of a save in place found.
    enum Conflict { NoConflict = 0, KeepLocalChanges = 1, KeepDropboxVersion = 2 };
    enum class AppFolder { NoDropbox, Missing, Found };

    // The folder of the Dropbox copies, below the Dropbox folder.
    static constexpr char DropboxAppFolder[] = "Apps/Ostrana";

    // The report designers opened from here: windows of their own, closed with this one.
    QList<QPointer<NCRDMainWindow>> designers;

    QDockWidget *createDock(const QString &title, const QString &objectName, Qt::DockWidgetArea area);
    void connectComponents();
    void showDocumentState(bool open);
    void rebuildFileMenu(QMenu *menu, const QStringList &paths, void (VLXMainWindow::*slot)());
    void openFromMenu();
    void setDropboxSyncActions(bool synchronised);
    // Report commands: whether a document is open and the editor's pending edits were submitted.
    bool submitPendingEdits();
    // The same for commands that write, once a working copy still being written is taken up.
    bool submitPendingEditsToWrite();
    void showPhotos(VLXImageManagerWidget *photos);

    // The steps of saveDocument after the question: 0 on to the refresh, 1 or 2 to be returned. A file changed by
    // another program is saved under another name when the user keeps both; a working copy left beside the
    // chosen name is taken up when the user asks for it.
    int writeDocument(const QString &path, bool saveAs, bool readOnly, bool &offerSync);
    // Copies the documents the rows attach into the attachment folder of the file saved as; one box names what
    // was not copied.
    void takeAttachmentsAlong(const QString &previousPath, const QString &newPath);
    // The name a document is to be saved under, asked for in the save dialog; empty when cancelled or refused: a
    // file another diary holds, or one the user would not overwrite. A synchronised file saved elsewhere is told
    // that its new file is not synchronised.
    QString askSaveAsTarget(const QString &path, bool synchronised, bool &syncSkip, bool &offerSync);
    // Closes the document, asking about its changes, and opens target with the working copy left beside it:
    // 1 (nothing saved here) once it is open, 2 when the open failed.
    int takeUpLeftWorkingCopy(const QString &target);
    int copyAfterSave(const QString &path, const QString &dropboxPath, Conflict conflict);
    int takeDropboxVersion(const QString &path, const QString &dropboxPath);
    void copyToDropboxOrWarn(const QString &path, const QString &dropboxPath);
    // The Dropbox copy of localPath in appFolder, in native separators.
    static QString dropboxCopyPath(const QString &appFolder, const QString &localPath);
    Conflict askDropboxConflict(const QString &path);
    // A Dropbox copy in conflict with localPath that fails the check of its pages is no version to keep or to back
    // up: one box says so and that the local file will be copied over it. False for a sound copy, without a box.
    bool damagedCopyGivesWay(const QString &localPath, const QString &dropboxCopy);
    // The display numbers after a save, and, where the document was opened anew or its models read anew, the
    // editor and the list back at the report of row; nothing after a save as whose models kept their rows
    // (repointed).
    void refreshAfterSave(int row, bool reopened, bool repointed);
    // The app folder of the Dropbox folder; box E when it is missing.
    AppFolder findDropboxAppFolder(QString &appFolder);
    static QString appFolderIn(const QString &dropboxFolder);
    // The app folder of the Dropbox folder, whether it exists or not; false without a Dropbox folder.
    bool dropboxAppFolder(QString &appFolder);
    void removeSyncEntries(const QString &absolutePath);
    // How the working copy of the local document path stands, this window's document counted as its own. A
    // working copy an ended run left holds edits never saved: no copy replaces its file.
    WorkingCopy::Verdict localWorkingCopy(const QString &path) const;
    // Why a file with such a working copy is not replaced.
    static QString unsavedWorkText(const QString &path);
    // When the local document last changed: its file, or a working copy an ended run left beside it, which is
    // unsaved work.
    QDateTime localChangeTime(const QString &path) const;
    // The steps of disableDropboxSync after the conflict question.
    bool takeOverDropboxCopy(const QString &path, const QString &dropboxCopy, const QDateTime &lastSync);
    bool finishDisablingSync(const QString &path, const QString &dropboxCopy, bool keepDropboxCopy);
    // Whether the user allows switching off although the app folder or the Dropbox copy is missing.
    bool disableWithoutDropboxCopy(const QString &path, const QString &text);
    void showSyncShortHelp(const QString &text);
    bool exportCompleterTextsAndClearFlag(const QString &appFolder);
    // The box of an open that failed without a box of its own.
    void showOpenFailed(const QString &path);
    void offerConverterDownload();
    // Offers the master-data export when the opened file is larger than the setting "file/FileSize".
    void warnOfFileSize(const QString &path);
    // The phases of exportMasterData, each failing after its message.
    bool exportSchema(QSqlDatabase &exportDatabase);
    bool exportMasterTables(QSqlDatabase &exportDatabase);
    bool exportMetaRows(QSqlDatabase &exportDatabase);
    bool exportProjectRow(QSqlDatabase &exportDatabase);
    bool exportLogos(QSqlDatabase &exportDatabase);
    bool exportImage(QSqlDatabase &exportDatabase, int id);
    bool exportEntryNumbers(QSqlDatabase &exportDatabase);
    bool exportNewEntry(QSqlDatabase &exportDatabase);
    bool markExportedTo(const QString &exportPath);
    // The project data sheet in the reports folder, else the template the user picks instead; empty when
    // none was picked.
    QString projectDataReportFile();
    // A template of the user's own reports; empty when none was picked.
    QString pickUserReport();
    QString projectName() const;
    void showSqlError(const QSqlError &error);
    void showExportFailed();
    // The index of the button the user chose; -1 when the box was closed otherwise.
    int askWithButtons(QMessageBox::Icon icon, const QString &title, const QString &text,
                       const QVector<platform::ui::CustomButton> &buttons,
                       const QString &informativeText = QString());

    Ui_VLXMainWindowClass ui;
    QDockWidget *dockEntryList = nullptr;
    QDockWidget *dockPrintPreview = nullptr;
    QDockWidget *dockEntryDate = nullptr;
    QDockWidget *dockSearch = nullptr;
    VLXEntryListWidget *dockWidgetEntryList = nullptr;
    VLXPrintPreviewWidget *dockWidgetPrintPreview = nullptr;
    VLXEntryDateWidget *dockWidgetEntryDate = nullptr;
    VLXSearchWidget *dockWidgetSearch = nullptr;
    VLXImageManagerWidget *imageManager1 = nullptr;
    VLXImageManagerWidget *imageManager2 = nullptr;
    VLXImageManagerWidget *imageManager3 = nullptr;
    VLXProjectDataWidget *projectDataWidget = nullptr;
    VLXTipsWidget *tipsWidget = nullptr;
    VLXLanguageWidget *languageWidget = nullptr;
    VLXMailDialog *mailDialog = nullptr;
    QLineEdit *lineEditEntryNumber = nullptr;
    // The report list's word on its current report: a finished one is not deleted.
    bool reportDeletable = true;
    VLXDocument *document = nullptr;
    QStringList recentFiles;
    QList<SyncFile> syncFiles;

    // Print, PDF and preview commands of the reports, the list printouts, the company list and the empty form
    // (vlxmainwindow_printcommands.cpp).
public:
    // A document with a valid state and its model of all reports.
    bool isDocumentOpen() const;

private slots:
    void on_actionFilePrintEntries_triggered();
    void on_actionFilePDFEntries_triggered();
    void on_actionFilePrintCurEntry_triggered();
    void on_actionFilePDFCurEntry_triggered();
    void on_actionFilePreviewEntry_triggered();
    void on_actionCompanyListPDF_triggered();
    void on_actionFilePrintEmptyEntry_triggered();
    void on_actionPrintoutSettings_triggered();
    // The twenty list printouts: list type to the printer or into a PDF file.
    void on_actionMangelListe_triggered();
    void on_actionMangelListePDF_triggered();
    void on_actionObstructionList_triggered();
    void on_actionObstructionListPDF_triggered();
    void on_actionDelayList_triggered();
    void on_actionDelayListPDF_triggered();
    void on_actionDirectiveList_triggered();
    void on_actionDirectiveListPDF_triggered();
    void on_actionAuxiliaryServiceList_triggered();
    void on_actionAuxiliaryServiceListPDF_triggered();
    void on_actionMaterialList_triggered();
    void on_actionMaterialListPDF_triggered();
    void on_actionMeasureList_triggered();
    void on_actionMeasureListPDF_triggered();
    void on_actionDeliveryList_triggered();
    void on_actionDeliveryListPDF_triggered();
    void on_actionTimeRecording_triggered();
    void on_actionTimeRecordingPDF_triggered();
    void on_actionEquipment_triggered();
    void on_actionEquipmentPDF_triggered();

private:
    // The project's name as the first part of the PDF names proposed, made a name of the folder proposed.
    QString projectNameForFiles() const;
    void warnNoEntryChosen();
    // One daily report printout of the ids in the output mode; fileName is the PDF proposal.
    void printEntries(int mode, const QList<int> &ids, const QString &fileName);
    void printEntryRow(int mode, int row);
    void printChosenEntries(int mode);
    void printCurrentEntry(int mode);
    void printList(int listType, bool pdf);
    void printCompanyList(bool pdf);

    // Exchange, project data, logo and photo commands (vlxmainwindow_exchange.cpp).
private slots:
    void on_actionEntrySendAsEmail_triggered();
    void on_actionEntryExportTextCompany_triggered();
    void on_actionEntryImportTextCompany_triggered();
    void on_actionEntryExportPocketPC_triggered();
    void on_actionEntryExportPocketPCCompany_triggered();
    void on_actionEntryImportPocketPC_triggered();
    void on_actionSettingsProjectData_triggered();
    void on_actionSettingsCompanyList_triggered();
    void on_actionFormatCompany_triggered();
    void on_actionSettingsProjectLogo_triggered();
    void on_actionViewPhotoAlbum_triggered();
    void on_actionUploadPhotoAlbum_triggered();
    void on_actionFotos_verkleinern_triggered();
    void on_actionExportImportSettings_triggered();

private:
    // Submits the pending edits and returns the id of the editor's current report; -1 without an open document,
    // or after the no-report warning.
    int submittedCurrentEntryId();
    // The question before a Pocket PC export; true when the user goes on.
    bool confirmPocketPcExport();
    // The Pocket PC scripts of the type, their errors shown.
    void runPocketPcScripts(int type, int entryId);
    // The project data dialog on the tab, then the title and header refreshed.
    void openProjectData(int tab);

    // Help, tips, about box and the update check (vlxmainwindow_help.cpp, vlxmainwindow_update.cpp).
public:
    // The folder of the program, where the help and the update checker are looked for beside. Tests point it
    // at a folder of their own; an empty folder restores the program's.
    static QString programFolder();
    static void setProgramFolder(const QString &folder);
    // The help file of the default locale's language, absolute and in native separators.
    static QString helpFilePath();
    // Opens the help file, at page unless page is null.
    void showHelp(const QString &page);

public slots:
    void displayTip();

private slots:
    void on_actionHelpHints_triggered();
    void on_actionHelpShowHelp_triggered();
    void on_actionHelpInfoDialog_triggered();
    // Indexes 1 to 8 are the editor's tabs; any other opens the help without page.
    void on_widgetEntry_doOpenHelp(int index);
    void on_actionUpdateTest_triggered();

public:
    // The update checker beside the program.
    static QString updateCheckerPath();
    // The update script of the language edition that the registry's "language" selects.
    static QUrl updateScriptUrl();
    // Tests send the update request to a server of their own (scheme, host and port of base); an invalid
    // base restores the editions' servers.
    static void setUpdateServerBase(const QUrl &base);
    // Some interface is up, no loopback, and has addresses.
    static bool isNetworkInterfaceUp();

public slots:
    void networkReplyFinished(QNetworkReply *reply);

private:
    void showUpdateError(const QString &text);
    static QString noConnectionText();
};
