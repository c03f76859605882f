#pragma once

class QLineEdit;
class QString;

// The width a line edit needs to show text whole in its font: the text's advance, the room its text margins keep
// free and the frame and margins the style draws around the text, as the edit's own size hint counts them.
int lineEditWidthFor(const QLineEdit *edit, const QString &text);
