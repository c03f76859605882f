/*
 * Reports a failed write in an error box that names file and reason.
 */
#include "diary/document/savefailurebox.h"

#include "platform/ui/messagebox.h"

#include <QDir>

void SaveFailureBox::show(QWidget *parent, const QString &file, const QString &reason)
{
    // One arg call fills both places, so a %2 inside the path stays as it is.
    platform::ui::MessageBox::critical(parent, tr("Speicher-Fehler"),
                                       tr("Die Datei %1 konnte nicht gespeichert werden: %2")
                                           .arg(QDir::toNativeSeparators(file), reason),
                                       QMessageBox::Ok);
}
