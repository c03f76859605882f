#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;

// The program's document types, in the order they were added, and what works across them:
// opening a path with the type that suits it best, new documents, the file dialogs, saving
// and closing all documents.
class CDocManager
{
public:
    CDocManager();
    ~CDocManager();

    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    QList<CDocTemplate *> GetTemplates() const;
    int GetOpenDocumentCount() const;

    // The document of that path when one is open (its frame comes to the front), else one read
    // by the type whose extension fits (the first type when none does); none when that fails.
    CDocument *OpenDocumentFile(const QString &path);
    // A new document of the only type; with several types the first one.
    void OnFileNew();
    void OnFileOpen();
    // Asks for a file through the file-dialog seam: for opening with the filters of every type,
    // for saving with the type's own; false when cancelled.
    bool DoPromptFileName(QString &fileName, UINT titleId, bool open, CDocTemplate *docTemplate);

    bool SaveAllModified();
    void CloseAllDocuments();

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};
