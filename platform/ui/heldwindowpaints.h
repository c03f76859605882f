#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform::ui {

// Holds back the repaints a window asks for while what it shows is being replaced, such as a document closed and
// the next one not open yet: the window keeps its last picture until the hold ends and is painted once then. A
// part the window system asks to have drawn again (a window moved off it) is painted as it stands.
class HeldWindowPaints : public QObject
{
public:
    explicit HeldWindowPaints(QWidget *window);
    ~HeldWindowPaints() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};

} // namespace platform::ui
