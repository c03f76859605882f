#pragma once

#include <QDialog>

class VLXDocument;

// The dialog that uploads a photo album by FTP. A later issue fills it.
class VLXPhotoAlbumUploadDialog : public QDialog
{
    Q_OBJECT

public:
    VLXPhotoAlbumUploadDialog(QWidget *parent, VLXDocument *document);
};
