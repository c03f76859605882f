#pragma once

#include <QLineEdit>

class QToolButton;

// A line edit for a value typed in a fixed form or chosen from a picker that the arrow button at its right end
// opens. The button takes no keyboard focus, so that Tab goes from field to field and nothing typed after it lands
// in this field; Alt+Down and F4 open the picker as the button does. No key is refused: text that cannot be read is
// kept when the field is left, a warning says so once the current event is handled, and the field takes the focus
// back.
class VLXPickerLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Whether the text can be read as a value of the field.
    virtual bool isTextReadable() const = 0;
    // True when the text can be read; otherwise the warning follows once the current event is handled (once, however
    // often it is asked meanwhile), and then the field takes the focus back.
    bool checkText();
    // Leaving the field checks its text; true after construction. A table cell leaves the check to its table, which
    // refuses the value when it commits it.
    void setChecksOnLeaving(bool checks);

public slots:
    // The box that says what is wrong with the text.
    virtual void showFormatWarning() = 0;

protected:
    explicit VLXPickerLineEdit(QWidget *parent);

    QToolButton *arrowButton() const;
    // Opens the picker with its top left corner at the global position.
    virtual void openPicker(const QPoint &position) = 0;
    // The picker has closed with a choice or without: the field has the focus, also when the picker was opened by a
    // click while another field had it.
    void returnFromPicker();
    // Whether the focus went elsewhere in the program: a popup, a box or another program taking the activation is
    // no leaving of the field.
    static bool leavesField(const QFocusEvent *event);

    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_arrowButton;
    bool m_checksOnLeaving = true;
    bool m_warningPending = false;
};
