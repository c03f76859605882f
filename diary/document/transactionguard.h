#pragma once

class VLXDocument;

// Begins a transaction of the document and ends it exactly once: by end() or, at the latest, when the
// guard goes out of scope, so that early returns still commit.
class TransactionGuard
{
public:
    explicit TransactionGuard(VLXDocument *document);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void end();

private:
    VLXDocument *m_document;
    bool m_armed;
};
