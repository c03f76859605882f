/*
 * Feeds the shared input form base with the fixed record of ids, page title and position for
 * rentals.
 */
#include "ramvero/views/cvermietunginputview.h"

#include "ramvero/resource.h"

namespace {

const CErtragInputView::Art vermietung{
    IDD_VERMIETUNG_FORM, 40019, 40018, IDC_HILFE_STELLPLAETZE_VERMIETUNG, 40034, "Eingabe - Vermietung", -1000,
};

} // namespace

CVermietungInputView::CVermietungInputView(QWidget *parent) : CErtragInputView(vermietung, parent)
{
}
