#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/ccmdtarget.h"
#include "platform/mfc-ui/ccreatecontext.h"

#include <QList>
#include <QString>

#include <functional>

class CDocument;
class CFrameWnd;

// One document type: its resource id (string, menu and icon of the type), the makers of its
// document, frame and first view, and the open documents of the type. The type's string has
// seven fields separated by line feeds: window title, document name, new-file name, filter name,
// filter extension, registry type id and registry type name.
class CDocTemplate : public CCmdTarget
{
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                      yesAlreadyOpen };
    using DocumentFactory = std::function<CDocument *()>;
    using FrameFactory = std::function<CFrameWnd *()>;

    CDocTemplate(UINT resourceId, DocumentFactory document, FrameFactory frame,
                 CCreateContext::ViewFactory view);
    ~CDocTemplate() override;

    UINT GetResourceID() const { return m_nIDResource; }
    bool GetDocString(CString &text, DocStringIndex index) const;

    // How well a path suits this type: already open here, its extension, or anything else.
    virtual Confidence MatchDocType(const QString &path, CDocument *&match);
    // A new document (empty path) or one read from the file, in a new frame.
    virtual CDocument *OpenDocumentFile(const QString &path, bool makeVisible = true) = 0;
    virtual void SetDefaultTitle(CDocument *document) = 0;

    virtual CDocument *CreateNewDocument();
    virtual CFrameWnd *CreateNewFrame(CDocument *document);
    virtual void InitialUpdateFrame(CFrameWnd *frame, CDocument *document, bool makeVisible = true);

    virtual void AddDocument(CDocument *document);
    virtual void RemoveDocument(CDocument *document);
    const QList<CDocument *> &GetDocuments() const { return m_documents; }

    bool SaveAllModified();
    void CloseAllDocuments();

protected:
    // A frame for a document the frame must not delete while it is made; when none can be made,
    // the user is told and the document is deleted.
    CFrameWnd *CreateFrameOrDiscard(CDocument *document);

    UINT m_nIDResource;
    QString m_strDocStrings;
    DocumentFactory m_documentFactory;
    FrameFactory m_frameFactory;
    CCreateContext::ViewFactory m_viewFactory;
    QList<CDocument *> m_documents;
};
