/*
 * Hands the constants of the sale variant to CErtragInputView and adds no behaviour of its own.
 */
#include "ramvero/views/cverkaufinputview.h"

#include "ramvero/resource.h"

namespace {

const CErtragInputView::Art verkauf{
    IDD_VERKAUF_FORM, 40020, 40017, IDC_HILFE_STELLPLAETZE_VERKAUF, 40033, "Eingabe - Verkauf", -1500,
};

} // namespace

CVerkaufInputView::CVerkaufInputView(QWidget *parent) : CErtragInputView(verkauf, parent)
{
}
