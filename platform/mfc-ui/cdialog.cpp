/*
 * Builds a dialog from its template when it is first needed, then runs it modally or leaves it
 * modeless. DoModal and Create both go through CreateControls, then OnInitDialog, then the focus
 * on the first tab stop. Keys and Qt's own accept and reject are led to OnOK and OnCancel, and
 * from there to EndDialog, so a derived class has one place for each outcome. m_bControlsCreated
 * keeps a second run of the same object from building the controls twice.
 */
#include "platform/mfc-ui/cdialog.h"

#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/dialogbuilder.h"
#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/resources.h"
#include "platform/ui/modaldialog.h"

#include <QKeyEvent>
#include <QPainter>

CDialog::CDialog(UINT templateId, CWnd *parent)
    : QDialog(parent ? parent->GetSafeHwnd() : nullptr), CWnd(this), m_nIDTemplate(templateId),
      m_pParentWnd(parent)
{
    // The lambdas call virtual methods, so an override of OnOK or OnCancel is reached without
    // mapping the command again.
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

bool CDialog::CreateControls()
{
    if (m_bControlsCreated)
        return true;
    // Without a template, the title, size and window flags stay as the derived class set them.
    if (m_nIDTemplate == 0) {
        m_bControlsCreated = true;
        return true;
    }
    const DialogTemplate *dialog = Resources::Dialog(m_nIDTemplate);
    if (!dialog)
        return false;
    setWindowTitle(dialog->caption);
    const QSize client = DialogBuilder::Build(*dialog, this);
    resize(client);
    // Without a sizing border the dialog is locked to the template's client size. Create lifts
    // this lock again for child dialogs.
    if (!(dialog->style & WS_THICKFRAME))
        setFixedSize(client);
    // CustomizeWindowHint switches off the default title-bar buttons, so a close box appears only
    // when the template has WS_SYSMENU.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (dialog->style & WS_SYSMENU)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    m_bControlsCreated = true;
    return true;
}

int CDialog::DoModal()
{
    // A dialog without an owner is put under the main window before it is built. The current flags
    // are passed along because setParent without flags would reset them and make the dialog a
    // plain child widget.
    if (!m_pParentWnd && !parentWidget()) {
        if (CWnd *main = AfxGetMainWnd())
            setParent(main->GetSafeHwnd(), windowFlags());
    }
    if (!CreateControls())
        return -1;
    setModal(true);
    setResult(0);
    // True asks for the focus on the first tab stop. An override that has set the focus itself
    // returns false to keep it.
    if (OnInitDialog()) {
        if (CWnd *first = FirstTabStop())
            first->SetFocus();
    }
    return platform::ui::ModalDialog::exec(this);
}

bool CDialog::Create(UINT templateId, CWnd *parent, quint32 childStyle)
{
    SetWindowCreated();
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    if (childStyle & WS_CHILD)
        setParent(parent ? parent->GetControlParent() : nullptr, Qt::Widget);
    else if (parent)
        setParent(parent->GetSafeHwnd(), windowFlags());
    if (!CreateControls())
        return false;
    if (childStyle & WS_CHILD) {
        // CreateControls has just set top-level window flags from the template, so the child has
        // to be turned back into a plain widget.
        setWindowFlags(Qt::Widget);
        // A child window has no frame that keeps its size: its parent places and sizes it.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (OnInitDialog()) {
        if (CWnd *first = FirstTabStop())
            first->SetFocus();
    }
    // A template without WS_VISIBLE leaves the dialog hidden, and showing it is up to the caller.
    const DialogTemplate *dialog = Resources::Dialog(templateId);
    if (dialog && (dialog->style & WS_VISIBLE))
        show();
    return true;
}

void CDialog::EndDialog(int result)
{
    done(result);
}

bool CDialog::DestroyWindow()
{
    if (!IsWindow())
        return false;
    DestroyControls();
    // If this stayed true, CreateControls would return early and the next Create would give a
    // dialog without controls.
    m_bControlsCreated = false;
    return CWnd::DestroyWindow();
}

UINT CDialog::GetDefID() const
{
    // An id from SetDefID wins, and 0 means none was set. After that comes the first control with
    // BS_DEFPUSHBUTTON, then IDOK.
    if (m_nDefID != 0)
        return m_nDefID;
    for (CWnd *control : GetControls()) {
        auto *button = dynamic_cast<CButton *>(control);
        if (button && button->GetButtonStyle() == BS_DEFPUSHBUTTON)
            return button->GetDlgCtrlID();
    }
    return IDOK;
}

void CDialog::SetDefID(UINT id)
{
    m_nDefID = id;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    // True reads the controls back into the members, the reverse of the call in OnInitDialog. When
    // that fails, the dialog stays open.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::accept()
{
    // QDialog::accept is not called, so the dialog ends through OnOK with IDOK and the data
    // exchange is not skipped.
    OnOK();
}

void CDialog::reject()
{
    // The close box and Escape cancel only while a Cancel button, if any, is enabled.
    CWnd *cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->IsWindowEnabled())
        return;
    OnCancel();
}

CWnd *CDialog::FirstTabStop() const
{
    for (CWnd *control : GetControls()) {
        QWidget *widget = control->GetSafeHwnd();
        // The test is isHidden, not isVisible: DoModal asks before the dialog is shown, when no
        // child counts as visible yet.
        if ((control->GetStyle() & WS_TABSTOP) && !widget->isHidden() && widget->isEnabled())
            return control;
    }
    return nullptr;
}

bool CDialog::PreTranslateMessage(MSG *pMsg)
{
    // A child dialog leaves its keys to the window it sits in.
    if (!isWindow())
        return false;
    return HandleDialogKey(pMsg);
}

bool CDialog::HandleDialogKey(MSG *pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(pMsg->event);
    // The keypad bit is dropped so that Enter on the number pad counts like the main one.
    // Ctrl+Enter or Shift+Escape is not handled here.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    if (pMsg->wParam == VK_ESCAPE) {
        CWnd *cancel = GetDlgItem(IDCANCEL);
        if (!cancel || cancel->IsWindowEnabled())
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        // Escape counts as handled even when the Cancel button is disabled, so the key goes no
        // further.
        return true;
    }
    if (pMsg->wParam != VK_RETURN)
        return false;
    // A focused push button is the default button while it has the focus; owner-drawn ones
    // never are.
    auto *focused = dynamic_cast<CButton *>(CWnd::FromHandle(pMsg->hwnd));
    // A button in another top-level window is left alone. One inside a child dialog passes,
    // because its window() is this dialog too.
    if (focused && focused->GetSafeHwnd()->window() == this) {
        const UINT type = focused->GetButtonStyle();
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
            focused->click();
            return true;
        }
    }
    const UINT id = GetDefID();
    CWnd *button = GetDlgItem(id);
    // A disabled default button swallows Enter. When no control has the id, the command is still
    // sent, with a null control.
    if (button && !button->IsWindowEnabled())
        return true;
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    return true;
}

void CDialog::paintEvent(QPaintEvent *event)
{
    CCtlColorDC dc(font(), palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    const HBRUSH brush = RequestCtlColor(&dc, CTLCOLOR_DLG);
    // NoBrush means no background was chosen, and Qt's normal painting is kept.
    if (brush.style() == Qt::NoBrush) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), brush);
}
