// The wait cursor and the box while a document is copied to or from the Dropbox folder.
#pragma once

#include "diary/app/vlxmainwindow.h"

#include <QString>

#include <memory>

class QWidget;
class RunningNotice;

// The wait cursor and, for a large source, the box while a document is copied.
class DropboxCopyProgress
{
public:
    DropboxCopyProgress(QWidget *parent, bool large, const QString &text);
    ~DropboxCopyProgress();
    DropboxCopyProgress(const DropboxCopyProgress &) = delete;
    DropboxCopyProgress &operator=(const DropboxCopyProgress &) = delete;

    void finish();

    // Ends the copy with a critical box; returns result.
    int fail(QWidget *parent, int result, const QString &text,
             const QString &title = VLXMainWindow::tr("Dateifehler"));

private:
    std::unique_ptr<RunningNotice> m_notice;
    bool m_finished = false;
};
