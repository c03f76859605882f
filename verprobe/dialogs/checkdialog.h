#pragma once

#include "verprobe/core/language.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace verprobe {

// A dialog of the checker, laid out like a Windows dialog resource: sizes and positions in dialog units
// of its font. Controls are named by their ids ("1001") and the dialog by its own ("101"), so that tests
// find them. A button ends the dialog with its id as the result; the close box ends it with 0.
class CheckDialog : public QDialog
{
    Q_OBJECT

public:
    enum EditOption { Bordered = 0x1, Centred = 0x2, NoWrap = 0x4 };
    Q_DECLARE_FLAGS(EditOptions, EditOption)

    CheckDialog(int id, const QString &fontFamily, const QSize &sizeInUnits);

    QLabel *addLabel(const QString &text, const QRect &units);
    // A multi-line, read-only edit without scroll bars; "\r\n" line ends show as line breaks.
    QTextEdit *addEdit(int id, const QRect &units, EditOptions options, const QString &text);
    // Checkbox 1001 with the language's "don't show again" text, hidden unless `shown`.
    QCheckBox *addDontShowAgainBox(const QRect &units, Language language, bool shown);
    QPushButton *addButton(int id, const QString &text, const QRect &units, bool isDefault);
    // The button that Escape clicks; without one Escape does nothing.
    void setEscapeButton(QPushButton *button) { m_escapeButton = button; }

    bool dontShowAgain() const;
    // Pixels of a rectangle given in dialog units of this dialog's font.
    QRect toPixels(const QRect &units) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_unitWidth = 0;    // average character width in pixels: 4 dialog units
    int m_unitHeight = 0;   // character height in pixels: 8 dialog units
    QCheckBox *m_dontShowAgain = nullptr;
    QPushButton *m_escapeButton = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CheckDialog::EditOptions)

} // namespace verprobe
