#pragma once

#include "baukosten/controls/clabel.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdialog.h"

#include <vector>

class CBaukostenDoc;

// The trade key (dialog 145): the detail building costs spread over the 24 trades of the trade
// key, each its share of the costs, and the costs themselves. It writes nothing back. Its preview
// icon closes it and opens the detail report's preview.
class CDetailGew : public CDialog
{
    Q_OBJECT

public:
    struct GroupLabel {
        UINT control;
        const char *text;
        const char *helpTopic;  // the page of the topic
    };
    // The labels of the three trade groups and of the total, in this order.
    static const std::vector<GroupLabel> &GroupLabels();
    // The amount controls of the trades, in the order of the trade key.
    static const std::vector<UINT> &TradeControls();

    explicit CDetailGew(CWnd *view);

    // Each trade's share of the document's detail building costs, and the costs themselves, as
    // money texts of the document's currency.
    void TakeAmounts(const CBaukostenDoc &doc);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;

private:
    void OnPreview();

    CWnd *m_pView;
    std::vector<CString> m_strGewerke;  // in the order of TradeControls()
    CString m_strBaukosten;
    CLabel m_lblVorschau;
    CLabel m_lblGroups[4];
};
