#pragma once

#include <QStringList>

class QDialog;
class QLabel;
class QLayout;

// How the diary's small settings and notice dialogs are laid out, read back from their layouts.
namespace dialogrows {

// The picture left of the text, the column of text and field row, the field row, and the button row of one
// of the small dialogs; null where the dialog has none or is laid out otherwise.
struct DialogRows {
    QLabel *picture = nullptr;
    QLayout *column = nullptr;
    QLayout *fields = nullptr;
    QLayout *buttons = nullptr;
};

DialogRows rowsOf(QDialog *dialog);
// What a row of a layout holds: texts of labels and buttons, "spin" and "check" for those, "~" for a stretch.
QStringList rowContents(QLayout *row);

} // namespace dialogrows
