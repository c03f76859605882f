// The check of a project file's pages when it is opened, and what a damaged file or working copy leads to.

#include "diary/document/vlxdocument.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/workingcopy.h"
#include "platform/files/filelock.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/shownwindowswatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>

#include <cstdio>

using platform::ui::MessageBox;
using platform::ui::ShownWindowsWatch;

namespace {

bool renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

bool VLXDocument::takeUpLeftWorkingCopy(const WorkingCopy &workingSet)
{
    const QString workingCopy = workingSet.path();
    // A check still running belongs to a document that is closed by now.
    delete m_fileCheck;
    m_fileCheck = nullptr;

    if (!QFileInfo::exists(workingCopy)) {
        // A journal without its database would be played into the fresh copy as if it belonged to it.
        QFile::remove(workingSet.sqliteJournal());
        return true;
    }
    // Only a file can be a working copy; anything else in its place fails the open as it is.
    if (!QFileInfo(workingCopy).isFile())
        return true;
    // Another diary working on it is left to it, whatever state the copy is in meanwhile.
    if (!lockWorkingCopy(workingSet))
        return false;
    const ProjectFileCheck::Result check = ProjectFileCheck::run(workingCopy, true, workingCopyTakesRecordLocks());
    switch (check.verdict) {
    case ProjectFileCheck::Passed:
        return true;
    case ProjectFileCheck::Unreadable:
        // Nothing is known of it: it stays as it is.
        m_workingCopyLock.reset();
        showOpenFailure(workingCopy, check.reason);
        return false;
    case ProjectFileCheck::Damaged:
    case ProjectFileCheck::NotAProject:
        break;
    }
    setAsideDamagedWorkingCopy(workingSet);
    // The lock goes with the copy set aside; a fresh copy takes one of its own.
    m_workingCopyLock.reset();
    return !QFileInfo::exists(workingCopy);
}

void VLXDocument::setAsideDamagedWorkingCopy(const WorkingCopy &workingSet)
{
    const QString &path = workingSet.projectFile();
    const QString workingCopy = workingSet.path();
    // Kept, never deleted: it may hold changes that were never saved. The journal goes with it first.
    const QString aside = workingSet.setAsideName();
    const bool keptAside = (!QFileInfo::exists(workingSet.sqliteJournal())
                            || renameFile(workingSet.sqliteJournal(), WorkingCopy::sqliteJournalOf(aside)))
                           && renameFile(workingCopy, aside);
    // So do the fields its report held unsubmitted, which belong to no fresh copy.
    const QString fields = workingSet.fieldJournalTakenUp();
    if (keptAside && QFileInfo::exists(fields))
        renameFile(fields, WorkingCopy::fieldJournalOf(aside));
    restoreCursor();
    if (keptAside) {
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Die Arbeitskopie %1 ist beschädigt und wurde unter dem Namen %2 aufbewahrt.\n"
                               "Geöffnet wird die Datei %3 in ihrem zuletzt gespeicherten Stand.")
                                .arg(QDir::toNativeSeparators(workingCopy), QDir::toNativeSeparators(aside),
                                     QDir::toNativeSeparators(path)),
                            QMessageBox::Ok);
    } else {
        showDamagedFile(workingCopy);
    }
    setWaitCursor();
}

void VLXDocument::startFileCheck(const QString &path, bool recordLocks)
{
    // The working copy was just copied from the file: checking the file, which nobody writes, tells the
    // same without stopping the document from working on its copy meanwhile.
    m_fileCheck = new ProjectFileCheck(path, recordLocks, this);
}

bool VLXDocument::followFileCheck(bool opened, const QString &workingCopy)
{
    if (!m_fileCheck)
        return opened;
    if (!opened) {
        // Left in place, the copy of a damaged file would come back as the working copy of the next open.
        const QString path = m_fileCheck->path();
        const ProjectFileCheck::Verdict verdict = m_fileCheck->result().verdict;
        delete m_fileCheck;
        m_fileCheck = nullptr;
        if (verdict == ProjectFileCheck::Damaged || verdict == ProjectFileCheck::NotAProject)
            QFile::remove(workingCopy);
        if (verdict == ProjectFileCheck::Damaged)
            showDamagedFile(path);
        else if (verdict == ProjectFileCheck::NotAProject)
            showNotAProject(path);
        return false;
    }
    watchFileCheck();
    return true;
}

void VLXDocument::watchFileCheck()
{
    // Decided from the event loop once the window is usable, or by the first save, which waits for it. It starts
    // once the window shows the file, behind the paint's work: the queued start follows the paint already asked for.
    connect(m_fileCheck, &ProjectFileCheck::finished, this, [this] {
        if (!m_writingFile)
            settleFileCheck();
    });
    new ShownWindowsWatch([check = QPointer<ProjectFileCheck>(m_fileCheck)] {
        if (check)
            QMetaObject::invokeMethod(check, &ProjectFileCheck::start, Qt::QueuedConnection);
    });
}

bool VLXDocument::fileCheckPasses()
{
    if (!m_fileCheck)
        return true;
    // A check of a file that is no longer the open one decides nothing; nor does one of a file gone since the
    // open (a stick pulled, a share lost), nor one that could not read it: closing would take the edits held in
    // the working copy.
    const QString path = m_fileCheck->path();
    if (m_fileCheck->result().verdict == ProjectFileCheck::Damaged && m_stateValid && path == m_filepath
        && QFileInfo::exists(path))
        return false;
    // Called from the check's own signal too, which must not delete its sender.
    m_fileCheck->deleteLater();
    m_fileCheck = nullptr;
    return true;
}

bool VLXDocument::settleFileCheck()
{
    if (fileCheckPasses())
        return true;
    const QString path = m_fileCheck->path();
    m_fileCheck->deleteLater();
    m_fileCheck = nullptr;
    closeDocument();
    showDamagedFile(path);
    return false;
}

void VLXDocument::showNotAProject(const QString &path)
{
    m_openRefusalShown = true;
    MessageBox::critical(mainWindow, tr("Datei-Fehler"),
                         tr("Die Datei %1 ist kein Werklog-Projekt und wurde nicht geöffnet.")
                             .arg(QDir::toNativeSeparators(path)),
                         QMessageBox::Ok);
}

void VLXDocument::showDamagedFile(const QString &path)
{
    m_openRefusalShown = true;
    MessageBox::critical(mainWindow, tr("Datei-Fehler"),
                         tr("Die Datei %1 ist beschädigt und wurde nicht geöffnet. Öffnen Sie eine "
                            "Sicherungskopie (*.bak).")
                             .arg(QDir::toNativeSeparators(path)),
                         QMessageBox::Ok);
}
