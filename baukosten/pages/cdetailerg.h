#pragma once

#include "baukosten/controls/clabel.h"
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdialog.h"

#include <vector>

class CBaukostenDoc;

// The detail result (dialog 143): the detail amounts of every cost group, of the incidental and
// non-building costs, the taxes and the total, as the document holds them. It writes nothing
// back. Its preview icon closes it and opens the detail report's preview.
class CDetailErg : public CDialog
{
    Q_OBJECT

public:
    struct Row {
        UINT control;
        const char *text;   // empty for the total, which stands beside its group label
        CString CBaukostenDoc::*amount;
    };
    struct Group {
        UINT label;
        const char *text;
        const char *helpTopic;  // the page of the topic
        std::vector<Row> rows;
    };
    // The groups and their rows in the order the dialog shows them.
    static const std::vector<Group> &Groups();

    explicit CDetailErg(CWnd *view);

    // Copies the document's amounts into the dialog's texts.
    void TakeResults(const CBaukostenDoc &doc);
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;

private:
    void OnPreview();

    CWnd *m_pView;
    std::vector<CString> m_strAmounts;  // one per row, in the order of Groups()
    CLabel m_lblVorschau;
    CLabel m_lblGroups[5];
};
