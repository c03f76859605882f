#pragma once

#include <QCoreApplication>
#include <QPoint>

class QContextMenuEvent;
class QMenu;
class QTextCursor;
class QTextEdit;
class VLXSpellCheckerHighlighter;

// What the two spell-checking text edits share: the marks, the context menu of a word and the interactive
// check. The edit declares the slots the menu's actions call: slot_replaceWordBySuggestion(),
// slot_add2Dictionary() and slot_checkSpelling().
class SpellCheckingEdit
{
    Q_DECLARE_TR_FUNCTIONS(SpellCheckingEdit)

public:
    // Puts a highlighter on the edit's document, which owns it.
    explicit SpellCheckingEdit(QTextEdit *edit);

    // The menu for position (viewport coordinates), which becomes the context position: for a misspelt word
    // without a selection its suggestions in bold and "Zum Wörterbuch hinzufügen"; otherwise the standard
    // menu, followed by "Rechtschreibung prüfen" when offerCheck. The caller owns the menu.
    QMenu *contextMenu(const QPoint &position, bool offerCheck);
    // Shows contextMenu() at the event's screen position.
    void execContextMenu(QContextMenuEvent *event, bool offerCheck);

    void replaceWordBySuggestion(const QString &suggestion);
    void add2Dictionary();
    // Asks the spell-check dialog about every misspelt word from the top, then says how it ended.
    void checkSpelling();
    void rehighlight();

private:
    QTextCursor wordAtContextPosition() const;
    // Replaces the word selected by checking with the replacement, and with answer 4 its later
    // occurrences too; checking ends where the check goes on.
    void replace(QTextCursor &checking, const QString &word, const QString &replacement, bool all);
    // Sets the edit's caret, kept inside the document.
    void setCaret(int position);

    QTextEdit *m_edit;
    VLXSpellCheckerHighlighter *m_highlighter;
    QPoint m_contextPosition;
};
