#pragma once

#include "platform/mfc-ui/cdoctemplate.h"

// A document type with any number of documents, each in an MDI child frame of its own, titled
// by the document name and a running number ("Baukostenüberschlag1").
class CMultiDocTemplate : public CDocTemplate
{
public:
    using CDocTemplate::CDocTemplate;

    CDocument *OpenDocumentFile(const QString &path, bool makeVisible = true) override;
    void SetDefaultTitle(CDocument *document) override;

private:
    int m_nUntitledCount = 0;
};
