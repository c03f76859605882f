#pragma once

#include "platform/ftp/urlinfo.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class VLXDocument;
class VLXFtpHandler;

// Builds a photo album with an upload script and uploads its page and photos to an FTP server.
class VLXPhotoAlbumUploadDialog : public QDialog
{
    Q_OBJECT

public:
    VLXPhotoAlbumUploadDialog(QWidget *parent, VLXDocument *document);
    ~VLXPhotoAlbumUploadDialog() override;

    void loadSettings();
    void saveSettings();
    // Queues the album page; false when nothing was queued.
    bool uploadFile();
    // Queues every photo into the images folder; false when one could not be queued (the session has ended).
    bool uploadImages();
    void setAborted(bool show);

public slots:
    void upload_clicked();
    void closeDialog_clicked();
    void fotoLayoutSelection(int index);
    void slot_ftpConnectStarted(int id);
    void slot_ftpLoginStarted(int id);
    void slot_ftpListStarted(int id);
    void slot_ftpPutStarted(int id);
    void slot_ftpConnectFinished(bool error);
    void slot_ftpLoginFinished(bool error);
    void slot_ftpListFinished(bool error, const QList<platform::ftp::UrlInfo> &listing);
    void slot_ftpPutFinished(bool error);
    void slot_ftpChangeDirFinished(bool error);
    void slot_ftpMakeDirFinished(bool error);
    void slot_ftpError(const QString &text);
    void slot_ftpDone(bool error);
    void slot_ftpProgress(qint64 done, qint64 total);
    void scriptErrorOccured(const QString &file, int line, const QString &message);

private:
    void buildForm();
    void init();
    // What a run starts from and an ended run goes back to.
    void resetRun();
    // Ends a run whose album could not be built.
    void failBuild();
    // From the listing on: the listing's finish checks the names, then the images folder is made where
    // missing and the photos and the page go up.
    void checkTargetAndUpload(bool connectFirst);
    // Queues the photos, then the page.
    void uploadAlbum();
    // A failure box; the end of the session then shows no other.
    void showFailure(const QString &title, const QString &text);
    QString builtInLayout(int index) const;

    // The form
    QComboBox *fotoLayout_ = nullptr;
    QLineEdit *host_ = nullptr;
    QLineEdit *userID_ = nullptr;
    QLineEdit *password_ = nullptr;
    QLineEdit *filename_ = nullptr;
    QCheckBox *rememberPassword_ = nullptr;
    QProgressBar *progressBar_ = nullptr;
    QLabel *lblProgressBar_ = nullptr;
    QPushButton *upload_ = nullptr;
    QPushButton *closeDialog_ = nullptr;

    VLXDocument *m_document = nullptr;
    QPointer<VLXFtpHandler> m_ftpHandler;
    bool m_aborted = false;
    bool m_failureShown = false;
    bool m_pathPhase = false;
    QStringList m_pathFolders;
    int m_folderIndex = 0;
    QString m_targetFileName;
    QString m_targetPath;
    bool m_askBeforeCreating = true;
    QString m_layoutScript;
    QString m_albumPage;
    QString m_photoFolder;
    QString m_imagesFolder;
    qint64 m_totalBytes = 0;
    qint64 m_bytesDone = 0;
    qint64 m_currentTotal = 0;
    QString m_host;
};
