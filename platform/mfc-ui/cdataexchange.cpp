/*
 * Finds the controls of an exchange and ends it by exception when one is missing or a value is
 * refused.
 */
#include "platform/mfc-ui/cdataexchange.h"

#include "platform/mfc-ui/cuserexception.h"
#include "platform/mfc-ui/cwnd.h"

#include <QLineEdit>

CDataExchange::CDataExchange(CWnd *window, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(window)
{
}

CWnd *CDataExchange::PrepareCtrl(UINT id)
{
    CWnd *control = m_pDlgWnd->GetDlgItem(id);
    if (!control) {
        qWarning("Data exchange with the missing control %u", id);
        throw CUserException();
    }
    // Recorded only once found, so a missing id does not replace the last control.
    m_idLastControl = id;
    m_bEditLastControl = false;
    return control;
}

CWnd *CDataExchange::PrepareEditCtrl(UINT id)
{
    CWnd *control = PrepareCtrl(id);
    // Set after PrepareCtrl, which resets it.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // Id 0 means nothing was prepared; focus moves only when saving.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (CWnd *control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
            control->SetFocus();
            if (auto *edit = qobject_cast<QLineEdit *>(control->GetSafeHwnd()); edit && m_bEditLastControl)
                edit->selectAll();
        }
    }
    throw CUserException();
}
