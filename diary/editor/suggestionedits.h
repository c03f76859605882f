#pragma once

class QKeyEvent;
class QString;
class QToolButton;
class QWidget;
class VLXCompleter;

// What the suggestion line edit and text edit share in their key handling and arrow button; the time and
// date edits place their arrow buttons the same way.

// While the popup is open, Tab, Backtab, Return and Enter (and Escape when escapeToo) are left to the
// completer, which applies or closes the popup.
bool isPopupKey(const VLXCompleter *completer, const QKeyEvent *event, bool escapeToo);

// Ctrl+E (other modifiers may be held too) opens the suggestions without typing anything.
bool isSuggestionShortcut(const QKeyEvent *event);

// After a key the edit took, whether suggestions for prefix are still to be offered. They are not, and the
// popup closes, when the completer's only completion is the prefix itself (case-sensitive), or, unless the
// key is the shortcut, after a modifier other than Control and Shift, a key without text, an empty prefix
// or an end-of-word character.
bool keepsSuggestions(VLXCompleter *completer, const QKeyEvent *event, bool shortcut, const QString &prefix);

// Alt+Down and F4 open what the arrow button of a field opens.
bool isPickerKey(const QKeyEvent *event);

// Moves the 14-pixel arrow button to the edit's right edge inside its frame; fullHeight makes it as high as
// the inside of the frame, otherwise it is square. A line edit keeps its text clear of the button.
void placeArrowButton(QWidget *edit, QToolButton *button, bool fullHeight);
