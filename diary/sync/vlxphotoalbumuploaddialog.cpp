#include "diary/sync/vlxphotoalbumuploaddialog.h"

VLXPhotoAlbumUploadDialog::VLXPhotoAlbumUploadDialog(QWidget *parent, VLXDocument *)
    : QDialog(parent)
{
    setModal(true);
}
