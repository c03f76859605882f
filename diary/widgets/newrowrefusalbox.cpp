/*
 * Tells the user why a new row could not be created, choosing between two messages by whether the
 * document reports a failure of its working copy. Without one, the message names just the file and
 * the number it could not give.
 */
#include "diary/widgets/newrowrefusalbox.h"

#include "diary/document/fieldjournal.h"
#include "diary/document/vlxdocument.h"
#include "platform/ui/messagebox.h"

#include <QDir>

void NewRowRefusalBox::show(QWidget *parent, VLXDocument *document)
{
    // The new row's id is counted in the working copy, which refused it.
    const QString workingCopy = QDir::toNativeSeparators(document->filepath_working_copy());
    const QString failure = document->workingCopyFailure();
    if (failure.isEmpty()) {
        platform::ui::MessageBox::critical(parent, tr("Speicher-Fehler"),
                                           tr("Die neue Zeile konnte nicht angelegt werden, da die Arbeitskopie %1 "
                                              "ihre Nummer nicht vergeben konnte.")
                                               .arg(workingCopy),
                                           QMessageBox::Ok);
        return;
    }
    document->fieldJournal()->writeNow();
    // The four texts go in through one arg() call, which fills all places in a single pass: a "%1"
    // inside the path or the failure text is not taken for a place to fill.
    platform::ui::MessageBox::critical(parent, tr("Speicher-Fehler"),
                                       tr("Die neue Zeile konnte nicht angelegt werden, da die Arbeitskopie %1 nicht "
                                          "geschrieben werden kann: %2\n\n%3 %4")
                                           .arg(workingCopy, failure, document->keptWhileDiskFails(),
                                                document->saveAsWhileDiskFails()),
                                       QMessageBox::Ok);
}
