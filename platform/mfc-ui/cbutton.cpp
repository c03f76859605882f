/*
 * Runs one Qt push button as any of the Windows button kinds, with the type bits of the window
 * style deciding how it behaves and paints. A click goes through Qt to nextCheckState, which
 * settles the check state, and then to the clicked signal, which tells the parent. m_nCheck holds
 * the full state, since Qt's checked flag has no third value; SetCheckState writes both, and
 * checkStateSet carries over direct changes of Qt's flag. Check boxes, radio buttons and group
 * boxes ask the parent for colours and font before they paint.
 */
#include "platform/mfc-ui/cbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

CButton::CButton(QWidget *parent) : QPushButton(parent), CWnd(this)
{
    // Qt emits clicked after nextCheckState, so a parent that calls GetCheck in its handler gets
    // the new state. SetCheck emits no clicked and so sends no BN_CLICKED.
    connect(this, &QAbstractButton::clicked, this, [this] { NotifyParent(BN_CLICKED); });
}

bool CButton::Create(const CString &caption, quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, 0, caption.ToQString(), rect.ToQRect(), false);
    // By the time OnCreate can refuse with -1, the parent, style and text are already set; the
    // refusal only shows in the result.
    return OnCreate() != -1;
}

int CButton::GetCheck() const
{
    return m_nCheck;
}

void CButton::SetCheck(int check)
{
    SetCheckState(check);
}

void CButton::SetCheckState(int check)
{
    // setChecked calls checkStateSet, which without this flag would put a plain checked or
    // unchecked into m_nCheck on the way.
    m_bSettingCheck = true;
    setChecked(check == BST_CHECKED);
    m_bSettingCheck = false;
    m_nCheck = check;
    // Going from unchecked to indeterminate leaves Qt's flag false, so Qt itself asks for no
    // repaint.
    update();
}

void CButton::SetButtonStyle(UINT style)
{
    // The types are numbers, not separate flags, so the old one is cleared first: BS_CHECKBOX (2)
    // merged into BS_DEFPUSHBUTTON (1) would read as BS_AUTOCHECKBOX (3).
    ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
}

bool CButton::IsOwnerDraw() const
{
    return GetButtonStyle() == BS_OWNERDRAW;
}

bool CButton::IsCheckStyle() const
{
    const UINT type = GetButtonStyle();
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool CButton::IsRadioStyle() const
{
    const UINT type = GetButtonStyle();
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void CButton::ApplyStyle()
{
    const UINT type = GetButtonStyle();
    const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
    setCheckable(IsCheckStyle() || IsRadioStyle());
    // Qt's own exclusion takes in all sibling buttons; ClearGroupRadios keeps to the WS_GROUP
    // bounds instead.
    setAutoExclusive(false);
    setAutoDefault(push);
    setDefault(type == BS_DEFPUSHBUTTON);
    setFlat(!push && !IsOwnerDraw());
    if (type == BS_GROUPBOX) {
        setFocusPolicy(Qt::NoFocus);
        // Mouse events pass through to what lies beneath, so a frame stacked above the controls it
        // surrounds does not block them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        setFocusPolicy(GetStyle() & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
}

void CButton::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CButton::OnMouseMove(UINT, CPoint)
{
}

void CButton::paintEvent(QPaintEvent *event)
{
    if (IsOwnerDraw()) {
        // The painter lives only for this block, so a DrawItem override must not keep the hDC
        // pointer.
        QPainter painter(this);
        DRAWITEMSTRUCT item;
        item.CtlID = GetDlgCtrlID();
        item.hDC = &painter;
        item.rcItem = CRect(rect());
        if (isDown())
            item.itemState |= ODS_SELECTED;
        if (!isEnabled())
            item.itemState |= ODS_DISABLED;
        if (hasFocus())
            item.itemState |= ODS_FOCUS;
        DrawItem(&item);
    } else if (IsCheckStyle() || IsRadioStyle()) {
        PaintCheckOrRadio();
    } else if (GetButtonStyle() == BS_GROUPBOX) {
        PaintGroupBox();
    } else {
        QPushButton::paintEvent(event);
    }
}

void CButton::PaintCheckOrRadio()
{
    // Starts from the widget's own font and colours, so whatever the parent's handler leaves alone
    // keeps its default.
    CCtlColorDC dc(font(), palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    const HBRUSH brush = RequestCtlColor(&dc, CTLCOLOR_STATIC);
    QPainter painter(this);
    if (brush.style() != Qt::NoBrush)
        painter.fillRect(rect(), brush);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    // Taken from m_nCheck, because isChecked() cannot tell indeterminate from unchecked.
    option.state |= m_nCheck == BST_CHECKED ? QStyle::State_On
                  : m_nCheck == BST_INDETERMINATE ? QStyle::State_NoChange
                                                  : QStyle::State_Off;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    if (GetStyle() & BS_LEFTTEXT)
        option.direction = Qt::RightToLeft;
    option.palette.setColor(QPalette::WindowText, dc.TextColor());
    painter.setFont(dc.Font());
    // initFrom took the widget's metrics; the style must measure the text with the font it is
    // drawn in.
    option.fontMetrics = QFontMetrics(dc.Font());
    style()->drawControl(IsRadioStyle() ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, &option, &painter, this);
}

void CButton::PaintGroupBox()
{
    CCtlColorDC dc(font(), palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    RequestCtlColor(&dc, CTLCOLOR_STATIC);
    QPainter painter(this);
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.text = text();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | (text().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    option.textAlignment = Qt::AlignLeft;
    option.textColor = dc.TextColor();
    painter.setFont(dc.Font());
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

void CButton::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= 0x0001;
    if (event->buttons() & Qt::RightButton)
        flags |= 0x0002;
    // The left button counts 1 and the right 2, so a move with both held passes 3.
    OnMouseMove(flags, CPoint(event->pos()));
}

void CButton::nextCheckState()
{
    switch (GetButtonStyle()) {
    case BS_AUTOCHECKBOX:
        SetCheckState(m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked (0), checked (1), indeterminate (2) and back: (2 + 1) % 3 is 0.
        SetCheckState((m_nCheck + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        SetCheckState(BST_CHECKED);
        ClearGroupRadios();
        break;
    default:
        // Plain check boxes and radio buttons change only when their owner says so.
        SetCheckState(m_nCheck);
        break;
    }
}

void CButton::checkStateSet()
{
    // Covers a setChecked call that did not come from SetCheckState; it can never yield
    // indeterminate.
    if (!m_bSettingCheck)
        m_nCheck = isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

bool CButton::hitButton(const QPoint &pos) const
{
    return GetButtonStyle() != BS_GROUPBOX && rect().contains(pos);
}

void CButton::ClearGroupRadios()
{
    CWnd *parent = GetParent();
    if (!parent)
        return;
    const QVector<CWnd *> controls = parent->GetControls();
    const int self = controls.indexOf(this);
    // Walks back to the control that opens the group, or to the first control. With WS_GROUP on
    // controls 0 and 3, a click on 2 goes back to 0, and the loop below visits 0 to 2 and stops at
    // 3.
    int first = self;
    while (first > 0 && !(controls.at(first)->GetStyle() & WS_GROUP))
        --first;
    for (int i = first; i < controls.size(); ++i) {
        if (i > first && controls.at(i)->GetStyle() & WS_GROUP)
            break;
        auto *radio = dynamic_cast<CButton *>(controls.at(i));
        if (radio && radio != this && radio->GetButtonStyle() == BS_AUTORADIOBUTTON)
            radio->SetCheckState(BST_UNCHECKED);
    }
}
