#pragma once

#include <QObject>

class QWidget;

namespace platform::ui {

// Opens every dialog, box and floating tool window of the program centred over the window it belongs to (the
// modal dialog that is active, else its parent's window, else ownerWindow(), else the screen), its frame on the
// screen. The program
// places each itself just before the window system maps it: a window mapped without a place of its own is put
// where the window manager likes, which may be the screen's corner. A window the program moves itself keeps its
// place; a floating dock widget is centred when it first shows and keeps the place the user gives it afterwards.
class WindowPlacement : public QObject
{
public:
    // Once per program, at its start; the placement lives as long as the application.
    static void install();
    // The window a new one belongs to: the active one, else the program's main window that is shown; none when no
    // window is shown.
    static QWidget *ownerWindow(const QWidget *except = nullptr);
    // Moves the top-level window so that its frame is centred over the owner's and lies on the owner's screen;
    // without an owner, in the centre of its screen.
    static void centre(QWidget *window, const QWidget *owner);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace platform::ui
