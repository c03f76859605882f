/*
 * Turns a Qt slider into a trackbar that reports to its parent with scroll messages. User actions
 * arrive in OnAction and the end of a drag in the release handler, and both send through Notify.
 * Changes made by the program run inside Quietly, whose flag m_bQuiet makes OnAction return at
 * once.
 */
#include "platform/mfc-ui/csliderctrl.h"

#include "platform/mfc-ui/pagekeys.h"

#include <QKeyEvent>
#include <QWidget>

CSliderCtrl::CSliderCtrl(QWidget *parent) : QSlider(Qt::Horizontal, parent), CWnd(this)
{
    // The trackbar's defaults: positions 0 to 100, a line of 1, a page of a fifth of the range.
    Quietly([this] {
        setRange(0, 100);
        setSingleStep(1);
        setPageStep(20);
    });
    connect(this, &QAbstractSlider::actionTriggered, this, &CSliderCtrl::OnAction);
    // A drag ends here and not in OnAction, so the final position and the end of tracking are sent
    // on release.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        Notify(TB_THUMBPOSITION);
        Notify(TB_ENDTRACK);
    });
}

bool CSliderCtrl::Create(quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, 0, QString(), rect.ToQRect(), false);
    return true;
}

// Puts back the earlier flag instead of false, so that a quiet change within another one does not
// end the outer one's silence.
template <typename Change>
void CSliderCtrl::Quietly(Change change)
{
    const bool wasQuiet = m_bQuiet;
    m_bQuiet = true;
    change();
    m_bQuiet = wasQuiet;
}

void CSliderCtrl::SetPos(int position)
{
    Quietly([this, position] { setValue(position); });
}

void CSliderCtrl::GetRange(int &minimum, int &maximum) const
{
    // The parameters hide the slider's methods of the same names, hence the explicit this.
    minimum = this->minimum();
    maximum = this->maximum();
}

void CSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    Quietly([this, minimum, maximum] { setRange(minimum, maximum); });
    if (redraw)
        update();
}

void CSliderCtrl::SetRangeMin(int minimum, bool redraw)
{
    SetRange(minimum, maximum(), redraw);
}

void CSliderCtrl::SetRangeMax(int maximum, bool redraw)
{
    SetRange(minimum(), maximum, redraw);
}

int CSliderCtrl::SetLineSize(int size)
{
    const int previous = singleStep();
    setSingleStep(size);
    return previous;
}

int CSliderCtrl::SetPageSize(int size)
{
    const int previous = pageStep();
    setPageStep(size);
    return previous;
}

void CSliderCtrl::SetTicFreq(int frequency)
{
    // Kept as well as applied, because ApplyStyle sets the interval again from it.
    m_nTicFreq = frequency;
    setTickInterval(frequency);
}

void CSliderCtrl::ApplyStyle()
{
    const quint32 style = GetStyle();
    setOrientation(style & TBS_VERT ? Qt::Vertical : Qt::Horizontal);
    // The order of the tests settles combined styles: no ticks wins over the rest, both sides over
    // the top, and below is what remains.
    if (style & TBS_NOTICKS || !(style & TBS_AUTOTICKS))
        setTickPosition(NoTicks);
    else if (style & TBS_BOTH)
        setTickPosition(TicksBothSides);
    else if (style & TBS_TOP)
        setTickPosition(TicksAbove);
    else
        setTickPosition(TicksBelow);
    setTickInterval(m_nTicFreq);
    setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
}

// A click in the channel at position 40 with a page of 20 arrives while value() is still 40 and
// sliderPosition() is 60. The value becomes 60, then the parent gets TB_PAGEDOWN with 60 and
// TB_ENDTRACK with 0.
void CSliderCtrl::OnAction(int action)
{
    if (m_bQuiet)
        return;
    // The signal comes before the new position is the value; take it over first, so that the
    // parent reads the position the user chose.
    Quietly([this] { setValue(sliderPosition()); });
    switch (action) {
    case SliderSingleStepAdd: Notify(TB_LINEDOWN); break;
    case SliderSingleStepSub: Notify(TB_LINEUP); break;
    case SliderPageStepAdd: Notify(TB_PAGEDOWN); break;
    case SliderPageStepSub: Notify(TB_PAGEUP); break;
    case SliderToMinimum: Notify(TB_TOP); break;
    case SliderToMaximum: Notify(TB_BOTTOM); break;
    // Returns without TB_ENDTRACK, as the drag is still going on.
    case SliderMove: Notify(TB_THUMBTRACK); return;
    default: return;
    }
    Notify(TB_ENDTRACK);
}

void CSliderCtrl::Notify(UINT code)
{
    if (!IsWindow())
        return;
    const UINT message = GetStyle() & TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
    // The position travels in the upper 16 bits of the parameter, so a parent with a wider range
    // has to read it with GetPos.
    const UINT position = code == TB_ENDTRACK ? 0 : UINT(value());
    // The cast to CWnd comes first because the slider has two base classes and the CWnd part lies
    // at another address than the object; the receiver takes the value for a CWnd pointer.
    if (CWnd *parent = GetParent())
        parent->SendMessage(message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(static_cast<CWnd *>(this)));
}

void CSliderCtrl::keyPressEvent(QKeyEvent *event)
{
    if (PageKeys::Step(*event) != 0) {
        // An ignored key goes on to the parent widget, whereas QSlider could use it to move the
        // thumb.
        event->ignore();
        return;
    }
    QSlider::keyPressEvent(event);
}
