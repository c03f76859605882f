#pragma once

#include <QObject>

class QWidget;

// Fits a top-level window into the available area of the screen it opens on: smaller where it is larger (not
// below its minimum size) and moved so that its frame lies on the screen; wider where its title needs it and the
// room allows. A window that fits keeps its place. The frame is known only once the window manager has framed the window, so the window fits again when
// it first shows unmaximised. A dialog whose contents need more room than the screen has shows them in a scroll
// area, so that every field and button can be reached.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Before the window is shown for the first time.
    static void apply(QWidget *window);
    // Every window and dialog of the program from now on, each as it is first shown; message boxes, menus, popups
    // and tool tips place themselves.
    static void applyToEveryWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // window: the window to fit once it is first exposed; null for the filter of every window.
    explicit ScreenFit(QWidget *window, QObject *parent);
    // move: whether the window may be moved, or only made smaller.
    static void fit(QWidget *window, bool move);
    // Puts the contents of a dialog into a scroll area when its smallest size is larger than the room.
    static void scrollWhereTooLarge(QWidget *window, const QSize &room);
    static bool isFittedWindow(const QWidget *widget);

    QWidget *const m_window;
};
