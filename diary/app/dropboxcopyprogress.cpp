// The wait cursor and the box while a document is copied to or from the Dropbox folder.

#include "diary/app/dropboxcopyprogress.h"

#include "diary/app/runningnotice.h"
#include "diary/document/helpers.h"
#include "platform/ui/messagebox.h"

using platform::ui::MessageBox;

DropboxCopyProgress::DropboxCopyProgress(QWidget *parent, bool large, const QString &text)
{
    setWaitCursor();
    m_notice = std::make_unique<RunningNotice>(parent, large, text);
}

DropboxCopyProgress::~DropboxCopyProgress()
{
    finish();
}

void DropboxCopyProgress::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    restoreCursor();
    m_notice->hide();
}

int DropboxCopyProgress::fail(QWidget *parent, int result, const QString &text, const QString &title)
{
    finish();
    MessageBox::critical(parent, title, text, QMessageBox::Ok);
    return result;
}
