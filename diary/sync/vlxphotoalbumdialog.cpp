#include "diary/sync/vlxphotoalbumdialog.h"

VLXPhotoAlbumDialog::VLXPhotoAlbumDialog(QWidget *parent, VLXDocument *)
    : QDialog(parent)
{
    setModal(true);
}
