#pragma once

#include <QObject>

class QWidget;

// Fits a top-level window into the available area of the screen it opens on: smaller where it is larger (not
// below its minimum size) and moved so that its frame lies on the screen. A window that fits keeps its size and
// place. The frame is known only once the window manager has framed the window, so the window fits again when
// it first shows unmaximised.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Before the window is shown for the first time.
    static void apply(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScreenFit(QWidget *window);
    static void fit(QWidget *window);

    QWidget *const m_window;
};
