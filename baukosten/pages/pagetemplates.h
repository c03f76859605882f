#pragma once

#include "platform/mfc-ui/dialogtemplate.h"

#include <QHash>

struct ElementPage;

// The dialog templates of the detail calculator's pages, its three dialogs and the settings, as
// the program's resource tables take them.
class PageTemplates
{
public:
    static QHash<UINT, DialogTemplate> All();

    // The detail calculator's tab, which makes its strip of cost-group pages at run time.
    static DialogTemplate DetailPage();
    // The page of one construction element, and the page of the non-building costs.
    static DialogTemplate Element(const ElementPage &element);
    static DialogTemplate NonBaukosten();

private:
    // Room for an amount of up to 14 digits before the comma with its currency, the most the estimate's whole
    // numbers give.
    static constexpr int amountWidth = 108;

    static DialogTemplate DetailResult();
    static DialogTemplate TradeKey();
    static DialogTemplate Plausibility();
    static DialogTemplate Settings();
};
