#pragma once

#include <QObject>

class QPushButton;
class QWidget;

// The style shows a push button's keyboard focus on its frame, which a flat button does not draw: reached by Tab,
// it would show nothing. This filter, a child of the button, raises a flat button while it holds the focus.
class FlatButtonFocus : public QObject
{
public:
    explicit FlatButtonFocus(QPushButton *button);

    // Every flat push button inside the form.
    static void showInside(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_button;
};
