#pragma once

#include "platform/mfc-ui/cdialog.h"

// The about box (dialog 100): the program's picture, name and version, and OK.
class CAboutDlg : public CDialog
{
    Q_OBJECT

public:
    CAboutDlg();
};
