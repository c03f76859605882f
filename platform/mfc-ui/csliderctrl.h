#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QSlider>

// A trackbar ("msctls_trackbar32"): a thumb on a range of whole positions. What the user does to
// it reaches the parent as WM_HSCROLL (WM_VSCROLL with TBS_VERT): a key or a click in the channel
// sends its TB_ code and then TB_ENDTRACK, dragging sends TB_THUMBTRACK per step and on release
// TB_THUMBPOSITION and TB_ENDTRACK. Setting the range or position from the program sends nothing.
class CSliderCtrl : public QSlider, public CWnd
{
    Q_OBJECT

public:
    explicit CSliderCtrl(QWidget *parent = nullptr);

    bool Create(quint32 style, const CRect &rect, CWnd *parent, UINT id);

    int GetPos() const { return value(); }
    // Kept inside the range.
    void SetPos(int position);
    void GetRange(int &minimum, int &maximum) const;
    int GetRangeMin() const { return minimum(); }
    int GetRangeMax() const { return maximum(); }
    // A position outside the new range moves to its nearer end.
    void SetRange(int minimum, int maximum, bool redraw = false);
    void SetRangeMin(int minimum, bool redraw = false);
    void SetRangeMax(int maximum, bool redraw = false);
    int GetLineSize() const { return singleStep(); }
    int SetLineSize(int size);
    int GetPageSize() const { return pageStep(); }
    int SetPageSize(int size);
    // Tick marks every `frequency` positions, with TBS_AUTOTICKS.
    void SetTicFreq(int frequency);

protected:
    void ApplyStyle() override;
    // The page keys are the tab strip's: the value stays.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Runs a change made by the program without telling the parent.
    template <typename Change>
    void Quietly(Change change);
    void Notify(UINT code);
    void OnAction(int action);

    bool m_bQuiet = false;
    int m_nTicFreq = 1;
};
