/*
 * Drives the page of one construction element entirely from its ElementPage description, which
 * names the controls, the document members and the texts. The constructor maps each input to a
 * handler, and the handlers end up in the document's RecalcDetail, which does the calculating.
 * DoDataExchange carries values both ways: the slider setup comes first, then the inputs, then the
 * texts and labels, and last the flashing of the quantity caption. The description is held by
 * reference and also used inside the handlers, so it must outlive the page.
 */
#include "baukosten/pages/cdetailelementpage.h"

#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/ddx_wholenumber.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/ddx.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr COLORREF captionColor = RGB(153, 0, 0);
constexpr COLORREF flashColor = RGB(255, 255, 128);
constexpr int flashTenths = 10;

const char *const tickTheBoxToo = "Bitte aktivieren Sie auch das Kontrollkästchen.";
const char *const notPlausible = "Diese Eingabe ist nicht plausibel.";

// Builds the help topic from a short code; FillTabInfo adds an "i" to the element's code for the
// topic of the page as a whole.
CString captionTopic(const char *code)
{
    return HelpTopic((QByteArray("Detail-") + code).constData());
}

// A number field of the page named by the page, its caption and its unit: "Baugrube: Menge [m3]".
CString fieldName(const ElementPage &element, const char *caption, const char *unit)
{
    // Trimming comes before the colon test so that a colon followed by a blank is found too. An
    // empty caption gives "Baugrube: ", which is cut to "Baugrube" and ends as "Baugrube [m3]".
    CString name = CString(element.title) + ": " + CString(caption);
    name.Trim();
    if (name.Right(1) == CString(":"))
        name = name.Left(name.GetLength() - 1);
    return name + " [" + CString(unit) + "]";
}

} // namespace

CDetailElementPage::CDetailElementPage(CBaukostenView *view, const ElementPage &element)
    : CBaukostenTabPage(view), m_element(element)
{
    // The loops over m_captions index the options up to optionCount, so a description with fewer
    // rows would be read past its end. The assertion checks this in debug builds only.
    Q_ASSERT(int(element.options.size()) == optionCount);
    // A new quantity reprices the page at once.
    MapNumberField(element.quantityEdit, [this] { m_pDoc->RecalcDetail(); });
    // Sliders get no mapping here because their moves arrive through OnHScroll. The handlers
    // capture the option by reference, which is valid as long as the description itself exists.
    for (const ElementPage::Option &option : element.options) {
        switch (option.input) {
        case ElementPage::Input::Slider:
            break;
        case ElementPage::Input::Check:
            MapNotify(option.control, BN_CLICKED, [this] { m_pDoc->RecalcDetail(); });
            break;
        case ElementPage::Input::CheckWithArea:
            MapNotify(option.control, BN_CLICKED, [this, &option] { OnCheckWithArea(option); });
            MapNumberField(option.areaEdit, [this, &option] { OnAreaChange(option); });
            break;
        }
    }
}

UINT CDetailElementPage::GetDialogId() const
{
    return m_element.templateId;
}

void CDetailElementPage::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    CBaukostenTabPage::FillTabInfo(info);
    info->strHelpTopic = captionTopic((QByteArray(m_element.code) + "i").constData());
}

bool CDetailElementPage::OnInitDialog()
{
    CBaukostenTabPage::OnInitDialog();
    const QCursor question = ResourceCursor(IDC_CURSOR_HILFE);
    m_lblMenge.SetFontBold(true).SetFontSize(10).SetTextColor(captionColor).SetLink(true);
    m_lblMenge.SetLinkCursor(question).SetHelpTopic(captionTopic(m_element.code));
    for (int i = 0; i < optionCount; ++i) {
        m_captions[i].SetFontBold(true).SetFontSize(10).SetTextColor(captionColor).SetLink(true);
        m_captions[i].SetLinkCursor(question).SetHelpTopic(captionTopic(m_element.options[size_t(i)].topicCode));
    }
    m_lblSumme.SetFontBold(true).SetFontSize(10);
    // An amountText of 0 means that the element has no such row, so the label is neither styled
    // nor bound.
    if (m_element.amountText)
        m_lblBetrag.SetFontBold(true).SetFontSize(10);
    return true;
}

void CDetailElementPage::DoDataExchange(CDataExchange *pDX)
{
    CBaukostenTabPage::DoDataExchange(pDX);
    // Only filling the page sets up the sliders; on saving, this would overwrite the user's new
    // position with the old value. The range goes before the position, since a slider keeps its
    // position within its current range.
    if (!pDX->m_bSaveAndValidate) {
        for (const ElementPage::Option &option : m_element.options) {
            if (option.input != ElementPage::Input::Slider)
                continue;
            auto *slider = dynamic_cast<CSliderCtrl *>(GetDlgItem(option.control));
            slider->SetRange(option.low, option.high, false);
            slider->SetPos(m_pDoc->*option.member);
        }
    }
    ExchangeInputs(pDX);
    ShowTexts(pDX);
    DDX_Control(pDX, m_element.quantityCaption, m_lblMenge);
    for (int i = 0; i < optionCount; ++i)
        DDX_Control(pDX, m_element.options[size_t(i)].caption, m_captions[i]);
    DDX_Control(pDX, m_element.totalText, m_lblSumme);
    if (m_element.amountText)
        DDX_Control(pDX, m_element.amountText, m_lblBetrag);
    FlashQuantityCaption();
}

// Gathers the inputs in a list, sorts them by the address of their members and exchanges them in
// that order. The order matters on saving: when a number is invalid, the members read before it
// have already been taken. std::less is used because it gives pointers a dependable total order,
// which a plain < does not promise for unrelated ones.
void CDetailElementPage::ExchangeInputs(CDataExchange *pDX)
{
    enum class Kind { Number, Slider, Check };
    struct Input {
        int *value;
        UINT control;
        Kind kind;
        CString name;
    };
    CBaukostenDoc &doc = *m_pDoc;
    std::vector<Input> inputs = {{&(doc.*m_element.quantity), m_element.quantityEdit, Kind::Number,
                                  fieldName(m_element, "Menge", m_element.quantityUnit)}};
    for (const ElementPage::Option &option : m_element.options) {
        const bool slider = option.input == ElementPage::Input::Slider;
        inputs.push_back({&(doc.*option.member), option.control, slider ? Kind::Slider : Kind::Check, CString()});
        // Such an option adds two inputs, the box and its area. Only number fields are given a
        // name.
        if (option.input == ElementPage::Input::CheckWithArea)
            inputs.push_back({&(doc.*option.area), option.areaEdit, Kind::Number,
                              fieldName(m_element, option.captionText, option.areaUnit)});
    }
    // Members of one object lie in the order of their declaration.
    std::sort(inputs.begin(), inputs.end(),
              [](const Input &a, const Input &b) { return std::less<int *>()(a.value, b.value); });
    for (const Input &input : inputs) {
        switch (input.kind) {
        case Kind::Number: DDX_WholeNumber(pDX, input.control, *input.value, input.name); break;
        case Kind::Slider: DDX_Slider(pDX, input.control, *input.value); break;
        case Kind::Check: DDX_Check(pDX, input.control, *input.value); break;
        }
    }
}

void CDetailElementPage::ShowTexts(CDataExchange *pDX)
{
    CBaukostenDoc &doc = *m_pDoc;
    DDX_Text(pDX, m_element.priceText, doc.*m_element.price);
    DDX_Text(pDX, m_element.totalText, doc.*m_element.total);
    for (const ElementPage::Option &option : m_element.options) {
        // A factor id of 0 marks an option without a factor text of its own.
        if (option.factor)
            DDX_Text(pDX, option.factor, doc.*option.factorText);
    }
    DDX_Text(pDX, m_element.pageFactor, doc.*m_element.pageFactorText);
    if (m_element.amountText)
        DDX_Text(pDX, m_element.amountText, doc.*m_element.amount);
}

void CDetailElementPage::FlashQuantityCaption()
{
    // Flashing is stopped and the colour restored first, so a caption that the tip no longer asks
    // for returns to normal. It starts again only if the tip key is this element's.
    m_lblMenge.FlashText(false, 0, 0).SetTextColor(captionColor);
    if (m_pDoc->m_strDetailTipp == CString(m_element.tipKey))
        m_lblMenge.FlashText(true, flashColor, flashTenths);
}

// The page's sliders share this handler. It need not know which one moved, as the whole detail
// calculation is redone.
void CDetailElementPage::OnHScroll(UINT, UINT, CWnd *)
{
    m_pDoc->RecalcDetail();
}

void CDetailElementPage::OnCheckWithArea(const ElementPage::Option &option)
{
    // Recalculating first brings the new state of the box into the document, so the request
    // appears when the box has just been ticked and the area is still 0, not when it is cleared.
    m_pDoc->RecalcDetail();
    if (m_pDoc->*option.member != 0 && m_pDoc->*option.area == 0)
        AfxMessageBox(option.areaRequest, MB_OK);
}

// Looks at what the document held before this keystroke, then takes the page in.
void CDetailElementPage::OnAreaChange(const ElementPage::Option &option)
{
    // Both tests must stay ahead of RecalcDetail, which replaces the old values. They are
    // independent, so two messages can follow one another. Neither stops the input from being
    // taken.
    if (m_pDoc->*m_element.quantity == 0)
        AfxMessageBox(m_element.quantityMissing, MB_OK);
    if (m_pDoc->*option.member == 0)
        AfxMessageBox(tickTheBoxToo, MB_OK);
    m_pDoc->RecalcDetail();
    // A maximum of 0 means no limit. With a maximum of 100, an area of 100 passes and 101 brings
    // the message; the value stays in the document either way.
    if (option.areaMaximum != 0 && m_pDoc->*option.area > option.areaMaximum)
        AfxMessageBox(notPlausible, MB_OK);
}
