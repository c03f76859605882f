/*
 * Ties each toolbar button to its command in one table, which ButtonFor searches from the front.
 */
#include "ramvero/controls/ctoolbarex.h"

#include "ramvero/resource.h"

CToolBarEx::CToolBarEx() = default;

// The list is built anew on each call; its pointers lead to members and are valid only as long as
// the toolbar lives.
QVector<CToolBarEx::ButtonCommand> CToolBarEx::Buttons()
{
    return {{&m_btnOpen, ID_FILE_OPEN},        {&m_btnSave, ID_FILE_SAVE},
            {&m_btnPrint, ID_FILE_PRINT},      {&m_btnPreview, ID_FILE_PRINT_PREVIEW},
            {&m_btnBaukosten, ID_FILE_NEW_BAUKOSTEN}, {&m_btnVermietung, ID_FILE_NEW_VERMIETUNG},
            {&m_btnVerkauf, ID_FILE_NEW_VERKAUF},   {&m_btnHonorar, ID_FILE_NEW_HONORAR},
            {&m_btnBerechnen, ID_BERECHNEN},        {&m_btnInfo, ID_APP_ABOUT}};
}

CToolbarButton *CToolBarEx::ButtonFor(UINT command)
{
    for (const ButtonCommand &entry : Buttons()) {
        if (entry.command == command)
            return entry.button;
    }
    return nullptr;
}
