#pragma once

#include "diary/widgets/vlxspinsettingdialog.h"

// The file size in MB (of 1,024,000 bytes) above which opening a file offers the master-data export: the
// setting "file/FileSize", 0 to 2000.
class VLXFileSizeConfigDialog : public VLXSpinSettingDialog
{
    Q_OBJECT

public:
    static constexpr char SettingsKey[] = "file/FileSize";
    static constexpr int DefaultMegabytes = 100;

    explicit VLXFileSizeConfigDialog(QWidget *parent = nullptr);
};
