#pragma once

#include <QObject>

// Offers every key press to the framework windows between the focused widget and its window
// (CWnd::PreTranslateMessage) before the widget gets it, as the Windows message loop does.
class MessageFilter : public QObject
{
    Q_OBJECT

public:
    // Installs the one filter on the application; later calls do nothing.
    static void Install();

    // The Windows virtual key of a Qt key, or 0.
    static unsigned VirtualKey(int qtKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
