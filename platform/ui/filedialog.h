#pragma once

#include "platform/ui/dialogrequests.h"

namespace platform::ui {

// The one way to ask for a file or folder. Same calls as QFileDialog's statics. A name typed into a save
// dialog without a suffix gets the default suffix, else the one of the chosen filter.
class FileDialog
{
public:
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory = QString(),
                                   const QString &filter = QString(), QString *selectedFilter = nullptr);
    static QStringList getOpenFileNames(QWidget *parent, const QString &caption,
                                        const QString &directory = QString(), const QString &filter = QString(),
                                        QString *selectedFilter = nullptr);
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory = QString(),
                                   const QString &filter = QString(), QString *selectedFilter = nullptr);
    static QString getExistingDirectory(QWidget *parent, const QString &caption,
                                        const QString &directory = QString());

    // The window will ask for files; its dialogs may be made ready ahead.
    static void prepareFor(QWidget *window);

    // Any other file dialog (default suffix, no overwrite prompt).
    static FileAnswer ask(const FileRequest &request);

    // The suffix of a filter's first pattern, "wl2" for "Werklog-Dateien (*.wl2)"; empty for "*.*" and "*".
    static QString filterSuffix(const QString &filter);
};

} // namespace platform::ui
