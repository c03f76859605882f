#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform::ui {

// Holds back the input to the program's windows while it lives, except to one box once that is allowed; a close
// of another window is refused. The windows are still drawn.
class InputBlocker : public QObject
{
public:
    InputBlocker();
    ~InputBlocker() override;

    void allow(QWidget *box) { m_box = box; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inBox(QObject *watched) const;

    QPointer<QWidget> m_box;
};

} // namespace platform::ui
