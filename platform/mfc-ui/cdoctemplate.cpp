/*
 * Makes the document and frame of one document type and keeps the list of its open documents.
 * CreateNewDocument registers a new document, and CreateFrameOrDiscard then gives it a frame
 * through CreateNewFrame or deletes it. The link between type and document has two ends,
 * m_documents here and m_pDocTemplate there, which are set and cleared together.
 */
#include "platform/mfc-ui/cdoctemplate.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"

#include <QFileInfo>

// The type's string is read once, here, so the string resources have to be available before a type
// is constructed.
CDocTemplate::CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                           CCreateContext::ViewFactory view)
    : m_nIDResource(resourceId), m_strDocStrings(Resources::QtString(resourceId)),
      m_documentFactory(std::move(document)), m_frameFactory(std::move(frame)), m_viewFactory(std::move(view))
{
}

CDocTemplate::~CDocTemplate()
{
    while (!m_documents.isEmpty()) {
        CDocument *document = m_documents.takeLast();
        // Cleared before the delete, or the document's destructor would call RemoveDocument on a
        // type that is itself being destroyed.
        document->m_pDocTemplate = nullptr;
        delete document;
    }
}

bool CDocTemplate::GetDocString(CString &text, DocStringIndex index) const
{
    // Fields count from 0, so index 3 is the text between the third and fourth line feed. A
    // missing field and an empty one both give false.
    text = CString(m_strDocStrings.section(QLatin1Char('\n'), int(index), int(index)));
    return !text.IsEmpty();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const QString &path, CDocument *&match)
{
    match = nullptr;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (CDocument *document : m_documents) {
        // Both sides are absolute paths, because SetPathName stores the path in that form.
        if (document->GetPathName() == absolute) {
            match = document;
            return yesAlreadyOpen;
        }
    }
    CString extension;
    if (GetDocString(extension, filterExt)) {
        const QString fileName = QFileInfo(path).fileName();
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        // The extension includes its dot and is taken from the last one: "plan.old.TXT" gives
        // ".TXT", which matches ".txt".
        if (dot >= 0 && fileName.mid(dot).compare(extension.ToQString(), Qt::CaseInsensitive) == 0)
            return yesAttemptNative;
    }
    return yesAttemptForeign;
}

CDocument *CDocTemplate::CreateNewDocument()
{
    CDocument *document = m_documentFactory ? m_documentFactory() : nullptr;
    // A missing factory and one that returns null end alike: nothing is registered and the caller
    // gets null.
    if (document)
        AddDocument(document);
    return document;
}

CFrameWnd *CDocTemplate::CreateFrameOrDiscard(CDocument *document)
{
    // With auto-delete on, tearing down a failed frame could take the document with it, and the
    // delete below would hit a dead object. The old value is put back on success and on failure.
    const bool autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = false;
    CFrameWnd *frame = CreateNewFrame(document);
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete document;
    }
    return frame;
}

CFrameWnd *CDocTemplate::CreateNewFrame(CDocument *document)
{
    CFrameWnd *frame = m_frameFactory ? m_frameFactory() : nullptr;
    if (!frame)
        return nullptr;
    // The context lives on the stack and is valid only during LoadFrame.
    CCreateContext context;
    context.m_pNewViewClass = m_viewFactory;
    context.m_pCurrentDoc = document;
    context.m_pNewDocTemplate = this;
    CWinApp *app = AfxGetApp();
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, app ? app->m_pMainWnd : nullptr,
                          &context)) {
        frame->DestroyFrame();
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd *frame, CDocument *, bool makeVisible)
{
    frame->InitialUpdateFrame(makeVisible);
}

void CDocTemplate::AddDocument(CDocument *document)
{
    document->m_pDocTemplate = this;
    m_documents.append(document);
}

void CDocTemplate::RemoveDocument(CDocument *document)
{
    m_documents.removeAll(document);
    document->m_pDocTemplate = nullptr;
}

bool CDocTemplate::SaveAllModified()
{
    for (CDocument *document : QList<CDocument *>(m_documents)) {
        if (!document->SaveModified())
            return false;
    }
    return true;
}

void CDocTemplate::CloseAllDocuments()
{
    // The loop runs over a copy, because closing deletes an auto-delete document, whose destructor
    // takes it out of m_documents.
    for (CDocument *document : QList<CDocument *>(m_documents))
        document->OnCloseDocument();
}
