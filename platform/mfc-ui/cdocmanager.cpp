/*
 * Chooses a document type for each file or new document and runs the file dialogs. OnFileOpen gets
 * a path from DoPromptFileName and hands it to the application object, or to OpenDocumentFile here
 * when there is none. OpenDocumentFile lets the types rate the path and passes it to the best one.
 * The order in which types were added decides between equal ratings and which type a new document
 * gets.
 */
#include "platform/mfc-ui/cdocmanager.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"
#include "platform/ui/filedialog.h"

#include <QFileInfo>

namespace {

// "Name (*.ext)" of a type, or nothing when it has no filter.
QString filterOf(const CDocTemplate *docTemplate)
{
    CString name;
    CString extension;
    // A type lacking either field gives an empty string, which DoPromptFileName takes out of the
    // list.
    if (!docTemplate->GetDocString(name, CDocTemplate::filterName)
        || !docTemplate->GetDocString(extension, CDocTemplate::filterExt))
        return QString();
    // "Drawings" with the extension ".drw" becomes "Drawings (*.drw)". A name that already has a
    // parenthesis is used as it stands.
    const QString filter = name.ToQString();
    // The file dialog reads the pattern from the parentheses.
    return filter.contains(QLatin1Char('(')) ? filter
                                              : filter + QStringLiteral(" (*") + extension.ToQString() + QLatin1Char(')');
}

} // namespace

CDocManager::CDocManager() = default;

// Each pop destroys one type, whose destructor deletes the documents it still holds. The type
// added last goes first.
CDocManager::~CDocManager()
{
    // Documents go before their types, frames before documents.
    while (!m_templates.empty())
        m_templates.pop_back();
}

void CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    // The manager owns the type from here on and keeps it until its own destruction.
    m_templates.push_back(std::move(docTemplate));
}

QList<CDocTemplate *> CDocManager::GetTemplates() const
{
    // These pointers are borrowed: they stay valid as long as the manager lives, and the caller
    // must not delete them.
    QList<CDocTemplate *> templates;
    for (const auto &docTemplate : m_templates)
        templates.append(docTemplate.get());
    return templates;
}

int CDocManager::GetOpenDocumentCount() const
{
    int count = 0;
    for (const auto &docTemplate : m_templates)
        count += docTemplate->GetDocuments().size();
    return count;
}

CDocument *CDocManager::OpenDocumentFile(const QString &path)
{
    // A relative path counts from the current folder.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // noAttempt is the lowest rating, so a type that answers it is never chosen.
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocTemplate *bestTemplate = nullptr;
    CDocument *open = nullptr;
    for (const auto &docTemplate : m_templates) {
        CDocument *match = nullptr;
        const CDocTemplate::Confidence confidence = docTemplate->MatchDocType(absolute, match);
        // Only a higher rating replaces the best one, so the earlier type wins a tie. With
        // yesAttemptForeign, yesAttemptNative and yesAttemptNative the second type is taken.
        if (confidence > best) {
            best = confidence;
            bestTemplate = docTemplate.get();
        }
        if (confidence == CDocTemplate::yesAlreadyOpen) {
            open = match;
            break;
        }
    }
    // An open document is returned without reading the file again, so its unsaved changes stay.
    if (open) {
        if (!open->GetFrames().isEmpty())
            open->GetFrames().first()->ActivateFrame();
        return open;
    }
    // This happens only when there are no types or all of them answered noAttempt.
    if (!bestTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return bestTemplate->OpenDocumentFile(absolute);
}

void CDocManager::OnFileNew()
{
    if (m_templates.empty())
        return;
    m_templates.front()->OpenDocumentFile(QString());
}

void CDocManager::OnFileOpen()
{
    QString fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, true, nullptr))
        return;
    if (CWinApp *app = AfxGetApp())
        app->OpenDocumentFile(fileName);
    else
        OpenDocumentFile(fileName);
}

bool CDocManager::DoPromptFileName(QString &fileName, UINT titleId, bool open, CDocTemplate *docTemplate)
{
    QStringList filters;
    QString defaultSuffix;
    if (docTemplate) {
        filters << filterOf(docTemplate);
        CString extension;
        // The extension is stored with its dot and the request takes it without: ".txt" becomes
        // "txt".
        if (docTemplate->GetDocString(extension, CDocTemplate::filterExt))
            defaultSuffix = extension.ToQString().mid(1);
    } else {
        for (const auto &each : m_templates)
            filters << filterOf(each.get());
    }
    filters.removeAll(QString());
    // Added after the empty entries are gone, so the list has at least one entry and
    // filters.first() below is valid even without types.
    filters << Resources::QtString(AFX_IDS_ALLFILTER);

    platform::ui::FileRequest request;
    request.kind = open ? platform::ui::FileDialogKind::Open : platform::ui::FileDialogKind::Save;
    CWinApp *app = AfxGetApp();
    request.parent = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    request.caption = Resources::QtString(titleId);
    // fileName goes both ways: the proposed name on the way in, the chosen path on the way out.
    // After a cancel it is unchanged.
    request.directory = fileName;
    request.filter = filters.join(QStringLiteral(";;"));
    request.selectedFilter = filters.first();
    request.defaultSuffix = defaultSuffix;
    const platform::ui::FileAnswer answer = platform::ui::FileDialog::ask(request);
    if (answer.paths.isEmpty())
        return false;
    fileName = answer.paths.first();
    return true;
}

bool CDocManager::SaveAllModified()
{
    for (const auto &docTemplate : m_templates) {
        // The first refusal stops the round. Documents saved before it stay saved.
        if (!docTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CDocManager::CloseAllDocuments()
{
    // CDocument::OnCloseDocument does not call SaveModified, so SaveAllModified has to run first
    // if changes are to be kept.
    for (const auto &docTemplate : m_templates)
        docTemplate->CloseAllDocuments();
}
