#pragma once

#include "platform/mfc-ui/dialogcontrol.h"

#include <QString>
#include <QVector>

// A dialog resource as code: caption, size in dialog units, styles, the dialog font (whose
// average character width and height give the dialog units) and the controls in tab order.
struct DialogTemplate {
    QString caption;
    int cx = 0;
    int cy = 0;
    quint32 style = 0;
    QString fontName;
    int fontPointSize = 8;
    QVector<DialogControl> controls;
};
