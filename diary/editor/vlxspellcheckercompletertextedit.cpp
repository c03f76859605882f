/*
 * Hands the spelling work of a completing text edit to one helper, m_spelling, which is
 * constructed with this widget. Menus, loading, pasting and the slots all end there; of the event
 * handlers overridden here, enterEvent alone also calls the base class, after the marks have been
 * refreshed.
 */
#include "diary/editor/vlxspellcheckercompletertextedit.h"

#include "diary/document/completerlists.h"

#include <QAction>

namespace {

// The check entry is left out of the standard menu under this language.
const int LanguageWithoutCheck = 36;

} // namespace

VLXSpellCheckerCompleterTextEdit::VLXSpellCheckerCompleterTextEdit(QWidget *parent)
    : VLXCompleterTextEdit(parent)
    , m_spelling(this)
{
}

QMenu *VLXSpellCheckerCompleterTextEdit::contextMenuAt(const QPoint &position)
{
    // The language is asked for at each call, so a change of it shows in the next menu.
    return m_spelling.contextMenu(position, languageNumber() != LanguageWithoutCheck);
}

void VLXSpellCheckerCompleterTextEdit::loadText(const QString &text)
{
    m_spelling.load(text);
}

void VLXSpellCheckerCompleterTextEdit::slot_replaceWordBySuggestion()
{
    // The suggestion travels in the data of the triggering action; on a direct call sender() is
    // null and nothing is replaced.
    if (auto *action = qobject_cast<QAction *>(sender()))
        m_spelling.replaceWordBySuggestion(action->data().toString());
}

void VLXSpellCheckerCompleterTextEdit::slot_add2Dictionary()
{
    m_spelling.add2Dictionary();
}

void VLXSpellCheckerCompleterTextEdit::slot_checkSpelling()
{
    m_spelling.checkSpelling();
}

void VLXSpellCheckerCompleterTextEdit::slot_rehighlight()
{
    m_spelling.rehighlight();
}

void VLXSpellCheckerCompleterTextEdit::enterEvent(QEvent *event)
{
    m_spelling.rehighlight();
    VLXCompleterTextEdit::enterEvent(event);
}

void VLXSpellCheckerCompleterTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    m_spelling.execContextMenu(event, languageNumber() != LanguageWithoutCheck);
}

void VLXSpellCheckerCompleterTextEdit::insertFromMimeData(const QMimeData *source)
{
    m_spelling.insertFromMimeData(source);
}
