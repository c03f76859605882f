#pragma once

#include "platform/mfc-ui/cstatic.h"

// A help icon: a click asks the program's help for its topic (help context id + 65536); an id of
// -1 does nothing.
class CHelpBitmap : public CStatic
{
    Q_OBJECT

public:
    explicit CHelpBitmap(int helpId = -1);

    int m_nHelpId;

protected:
    void OnLButtonUp(UINT flags, CPoint point) override;
};
