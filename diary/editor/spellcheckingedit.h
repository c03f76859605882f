#pragma once

#include <QCoreApplication>
#include <QPoint>

class QContextMenuEvent;
class QMenu;
class QMimeData;
class QTextCursor;
class QTextEdit;
class VLXSpellCheckerHighlighter;

// What the two spell-checking text edits share: the marks, the context menu of a word, the interactive check, and
// pasting and loading texts, with the wait cursor while a long one is laid out. The edit declares the slots the
// menu's actions call: slot_replaceWordBySuggestion(), slot_add2Dictionary() and slot_checkSpelling().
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
    // Pastes and drops what source brings as the text the user sees, which is what the field stores: plain
    // text, without the object characters that stand for pictures and without control characters other than tab
    // and line break.
    void insertFromMimeData(const QMimeData *source);
    // Puts text in place of the edit's text.
    void load(const QString &text);

private:
    QTextCursor wordAtContextPosition() const;
    // Replaces the word selected by checking with the replacement, and with answer 4 its later
    // occurrences too; checking ends where the check goes on.
    void replace(QTextCursor &checking, const QString &word, const QString &replacement, bool all);
    // Sets the edit's caret, kept inside the document.
    void setCaret(int position);
    // Before a long text is put in: shows the scroll bar it will need, which would otherwise appear after the
    // text was laid out and have it laid out anew.
    void showScrollBarFor(const QString &text);

    QTextEdit *m_edit;
    VLXSpellCheckerHighlighter *m_highlighter;
    QPoint m_contextPosition;
};
