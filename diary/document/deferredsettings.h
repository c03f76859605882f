#pragma once

#include <QString>
#include <QVariant>

class QSettings;

// Settings a command stores that the user need not wait for on the disk, such as the folder a file dialog
// remembers or the list of recent files: read back from here at once, and written into the settings file with
// the side files of a save (DeferredSideFiles), all of them in one write, once the event loop has gone round again,
// on a worker thread, and before the program ends. A crash before costs only these values.
class DeferredSettings
{
public:
    static void setValue(const QString &key, const QVariant &value);
    // The value last stored for key, here or in the settings file.
    static QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
    // Takes settings, made on this thread, and writes what was stored through them into the file once the windows
    // shown are painted, on a worker thread beside the window's input, and before the program ends; settings go
    // afterwards. Every settings object of the process reads the stored values at once; one made or written to
    // meanwhile writes them with its own, and so does the deletion of the parent of settings, when it goes first.
    static void writeLater(QSettings *settings);
};
