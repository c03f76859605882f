#pragma once

#include <QSyntaxHighlighter>

// Marks the words the process-wide spell checker rejects with a red wavy underline, while the checker
// exists and is active.
class VLXSpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit VLXSpellCheckerHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;
};
