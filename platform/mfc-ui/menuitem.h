#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QString>
#include <QVector>

// One entry of a menu resource: a command, a separator or a pop-up with entries of its own.
// A tab in the text separates the shortcut shown at the right.
struct MenuItem {
    UINT id = 0;
    QString text;
    QVector<MenuItem> popup;
    bool separator = false;
    bool grayed = false;

    static MenuItem Command(UINT id, const char *text);
    static MenuItem Separator();
    static MenuItem Popup(const char *text, const QVector<MenuItem> &items);
    MenuItem Grayed() const;

    bool IsPopup() const { return !separator && id == 0 && !popup.isEmpty(); }
};

using MenuTemplate = QVector<MenuItem>;
