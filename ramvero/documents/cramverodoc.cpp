/*
 * Holds what the documents of the program share: access to form controls by id, the question about
 * unsaved changes, the export and the conversion of amounts. A derived class collects its form
 * into a record and keeps a second copy as the saved state; comparing the two shows a change,
 * while the project texts have a flag of their own. The control helpers accept a missing view or
 * control: reading then gives 0 or null, and writing does nothing.
 */
#include "ramvero/documents/cramverodoc.h"

#include "platform/mfc-core/carchiveexception.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/cwinapp.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/resource.h"
#include "ramvero/views/cramveroinputview.h"
#include "ramvero/views/cramverooutputview.h"
#include "ramvero/views/crtftemplatefile.h"
#include "ramvero/views/ctabtemplatefile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// The family is a pointer to one of the application's document lists; Register adds the document
// to it and OnCloseDocument takes it out.
CRamveroDoc::CRamveroDoc(QList<CDocument *> CRamveroApp::*family) : m_family(family)
{
    MapCommand(ID_EXPORT_RTF, &CRamveroDoc::OnExportRtf);
    MapCommand(ID_EXPORT_TAB, &CRamveroDoc::OnExportTab);
}

CRamveroDoc::~CRamveroDoc() = default;

CRamveroApp *CRamveroDoc::App()
{
    return GetRamveroApp();
}

bool CRamveroDoc::OnSaveDocument(const QString &path)
{
    if (!CDocument::OnSaveDocument(path))
        return false;
    // The written state becomes the new basis for comparison, so closing right after saving asks
    // nothing.
    AcceptFormAsSaved();
    return true;
}

void CRamveroDoc::OnCloseDocument()
{
    // Has to come before the base call, which in MFC may delete the document.
    if (CRamveroApp *app = App())
        (app->*m_family).removeAll(this);
    CDocument::OnCloseDocument();
}

void CRamveroDoc::ReportSaveLoadException(const QString &path, const CException *e, bool saving,
                                          UINT defaultPrompt)
{
    const auto *archive = dynamic_cast<const CArchiveException *>(e);
    // Only archive errors while reading get a reason of their own; saving errors and other
    // exceptions keep the standard message.
    if (saving || !archive) {
        CDocument::ReportSaveLoadException(path, e, saving, defaultPrompt);
        return;
    }
    CString kind;
    if (GetDocTemplate())
        GetDocTemplate()->GetDocString(kind, CDocTemplate::filterName);
    CString reason;
    switch (archive->cause()) {
    case CArchiveException::endOfFile:
        reason = QFileInfo(path).size() == 0 ? "Die Datei ist leer." : "Die Datei endet vorzeitig.";
        break;
    case CArchiveException::newerSchema:
        reason = "Die Datei wurde von einer neueren Version des Programms geschrieben.";
        break;
    case CArchiveException::badValue: {
        // The field and its value, below the first line.
        const CString message = archive->GetErrorMessage();
        // Without a line break Find gives -1, so Mid starts at 0 and keeps the whole message.
        reason = message.Mid(message.Find('\n') + 1);
        break;
    }
    default:
        reason = "Die Datei ist kein " + kind + ".";
        break;
    }
    const CString file(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    AfxMessageBox("Unerwartetes Dateiformat.\nDatei: " + file + "\n" + reason, MB_ICONEXCLAMATION);
}

// The fields are checked first, so a refused entry stops the saving before the base class does
// anything.
bool CRamveroDoc::DoSave(const QString &path, bool replace)
{
    return FormHoldsTypedNumbers() && CDocument::DoSave(path, replace);
}

// Stops at the first field that refuses its text; with messages it scrolls there and lets the
// field explain itself. Without an input view there is nothing to refuse, so the result is true.
bool CRamveroDoc::FormHoldsTypedNumbers(bool say) const
{
    if (!m_pInputView)
        return true;
    for (CNumEdit *field : m_pInputView->GetSafeHwnd()->findChildren<CNumEdit *>()) {
        if (field->HoldsTypedText())
            continue;
        if (say) {
            m_pInputView->ScrollToControl(field->GetDlgCtrlID());
            field->ShowRefusal();
        }
        return false;
    }
    return true;
}

// True lets the caller go on. Cancel, a refused number field or a failed save give false; the
// answer No gives true without writing.
bool CRamveroDoc::SaveModified()
{
    if (!FormHoldsTypedNumbers())
        return false;
    // The comparison below looks at the record, so the form has to be collected first.
    CollectInputs();
    if (IsRecordSaved() && !m_bProjektChanged)
        return true;
    switch (ShowMessageDlgEx(AskToSavePrompt(), MB_YESNOCANCEL, MB_ICONINFORMATION, 0)) {
    case IDCANCEL:
        return false;
    case IDYES:
        if (!DoFileSave())
            return false;
        break;
    default:
        break;
    }
    // Also reached after No, so the same changes are not asked about a second time.
    AcceptFormAsSaved();
    return true;
}

void CRamveroDoc::DrawInputPage(CDC *pDC)
{
    if (m_pInputView)
        m_pInputView->OnDraw(pDC);
}

void CRamveroDoc::DrawResultPage(CDC *pDC)
{
    if (m_pOutputView)
        m_pOutputView->OnDraw(pDC);
}

void CRamveroDoc::OnExportRtf()
{
    CRTFTemplateFile file;
    Export(file, ".rtf");
}

void CRamveroDoc::OnExportTab()
{
    CTABTemplateFile file;
    Export(file, ".txt");
}

void CRamveroDoc::Export(CRTFTemplateFile &file, const char *extension)
{
    // The template lies in the program folder, for example HONORAR-TEMPLATE.rtf for a fee document
    // exported as RTF.
    const QString path = CRamveroApp::GetInstallPath() + QLatin1Char('/') + TemplateName().ToQString()
                         + QLatin1String(extension);
    if (!file.Load(path)) {
        ShowMessageDlgExId(IDS_KEIN_TEMPLATE, MB_OK, MB_ICONEXCLAMATION, 0);
        return;
    }
    FillTemplate(file);
    if (!file.SaveAs())
        ShowMessageDlgExId(IDS_SCHREIBFEHLER, MB_OK, MB_ICONEXCLAMATION, 0);
}

const SWaehrungInf *CRamveroDoc::ConversionTarget() const
{
    CRamveroApp *app = App();
    return app ? app->GetActiveCurrency() : nullptr;
}

// Compares the ids only; a currency with the same id but other data does not count as a reason to
// convert.
bool CRamveroDoc::HasAmountsToConvert() const
{
    const SWaehrungInf *target = ConversionTarget();
    return target && target->m_nID != m_waehrung.m_nID;
}

void CRamveroDoc::SetCurrencyHints()
{
}

void CRamveroDoc::FillHeadPlaceholders(CRTFTemplateFile &file) const
{
    file.ReplaceText("PROJEKT_NAME", m_projekt.m_strProjekt);
    file.ReplaceText("PROJEKT_STRASSE", m_projekt.m_strStrasse);
    file.ReplaceText("PROJEKT_ORT", m_projekt.m_strOrt);
    file.ReplaceText("PROJEKT_DATUM", m_projekt.m_strDatum);
    file.ReplaceText("WRG", m_waehrung.m_strName);
}

// The record holds 0 both for an empty field and for a typed 0, so the form itself is asked which
// it was. If the control is missing, the number is written.
void CRamveroDoc::ReplaceInput(CRTFTemplateFile &file, const CString &name, UINT id, double value) const
{
    const CNumEdit *field = NumEdit(id);
    if (field && field->text().isEmpty())
        file.ReplaceText(name, CString());
    else
        file.ReplaceNumber(name, value, 0);
}

// Compares exactly and takes the first match: with the values 1.5 and 2, the number 2 gives the
// second name and 1.9 an empty text. A position without a name also gives an empty text.
CString CRamveroDoc::NameOfValue(double value, const CArray<double> &values, const CStringArray &names)
{
    const int index = values.indexOf(value);
    return index >= 0 && index < names.size() ? names.at(index) : CString();
}

void CRamveroDoc::ClearResultPage()
{
    if (m_pOutputView)
        m_pOutputView->ClearResults();
}

// The order matters: the record must be current before it is copied, and the flag is reset last
// because collecting the project texts can set it.
void CRamveroDoc::AcceptFormAsSaved()
{
    CollectInputs();
    KeepRecordAsSaved();
    m_bProjektChanged = false;
}

void CRamveroDoc::Register()
{
    if (CRamveroApp *app = App())
        (app->*m_family).append(this);
}

void CRamveroDoc::TakeActiveCurrency()
{
    CRamveroApp *app = App();
    if (const SWaehrungInf *active = app ? app->GetActiveCurrency() : nullptr)
        m_waehrung = *active;
}

// Equal currencies give false without a question. Otherwise the document's currency is reconciled
// before the user is asked, and only Yes gives true; the conversion itself is left to the caller.
bool CRamveroDoc::ReconcileCurrencyAndAskToConvert(const SWaehrungInf &target)
{
    CRamveroApp *app = App();
    if (!app || m_waehrung.IsEqual(target))
        return false;
    app->ReconcileDocCurrency(m_waehrung);
    return ShowMessageDlgExId(IDS_WAEHRUNG_UMRECHNEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES;
}

// Converts all chosen amounts or none. The results are gathered and checked apart from the record
// and written only when each of them fits, so a refusal leaves record and currency as they were.
bool CRamveroDoc::ConvertAmounts(const std::vector<FieldRange::Named> &numbers,
                                 const std::vector<const double *> &amounts, const SWaehrungInf &target)
{
    CRamveroApp *app = App();
    if (!app)
        return false;
    // Returns false, so that a failed check can report its reason and leave in one statement.
    const auto refuse = [this, &target](const CString &reason) {
        ShowMessageDlgEx("Die Umrechnung in " + target.m_strName + " ist nicht möglich: " + reason
                             + "\nDie Eingabedaten bleiben in " + m_waehrung.m_strName + ".",
                         MB_OK, MB_ICONEXCLAMATION, 0);
        return false;
    };
    if (app->GetConversionFactor(m_waehrung.m_nID, target.m_nID) == 0)
        return refuse("Für " + m_waehrung.m_strName + " oder " + target.m_strName
                      + " ist in der Währungsliste kein Wert festgelegt.");
    std::vector<FieldRange::Named> chosen;
    // Matches by address, not by value, and so finds the name of each amount for the message. An
    // address that is not among the numbers is left out of the conversion.
    for (const FieldRange::Named &number : numbers) {
        if (std::find(amounts.begin(), amounts.end(), number.value) != amounts.end())
            chosen.push_back(number);
    }
    std::vector<double> converted;
    for (const FieldRange::Named &amount : chosen) {
        converted.push_back(app->ConvertCurrency(*amount.value, m_waehrung.m_nID, target.m_nID));
        // Checked against what a number field can hold, since the amounts are shown in such
        // fields.
        if (!CNumEdit::Holds(converted.back()))
            return refuse(CString("\"") + amount.field + "\" ergäbe " + FieldRange::Shown(converted.back()) + ". "
                          + CNumEdit::tooLargeMessage);
    }
    for (std::size_t i = 0; i < chosen.size(); ++i)
        *chosen[i].value = converted[i];
    // Changed only after the last conversion, because the conversions and the refusal message need
    // the old currency.
    m_waehrung = target;
    SetCurrencyHints();
    return true;
}

void CRamveroDoc::CollectProjekt()
{
    const auto collect = [this](UINT id, CString &text) {
        CWnd *field = FormItem(id);
        if (!field)
            return;
        CString shown;
        field->GetWindowText(shown);
        // The flag is raised only by a real difference and stays set until AcceptFormAsSaved, even
        // if a later call finds no further change.
        if (shown != text) {
            text = shown;
            m_bProjektChanged = true;
        }
    };
    collect(IDC_PROJEKT, m_projekt.m_strProjekt);
    collect(IDC_STRASSE, m_projekt.m_strStrasse);
    collect(IDC_ORT, m_projekt.m_strOrt);
    collect(IDC_DATUM, m_projekt.m_strDatum);
}

void CRamveroDoc::FillProjekt()
{
    SetFieldText(IDC_PROJEKT, m_projekt.m_strProjekt);
    SetFieldText(IDC_STRASSE, m_projekt.m_strStrasse);
    SetFieldText(IDC_ORT, m_projekt.m_strOrt);
    SetFieldText(IDC_DATUM, m_projekt.m_strDatum);
}

CWnd *CRamveroDoc::FormItem(UINT id) const
{
    return m_pInputView ? m_pInputView->GetDlgItem(id) : nullptr;
}

// Null also when the control exists but is of another class, so callers need only one check.
CNumEdit *CRamveroDoc::NumEdit(UINT id) const
{
    return dynamic_cast<CNumEdit *>(FormItem(id));
}

CComboBoxEx2 *CRamveroDoc::List(UINT id) const
{
    return dynamic_cast<CComboBoxEx2 *>(FormItem(id));
}

double CRamveroDoc::GetNumber(UINT id) const
{
    const CNumEdit *field = NumEdit(id);
    return field ? field->GetValue() : 0;
}

// A 0 empties the field, so a stored 0 looks like a field never filled in, and GetNumber is what
// reads it back.
void CRamveroDoc::SetNumber(UINT id, double value)
{
    CNumEdit *field = NumEdit(id);
    if (!field)
        return;
    if (value == 0)
        field->ClearValue();
    else
        field->SetValue(value);
}

void CRamveroDoc::SetFieldText(UINT id, const CString &text)
{
    if (CWnd *field = FormItem(id))
        field->SetWindowText(text);
}

// The position in the list is the index into the values. No list, no selection or a position past
// the end gives 0: with two values, position 2 gives 0.
double CRamveroDoc::SelectedValue(UINT id, const CArray<double> &values) const
{
    const CComboBoxEx2 *list = List(id);
    const int index = list ? list->GetCurSel() : -1;
    return index >= 0 && index < values.size() ? values.at(index) : 0;
}

bool CRamveroDoc::IsChecked(UINT id) const
{
    // FormItem is null without an input view, so the first test also protects the access to the
    // view after it.
    return FormItem(id) && m_pInputView->IsDlgButtonChecked(id) == BST_CHECKED;
}

void CRamveroDoc::SetChecked(UINT id, bool checked)
{
    if (m_pInputView)
        m_pInputView->CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Appends the names in their order, which keeps them parallel to the values read separately, and
// does not clear the list first. The preset is searched from the first entry.
void CRamveroDoc::FillList(UINT id, const CStringArray &names, const CString &preset)
{
    CComboBoxEx2 *list = List(id);
    if (!list)
        return;
    for (const CString &name : names)
        list->InsertString(-1, name);
    list->SelectString(-1, preset);
}
