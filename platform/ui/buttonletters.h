#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace platform::ui {

// The buttons of a box answer to their letters as those of Windows' message boxes do: the letter marked by "&" in a
// button's text, alone, with Shift or with Alt, clicks that button, unless the focused control took the key for
// itself. QMessageBox and the programs' own boxes answer their letters through this one filter.
class ButtonLetters : public QObject
{
public:
    // Watches the keys the box's controls leave to it, for as long as the box lives.
    static void install(QWidget *box);
    // The shown, enabled button of the box that the key names; none for another key or with Ctrl.
    static QAbstractButton *buttonFor(const QWidget *box, const QKeyEvent *key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace platform::ui
