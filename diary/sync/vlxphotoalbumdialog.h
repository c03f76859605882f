#pragma once

#include <QDialog>

class VLXDocument;

// The photo album's layout dialog, which builds the album by script. A later issue fills it.
class VLXPhotoAlbumDialog : public QDialog
{
    Q_OBJECT

public:
    VLXPhotoAlbumDialog(QWidget *parent, VLXDocument *document);
};
