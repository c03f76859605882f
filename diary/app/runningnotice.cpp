// A box without buttons while a step of the Dropbox synchronisation runs.

#include "diary/app/runningnotice.h"

#include "diary/app/vlxmainwindow.h"
#include "diary/document/helpers.h"
#include "platform/ui/messagebox.h"

using platform::ui::MessageBox;
using platform::ui::MessageRequest;

RunningNotice::RunningNotice(QWidget *parent, bool shown, const QString &text)
{
    // Without shown, m_notice stays null, which hide takes as nothing to close.
    if (!shown)
        return;
    MessageRequest request;
    request.parent = parent;
    request.title = VLXMainWindow::tr("Dropbox Synchronisation");
    request.text = text;
    request.buttons = QMessageBox::NoButton;
    m_notice.reset(MessageBox::notice(request));
    // The constructor returns while the box is still up; handling events here lets it appear
    // before the caller goes on.
    processEvents();
}

void RunningNotice::hide()
{
    if (!m_notice)
        return;
    m_notice.reset();
    processEvents();
}
