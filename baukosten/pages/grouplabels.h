#pragma once

#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/controls/clabel.h"
#include "baukosten/resource.h"

#include <vector>

// The group labels of the detail result and the trade key: bold dark red links to their help
// topics. A group names its topic's page in `helpTopic`.
template <typename Group>
void StyleGroupLabels(CLabel *labels, const std::vector<Group> &groups)
{
    const QCursor question = ResourceCursor(IDC_CURSOR_HILFE);
    for (size_t i = 0; i < groups.size(); ++i) {
        labels[i].SetFontBold(true).SetFontSize(10).SetTextColor(RGB(153, 0, 0)).SetLink(true);
        labels[i].SetLinkCursor(question).SetHelpTopic(HelpTopic(groups[i].helpTopic));
    }
}
