#include "diary/document/vlxscriptdocument.h"

VLXScriptDocument::VLXScriptDocument(VLXDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
}

VLXScriptDocument::~VLXScriptDocument() = default;

VLXDocument *VLXScriptDocument::document() const
{
    return m_document;
}
