#pragma once

#include <QChar>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlRecord;
class VLXAllEntryTableModel;
class VLXSqlTableModel;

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
    explicit VLXDocument(QObject *parent = nullptr);
    // Deletes every file handed out by registerTempFile.
    ~VLXDocument() override;

    // The connection of the open document; not valid while none is registered.
    static QSqlDatabase database();

    // Makes a new untitled document from the schema; false while a document is open or when the
    // working database cannot be made.
    bool newDocument();
    // Saves under path, or in place for an empty path: 0 saved, 1 refused or cancelled, 2 error.
    int saveDocument(const QString &path);
    // Writes the newest of the twelve automatic settings backups.
    bool exportSettings();
    // Closes without committing; false when nothing was open or the working copy could not be removed.
    bool closeDocument();
    // A fresh temporary file name, removed when the document is destroyed. Nothing is created.
    QString registerTempFile(const QString &suffix);

    bool state_valid() const;
    bool state_new() const;
    // Always true; unsaved changes are tracked by documentModified.
    bool state_modified() const;
    QString filepath() const;
    QString filepath_working_copy() const;
    // The open file was brought from an older format; saving asks first.
    bool migrated() const;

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

    // Makes every project-level model that does not exist yet; a new report model brings the draft suffix of
    // every report into line with its lock state, as pending changes.
    void createModels();
    void createAddressListItemModel(int addressListId);
    // Deletes every model without submitting it.
    void deleteModels();

    // Report numbers: zero-padded digits (the first report's width, at least 3), at most one letter, and
    // " (Entwurf)" while the report is not locked. Rows are rows of the report model.
    //
    // Makes a new draft report after the highest number (pending in the report model, not submitted); widens
    // every number at 999 and 9999, refuses at 99999 and asks before reusing a predecessor file's number.
    // The new row, or -1.
    int appendEntry();
    // Adds or removes the draft suffix of a report to match its lock state; not submitted.
    void updateDisplayNumber(int row);
    // Prepends one "0" to every report number and submits, when width (4 or 5) differs from the first report's.
    void widenEntryNumbers(int width);
    int entryNumberDigits(int row) const;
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

    // Nested exclusive transactions: only the outermost begin and end reach the database.
    void beginTransaction();
    void endTransaction();

    // A name in the private temporary folder that did not exist when it was returned: "wlg_temp.", the
    // tick count, a point and a pseudo-random number, then a point and the suffix when one is given
    // (an empty suffix leaves the trailing point).
    static QString tempFileName();
    static QString tempFileName(const QString &suffix);

    // Runs the statements of the schema resource on an empty database, in order; false at the first
    // that fails.
    static bool createSchema(const QSqlDatabase &database);

signals:
    void documentOpened(VLXDocument *document);
    void documentClosed(VLXDocument *document);
    void checkForSubmit();

public slots:
    // Connected to primeInsert of the table models: gives a new row without an id the next id of its
    // table. When no id can be taken, `id` is left null and the row must not be stored.
    void sqlTableIdGenerator(int row, QSqlRecord &record);

private:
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
                                     const QString &sortField = QString());
    static QMap<QString, QVariant> newProjectRow();
    QString entryNumber(int row) const;
    bool confirmPredecessorNumber(const QString &number);

    bool openConnection(const QString &databasePath);
    void releaseConnection();
    void addDefaultUnits();
    qlonglong takeNextId(const QString &table);

    bool workingCopyNameTaken(const QString &path) const;
    int writeFileAs(const QString &path);
    int writeFileInPlace();

    bool m_migrated = false;
    VLXSqlTableModel *m_modelMeta = nullptr;
    VLXSqlTableModel *m_modelVlx = nullptr;
    VLXSqlTableModel *m_modelAddressList = nullptr;
    QMap<int, VLXSqlTableModel *> m_modelAddressListItems;
    VLXSqlTableModel *m_modelCompany1 = nullptr;
    VLXSqlTableModel *m_modelCompany2 = nullptr;
    VLXSqlTableModel *m_modelExternalEntryNumber = nullptr;
    VLXAllEntryTableModel *m_modelEntryAll = nullptr;
    bool m_stateValid = false;
    bool m_stateNew = true;
    QString m_filepath;
    QString m_filepathWorkingCopy;
    QString m_tempFolder;
    QMap<int, QString> m_exportedImages;
    QMap<int, QString> m_exportedThumbnails;
    QStringList m_tempFiles;
    int m_transactionDepth = 0;
    QString m_fileVersion;
};

// The document of the process, set by its constructor.
extern VLXDocument *currentDocument;
