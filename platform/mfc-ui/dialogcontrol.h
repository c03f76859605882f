#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QString>
#include <QStringList>

// One control of a dialog template: its window class ("BUTTON", "EDIT", "STATIC", "COMBOBOX" or
// a class registered with ControlFactory), text, id, position and size in dialog units, and
// styles. The makers add what the resource compiler adds to the statement of the same name.
struct DialogControl {
    QString className;
    QString text;
    UINT id = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    quint32 style = 0;
    quint32 exStyle = 0;
    UINT imageId = 0;  // resource shown by icon and bitmap statics
    QStringList items; // the initial entries of a combo box, in order

    static DialogControl LText(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl CText(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl RText(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl EditText(UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl PushButton(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl DefPushButton(const char *text, UINT id, int x, int y, int cx, int cy,
                                       quint32 style = 0);
    static DialogControl AutoCheckBox(const char *text, UINT id, int x, int y, int cx, int cy,
                                      quint32 style = 0);
    static DialogControl AutoRadioButton(const char *text, UINT id, int x, int y, int cx, int cy,
                                         quint32 style = 0);
    static DialogControl GroupBox(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl ComboBox(UINT id, int x, int y, int cx, int cy, quint32 style = 0);
    static DialogControl Icon(UINT imageId, UINT id, int x, int y, int cx = 0, int cy = 0, quint32 style = 0);
    static DialogControl Bitmap(UINT imageId, UINT id, int x, int y, int cx = 0, int cy = 0, quint32 style = 0);
    static DialogControl Control(const char *text, UINT id, const char *className, quint32 style, int x, int y,
                                 int cx, int cy, quint32 exStyle = 0);

    // The same control without some of its styles (for example WS_VISIBLE or WS_TABSTOP).
    DialogControl Without(quint32 styles) const;
    // The same combo box with its initial entries.
    DialogControl WithItems(const QStringList &entries) const;
};
