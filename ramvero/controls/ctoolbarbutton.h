#pragma once

#include "platform/mfc-ui/cbutton.h"

#include <QPixmap>

// A toolbar button that shows one picture, shifted by a pixel while pressed.
class CToolbarButton : public CButton
{
    Q_OBJECT

public:
    explicit CToolbarButton(UINT bitmapId);

    UINT GetBitmapId() const { return m_nBitmapId; }

protected:
    int OnCreate() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    UINT m_nBitmapId;
    QPixmap m_bitmap;
};
