#pragma once

#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/views/cramveroinputview.h"

#include <array>

class CErtragDoc;

// What the sale and the rental form share, which is all but their table of differences: total
// cost and financing, the main usable area, four use rows with share and price per m², and the
// parking spaces; the currency in the unit labels; on paper the input page with three rules.
class CErtragInputView : public CRamveroInputView
{
    Q_OBJECT

public:
    // The differences between the sale and the rental form beyond its dialog template.
    struct Art {
        UINT templateId;
        int zinssatzHelp;          // help number of the interest-rate list
        int nutzungHelp;           // of the use rows
        UINT stellplatzHelpIcon;
        int stellplatzHelp;        // of the parking line
        const char *pageTitle;
        int titleY;                // of the page title, twips
    };

    CErtragInputView(const Art &art, QWidget *parent);

    CErtragDoc *GetDocument() const;

    // The document's currency beside the total cost and the equity, per m² beside the prices of
    // the use rows and per space beside the price per space.
    void UpdateCurrencyLabels(bool erase) override;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void DrawInputPage(CDC *pDC) override;

private:
    const Art &m_art;
    std::array<CComboBoxEx2, 10> m_lists;
    std::array<CNumEdit, 9> m_fields;
    std::array<CHelpBitmap, 10> m_helpIcons;
    CLabel m_lblTitel;
    std::array<CLabel, 4> m_lblProjekt;
};
