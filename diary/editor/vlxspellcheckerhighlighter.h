#pragma once

#include <QSyntaxHighlighter>

// Marks the words the process-wide spell checker rejects with a red wavy underline, while the checker
// exists and is active. A dictionary loaded on demand is not waited for: the words are marked once it is loaded.
class VLXSpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit VLXSpellCheckerHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;
};
