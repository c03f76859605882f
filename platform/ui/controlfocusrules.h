#pragma once

#include <QObject>

namespace platform::ui {

// What the program's controls do only with the keyboard focus, for every window of the program:
// - the wheel over a combo box, spin box, slider or tab bar that does not have the focus leaves its value alone
//   and scrolls what holds it instead, so that a form is scrolled, never changed, by a wheel passing over it;
//   nor does the wheel give such a control the focus;
// - a table or list that gets the focus from the keyboard without a current cell makes its first one current,
//   so that the keys start there; so does one that has the focus when its rows come.
class ControlFocusRules : public QObject
{
public:
    // Once per program, at its start; the rules live as long as the application.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace platform::ui
