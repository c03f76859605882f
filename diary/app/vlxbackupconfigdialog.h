#pragma once

#include "diary/widgets/vlxspinsettingdialog.h"

// How many backups a save keeps: the setting "file/NumberOfBackups", 0 to 25, 0 for none. It shows 4 while
// the setting is unset, though a save then keeps 5.
class VLXBackupConfigDialog : public VLXSpinSettingDialog
{
    Q_OBJECT

public:
    explicit VLXBackupConfigDialog(QWidget *parent = nullptr);
};
