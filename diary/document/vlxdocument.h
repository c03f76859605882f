#pragma once

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlRecord;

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

    QString fileVersion() const;
    void setFileVersion(const QString &version);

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
    void createModels();
    void deleteModels();

    bool openConnection(const QString &databasePath);
    void releaseConnection();
    void addDefaultUnits();
    qlonglong takeNextId(const QString &table);

    bool workingCopyNameTaken(const QString &path) const;
    int writeFileAs(const QString &path);
    int writeFileInPlace();

    bool m_migrated = false;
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
