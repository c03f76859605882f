/*
 * Turns a finished decision into one modal dialog and then acts on the answer. ShowDecision picks
 * the function by dialog number; that function builds a CheckDialog on the stack, runs it through
 * execWhenReady and reads the checkbox afterwards, while the dialog still exists. Known versions
 * and marks are only touched in start-up mode; the update page can be opened in either mode.
 */
#include "verprobe/dialogs/updatedialogs.h"

#include "platform/shell/shell.h"
#include "platform/ui/modaldialog.h"
#include "verprobe/core/checkfiles.h"
#include "verprobe/dialogs/checkdialog.h"

#include <QPushButton>
#include <QTextCodec>

namespace verprobe {

namespace {

// These are button ids and dialog results at once; 0 is also what QDialog returns when it is
// rejected.
enum Button { CloseBox = 0, ButtonOne = 1, ButtonTwo = 2 };

QString fromAnsi(const QByteArray &bytes)
{
    // The list holds raw bytes from the files, so it is decoded here for display: byte 0xFC
    // becomes "ü".
    return QTextCodec::codecForName("Windows-1252")->toUnicode(bytes);
}

// Runs the dialog modally once ready has returned; its controls are polished and its window made before.
int execWhenReady(CheckDialog &dialog, const std::function<void()> &ready)
{
    // The order matters: ready may block, and what is done before it need not be done once the
    // dialog may appear. An empty ready is skipped, since calling an empty std::function throws.
    dialog.ensurePolished();
    dialog.winId();
    if (ready)
        ready();
    return platform::ui::ModalDialog::exec(&dialog);
}

} // namespace

void ShowDecision(const UpdateDecision &decision, const std::function<void()> &ready)
{
    switch (decision.dialog) {
    case UpdateDecision::UpdatesDialog:
        UpdateDlgProc(decision, ready);
        break;
    case UpdateDecision::ErrorDialog:
        ErrorDlgProc(decision, ready);
        break;
    case UpdateDecision::UpToDateDialog:
        UpToDateDlgProc(decision, ready);
        break;
    case UpdateDecision::NoDialog:
        break;
    }
}

void UpdateDlgProc(const UpdateDecision &decision, const std::function<void()> &ready)
{
    CheckDialog dialog(UpdateDecision::UpdatesDialog, QStringLiteral("MS Sans Serif"), QSize(273, 170));
    dialog.addLabel(QStringLiteral("Updates:"), QRect(7, 7, 259, 16));
    dialog.addEdit(1002, QRect(7, 29, 259, 90), CheckDialog::Bordered | CheckDialog::NoWrap,
                   fromAnsi(decision.updateList));
    dialog.addDontShowAgainBox(QRect(7, 125, 260, 16), decision.language, decision.startupMode);
    dialog.addButton(ButtonOne, QStringLiteral("&Update..."), QRect(7, 149, 225, 14), true);
    // Escape therefore counts as Cancel, with result 2, and a ticked box is still honoured.
    dialog.setEscapeButton(dialog.addButton(ButtonTwo, QStringLiteral("&Cancel"), QRect(235, 149, 30, 14), false));

    const int answer = execWhenReady(dialog, ready);
    // The close box gives 0 and skips this block: nothing is stored and no page opens, though
    // start-up mode still removes the marks below.
    if (answer == ButtonOne || answer == ButtonTwo) {
        if (decision.startupMode && dialog.dontShowAgain())
            WriteKnownVersions(decision.bodyCopy);
        if (answer == ButtonOne)
            platform::shell::Shell::openUrl(UpdatePageUrl(decision.language));
    }
    // Updates are news again: the next start-up may show errors and the up-to-date notice.
    if (decision.startupMode)
        RemoveMarks();
}

void ErrorDlgProc(const UpdateDecision &decision, const std::function<void()> &ready)
{
    CheckDialog dialog(UpdateDecision::ErrorDialog, QStringLiteral("Microsoft Sans Serif"), QSize(285, 126));
    dialog.addEdit(1003, QRect(7, 7, 271, 12), {}, ErrorHeading(decision.language));
    dialog.addEdit(1002, QRect(7, 20, 271, 47), {}, decision.errorText);
    dialog.addDontShowAgainBox(QRect(24, 73, 254, 16), decision.language, decision.startupMode);
    dialog.addButton(ButtonOne, QStringLiteral("OK"), QRect(115, 98, 50, 14), true);

    // The dialog must run on the left of &&; with the mode tested first, an interactive check
    // would never show it. OK passes the box's state either way, ticked or not, while the close
    // box leaves the mark as it was.
    if (execWhenReady(dialog, ready) == ButtonOne && decision.startupMode)
        SetNoMessagesMark(ErrorMarkFile, dialog.dontShowAgain());
}

void UpToDateDlgProc(const UpdateDecision &decision, const std::function<void()> &ready)
{
    CheckDialog dialog(UpdateDecision::UpToDateDialog, QStringLiteral("MS Shell Dlg"), QSize(268, 90));
    dialog.addEdit(1003, QRect(7, 24, 254, 12), CheckDialog::Centred, UpToDateNotice(decision.language));
    dialog.addDontShowAgainBox(QRect(7, 46, 254, 16), decision.language, decision.startupMode);
    dialog.addButton(ButtonOne, QStringLiteral("OK"), QRect(107, 69, 50, 14), true);

    // As with the errors, only OK in start-up mode sets the mark, here the one for the up-to-date
    // notice.
    if (execWhenReady(dialog, ready) == ButtonOne && decision.startupMode)
        SetNoMessagesMark(UpToDateMarkFile, dialog.dontShowAgain());
}

} // namespace verprobe
