/*
 * Lets a one-line field drive its completer. setCompleterId has to come before createCompleter,
 * which builds the list from the stored identity and passes it to setCompleter. A typed key goes
 * into the text first, and the whole text then filters the popup; a chosen suggestion comes back
 * through insertCompletion and replaces the whole text.
 */
#include "diary/editor/vlxcompleterlineedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/suggestionedits.h"
#include "diary/editor/vlxcompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QToolButton>

VLXCompleterLineEdit::VLXCompleterLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , toolButtonCompleter(new QToolButton(this))
{
    toolButtonCompleter->setObjectName(QStringLiteral("toolButtonCompleter"));
    toolButtonCompleter->setArrowType(Qt::DownArrow);
    toolButtonCompleter->setCursor(Qt::ArrowCursor);
    // Not in the tab chain: Tab goes on to the next field, as from any field.
    toolButtonCompleter->setFocusPolicy(Qt::NoFocus);
    // Shown once, the button takes its preferred size, which the text keeps clear of.
    toolButtonCompleter->show();
    toolButtonCompleter->hide();
    connect(toolButtonCompleter, &QToolButton::clicked, this, &VLXCompleterLineEdit::on_toolButtonCompleter_clicked);
    setStyleSheet(QStringLiteral(":enabled { padding-right: %1; }").arg(toolButtonCompleter->width()));
}

VLXCompleterLineEdit::~VLXCompleterLineEdit()
{
    // Gone before the edit, so that it saves its list while its widget still exists.
    delete m_completer;
}

void VLXCompleterLineEdit::setCompleterId(int regIdx, const QString &category, int tableID, const QString &field,
                                          int columnID)
{
    m_regIdx = regIdx;
    m_category = category;
    m_tableId = tableID;
    m_field = field;
    m_columnId = columnID;
}

void VLXCompleterLineEdit::createCompleter()
{
    // Returns before setCompleter, so a completer attached earlier stays.
    if (m_regIdx == -1)
        return;
    auto *completer = new VLXCompleter(m_regIdx, m_category, m_tableId, m_field, m_columnId, this);
    if (!completer->isEnabled()) {
        delete completer;
        completer = nullptr;
    }
    // With null this still deletes the previous completer, leaving the field without suggestions.
    setCompleter(completer);
}

void VLXCompleterLineEdit::setCompleter(VLXCompleter *completer)
{
    // Setting the same completer again must not delete it.
    if (m_completer != completer)
        delete m_completer;
    m_completer = completer;
    if (!completer)
        return;
    completer->setWidget(this);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    // Setting the same completer twice would otherwise connect it twice and insert each choice
    // twice.
    connect(completer, QOverload<const QString &>::of(&QCompleter::activated), this,
            &VLXCompleterLineEdit::insertCompletion, Qt::UniqueConnection);
}

VLXCompleter *VLXCompleterLineEdit::completer() const
{
    return m_completer;
}

void VLXCompleterLineEdit::setCompleterEnabled(bool enabled)
{
    // Without the focus the button stays as it is; focusInEvent shows it later if the completer is
    // enabled.
    if (hasFocus())
        toolButtonCompleter->setVisible(enabled);
}

void VLXCompleterLineEdit::on_toolButtonCompleter_clicked(bool)
{
    if (!m_completer)
        return;
    m_completer->setCompletionPrefix(text());
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    m_completer->complete();
}

void VLXCompleterLineEdit::insertCompletion(const QString &displayText)
{
    if (!m_completer)
        return;
    setText(m_completer->entryForDisplayText(displayText));
    // setText does not emit textEdited, so the change is marked here directly.
    documentModified = true;
}

void VLXCompleterLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_completer || !m_completer->isEnabled()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (isPopupKey(m_completer, event, true)) {
        // QCompleter offers a key pressed in its popup to the edit first and acts on it itself
        // only when the event comes back ignored.
        event->ignore();
        return;
    }
    const bool shortcut = isSuggestionShortcut(event);
    // The key has to be typed before text() is read below, or the prefix would lag one character
    // behind.
    if (!shortcut)
        QLineEdit::keyPressEvent(event);
    // Pressing Shift on the way to a capital letter yields no text; keepsSuggestions would close
    // an open popup for it.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) && event->text().isEmpty())
        return;
    const QString prefix = text();
    if (!keepsSuggestions(m_completer, event, shortcut, prefix))
        return;
    // An unchanged prefix leaves the highlighted row where it is.
    if (prefix != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(prefix);
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    m_completer->complete();
}

void VLXCompleterLineEdit::focusInEvent(QFocusEvent *event)
{
    if (m_completer && m_completer->isEnabled())
        toolButtonCompleter->show();
    QLineEdit::focusInEvent(event);
}

void VLXCompleterLineEdit::focusOutEvent(QFocusEvent *event)
{
    toolButtonCompleter->hide();
    QLineEdit::focusOutEvent(event);
}

void VLXCompleterLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    // The button is in no layout, so it has to be placed again whenever the size changes.
    placeArrowButton(this, toolButtonCompleter, true);
}
