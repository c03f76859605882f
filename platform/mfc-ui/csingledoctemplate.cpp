/*
 * Opens or renews the single document of a program and shows it in one frame window.
 * OpenDocumentFile makes the document and frame if there are none, otherwise reuses them, then
 * starts an empty document or reads a file. m_pOnlyDoc carries the document from one call to the
 * next until RemoveDocument clears it.
 */
#include "platform/mfc-ui/csingledoctemplate.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"

CDocument *CSingleDocTemplate::OpenDocumentFile(const QString &path, bool makeVisible)
{
    CWinApp *app = AfxGetApp();
    CDocument *document = m_pOnlyDoc;
    CFrameWnd *frame = nullptr;
    // Decides how a failure ends: a document made in this call is closed again, a reused one stays
    // open.
    const bool created = !document;
    if (document) {
        // Asked before anything is changed, so a refusal leaves the old document as it was.
        if (!document->SaveModified())
            return nullptr;
        frame = document->GetFrames().value(0);
    } else {
        document = CreateNewDocument();
        if (!document) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        m_pOnlyDoc = document;
    }
    if (!frame) {
        frame = CreateFrameOrDiscard(document);
        if (!frame)
            return nullptr;
    }
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            if (created)
                document->OnCloseDocument();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        const bool wasModified = document->IsModified();
        // Cleared so that the flag shows after a failed read whether the read touched the
        // document. If it is still clear, the old contents stand and get their old flag back; if
        // it is set, the contents can no longer be relied on.
        document->SetModifiedFlag(false);
        if (!document->OnOpenDocument(path)) {
            if (created) {
                // Closing the document takes its frame along.
                document->OnCloseDocument();
            } else if (!document->IsModified()) {
                document->SetModifiedFlag(wasModified);
            } else {
                // The failed read changed the document: it starts anew.
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        // Set only after a successful read, so a failed one does not give the old document the new
        // file's path.
        document->SetPathName(path);
    }
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument *document)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = Resources::String(AFX_IDS_UNTITLED);
    document->SetTitle(name);
}

void CSingleDocTemplate::RemoveDocument(CDocument *document)
{
    CDocTemplate::RemoveDocument(document);
    // Without this the next open would reuse a document that has been removed.
    if (document == m_pOnlyDoc)
        m_pOnlyDoc = nullptr;
}
