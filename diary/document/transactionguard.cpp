/*
 * Pairs beginTransaction with a single endTransaction; the armed flag makes the destructor's call
 * do nothing after an explicit end().
 */
#include "diary/document/transactionguard.h"

#include "diary/document/vlxdocument.h"

TransactionGuard::TransactionGuard(VLXDocument *document)
    : m_document(document)
    , m_armed(true)
{
    m_document->beginTransaction();
}

TransactionGuard::~TransactionGuard()
{
    end();
}

void TransactionGuard::end()
{
    if (!m_armed)
        return;
    m_armed = false;
    m_document->endTransaction();
}
