#pragma once

#include <QDir>
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

// File dialogs that start in the folder last used for the same purpose and remember the folder of the
// user's choice. Purposes 1 to 7 each keep one folder in the settings group "fileDialogPaths"; any other
// purpose starts in the fallback folder and remembers nothing.
namespace VLXFileDialog {

enum Purpose {
    NoPurpose = 0,
    DBOpen = 1,
    DBSave = 2,
    DocumentAdd = 3,
    ImportExport = 4,
    ImageAdd = 5,
    ImageAddDirectory = 6,
    MasterDataExport = 7,
};

QString getExistingDirectory(QWidget *parent, const QString &caption, QFileDialog::Options options, int purpose);
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                        QString *selectedFilter, QFileDialog::Options options, int purpose);
QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &fileName,
                             const QString &filter, QString *selectedFilter, QFileDialog::Options options,
                             int purpose);
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                        QString *selectedFilter, QFileDialog::Options options, int purpose);
// Asks whether the existing file path is to be overwritten; for a save dialog asked without its own question, so
// that what refuses the file comes first. true: overwrite.
bool confirmOverwrite(QWidget *parent, const QString &caption, const QString &path);

// The remembered folder of purpose; else the setting "currentDirectory", else the home folder (the documents
// folder for the exchange files of ImportExport).
QDir lastDirectory(int purpose);
// Remembers the folder of path (for purpose 6 path itself); nothing for an empty path. The settings file gets it
// once the event loop has gone round again (DeferredSettings).
void setLastDirectory(const QString &path, int purpose);

} // namespace VLXFileDialog
