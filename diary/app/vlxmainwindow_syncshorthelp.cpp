// The main window's short help on the Dropbox synchronisation with a mobile device or a notebook.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/dropboxsyncsupport.h"
#include "diary/sync/vlxsyncshorthelpdialog.h"
#include "platform/ui/modaldialog.h"

using platform::ui::ModalDialog;

namespace {

// Steps 1 to 3, shared by both guides. Each guide goes on with its own step 4, so a step added
// here shifts the numbers in both. The texts go through VLXMainWindow::tr because free functions
// have no tr() of their own; this puts them into the same translation context as the window's
// other texts.
QString shortHelpPreconditions()
{
    return VLXMainWindow::tr("Voraussetzungen:\n"
                             "1. Legen Sie auf der Internetseite %1 ein Konto bei Dropbox an.\n"
                             "2. Laden Sie dort die Dropbox-Software herunter.\n"
                             "3. Installieren Sie die Dropbox-Software auf Ihrem Desktop-Rechner.\n")
        .arg(QLatin1String(DropboxSite));
}

// Closes both guides. It brings no blank line of its own, so the text before it has to end with
// the line breaks.
QString shortHelpWarning()
{
    return VLXMainWindow::tr("WARNUNG:\nStellen Sie sicher, dass ein Werklog NIE gleichzeitig auf beiden Geräten "
                             "bearbeitet wird,\nda sonst ein Konflikt auftritt.");
}

// Joins the heading, the shared preconditions, the steps for the mobile device and the warning.
// The numbering starts again at 1 in each section. The menu entries are quoted as plain text and
// nothing ties them to the actions, so an entry renamed in the menu has to be changed here by
// hand.
QString shortHelpMobile()
{
    return VLXMainWindow::tr("Synchronisation von Werklogs mit einem Mobilgerät (Smartphone, Tablet-PC)\n\n")
           + shortHelpPreconditions()
           + VLXMainWindow::tr("4. Installieren Sie die Dropbox-App auf Ihrem Mobilgerät.\n"
                               "5. Installieren Sie die Ostrana App auf Ihrem Mobilgerät.\n\n"
                               "Synchronisation bestehender Werklogs:\n"
                               "1. Öffnen Sie das Werklog in Werklog auf Ihrem Desktop-Rechner.\n"
                               "2. Wählen Sie das Menü 'Datei'.\n"
                               "3. Wählen Sie 'Synchronisation mit anderen Geräten'.\n"
                               "4. Wählen Sie im Untermenü 'Synchronisation' den Punkt 'Für geöffnetes Werklog "
                               "Dropbox-Synchronisation einschalten'.\n"
                               "5. Wählen Sie in der Ostrana App auf dem Mobilgerät 'Synchronisieren'.\n"
                               "6. Tippen Sie auf die Schaltfläche 'Dropbox'.\n"
                               "7. Laden Sie das Werklog auf das Mobilgerät herunter.\n"
                               "8. Bearbeiten Sie das Werklog auf dem Mobilgerät.\n"
                               "9. Laden Sie das Werklog über die Schaltfläche 'Dropbox' wieder hoch.\n"
                               "10. Werklog auf dem Desktop-Rechner übernimmt die Änderungen automatisch, bis Sie "
                               "die Synchronisation ausschalten.\n"
                               "11. Auf diese Weise können Sie beliebig viele Werklogs synchronisieren.\n\n"
                               "Synchronisation von Werklogs, die auf dem Mobilgerät erstellt wurden:\n"
                               "1. Erstellen Sie das Werklog in der Ostrana App.\n"
                               "2. Laden Sie es über 'Einstellungen->Synchronisation' in Ihre Dropbox hoch.\n"
                               "3. Wählen Sie in Werklog auf dem Desktop-Rechner 'Neues Werklog von anderem Gerät "
                               "per Dropbox synchronisieren' und folgen Sie den Anweisungen.\n\n")
           + shortHelpWarning();
}

// The eight steps that synchronise a Werklog from the computer `from` with the computer `to`.
QString shortHelpNotebookSteps(const QString &from, const QString &to)
{
    // The placeholders are filled after the translation, so a translated text has to keep %1 and
    // %2. %2 occurs in steps 3 and 4, and arg() replaces both places. With the desktop as `from`,
    // step 1 ends in "auf Ihrem Desktop-Rechner".
    return VLXMainWindow::tr("1. Öffnen Sie das Werklog in Werklog auf %1.\n"
                             "2. Wählen Sie im Menü 'Datei' unter 'Synchronisation mit anderen Geräten' den Punkt "
                             "'Für geöffnetes Werklog Dropbox-Synchronisation einschalten'.\n"
                             "3. Warten Sie, bis die Dropbox-Software das Werklog auf %2 gebracht hat.\n"
                             "4. Wählen Sie in Werklog auf %2 im selben Menü 'Neues Werklog von anderem Gerät per "
                             "Dropbox synchronisieren'.\n"
                             "5. Wählen Sie das Werklog im Dropbox-Ordner und den Ordner, in dem Sie es bearbeiten "
                             "wollen.\n"
                             "6. Von nun an werden die Änderungen beider Rechner automatisch synchronisiert.\n"
                             "7. Bearbeiten Sie immer die Datei in diesem Ordner und nie die Datei im Dropbox-Ordner.\n"
                             "8. Um die Synchronisation zu beenden, schalten Sie sie auf beiden Rechnern aus.\n")
        .arg(from, to);
}

// Uses the eight steps twice with the computers swapped: first for a Werklog that exists on the
// desktop computer, then for one created on the notebook. A change to the steps therefore reaches
// both sections.
QString shortHelpNotebook()
{
    // Both names bring their own pronoun, since the steps supply only the preposition "auf" before
    // them.
    const QString desktop = VLXMainWindow::tr("Ihrem Desktop-Rechner");
    const QString notebook = VLXMainWindow::tr("Ihrem Notebook");
    return VLXMainWindow::tr("Synchronisation von Werklogs mit einem Notebook\n\n") + shortHelpPreconditions()
           + VLXMainWindow::tr("4. Installieren Sie die Dropbox-Software auch auf Ihrem Notebook.\n\n"
                               "Synchronisation bestehender Werklogs:\n")
           + shortHelpNotebookSteps(desktop, notebook)
           + VLXMainWindow::tr("\nSynchronisation von Werklogs, die auf dem Notebook erstellt wurden:\n")
           + shortHelpNotebookSteps(notebook, desktop) + QLatin1Char('\n') + shortHelpWarning();
}

} // namespace

// The name follows the pattern on_object_signal, by which Qt's connectSlotsByName ties a slot to a
// signal of the named object. With that connection, renaming only one side would still compile,
// but the menu entry would no longer open the guide.
void VLXMainWindow::on_actionDropboxSyncShortHelpMobile_triggered()
{
    showSyncShortHelp(shortHelpMobile());
}

// Named by the same pattern as the slot above. The text is put together at each call, so it
// appears in the language whose translation is installed at that moment.
void VLXMainWindow::on_actionDropboxSyncShortHelpNotebook_triggered()
{
    showSyncShortHelp(shortHelpNotebook());
}

// Shows either guide under the same title. The dialog lives on the stack and ends with this
// method, so it has to run modally; title and text are set before, because exec returns only once
// the dialog is closed.
void VLXMainWindow::showSyncShortHelp(const QString &text)
{
    VLXSyncShortHelpDialog dialog(this);
    dialog.setWindowTitle(tr("Kurzanleitung Dropbox Synchronisation"));
    dialog.setText(text);
    ModalDialog::exec(&dialog);
}
