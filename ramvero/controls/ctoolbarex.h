#pragma once

#include "platform/mfc-ui/ctoolbar.h"
#include "ramvero/controls/ctoolbarbutton.h"
#include "ramvero/resource.h"

#include <QVector>

// The main toolbar with its ten picture buttons, which the main frame places over the items of
// their commands.
class CToolBarEx : public CToolBar
{
    Q_OBJECT

public:
    CToolBarEx();

    // The buttons in their order, each with the command whose item it covers.
    struct ButtonCommand {
        CToolbarButton *button;
        UINT command;
    };
    QVector<ButtonCommand> Buttons();
    // The button for a command, or none.
    CToolbarButton *ButtonFor(UINT command);

private:
    CToolbarButton m_btnOpen{IDB_OPEN};
    CToolbarButton m_btnSave{IDB_SAVE};
    CToolbarButton m_btnPrint{IDB_PRINT};
    CToolbarButton m_btnPreview{IDB_PREVIEW};
    CToolbarButton m_btnBaukosten{IDB_BAUKOSTEN};
    CToolbarButton m_btnVermietung{IDB_VERMIETUNG};
    CToolbarButton m_btnVerkauf{IDB_VERKAUF};
    CToolbarButton m_btnHonorar{IDB_HONORAR};
    CToolbarButton m_btnBerechnen{IDB_BERECHNEN};
    CToolbarButton m_btnInfo{IDB_INFO};
};
