/*
 * Gives a multi-line field its suggestions. Typed keys go into the text first, and the whole
 * trimmed text then filters the list, whereas the arrow button filters by the word at the cursor.
 * A chosen suggestion returns through insertCompletion, and leaving the field sends the text to
 * the list through updateCompleter. Without an enabled completer, keys are handled as in a plain
 * QTextEdit.
 */
#include "diary/editor/vlxcompletertextedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/suggestionedits.h"
#include "diary/editor/vlxcompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Beyond this length of the completion prefix a longer text no longer filters the suggestions.
const int PrefixLimit = 1000;

} // namespace

VLXCompleterTextEdit::VLXCompleterTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , toolButtonCompleter(new QToolButton(this))
{
    // Tab and Backtab go on to the next field, as in every form; no tab character lands in the text.
    setTabChangesFocus(true);
    toolButtonCompleter->setObjectName(QStringLiteral("toolButtonCompleter"));
    toolButtonCompleter->setGeometry(0, 0, 14, 14);
    toolButtonCompleter->setArrowType(Qt::DownArrow);
    toolButtonCompleter->setCursor(Qt::ArrowCursor);
    // Not in the tab chain: Tab goes on to the next field, as from any field.
    toolButtonCompleter->setFocusPolicy(Qt::NoFocus);
    toolButtonCompleter->hide();
    connect(toolButtonCompleter, &QToolButton::clicked, this, &VLXCompleterTextEdit::on_toolButtonCompleter_clicked);
    connect(this, &QTextEdit::cursorPositionChanged, this, &VLXCompleterTextEdit::checkCursorPosition);
}

VLXCompleterTextEdit::~VLXCompleterTextEdit()
{
    delete m_completer;
}

void VLXCompleterTextEdit::setCompleter(VLXCompleter *completer)
{
    if (m_completer) {
        // A list given up neither inserts here nor receives this field's text any more.
        disconnect(m_completer, nullptr, this, nullptr);
        disconnect(this, nullptr, m_completer, nullptr);
    }
    // The former completer is let go but not deleted here; the destructor deletes the one held
    // last.
    m_completer = completer;
    if (!completer)
        return;
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // Needs no unique connection: if the same completer is set again, the disconnects above have
    // removed the earlier ones.
    connect(completer, QOverload<const QString &>::of(&QCompleter::activated), this,
            &VLXCompleterTextEdit::insertCompletion);
    // appendEntry skips blank text and entries it already has, so leaving an unchanged field adds
    // nothing twice.
    connect(this, &VLXCompleterTextEdit::updateCompleter, completer, &VLXCompleter::appendEntry);
}

VLXCompleter *VLXCompleterTextEdit::completer() const
{
    return m_completer;
}

void VLXCompleterTextEdit::setCompleterEnabled(bool enabled)
{
    if (hasFocus())
        toolButtonCompleter->setVisible(enabled);
    if (m_completer)
        m_completer->setEnabled(enabled);
}

QString VLXCompleterTextEdit::textUnderCursor() const
{
    QTextCursor cursor = textCursor();
    const int position = cursor.position();
    cursor.select(QTextCursor::WordUnderCursor);
    // With the cursor inside or at the end of "Baustelle" the whole word is returned, including
    // what follows the cursor. At its start, or where no word is selected, the selection begins at
    // the cursor and the result is empty.
    return cursor.selectionStart() == position ? QString() : cursor.selectedText();
}

void VLXCompleterTextEdit::checkCursorPosition()
{
    // The button gives way while it would cover the text cursor and returns once the cursor has
    // moved off.
    toolButtonCompleter->setVisible(!cursorRect().intersects(toolButtonCompleter->geometry()));
}

void VLXCompleterTextEdit::insertCompletion(const QString &displayText)
{
    if (!m_completer)
        return;
    QTextCursor cursor = textCursor();
    // Selects back to the start of the paragraph, and insertText replaces the selection: in "Maler
    // EG" with the cursor after "Maler", only "Maler" is exchanged. Other paragraphs stay.
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(m_completer->entryForDisplayText(displayText));
    setTextCursor(cursor);
    documentModified = true;
}

void VLXCompleterTextEdit::on_toolButtonCompleter_clicked(bool)
{
    if (!m_completer || !m_completer->isEnabled())
        return;
    const QString word = textUnderCursor();
    if (word != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(word);
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    showPopupAtCursor();
}

void VLXCompleterTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_completer || !m_completer->isEnabled()) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (isPopupKey(m_completer, event, false)) {
        // Left ignored so that QCompleter applies the key to its popup; accepted, it would go no
        // further.
        event->ignore();
        return;
    }
    const bool shortcut = isSuggestionShortcut(event);
    if (!shortcut)
        QTextEdit::keyPressEvent(event);
    // Read after the key was typed, so the prefix already contains the new character.
    const QString prefix = toPlainText().trimmed();
    if (!keepsSuggestions(m_completer, event, shortcut, prefix))
        return;
    // An empty prefix gets this far only with the shortcut, since keepsSuggestions refuses it for
    // other keys; the list then opens with its first row highlighted.
    if (prefix != m_completer->completionPrefix() || prefix.isEmpty()) {
        // The length tested is that of the prefix already set: after one of 999 characters a text
        // of 1000 is still taken, but one of 1001 is not, and the matches stay those for 1000.
        if (m_completer->completionPrefix().size() < PrefixLimit)
            m_completer->setCompletionPrefix(prefix);
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    showPopupAtCursor();
}

void VLXCompleterTextEdit::focusInEvent(QFocusEvent *event)
{
    // A button already showing is left in place.
    if (m_completer && m_completer->isEnabled() && toolButtonCompleter->isHidden()) {
        placeArrowButton(this, toolButtonCompleter, false);
        if (hasFocus())
            toolButtonCompleter->show();
    }
    QTextEdit::focusInEvent(event);
}

void VLXCompleterTextEdit::focusOutEvent(QFocusEvent *event)
{
    toolButtonCompleter->hide();
    // The list takes the text whether it is switched on or not.
    emit updateCompleter(toPlainText());
    QTextEdit::focusOutEvent(event);
}

void VLXCompleterTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    placeArrowButton(this, toolButtonCompleter, false);
}

// Uses m_completer unchecked; both callers return early when there is none.
void VLXCompleterTextEdit::showPopupAtCursor()
{
    QAbstractItemView *popup = m_completer->popup();
    QRect rect = cursorRect();
    // complete takes the popup's width from this rectangle, so it is the width hinted for the
    // entries plus room for the scroll bar, not that of the cursor.
    rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
}
