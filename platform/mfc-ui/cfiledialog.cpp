/*
 * Turns the constructor's arguments, given the Windows way, into one request for the platform's
 * file dialog and the answer into IDOK or IDCANCEL. The constructor only stores them; DoModal
 * builds the request, with QtFilter rewriting the filter. One member holds both the starting path
 * and the chosen one, so GetPathName gives the starting path until a dialog is accepted, and a
 * later DoModal starts from the last choice.
 */
#include "platform/mfc-ui/cfiledialog.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/cwnd.h"
#include "platform/ui/filedialog.h"

#include <QStringList>

CFileDialog::CFileDialog(bool openFileDialog, const CString &defaultExtension, const QString &fileName,
                         quint32 flags, const CString &filter, CWnd *parent)
    : m_bOpenFileDialog(openFileDialog), m_strDefaultExtension(defaultExtension), m_nFlags(flags),
      m_strFilter(filter), m_pParent(parent), m_strPathName(fileName)
{
}

int CFileDialog::DoModal()
{
    CWnd *owner = m_pParent ? m_pParent : AfxGetMainWnd();
    platform::ui::FileRequest request;
    request.kind = m_bOpenFileDialog ? platform::ui::FileDialogKind::Open : platform::ui::FileDialogKind::Save;
    request.parent = owner ? owner->GetSafeHwnd() : nullptr;
    request.directory = m_strPathName;
    request.filter = QtFilter(m_strFilter);
    // The first entry is preselected: from "A (*.a);;B (*.b)" that is "A (*.a)".
    request.selectedFilter = request.filter.section(QStringLiteral(";;"), 0, 0);
    QString extension = m_strDefaultExtension.ToQString();
    // The suffix is handed over without its dot, so ".txt" and "txt" come to the same.
    if (extension.startsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    request.defaultSuffix = extension;
    request.confirmOverwrite = !m_bOpenFileDialog && (m_nFlags & OFN_OVERWRITEPROMPT);
    const platform::ui::FileAnswer answer = platform::ui::FileDialog::ask(request);
    if (answer.paths.isEmpty())
        return IDCANCEL;
    m_strPathName = answer.paths.first();
    return IDOK;
}

QString CFileDialog::QtFilter(const CString &filter)
{
    const QStringList parts = filter.ToQString().split(QLatin1Char('|'));
    QStringList entries;
    // Names and patterns come in pairs. "A|*.a||" splits into "A", "*.a", "" and "", and the empty
    // pair ends the list; a last name without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &name = parts.at(i);
        const QString &pattern = parts.at(i + 1);
        if (name.isEmpty() && pattern.isEmpty())
            break;
        const QString shown = QStringLiteral("(%1)").arg(pattern);
        entries << (name.contains(shown) ? name : QStringLiteral("%1 %2").arg(name, shown));
    }
    return entries.join(QStringLiteral(";;"));
}
