#include "diary/editor/vlxspellcheckerhighlighter.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxspellchecker.h"

#include <QRegularExpression>

VLXSpellCheckerHighlighter::VLXSpellCheckerHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
}

void VLXSpellCheckerHighlighter::highlightBlock(const QString &text)
{
    if (!spellChecker || !spellChecker->isActive())
        return;
    QTextCharFormat mark;
    mark.setUnderlineColor(Qt::red);
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);

    // Words are runs of letters, digits, commas and carets; a backslash always starts a new part.
    static const QRegularExpression separators(QStringLiteral("([^\\w,^\\\\]|(?=\\\\))+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QStringList parts = text.simplified().split(separators, Qt::SkipEmptyParts);
    // A dictionary not loaded yet is loaded beside the editor, which marks the words once it is there.
    if (parts.isEmpty() || !spellChecker->whenLoaded(this, [this] { rehighlight(); }))
        return;
    for (const QString &part : parts) {
        if (part.size() < 2 || part.startsWith(QLatin1Char('\\')) || spellChecker->spell(part))
            continue;
        const QRegularExpression wholeWord(QStringLiteral("\\b") + QRegularExpression::escape(part)
                                               + QStringLiteral("\\b"),
                                           QRegularExpression::UseUnicodePropertiesOption);
        for (QRegularExpressionMatch hit = wholeWord.match(text); hit.hasMatch();
             hit = wholeWord.match(text, hit.capturedStart() + 1))
            setFormat(hit.capturedStart(), part.size(), mark);
    }
}
