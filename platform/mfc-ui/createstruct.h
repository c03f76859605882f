#pragma once

#include "platform/mfc-ui/afxres.h"

#include <QString>

// What a window is created with; PreCreateWindow may change it.
struct CREATESTRUCT {
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    quint32 style = 0;
    quint32 dwExStyle = 0;
    QString lpszClass;
    QString lpszName;
};
