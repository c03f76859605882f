#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Ends a photo-album upload: shows the album's address, which the user may edit, and opens it in the browser.
class VLXPhotoAlbumUploadSuccessDialog : public QDialog
{
    Q_OBJECT

public:
    VLXPhotoAlbumUploadSuccessDialog(QWidget *parent, QString url);

public slots:
    void startBrowser_clicked();

private:
    QPushButton *m_startBrowser = nullptr;
    QPushButton *m_quit = nullptr;
    QLineEdit *m_url = nullptr;
};
