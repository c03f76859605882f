#pragma once

#include <QString>

// What a window is created with; PreCreateWindow may change it.
struct CREATESTRUCT {
    quint32 style = 0;
    quint32 dwExStyle = 0;
    QString lpszClass;
    QString lpszName;
};
