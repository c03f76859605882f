#pragma once

#include "platform/mfc-ui/cformview.h"
#include "platform/mfc-ui/ddx.h"

#include <QBrush>

class CLabel;
class CRamveroDoc;
class RamveroPage;

// What the four input forms share. A form registers with its document when it is made and binds
// its controls at once, so that the document fills the lists of the controls it reads later. A
// click on it keeps the focus on the form itself, scrolls by 8 × 20 pixels a line, paints its statics dark blue on its
// green, lets the window title of a new document follow the project name, and hands every print
// command to the document's result view. On paper it draws the printed input page instead of
// the form.
class CRamveroInputView : public CFormView
{
    Q_OBJECT

public:
    static constexpr COLORREF background = RGB(208, 235, 219);
    static constexpr COLORREF ink = RGB(0, 0, 136);

    CRamveroInputView(UINT templateId, QWidget *parent);

    CRamveroDoc *GetDocument() const;

    int OnCreate(CCreateContext *context) override;
    void OnInitialUpdate() override;
    // The form on the screen, the input page on paper.
    void OnDraw(CDC *pDC) override;
    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override;

    // The window text of a control.
    CString GetItemText(UINT id) const;
    // Puts the document's currency into the unit labels and repaints the form; the base repaints.
    virtual void UpdateCurrencyLabels(bool erase);
    // Scrolls the form to its top, then down until the control's top edge is at the top of the
    // view, and gives the control the focus.
    void ScrollToControl(UINT id);

protected:
    // The printed input page, in twips from its top left corner: rules and rows from x 2000 to
    // x 8580, the title at y -2000 unless the page says otherwise.
    static constexpr int pageLeft = 2000;
    static constexpr int pageRight = 8580;
    static constexpr int pageTop = -2000;

    virtual void DrawInputPage(CDC *pDC) = 0;
    // A value as the input page prints it: a number field's number in whole units with thousands
    // points, a list's selected entry, a plain field's text, then the suffix. A field without a
    // value prints empty; a suffix the text ends with already ("3,5 %") is not added again.
    CString Shown(UINT id, const CString &suffix = CString()) const;
    // The head of the printed input page: the title at `titleY`, then at `headY` the date and the
    // project line as the form shows them, then the rule a title line lower, whose y it returns.
    int DrawPageHead(RamveroPage &page, const CString &title, int headY, int titleY = pageTop) const;
    // How a static control is painted beyond the common colours.
    virtual void DecorateStatic(CCtlColorDC *pDC, CWnd *pWnd);

    // Taken by a click, the view keeps the focus; else it hands it to a field as a form does.
    void OnSetFocus() override;
    // The window title of a new document follows the project name, or is the default title while
    // the name is empty.
    void OnChangeProjekt();
    // A click on the help icon opens `page` of the maker's web site.
    void MapHelpPage(UINT iconId, const char *page);
    // Title label of the form: its colours and a 23-pixel bold Arial.
    static void StyleTitleLabel(CLabel &label);
    // Binds the form's lists, number fields and help icons to the ids of their tables, in order;
    // a number field's entry pairs its id with its name in boxes, an icon's with its help number.
    template <typename Lists, typename ListIds, typename Fields, typename FieldIds, typename Icons,
              typename IconIds>
    static void BindFormControls(CDataExchange *pDX, Lists &lists, const ListIds &listIds, Fields &fields,
                                 const FieldIds &fieldIds, Icons &icons, const IconIds &iconIds)
    {
        for (size_t i = 0; i < lists.size(); ++i)
            DDX_Control(pDX, listIds[i], lists[i]);
        for (size_t i = 0; i < fields.size(); ++i) {
            DDX_Control(pDX, fieldIds[i].first, fields[i]);
            fields[i].SetFieldName(fieldIds[i].second);
        }
        for (size_t i = 0; i < icons.size(); ++i) {
            DDX_Control(pDX, iconIds[i].first, icons[i]);
            icons[i].m_nHelpId = iconIds[i].second;
        }
    }

    QBrush m_brBackground;

private:
    void RouteToResultView(UINT command);
};
