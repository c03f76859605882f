/*
 * Shows a message box whose buttons, icon and default button follow from MB_ and ID values.
 * OnInitDialog removes the buttons that the requested set lacks, places the others around the
 * middle and sets the focus. Each answer is stored in m_nResult and closes the dialog through
 * CDialog::OnOK(), after which DoModal returns the stored value. layoutOf is the one table that
 * both the placing and the choice of the default button rely on.
 */
#include "ramvero/app/cmessagedlgex.h"

#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/resources.h"
#include "platform/ui/buttonletters.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

#include <algorithm>

namespace {

// Texts shorter than this many characters are centred: 69 is, 70 is not.
constexpr int centredBelow = 70;

// The horizontal span of a kept button, relative to the middle of the dialog.
struct Span {
    UINT id;
    int left;
    int right;
};

// Each button is 74 wide, for example from -79 to -5. An unknown set gives an empty list, for
// which LayOutButtons leaves the buttons alone and FocusDefaultButton takes OK.
QVector<Span> layoutOf(UINT buttons)
{
    switch (buttons) {
    case MB_OK:
        return {{IDOK, -37, 37}};
    case MB_OKCANCEL:
        return {{IDOK, -79, -5}, {IDCANCEL, 5, 79}};
    case MB_YESNOCANCEL:
        return {{IDYES, -122, -48}, {IDNO, -37, 37}, {IDCANCEL, 48, 122}};
    case MB_YESNO:
        return {{IDYES, -79, -5}, {IDNO, 5, 79}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, -79, -5}, {IDCANCEL, 5, 79}};
    default:
        return {};
    }
}

UINT iconResource(UINT icon)
{
    switch (icon) {
    case MB_ICONHAND:
        return IDI_STOP;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_INFORMATION;
    default:
        return IDR_MAINFRAME;
    }
}

} // namespace

CMessageDlgEx::CMessageDlgEx(CWnd *parent)
    : CDialog(IDD_MESSAGEDLGEX, parent), m_brush(PaleBrush::Colour())
{
    MapCommand(IDYES, &CMessageDlgEx::OnYes);
    MapCommand(IDNO, &CMessageDlgEx::OnNo);
    MapCommand(IDRETRY, &CMessageDlgEx::OnRetry);
    platform::ui::ButtonLetters::install(this);
}

CButtonEx &CMessageDlgEx::Button(UINT id)
{
    switch (id) {
    case IDYES:
        return m_btnJa;
    case IDNO:
        return m_btnNein;
    case IDCANCEL:
        return m_btnAbbrechen;
    case IDRETRY:
        return m_btnWiederholen;
    default:
        return m_btnOK;
    }
}

void CMessageDlgEx::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MESSAGE_ICON, m_staticIcon);
    DDX_Text(pDX, IDC_MESSAGE_TEXT, m_strText);
    // CDialog::OnOK() runs the exchange again to save, when the buttons are already attached.
    if (!pDX->m_bSaveAndValidate) {
        m_btnJa.SubclassDlgItem(IDYES, this);
        m_btnNein.SubclassDlgItem(IDNO, this);
        m_btnOK.SubclassDlgItem(IDOK, this);
        m_btnAbbrechen.SubclassDlgItem(IDCANCEL, this);
        m_btnWiederholen.SubclassDlgItem(IDRETRY, this);
    }
}

bool CMessageDlgEx::OnInitDialog()
{
    // Runs the exchange that attaches the icon and the buttons, which the steps below need.
    CDialog::OnInitDialog();
    LayOutButtons();
    m_staticIcon.SetIcon(Resources::Icon(iconResource(m_nIcon)));
    CString caption;
    if (Resources::LoadString(IDR_MAINFRAME, &caption))
        SetWindowText(caption);
    if (m_strText.GetLength() < centredBelow)
        CentreText();
    // False tells the dialog code that the focus has been set here; true lets it choose the first
    // control.
    return !FocusDefaultButton();
}

bool CMessageDlgEx::FocusDefaultButton()
{
    const QVector<Span> spans = layoutOf(m_nButtons);
    UINT id = spans.isEmpty() ? UINT(IDOK) : spans.first().id;
    // The wanted default counts only if the box offers it: IDCANCEL in an MB_YESNO box falls back
    // to IDYES.
    if (std::any_of(spans.begin(), spans.end(), [this](const Span &span) { return span.id == m_nDefault; }))
        id = m_nDefault;
    CButtonEx &button = Button(id);
    if (!button.IsWindow())
        return false;
    // Enter acts as the focused button (OnOK), so the focus is all it takes.
    button.SetFocus();
    return true;
}

void CMessageDlgEx::LayOutButtons()
{
    const QVector<Span> spans = layoutOf(m_nButtons);
    if (spans.isEmpty())
        return;
    CRect window;
    GetWindowRect(&window);
    // In screen coordinates, like the button rectangles below. For a window from 100 to 500 the
    // middle is 300, so OK in an MB_OKCANCEL box runs from 221 to 295.
    const int mid = window.right / 2 + window.left / 2;
    for (UINT id : {IDYES, IDOK, IDNO, IDCANCEL, IDRETRY}) {
        CButtonEx &button = Button(id);
        const auto kept = std::find_if(spans.begin(), spans.end(), [id](const Span &span) { return span.id == id; });
        if (kept == spans.end()) {
            button.DestroyWindow();
            continue;
        }
        CRect rect;
        button.GetWindowRect(&rect);
        rect.left = mid + kept->left;
        rect.right = mid + kept->right;
        ScreenToClient(&rect);
        button.MoveWindow(rect, true);
    }
}

void CMessageDlgEx::CentreText()
{
    CWnd *text = GetDlgItem(IDC_MESSAGE_TEXT);
    if (!text)
        return;
    text->ModifyStyle(0, SS_CENTER);
    CRect window;
    GetWindowRect(&window);
    CRect rect;
    text->GetWindowRect(&rect);
    // Moves the right edge in by the text's distance from the window's left edge, less 7, so that
    // both sides have similar room. With the window at 100 and the text from 160 to 480, the right
    // edge goes to 427.
    rect.right += window.left - rect.left + 7;
    ScreenToClient(&rect);
    text->MoveWindow(rect, true);
}

int CMessageDlgEx::DoModal()
{
    const int result = CDialog::DoModal();
    // These two results pass through; for others m_nResult tells which button was chosen, as they
    // all close the dialog the same way.
    if (result == -1 || result == 3)
        return result;
    return m_nResult;
}

void CMessageDlgEx::OnYes()
{
    // The command is mapped whatever the button set, so a box without this button ignores it. OnNo
    // and OnRetry do the same.
    if (!m_btnJa.IsWindowVisible())
        return;
    m_nResult = IDYES;
    // Named with its class on purpose: the override below would see the focus on this button and
    // call OnYes again.
    CDialog::OnOK();
}

void CMessageDlgEx::OnNo()
{
    if (!m_btnNein.IsWindowVisible())
        return;
    m_nResult = IDNO;
    CDialog::OnOK();
}

void CMessageDlgEx::OnRetry()
{
    if (!m_btnWiederholen.IsWindowVisible())
        return;
    m_nResult = IDRETRY;
    CDialog::OnOK();
}

// Answers for the focused button. With the focus elsewhere it answers IDOK if the OK button is
// visible, and otherwise the box stays open.
void CMessageDlgEx::OnOK()
{
    CWnd *focus = GetFocus();
    if (focus == &m_btnJa) {
        OnYes();
    } else if (focus == &m_btnWiederholen) {
        OnRetry();
    } else if (focus == &m_btnNein) {
        OnNo();
    } else if (focus == &m_btnAbbrechen) {
        OnCancel();
    } else if (m_btnOK.IsWindowVisible()) {
        m_nResult = IDOK;
        CDialog::OnOK();
    }
}

void CMessageDlgEx::OnCancel()
{
    // Without a cancel button, as in MB_OK and MB_YESNO boxes, Escape does not close the box.
    if (!m_btnAbbrechen.IsWindowVisible())
        return;
    m_nResult = IDCANCEL;
    CDialog::OnOK();
}

HBRUSH CMessageDlgEx::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    const HBRUSH brush = PaleBrush::CtlColor(pDC, nCtlColor, m_brush);
    return brush.style() != Qt::NoBrush ? brush : CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
