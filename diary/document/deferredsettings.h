#pragma once

#include <QString>
#include <QVariant>

// Settings a command stores that the user need not wait for on the disk, such as the folder a file dialog
// remembers or the list of recent files: read back from here at once, and written into the settings file with
// the side files of a save (DeferredSideFiles), all of them in one write, once the window has taken input again
// and before the program ends. A crash before costs only these values.
class DeferredSettings
{
public:
    static void setValue(const QString &key, const QVariant &value);
    // The value last stored for key, here or in the settings file.
    static QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
};
