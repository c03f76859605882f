#pragma once

#include "diary/document/vlxallentrytablemodel.h"

#include <QByteArray>
#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QSize>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class QDate;
class QPixmap;
class QScriptEngine;
class QSqlRecord;
class FieldJournal;
class ProjectFileCheck;
class ProjectFileConnection;
class VLXSqlTableModel;
class UnwrittenWorkingCopy;
class WorkingCopy;
class WorkingCopyInAdvance;
namespace platform::files {
class FileLock;
class OwnerFile;
}

// The settings key of the number of backups a save in place keeps (5 while unset).
inline const char backupCountSettingsKey[] = "file/NumberOfBackups";

// The one project document of the diary. While a document is open the connection "WLGDOC" works on a
// copy of the project file (its working copy beside it, or a working database in the private temporary
// folder for a new document); saving copies that back over the file after rotating its backups.
class VLXDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool state_valid READ state_valid)
    Q_PROPERTY(bool state_new READ state_new)
    Q_PROPERTY(bool state_modified READ state_modified)
    Q_PROPERTY(QString filepath READ filepath)
    Q_PROPERTY(QString filepath_working_copy READ filepath_working_copy)

public:
    // The columns of one table, by name, with their declared types as written in its CREATE TABLE statement.
    using TableColumns = QHash<QString, QString>;
    // The columns of every table of a file, by table name.
    using TableDefinitions = QHash<QString, TableColumns>;

    // The project row a new document starts with, by column.
    static QMap<QString, QVariant> newProjectRow();
    // Starts making the working database of an untitled document, with its tables, on a thread of its own: a
    // start makes it beside the window's making. The process's next newDocument() takes it up; an open of a file
    // before that removes it.
    static void prepareNewDocument();

    // What an open reads from the project file itself, through a connection of its own, while the working copy
    // is still being written; the defaults where nothing was read.
    struct StoredFacts {
        // No report's photos of a type need new positions.
        bool photosInOrder = false;
        // The valid inspection dates, as updateDates collects them; none when they could not be read.
        std::optional<QList<QDate>> reportDates;
        // The report numbers rise with the ids: the list's order is theirs.
        bool numbersRiseWithIds = false;
        // The number of reports; none when they could not be read.
        std::optional<int> reportCount;
        // Each report's number as the file holds it, with its id and lock state, in the order of the ids; none when
        // they could not be read.
        std::optional<VLXAllEntryTableModel::StoredValues> reportNumbers;
    };
    // Reads them on the calling thread, any thread.
    static StoredFacts readStoredFacts(const QString &path);

    explicit VLXDocument(QObject *parent = nullptr);
    // Deletes every file handed out by registerTempFile.
    ~VLXDocument() override;

    // The connection of the open document; not valid while none is registered.
    static QSqlDatabase database();

    // Makes a new untitled document from the schema; false while a document is open or when the
    // working database cannot be made.
    bool newDocument();
    // Opens a project file through its working copy beside it (copied from the file when missing, taken as it is
    // otherwise), brings an older schema up to date and announces the document. False while a document is open,
    // and when the file cannot be copied, opened or migrated; the messages of the latter two are shown here.
    // A copy begun in advance for this file is taken as the copy made now. Where it is still being written, the
    // document is shown and the window takes input meanwhile; the copy is taken up once written (awaitWorkingCopy).
    bool openDocument(const QString &path);
    bool openDocument(const QString &path, std::unique_ptr<WorkingCopyInAdvance> copyInAdvance);
    // Waits, the window painting but holding the user's input, until a working copy still being written is taken
    // up: whatever writes to the copy or the file (a save, the close) comes after. A copy that failed, or that
    // another diary took up, closes the document with its box. Whether a document is open.
    bool awaitWorkingCopy();
    // Reads path's pages before the document open now is closed for it: a damaged or unreadable file is refused
    // with its box. Where a working copy lies beside it, the open judges that instead.
    bool pagesReadable(const QString &path);
    // The last open was refused with a box of its own: another program kept writing the file, another diary has
    // it open, it is damaged or could not be read.
    bool openRefusalShown() const { return m_openRefusalShown; }
    // The last open was stopped by the user in its wait box; it left nothing of the file behind.
    bool openCancelled() const { return m_openCancelled; }
    // The results of saveDocument beyond saved (0), refused or cancelled (1) and error (2). Neither writes anything.
    enum SaveAnswer {
        // The file was changed by another program since the open, and the user keeps both: the document is to be
        // saved under another name.
        SaveUnderAnotherName = 3,
        // The chosen name has a working copy that a session which ended without closing left, and the user takes
        // it up: that file is to be opened with it, after the document is closed.
        TakeUpLeftWorkingCopy = 4,
    };
    // Saves under path, or in place for an empty path: 0 saved, 1 refused or cancelled, 2 error, or a SaveAnswer.
    // An error has been shown in a box that names the file and the reason, and leaves the document open as it
    // was; only a file found damaged by the open's check closes it.
    int saveDocument(const QString &path);
    // Copies the project file to target, which must not exist, keeping its time. What another program's
    // write-ahead log holds is brought into the file first, so that both hold it.
    bool copyFileTo(const QString &target, QString *reason = nullptr) const;
    // Why a project file cannot be saved in place; None where it can. The file is replaced through a new one beside
    // it, which needs its folder writable too.
    enum class InPlaceObstacle { None, MissingFolder, MissingFile, NoWritePermission, FolderNotWritable };
    static InPlaceObstacle inPlaceObstacle(const QString &path);
    // Writes the newest of the twelve automatic settings backups, of the settings as they are now, once the user
    // has the window again (DeferredSideFiles); false, with a box, where their folder cannot be made.
    bool exportSettings();
    // Closes without committing; false when nothing was open or the working copy could not be removed. A working
    // copy whose disk fails is left with what the report held unsubmitted, for the next open of the file to offer.
    bool closeDocument();
    // Why the working copy's disk fails: it refused edits that wait in their models, or it cannot be read; empty
    // while it works.
    QString workingCopyFailure() const;
    // Why a save as onto another disk cannot take the document, which it writes from what the connection still
    // reads: a page can be read neither from the disk nor from the connection's cache. Empty where it can.
    QString saveAsRefusal() const;
    // What a working copy whose disk fails keeps unsaved, where, and when it is offered again.
    QString keptWhileDiskFails() const;
    // What a save as onto another disk does with the edits the working copy's disk refused, or why it cannot.
    QString saveAsWhileDiskFails() const;
    // Keeps the changes of the report being edited beside the working copy until they are submitted.
    FieldJournal *fieldJournal() const { return m_fieldJournal; }
    // A fresh temporary file name, removed when the document is destroyed. Nothing is created.
    QString registerTempFile(const QString &suffix);
    // registerTempFile for a script; the name becomes lastTempFile.
    QString registerScriptTempFile(const QString &suffix);
    // The name last handed to a script, "" until then; closing the document keeps it.
    QString lastTempFile() const { return m_lastTempFile; }
    // The open document's own temporary folder, where image files for scripts go; "" while none is open.
    QString tempFolder() const { return m_tempFolder; }
    // The photo-album folder name that scripts read; "" until set.
    void setPhotoAlbumDir(const QString &name) { m_photoAlbumDir = name; }
    QString photoAlbumDir() const { return m_photoAlbumDir; }

    bool state_valid() const;
    bool state_new() const;
    // Whether the last change to another file (documentFileChanged) made a model select anew, which resets its
    // views; the others kept their rows.
    bool modelsReadAnew() const;
    // Always true; unsaved changes are tracked by documentModified.
    bool state_modified() const;
    QString filepath() const;
    QString filepath_working_copy() const;
    // The open file was brought from an older format; saving asks first.
    bool migrated() const;
    // Cleared by a caller that has asked the user already, so that the save asks nothing more.
    void setMigrated(bool migrated);

    // Meta keys of the file, read and written through the meta model.
    QString fileVersion() const;
    // Writes "fileversion" into an existing row and submits; never adds the row.
    void setFileVersion(const QString &version);
    // Takes "fileversion" into fileVersion(); without the row the version read before stays.
    void readFileVersion();
    // Sets "NoFileSizeWarning" to 1, adding the row when there is none, and submits.
    void setNoFileSizeWarning();
    // "NoFileSizeWarning" as a number; 0 when absent or not a number.
    int noFileSizeWarning();
    bool isExportedTo();

    // The project-level models, made by createModels and gone after deleteModels (null then). Each is read
    // and edited with manual submission, except the predecessor numbers, which keep Qt's default strategy.
    VLXSqlTableModel *modelMeta() const;
    VLXSqlTableModel *modelVlx() const;
    VLXSqlTableModel *modelAddressList() const;
    // The items of one address list, made on the first request for the id.
    VLXSqlTableModel *modelAddressListItem(int addressListId);
    VLXSqlTableModel *modelCompany1() const;
    VLXSqlTableModel *modelCompany2() const;
    VLXSqlTableModel *modelExternalEntryNumber() const;
    VLXAllEntryTableModel *modelEntryAll() const;
    // The order in which the report model of a file being opened reads its rows: that of the view that lists
    // them, so that the view need not read them again. The file's order unless set, and for every other model.
    void setReportOrder(const QString &field, Qt::SortOrder order);

    // Makes every project-level model that does not exist yet; a new report model reads every report's number
    // with the draft suffix as its lock state has it (shownNumber), whatever the file holds.
    // inReportOrder: the report model reads its rows in the order set by setReportOrder.
    // factsAwaited: the facts read beside the copy follow; until told, the report model reads along the ids where
    // that order is by number, and leaves its rows uncounted.
    // reportsSelected: the report model selects its rows now, else the caller selects them.
    void createModels(bool inReportOrder = false, bool factsAwaited = false, bool reportsSelected = true);
    void createAddressListItemModel(int addressListId);
    // The kinds of per-report models, in the order of their maps.
    enum EntryModel {
        EntryAttendee,
        EntryWorkforce,
        EntryTimeRecording,
        EntryDelay,
        EntryObstruction,
        EntryDfcy,
        EntryAcceptance,
        EntryPhoto1,
        EntryPhoto2,
        EntryPhoto3,
        EntryDirective,
        EntryAuxiliaryservice,
        EntryConstructionmeasure,
        EntryConstructionmaterial,
        EntryScheduleddelivery,
        EntryTelephoneNotice,
        EntryConcern,
        EntryEquipment,
        EntryModelCount
    };
    // The 18 models of one report, by its id (not its row): one per sub-table, and one per type of the
    // progress, photo and task tables. Each is made at its first request, also for an id that names no report,
    // so that a report shown reads only the tables somebody looks at. Only the models of the last few reports
    // asked for are kept: a request for another report may delete the models of the one asked for longest ago,
    // unless one of them holds changes not yet submitted. So a model pointer is good only until the next request
    // for another report (or until deleteModels): whoever changes to another report asks for its models again,
    // and never keeps a pointer across that change. Views of a deleted model are left empty.
    VLXSqlTableModel *modelEntryAttendee(int entryId);
    VLXSqlTableModel *modelEntryWorkforce(int entryId);
    VLXSqlTableModel *modelEntryTimeRecording(int entryId);
    VLXSqlTableModel *modelEntryDelay(int entryId);
    VLXSqlTableModel *modelEntryObstruction(int entryId);
    VLXSqlTableModel *modelEntryDfcy(int entryId);
    VLXSqlTableModel *modelEntryAcceptance(int entryId);
    VLXSqlTableModel *modelEntryPhoto1(int entryId);
    VLXSqlTableModel *modelEntryPhoto2(int entryId);
    VLXSqlTableModel *modelEntryPhoto3(int entryId);
    VLXSqlTableModel *modelEntryDirective(int entryId);
    VLXSqlTableModel *modelEntryAuxiliaryservice(int entryId);
    VLXSqlTableModel *modelEntryConstructionmeasure(int entryId);
    VLXSqlTableModel *modelEntryConstructionmaterial(int entryId);
    VLXSqlTableModel *modelEntryScheduleddelivery(int entryId);
    VLXSqlTableModel *modelEntryTelephoneNotice(int entryId);
    VLXSqlTableModel *modelEntryConcern(int entryId);
    VLXSqlTableModel *modelEntryEquipment(int entryId);
    // The report's model of a kind, made when it does not exist yet, kept as the latest asked for.
    VLXSqlTableModel *entryModel(EntryModel kind, int entryId);
    // Makes every model of the report that does not exist yet and keeps them as the latest asked for.
    void createEntryModels(int entryId);
    // The report's model of a kind when it exists, so that it may hold changes not yet submitted; else null.
    // Makes nothing and leaves the models kept as they are.
    VLXSqlTableModel *existingEntryModel(EntryModel kind, int entryId) const;
    // What the models of a kind select, for readers that go over the rows of all reports at once: their table,
    // the row type they filter on (0 for none) and the value type of each typed column.
    struct EntryTableSelection {
        QString table;
        int type = 0;
        QHash<QString, int> columnTypes;
    };
    EntryTableSelection entryTableSelection(EntryModel kind);
    // The report whose models were asked for last (the editor's, while it shows a report); -1 when none.
    int latestEntryModelsId() const;
    // Deletes every model without submitting it.
    void deleteModels();

    // Report numbers: zero-padded digits (the first report's width, at least 3), at most one letter, and
    // " (Entwurf)" while the report is not locked. Rows are rows of the report model.
    //
    // Makes a new draft report after the highest number (pending in the report model, not submitted); widens
    // every number at 999 and 9999, refuses at 99999 and asks before reusing a predecessor file's number.
    // The new row, where the report model's sort order puts it, or -1.
    int appendEntry();
    // Adds or removes the draft suffix of the number a report holds to match its lock state; not submitted.
    void updateDisplayNumber(int row);
    // The number with the draft suffix added or removed to match the lock state.
    static QString displayNumber(const QString &number, bool locked);
    // How the report model shows a number: with the draft suffix added or removed as displayNumber has it, and
    // otherwise as it is.
    static QString shownNumber(const QString &number, bool locked);
    // Prepends one "0" to every report number and submits, when width (4 or 5) differs from the first report's.
    void widenEntryNumbers(int width);
    int entryNumberDigits(int row) const;
    // The width the digits of every report number are padded to: the first report's, at least 3.
    int entryNumberWidth() const;
    // A report number as a user types it ("1", "01", "12a", blanks around it; empty counts as 0) with its digits
    // padded to the project's width, as the reports carry it. Text that is no report number comes back as typed.
    QString entryNumberAtWidth(const QString &typed) const;
    // The length of the leading digit run; -1 for a text that is empty or starts otherwise.
    static int numberDigits(const QString &text);
    // The digits and the letter, without the suffix.
    QString entryNumberText(int row) const;
    QString externalEntryNumberText(int row) const;
    int entryNumberValue(int row) const;
    // The letter after the digits; the null character when there is none.
    QChar entryNumberLetter(int row) const;
    int maxEntryNumberValue() const;
    int maxEntryId() const;

    // New rows with their defaults at the end of their model, not submitted: the new row, or -1.
    int appendAddressList();
    int appendAddressListItem(int addressListId);
    int appendCompany1(const QString &type);
    int appendCompany2();
    // Rows of a report's sub-tables, by the report's id; photos take an image id of 0 for none.
    int appendEntryAttendee(int entryId);
    int appendEntryWorkforce(int entryId);
    int appendEntryTimeRecording(int entryId, int workforceId);
    int appendEntryDelay(int entryId);
    int appendEntryObstruction(int entryId);
    int appendEntryDfcy(int entryId);
    int appendEntryAcceptance(int entryId);
    int appendEntryPhoto1(int entryId, const QDate &date, const QString &caption, int imageId);
    int appendEntryPhoto2(int entryId, const QDate &date, const QString &caption, int imageId);
    int appendEntryPhoto3(int entryId, const QDate &date, const QString &caption, int imageId);
    int appendEntryDirective(int entryId);
    int appendEntryAuxiliaryservice(int entryId);
    int appendEntryConstructionmeasure(int entryId);
    int appendEntryConstructionmaterial(int entryId);
    int appendEntryScheduleddelivery(int entryId);
    int appendEntryTelephoneNotice(int entryId);
    int appendEntryConcern(int entryId);
    int appendEntryEquipment(int entryId);

    // Whole reports, addressed by their row in the report model.
    //
    // A new draft report with the next number and every other field of the source, and the source's sub-table
    // rows except photos; all in one transaction. The new row, or -1 when no report could be made or stored.
    int copyEntry(int row);
    // Writes the lock flag, adjusts the draft suffix, freezes the report's companies and submits the report
    // model; the result of that submit.
    bool setEntryLocked(int row, bool locked);
    // Points the report's rows at frozen copies of the list companies they name, made for this report.
    void freezeEntryCompanies(int row);
    // Adds every positive company id of the report's rows to companies, mapped to -1.
    void collectEntryCompanyIds(int row, QMap<int, int> &companies);
    // Copies every list company that companies holds and maps its id to the copy's.
    void freezeCollectedCompanies(QMap<int, int> &companies);
    // Copies a row of company list 1 or 2 as category -1 or -2 and submits; the copy's id, or -1.
    int copyCompanyFrozen(int companyRow, int category);
    // Rewrites the report's company ids through companies and submits every model of the report.
    void redirectEntryCompanyIds(int row, const QMap<int, int> &companies);
    // Removes the report's sub-table rows model by model, then the report row; false at the first failed
    // submit. Images and frozen companies stay.
    bool deleteEntry(int row);

    // The catalogue of the open connection; empty when it cannot be read.
    static TableDefinitions readTableDefinitions();
    // The columns that a table's CREATE TABLE statement declares. Pieces between commas without a blank are
    // passed over, so table constraints without one and columns without a type yield nothing.
    static TableColumns parseTableColumns(const QString &createStatement);

    // The pictures of the file, each stored as a JPEG scaled to the photo size with a JPEG thumbnail.
    //
    // Stores a picture file scaled so that its longer side is the setting "foto/imagesize" (600 while unset),
    // smaller pictures enlarged; the new id, or -1 when the file is no picture, the size is not positive or the
    // row cannot be stored.
    int createImage(const QString &path);
    // What createImage stores of a picture file: the picture scaled to size, turned upright as its EXIF
    // orientation asks, and its thumbnail, as JPEGs. Made without the database, so it may be made on another thread; null when the file is no picture or the size
    // is not positive.
    struct ScaledImage {
        QByteArray image;
        QSize imageSize;
        QByteArray thumbnail;
        QSize thumbnailSize;
        bool isNull() const { return image.isEmpty(); }
    };
    static ScaledImage scaleImage(const QString &path, int size);
    // The photo size, "foto/imagesize" (600 while unset).
    static int imageSize();
    // The new id of the stored picture, or -1 when it is null or the row cannot be stored.
    int storeImage(const ScaledImage &image);
    // Fills the content types and pixel sizes of picture and thumbnail into metadata, keeping its other keys;
    // false, and metadata untouched, when there is no such picture.
    bool imageMetadata(int id, QVariantMap &metadata);
    // True when the statement ran, also when no picture had the id.
    bool deleteImage(int id);
    // Stored bytes; null when there is no such picture.
    QByteArray imageData(int id);
    QByteArray thumbnailData(int id);
    // Null when the bytes are missing or no picture, or when PictureReader refuses the picture; refusal then
    // tells why.
    QPixmap imagePixmap(int id, QString *refusal = nullptr);
    QPixmap thumbnailPixmap(int id);
    // The picture or thumbnail as a file in the document's temporary folder, written on the first request and
    // kept until the document closes: its full path, or only its file name for an upload. "" when there is no
    // such picture or the file cannot be written.
    QString imagePath(int id);
    QString imagePath4Upload(int id);
    QString imageThumbnailPath(int id);
    QString imageThumbnailPath4Upload(int id);
    // The ids of all pictures; empty when they cannot be read.
    QList<int> imageIds();

    // Makes the document the global `document` of a script engine, as an object the engine owns.
    void registerScriptObject(QScriptEngine *engine);

    // Nested exclusive transactions: only the outermost begin and end reach the database.
    void beginTransaction();
    void endTransaction();

    // A name in the process's private temporary folder that did not exist when it was returned: "wlg_temp."
    // and six random characters, then a point and the suffix when one is given (an empty suffix leaves the
    // trailing point). Empty when the folder cannot be made; the caller reports that.
    static QString tempFileName();
    static QString tempFileName(const QString &suffix);

    // The statements of the schema resource, in order: its tables, then the indexes of the selects by report and
    // address list. Empty when the resource cannot be read.
    static QStringList schemaStatements();
    // Runs the statements of the schema resource on an empty database, in order; false at the first
    // that fails.
    static bool createSchema(const QSqlDatabase &database);

signals:
    // Once the document is complete: after an opened file's fix-ups and after a new document's first report.
    void documentOpened(VLXDocument *document);
    void documentClosed(VLXDocument *document);
    // The document works on another file now, saved under another name; its models go on with it, and whatever
    // the window shows of them stays shown (see modelsReadAnew).
    void documentFileChanged(VLXDocument *document);
    void checkForSubmit();
    // A report's model was made, selected from the file; whoever follows the report's changes joins it.
    void entryModelMade(VLXDocument::EntryModel kind, int entryId, VLXSqlTableModel *model);

public slots:
    // Connected to primeInsert of the table models: gives a new row without an id the next id of its
    // table. When no id can be taken, `id` is left null and the row must not be stored.
    void sqlTableIdGenerator(int row, QSqlRecord &record);

private:
    struct EntryModelSetup;

    // One column of a model: header text (a source text of this class's translations; null for none), value
    // type (QVariant::Type, 0 for none) and editor kind (0 for none).
    struct ColumnSetup {
        const char *field;
        const char *header;
        int type;
        int editor;
    };

    // Configures a new model in the document's order (strategy, table, filter, sort, headers, value types,
    // editor kinds), selects it and joins a table with an `id` to the id allocator.
    VLXSqlTableModel *configureModel(VLXSqlTableModel *model, const QString &table, const QString &filter,
                                     const QVector<ColumnSetup> &columns, bool manualSubmit = true,
                                     const QString &sortField = QString(),
                                     Qt::SortOrder sortOrder = Qt::AscendingOrder, bool selected = true);
    EntryModelSetup entryModelSetup(EntryModel kind);
    VLXSqlTableModel *createEntryModel(EntryModel kind, int entryId);
    // Deletes the models of the reports asked for longest ago beyond the kept number, except those holding
    // changes not yet submitted, and except the latest.
    void trimEntryModels();
    bool entryModelsPending(int entryId) const;
    void releaseEntryModels(int entryId);
    // The columns of a table of the open connection, read from the database once per connection.
    QSqlRecord tableRecord(const QString &table);
    int appendEntryRow(EntryModel kind, int entryId, QMap<QString, QVariant> values);
    int appendEntryPhoto(EntryModel kind, int type, int entryId, const QDate &date, const QString &caption,
                         int imageId);
    void copyEntryRows(EntryModel kind, int (VLXDocument::*append)(int), int sourceId, int targetId);
    void copyEntryWorkforce(int sourceId, int targetId);
    // Copies the fields of a row into a row of a model of the same table, all but the skipped ones.
    static void copyRowValues(VLXSqlTableModel *source, int sourceRow, VLXSqlTableModel *target, int targetRow,
                              const QStringList &skipped);
    int entryId(int row) const;
    bool isEntryRow(int row) const;
    QString entryNumber(int row) const;
    bool confirmPredecessorNumber(const QString &number);

    // stillWritten: the copy in advance the connection works on while it is still being written, for the
    // document to take up once it is.
    bool openWorkingCopy(const WorkingCopy &workingSet, WorkingCopyInAdvance *copyInAdvance,
                         std::unique_ptr<UnwrittenWorkingCopy> *stillWritten);
    // What a working copy the open copied or took up needs once it lies beside the file, locked: with copiedNow
    // the check of the file copied, and its write permission.
    void prepareWorkingCopy(const QString &path, const QString &workingCopy, bool copiedNow, bool recordLocks);
    // Selects the report model's rows in a thread of their own, under the wait box; false when the user stopped
    // the open there.
    bool selectReportsWaiting(const QString &path);
    // Once the copy the open document was opened from has been written (m_unwritten): the connection works on it
    // from then on. Waits for the copying thread's end where it has not come yet. False, with the box, where the
    // copy failed or another diary took it up: the document is closed then.
    bool takeUpWorkingCopy();
    // Locks the working copy against other diaries (m_workingCopyLock); false, with the box, where another process
    // holds it.
    bool lockWorkingCopy(const WorkingCopy &workingSet);
    // The same without the box.
    bool takeWorkingCopyLock(const QString &workingCopy);
    // SQLite may lock the working copy: its file system takes record locks.
    bool workingCopyTakesRecordLocks() const;
    void showOpenedElsewhere(const WorkingCopy &workingSet);
    // Tells the user once the owner file of the open file names another working diary, found by its refresh.
    void watchOwner();
    void showOpenFailure(const QString &file, const QString &reason);
    // The diary's tables in the connection's file are tables, not views or the like; else the open is refused
    // with a box naming the object.
    bool diaryTablesAreTables(const QString &path);
    // The open's reason for a copy of the file that failed: a right the user lacks, else the system's.
    static QString openFailureReason(const WorkingCopy &workingSet, const QString &reason);
    // The warning that the file cannot be saved in place, naming why, and a diary that holds it beside it.
    void warnWhenReadOnly(const WorkingCopy &workingSet);
    // The connection's file holds the tables every project file has.
    bool hasRequiredTables();
    // Drops the file's triggers, noted for the open's notice; before anything is written, since they would run on
    // it.
    bool dropTriggers();
    // Brings an older file's schema up to date, step by step; the required tables are there.
    bool migrateSchema();
    // Drops the transaction that is open, at whatever depth, so that nothing of it reaches the file.
    void rollbackTransaction();
    // True when companies were frozen.
    bool freezeCompaniesOfLockedEntries();
    // The photos of a report and type that do not run 1 to m get those positions, in their order.
    void renumberPhotoPositions();
    // Finds the reports and types of the connection's file whose photos need new positions; false when they
    // cannot be read.
    static bool misnumberedPhotoGroups(const QSqlDatabase &connection, QList<QPair<int, int>> &groups);
    // The picture or thumbnail written into the temporary folder; "" on failure.
    QString exportedImageFile(int id, bool thumbnail);

    // justMade: the file was made by this open, not taken up from an earlier run, or was just saved whole: its
    // first write need not wait for the disk. recordLocks: false where the file's file system takes none, so that
    // SQLite locks nothing. unwritten: the file is a working copy still being written, opened through it.
    bool openConnection(const QString &databasePath, bool justMade, bool recordLocks = true,
                        const UnwrittenWorkingCopy *unwritten = nullptr);
    // The connection opened anew on another file, models and queries kept: each model selects anew
    // (reselectModels).
    bool reconnect(const QString &databasePath, bool justMade, bool recordLocks);
    bool connectTo(QSqlDatabase connection, const QString &databasePath, bool justMade, bool recordLocks,
                   const UnwrittenWorkingCopy *unwritten);
    // A new working database in the private temporary folder with its tables, made through a connection of the
    // calling thread's own; "" on failure.
    static QString makeWorkingDatabase();
    static void removeDatabaseFile(const QString &path);
    // Every model made, project-level and of the reports.
    QList<VLXSqlTableModel *> models() const;
    // False when a model had to select anew. editsKept: the new connection's file holds what the former held,
    // and the models keep the edits they hold not yet submitted.
    bool reselectModels(bool editsKept = false);
    void releaseConnection();
    void addDefaultUnits();
    qlonglong takeNextId(const QString &table);

    // The check of an opened file's pages. A leftover working copy that another diary works on is left alone, the
    // open refused with a box; one that is not is locked and checked: a damaged one is renamed and a fresh copy of
    // the file taken, one that cannot be read refuses the open with a box naming the reason; false when the open
    // cannot go on. A fresh copy's file is checked in a thread; its result is followed once the open is over: a
    // damaged file closes the document (or, after a failed open, loses its working copy) with a box, one that
    // could not be checked is not judged. Saving writes the new file while the check runs, waits for the result
    // before the new file replaces any, and refuses a damaged file.
    bool takeUpLeftWorkingCopy(const WorkingCopy &workingSet);
    void setAsideDamagedWorkingCopy(const WorkingCopy &workingSet);
    void startFileCheck(const QString &path, bool recordLocks);
    bool followFileCheck(bool opened, const QString &workingCopy);
    // Starts the check once the window shows the file, and follows its verdict.
    void watchFileCheck();
    // Waits for a running check; true, the check done with, unless it found the open file damaged.
    bool fileCheckPasses();
    // What fileCheckPasses answers; a damaged file is closed with the box.
    bool settleFileCheck();
    void showDamagedFile(const QString &path);
    void showNotAProject(const QString &path);

    // The steps of saveDocument, in their order. Each answers 0 to go on, else the save's result, its box shown.
    struct SaveRun;
    // Takes the target for this diary: the open file's owner file stands again, another file is taken.
    int holdSaveTarget(SaveRun &save);
    // Keeps other programs from writing the target until the new file has taken its place.
    int keepWritersOut(SaveRun &save);
    void letWritersIn(SaveRun &save);
    // Closes the target's connection for a file system that replaces no file that is open.
    void releaseSaveTarget(SaveRun &save);
    // The check's verdict and the questions: a working copy left under the new name, a file that may not be
    // written, one another program changed, an older format.
    int askBeforeSaving(SaveRun &save);
    int settleLeftWorkingCopy(SaveRun &save);
    // Writes the file, rescuing the document from a failing working copy first; a failure is shown.
    int writeSavedFile(SaveRun &save);
    // The file saved: the document goes on with it, in place or on the new file's working copy.
    int goOnAfterSave(SaveRun &save);
    int goOnWithNewWorkingCopy(SaveRun &save);
    // 0 where the save holds its target against other writers (or no program writes it through SQLite); else
    // the result of the save, its box shown.
    int refuseWhenNotHeld(const ProjectFileConnection &writersKeptOut, const QString &target);
    bool workingCopyNameTaken(const WorkingCopy &workingSet) const;
    // Whether a working copy left beside path is taken up (0), replaced (1) or the save cancelled (else).
    int askAboutLeftWorkingCopy(const WorkingCopy &workingSet);
    // The file changed since the open or the last save: true when the user has it overwritten.
    bool confirmOverwritingChangedFile();
    // Write the file while the connection stays open; false with the system's reason, or without one where the
    // check of the opened file refuses it (fileCheckPasses), leaving the file, the working copy and the backups as
    // they were. A working copy that lost its name is written anew from the connection, for save as beside the
    // new file. The file in place is read, where it must be copied, through fileDescriptor (-1: by
    // its name).
    // How a save as comes by the working copy beside the new file.
    enum class NewWorkingCopy {
        // Saved as the own file: the working copy stays.
        Kept,
        // The working copy lost its name: written from the connection.
        FromConnection,
        // Onto another file system: copied before the file is written.
        Copied,
        // On the same file system: renamed once the file is saved and the connection closed (moveWorkingCopy).
        Moved
    };
    NewWorkingCopy newWorkingCopyFor(const WorkingCopy &workingSet, bool workingCopyGone) const;
    bool writeFileAs(const WorkingCopy &workingSet, NewWorkingCopy newWorkingCopy, bool replaceLeftWorkingCopy,
                     const std::function<void()> &releaseTarget, QString *reason);
    // Goes on with a working copy beside path, written from what the connection still reads, and submits the
    // models' edits into it. False with the reason: where the copy failed, the document is as it was; where a
    // submit failed, it is on the new working copy, the edits waiting; where the new copy could not be opened, it
    // is closed.
    bool takeWorkingCopyBeside(const WorkingCopy &workingSet, bool replaceLeftWorkingCopy, QString *reason);
    bool copyWorkingCopy(const QString &source, const QString &target, bool replace, QString *reason) const;
    // Runs write, which writes the new file from the working copy and what goes with it, in a thread of its own
    // while the window goes on without its user's input; a check of the opened file still under way ends meanwhile,
    // its verdict left to the caller (fileCheckPasses). What write answers, false also where the document was
    // closed meanwhile.
    bool writeWhileWindowGoesOn(const std::function<bool()> &write);
    // Gives the closed working copy at previous the new file's working copy name (m_filepathWorkingCopy), or,
    // where it cannot be renamed, a copy of it.
    bool moveWorkingCopy(const QString &previous, bool replaceLeftWorkingCopy, QString *reason);
    bool writeFileInPlace(int fileDescriptor, const std::function<void()> &releaseFile, QString *reason);
    // Takes back the locks on the working copy that reading it through another descriptor ended; saved: the file
    // was just saved from it whole.
    void relockWorkingCopy(bool saved = false);

    bool m_migrated = false;
    // The triggers of the open's file that its working copy lost.
    QStringList m_triggersRemoved;
    VLXSqlTableModel *m_modelMeta = nullptr;
    VLXSqlTableModel *m_modelVlx = nullptr;
    VLXSqlTableModel *m_modelAddressList = nullptr;
    QMap<int, VLXSqlTableModel *> m_modelAddressListItems;
    VLXSqlTableModel *m_modelCompany1 = nullptr;
    VLXSqlTableModel *m_modelCompany2 = nullptr;
    VLXSqlTableModel *m_modelExternalEntryNumber = nullptr;
    VLXAllEntryTableModel *m_modelEntryAll = nullptr;
    QString m_reportOrderField;
    Qt::SortOrder m_reportOrder = Qt::AscendingOrder;
    QMap<int, VLXSqlTableModel *> m_entryModels[EntryModelCount];
    // The ids of the reports whose models exist, the latest asked for last.
    QList<int> m_entryModelUse;
    QHash<QString, QSqlRecord> m_tableRecords;
    bool m_stateValid = false;
    bool m_stateNew = true;
    bool m_modelsReadAnew = false;
    QString m_filepath;
    QString m_filepathWorkingCopy;
    ProjectFileCheck *m_fileCheck = nullptr;
    // A save writes the file in a thread: it follows the check's verdict itself once written.
    bool m_writingFile = false;
    // The lines of the box that tells what a crash's working copy brought back, as the open found them.
    QStringList m_changesTakenUp;
    // Why the close that left that working copy could not save it, where it was a close and not a crash.
    std::optional<QString> m_closedUnsaved;
    FieldJournal *m_fieldJournal;
    // The project file, remembered as the open copied it or the last save wrote it, and kept open, so that SQLite
    // counts the commits of other programs since.
    std::unique_ptr<ProjectFileConnection> m_fileConnection;
    // Keeps other diaries off the working copy while the document works on it.
    std::unique_ptr<platform::files::FileLock> m_workingCopyLock;
    // Tells diaries on every mount of the folder that this one works on the file (null where none could be
    // written). It goes after the working copy.
    std::unique_ptr<platform::files::OwnerFile> m_owner;
    // The owner file of a document closed on a failing disk, which could not remove it: it goes at the next open,
    // before that open finds it naming this diary.
    std::unique_ptr<platform::files::OwnerFile> m_ownerOnFailingDisk;
    // The copy the open document was opened from while it is still being written, and the connection's file on
    // it; the latter goes first.
    std::unique_ptr<WorkingCopyInAdvance> m_copyInAdvance;
    std::unique_ptr<UnwrittenWorkingCopy> m_unwritten;
    bool m_openRefusalShown = false;
    bool m_openCancelled = false;
    QString m_tempFolder;
    QString m_lastTempFile;
    QString m_photoAlbumDir;
    QMap<int, QString> m_exportedImages;
    QMap<int, QString> m_exportedThumbnails;
    QStringList m_tempFiles;
    int m_transactionDepth = 0;
    QString m_fileVersion;
};

// The document of the process, set by its constructor.
extern VLXDocument *currentDocument;
