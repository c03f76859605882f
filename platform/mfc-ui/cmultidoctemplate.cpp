/*
 * Opens or creates a document in a fixed order: the document, its frame, the contents, and last
 * the first update of the frame. A step that fails ends the sequence with null.
 */
#include "platform/mfc-ui/cmultidoctemplate.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"

CDocument *CMultiDocTemplate::OpenDocumentFile(const QString &path, bool makeVisible)
{
    CDocument *document = CreateNewDocument();
    if (!document) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    CFrameWnd *frame = CreateFrameOrDiscard(document);
    if (!frame)
        return nullptr;
    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            document->OnCloseDocument();
            return nullptr;
        }
        // Counted only after OnNewDocument has succeeded, so a number given to a failed document
        // is used again. Closing a document does not lower the count.
        ++m_nUntitledCount;
    } else {
        CWaitCursor wait;
        if (!document->OnOpenDocument(path)) {
            // Closing the document takes its frame along.
            document->OnCloseDocument();
            return nullptr;
        }
        document->SetPathName(path);
    }
    // Comes after the contents are in place, so that the first update of the views finds them.
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument *document)
{
    CString name;
    if (!GetDocString(name, docName))
        name = Resources::String(AFX_IDS_UNTITLED);
    // With two untitled documents made so far, the next one gets 3.
    CString number;
    number.Format("%d", m_nUntitledCount + 1);
    document->SetTitle(name + number);
}
