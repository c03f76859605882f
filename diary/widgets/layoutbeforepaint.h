#pragma once

#include <QObject>

class QWidget;

// A change deep inside a window reaches the window's layout one turn of the event loop per level, and the window
// is painted in between: its first paint after many changes would be followed by a paint per level. This filter,
// a child of the window, lays out everything shown that waits for it, item views' rows too, just before the
// window's next paint, which then shows the final layout, and goes.
class LayoutBeforePaint : public QObject
{
    Q_OBJECT

public:
    static void beforeNextPaint(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LayoutBeforePaint(QWidget *window);

    QWidget *m_window;
};
