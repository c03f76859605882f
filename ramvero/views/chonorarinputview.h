#pragma once

#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/views/cramveroinputview.h"

#include <array>

class CHonorarDoc;

// The input form of a fee calculation (dialog 144): fee zone and rate, the building costs of cost
// groups 300 and 400, the commissioned work phases and the extras, none with a unit. On paper it
// draws the page "Honorarermittlung - Architekten".
class CHonorarInputView : public CRamveroInputView
{
    Q_OBJECT

public:
    explicit CHonorarInputView(QWidget *parent = nullptr);

    CHonorarDoc *GetDocument() const;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void DrawInputPage(CDC *pDC) override;

private:
    // A line of the page: the left caption with its value right-aligned from `leftValue` to
    // `leftValueEnd`, the right one (unless its caption is missing) from `rightValue` to the end;
    // a value that would meet its caption stands a line lower. How much lower than one text line
    // the line ends.
    struct PageEntry {
        const char *caption;
        UINT id;
    };
    int DrawLine(RamveroPage &page, int y, const PageEntry &left, int leftValue, int leftValueEnd,
                 const PageEntry &right, int rightValue);

    std::array<CComboBoxEx2, 14> m_lists;
    std::array<CNumEdit, 11> m_fields;
    std::array<CHelpBitmap, 13> m_helpIcons;
    CLabel m_lblTitel;
    // The phase heading and the four captions of the project head.
    std::array<CLabel, 5> m_labels;
};
