#include "baukosten/model/cbaukostendoc.h"

#include "baukosten/model/viewexchange.h"
#include "platform/mfc-ui/cdoctemplate.h"

namespace {

constexpr double dmPerEuro = 1.95583;

} // namespace

CBaukostenDoc::CBaukostenDoc() = default;

bool CBaukostenDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    // A new estimate is named as the document type names new files.
    CString newName;
    if (GetDocTemplate() && GetDocTemplate()->GetDocString(newName, CDocTemplate::fileNewName) && !newName.IsEmpty())
        SetTitle(newName);
    ResetMembers();
    UpdateViewData(false);
    UpdateSchnellTips();
    UpdateDetailTips();
    return true;
}

bool CBaukostenDoc::OnOpenDocument(const QString &path)
{
    // The base marks the document modified while it reads; Serialize takes nothing over from a
    // file it could not read to the end, so a failed open keeps the document and its flag.
    const bool wasModified = IsModified();
    if (!CDocument::OnOpenDocument(path)) {
        SetModifiedFlag(wasModified);
        return false;
    }
    UpdateViewData(false);
    CalcSchnell();
    // The file holds only the inputs.
    RecalcDetail();
    SetModifiedFlag(false);
    return true;
}

bool CBaukostenDoc::OnSaveDocument(const QString &path)
{
    // A field the page refused keeps the file as it was.
    if (!UpdateViewData(true))
        return false;
    return CDocument::OnSaveDocument(path);
}

bool CBaukostenDoc::UpdateViewData(bool saveAndValidate)
{
    return m_pView ? m_pView->UpdateData(saveAndValidate) : true;
}

void CBaukostenDoc::GetCurrencyFactor()
{
    m_dWaehrungFaktor = m_nWaehrung != 0 ? 1.0 : dmPerEuro;
}

double CBaukostenDoc::ScaleDetailTotal(double share) const
{
    return m_dDetailBaukosten * share;
}
