#pragma once

#include "diary/widgets/vlxspinsettingdialog.h"

// The longer side, in pixels, to which pictures are reduced when the document stores them: the setting
// "foto/imagesize", 300 to 5000, 600 while unset.
class VLXFotoConfigDialog : public VLXSpinSettingDialog
{
    Q_OBJECT

public:
    static constexpr char SettingsKey[] = "foto/imagesize";
    static constexpr int DefaultPixels = 600;

    explicit VLXFotoConfigDialog(QWidget *parent = nullptr);
};
