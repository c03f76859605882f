/*
 * Clicks a box's button when its marked letter is pressed. The filter sits on the box alone, so it
 * sees a key the focused control passed up; eventFilter() swallows it only if buttonFor() finds a
 * button.
 */
#include "platform/ui/buttonletters.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace platform::ui {

void ButtonLetters::install(QWidget *box)
{
    box->installEventFilter(new ButtonLetters(box));
}

QAbstractButton *ButtonLetters::buttonFor(const QWidget *box, const QKeyEvent *key)
{
    const Qt::KeyboardModifiers allowed = Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier;
    // Codes from Key_Escape on are special keys such as Enter, not letters.
    if ((key->modifiers() & ~allowed) || key->key() == 0 || key->key() >= Qt::Key_Escape)
        return nullptr;
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(box) || !button->isEnabled() || button->window() != box)
            continue;
        // For "&Ja" the mnemonic is Alt+J; without its modifier bits it equals Key_J.
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (!letter.isEmpty() && (letter[0] & ~int(Qt::KeyboardModifierMask)) == key->key())
            return button;
    }
    return nullptr;
}

bool ButtonLetters::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != parent())
        return false;
    QAbstractButton *button = buttonFor(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    if (!button)
        return false;
    button->click();
    return true;
}

} // namespace platform::ui
