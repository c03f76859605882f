#pragma once

#include "platform/mfc-ui/cwnd.h"

#include <QMdiArea>

// The client area of a multi-document frame, in which the document windows live. A program
// takes it over with a derived class (SubclassWindow) to paint it or to react to the mouse.
// When it shrinks (a smaller screen, another scale), the windows shown at their own size move and
// shrink into it, and grow back as it grows; maximised ones follow its size.
class CMDIClientWnd : public QMdiArea, public CWnd
{
    Q_OBJECT

public:
    explicit CMDIClientWnd(QWidget *parent = nullptr);
    ~CMDIClientWnd() override;

protected:
    // The base versions are the default handling.
    virtual void OnRButtonDown(UINT flags, CPoint point);

    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void PreSubclassWindow() override;
};
