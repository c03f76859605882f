#pragma once

#include "platform/mfc-ui/cmdiclientwnd.h"

// The main frame's client area in the program's green, with the File menu on a right click.
class CRmvMDIClient : public CMDIClientWnd
{
    Q_OBJECT

public:
    CRmvMDIClient();

    static constexpr COLORREF background = RGB(208, 234, 219);

protected:
    void OnRButtonDown(UINT flags, CPoint point) override;
    void paintEvent(QPaintEvent *event) override;
};
