#pragma once

class QCompleter;
class QKeyEvent;
class QString;
class QToolButton;
class QWidget;

// What the suggestion line edit and text edit share in their key handling and arrow button.

// Ctrl+E (other modifiers may be held too) opens the suggestions without typing anything.
bool isSuggestionShortcut(const QKeyEvent *event);

// A typed key after which no suggestions are offered: a modifier other than Control and Shift, a key without
// text, an empty prefix, or a text ending in an end-of-word character.
bool endsSuggestions(const QKeyEvent *event, const QString &prefix);

// The completer's only completion is the prefix itself (case-sensitive).
bool completesItself(const QCompleter *completer, const QString &prefix);

// Moves the 14-pixel arrow button to the edit's right edge inside its frame; fullHeight makes it as high as
// the inside of the frame, otherwise it is square.
void placeSuggestionButton(QWidget *edit, QToolButton *button, bool fullHeight);
