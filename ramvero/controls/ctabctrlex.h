#pragma once

#include "platform/mfc-ui/ctabctrl.h"

// The program's tab strip: tabs and display area in pale yellow with thin 3-D frames, the
// selected tab joined to the display area, its caption in blue (framed by dots while the strip
// has the focus), the others in black, each caption cut to 48 characters.
class CTabCtrlEx : public CTabCtrl
{
    Q_OBJECT

public:
    CTabCtrlEx() = default;

    // Takes over an existing tab control with its tabs and makes it owner-drawn.
    bool SubclassWindow(QWidget *tabs);
    // The caption as the tab shows it.
    CString GetCaption(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
