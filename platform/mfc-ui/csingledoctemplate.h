#pragma once

#include "platform/mfc-ui/cdoctemplate.h"

// The one document type of a single-document program. Its first new or opened document makes the
// program's main window; every later one reuses that document and window: the document is asked
// to save, renewed or read, and its views are initialised again.
class CSingleDocTemplate : public CDocTemplate
{
public:
    using CDocTemplate::CDocTemplate;

    // None when the user keeps the old document, or when it cannot be made or read; a file that
    // cannot be read leaves the document shown as it was.
    CDocument *OpenDocumentFile(const QString &path, bool makeVisible = true) override;
    void SetDefaultTitle(CDocument *document) override;
    void RemoveDocument(CDocument *document) override;

private:
    CDocument *m_pOnlyDoc = nullptr;
};
