/*
 * Moves a document between memory and its file and keeps its frames and views up to date. The save
 * commands lead through DoSave, which settles the path, to OnSaveDocument, which writes through
 * Serialize; SaveModified takes the same way when the user answers Yes. OnCloseDocument destroys
 * the frames first and the document itself last. SetTitle, AddFrame and RemoveFrame all end in
 * UpdateFrameCounts, so the frame titles follow each of these changes.
 */
#include "platform/mfc-ui/cdocument.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cuserexception.h"
#include "platform/mfc-ui/cview.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"

#include <QFileInfo>
#include <QRegularExpression>

CDocument::CDocument()
{
    MapCommand(ID_FILE_CLOSE, &CDocument::OnFileClose);
    MapCommand(ID_FILE_SAVE, &CDocument::OnFileSave);
    MapCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs);
}

CDocument::~CDocument()
{
    // Views outlive their document when their frame is deleted after it.
    for (CView *view : qAsConst(m_attachedViews))
        view->m_pDocument = nullptr;
    // A type that is being destroyed has already cleared this pointer, so it is not called back.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const CString &title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const QString &path, bool addToRecentFiles)
{
    m_strPathName = QFileInfo(path).absoluteFilePath();
    // For "/data/plan.txt" the title becomes "plan.txt", and SetTitle passes it on to the frames.
    SetTitle(CString(QFileInfo(m_strPathName).fileName()));
    if (addToRecentFiles) {
        if (CWinApp *app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
    }
}

bool CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(bool modified)
{
    m_bModified = modified;
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const QString &path)
{
    try {
        CFile file(path, CFile::modeRead | CFile::typeBinary);
        DeleteContents();
        // The document counts as modified while it is only partly read. Only a complete read
        // reaches the line that clears the flag.
        SetModifiedFlag(true);
        CWaitCursor wait;
        // An empty file is read like any other, so that the archive rejects it.
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
    } catch (const CException &e) {
        // The archive and the file are already gone here through stack unwinding. What Serialize
        // had read so far is dropped before the message appears.
        DeleteContents();
        ReportSaveLoadException(path, &e, false, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString &path)
{
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        CWaitCursor wait;
        CArchive archive(&file, CArchive::store);
        Serialize(archive);
        file.Close();
    } catch (const CException &e) {
        ReportSaveLoadException(path, &e, true, AFX_IDP_FAILED_TO_SAVE_DOC);
        return false;
    }
    // Only a completed write gets here; after a failure the flag keeps its old value.
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    // Destroying the last frame could otherwise delete the document in the middle of this loop.
    // The caller's setting is put back once the frames are gone.
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
    while (!m_frames.isEmpty()) {
        // The frame leaves the list before it is destroyed, so the loop moves on even when
        // DestroyFrame does not call RemoveFrame.
        CFrameWnd *frame = m_frames.takeFirst();
        frame->DestroyFrame();
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // Nothing may touch the document after this when auto-delete is on.
    if (m_bAutoDelete)
        delete this;
}

// Empty here; a derived document clears its data in it. A failed read calls it twice in a row, so
// an override must cope with contents that are already empty.
void CDocument::DeleteContents()
{
}

CString CDocument::AskToSavePrompt() const
{
    QString name = m_strPathName.isEmpty() ? m_strTitle.ToQString() : QFileInfo(m_strPathName).fileName();
    if (name.isEmpty())
        name = Resources::QtString(AFX_IDS_UNTITLED);
    // The resource text needs a %1, which the name replaces.
    return CString(Resources::QtString(AFX_IDP_ASK_TO_SAVE).arg(name));
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    switch (AfxMessageBox(AskToSavePrompt(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        return DoFileSave();
    // The answer No lands here: the caller may go on and the changes are dropped.
    default:
        return true;
    }
}

bool CDocument::CanCloseFrame(CFrameWnd *frame)
{
    // Only the last frame of a document asks.
    for (CFrameWnd *other : m_frames) {
        if (other != frame)
            return true;
    }
    return SaveModified();
}

bool CDocument::DoSave(const QString &path, bool replace)
{
    QString target = path;
    // An empty path means asking the user, starting from the current path or else from the title.
    // A given path is written without a dialog.
    if (target.isEmpty()) {
        target = m_strPathName;
        if (target.isEmpty()) {
            target = m_strTitle.ToQString();
            // A title that cannot be a file name is cut before its first bad character.
            const int bad = target.indexOf(QRegularExpression(QStringLiteral("[:/\\\\]")));
            // The title "Plan: 2" is cut to "Plan", and with the extension ".txt" the dialog
            // proposes "Plan.txt".
            if (bad >= 0)
                target.truncate(bad);
            CString extension;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt)
                && !extension.IsEmpty())
                target += extension.ToQString();
        }
        CWinApp *app = AfxGetApp();
        // A cancelled dialog counts like a failed write, so SaveModified also answers false and
        // the document stays open.
        if (!app || !app->DoPromptFileName(target, AFX_IDS_SAVEFILE, false, m_pDocTemplate))
            return false;
    }
    if (!OnSaveDocument(target))
        return false;
    // Without replace the document keeps its old path and title, and the file is just a copy.
    if (replace)
        SetPathName(target);
    return true;
}

bool CDocument::DoFileSave()
{
    if (m_strPathName.isEmpty())
        return DoSave(QString());
    return DoSave(m_strPathName);
}

void CDocument::ReportSaveLoadException(const QString &, const CException *e, bool, UINT defaultPrompt)
{
    // A CUserException stands for a stop the user already knows about, so no second message
    // follows.
    if (dynamic_cast<const CUserException *>(e))
        return;
    // The exception's own text comes first. The default prompt serves only when there is no
    // exception or its text is empty.
    CString prompt = e ? e->GetErrorMessage() : CString();
    if (prompt.IsEmpty())
        prompt = Resources::String(defaultPrompt);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

void CDocument::AddFrame(CFrameWnd *frame)
{
    // A frame listed twice would be counted twice, and a single window would get a number.
    if (!m_frames.contains(frame))
        m_frames.append(frame);
    UpdateFrameCounts();
}

void CDocument::RemoveFrame(CFrameWnd *frame)
{
    m_frames.removeAll(frame);
    UpdateFrameCounts();
}

void CDocument::AddView(CWnd *view)
{
    // UpdateAllViews goes by m_attachedViews, so a view listed only here gets no OnUpdate.
    if (!m_views.contains(view))
        m_views.append(view);
}

void CDocument::RemoveView(CWnd *view)
{
    m_views.removeAll(view);
}

void CDocument::UpdateAllViews(CView *sender, LPARAM hint)
{
    // The copy keeps the loop steady when an OnUpdate attaches or detaches views. A null sender
    // reaches every attached view.
    for (CView *view : QList<CView *>(m_attachedViews)) {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

void CDocument::UpdateFrameCounts()
{
    const int count = m_frames.size();
    for (int i = 0; i < count; ++i) {
        // Two frames get 1 and 2. When one of them goes, the other falls back to 0, which means no
        // number.
        m_frames.at(i)->m_nWindow = count > 1 ? i + 1 : 0;
        m_frames.at(i)->OnUpdateFrameTitle(true);
    }
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // The document may be deleted by this call, so it has to stay the last step.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // The empty path makes DoSave ask even when the document already has a file.
    DoSave(QString());
}
