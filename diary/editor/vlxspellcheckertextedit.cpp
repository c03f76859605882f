/*
 * Adds spell checking to a QTextEdit by handing the context menu, pasted data and the spelling
 * slots to one SpellCheckingEdit member, which is given the edit itself on construction and does
 * the actual work.
 */
#include "diary/editor/vlxspellcheckertextedit.h"

#include <QAction>

VLXSpellCheckerTextEdit::VLXSpellCheckerTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_spelling(this)
{
    // Tab and Backtab go on to the next field, as in every form; no tab character lands in the text.
    setTabChangesFocus(true);
}

QMenu *VLXSpellCheckerTextEdit::contextMenuAt(const QPoint &position)
{
    return m_spelling.contextMenu(position, true);
}

void VLXSpellCheckerTextEdit::slot_replaceWordBySuggestion()
{
    // The suggestion travels in the data of the QAction that sent the signal; with any other
    // sender the cast gives null and nothing is replaced.
    if (auto *action = qobject_cast<QAction *>(sender()))
        m_spelling.replaceWordBySuggestion(action->data().toString());
}

void VLXSpellCheckerTextEdit::slot_add2Dictionary()
{
    m_spelling.add2Dictionary();
}

void VLXSpellCheckerTextEdit::slot_checkSpelling()
{
    m_spelling.checkSpelling();
}

void VLXSpellCheckerTextEdit::slot_rehighlight()
{
    m_spelling.rehighlight();
}

void VLXSpellCheckerTextEdit::enterEvent(QEvent *event)
{
    // Marks are renewed whenever the pointer enters.
    m_spelling.rehighlight();
    QTextEdit::enterEvent(event);
}

void VLXSpellCheckerTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    m_spelling.execContextMenu(event, true);
}

void VLXSpellCheckerTextEdit::insertFromMimeData(const QMimeData *source)
{
    m_spelling.insertFromMimeData(source);
}
