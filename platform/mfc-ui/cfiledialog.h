#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"

#include <QString>

class CWnd;

enum : quint32 {
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
};

// The common open or save dialog, asked through the file-dialog seam. The filter is given the
// Windows way, "Name (*.ext)|*.ext|...||", and shown with the names as they are; the default
// extension is added to a name typed without one; a save dialog asks before replacing a file
// only with OFN_OVERWRITEPROMPT. Without a parent the main window owns it.
class CFileDialog
{
public:
    CFileDialog(bool openFileDialog, const CString &defaultExtension = CString(), const QString &fileName = QString(),
                quint32 flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const CString &filter = CString(),
                CWnd *parent = nullptr);

    // IDOK with a chosen file, IDCANCEL otherwise.
    int DoModal();
    QString GetPathName() const { return m_strPathName; }

    // "A (*.a)|*.a|B|*.b||" as the dialog's list "A (*.a);;B (*.b)": a name that does not show its
    // pattern in parentheses gets it appended.
    static QString QtFilter(const CString &filter);

private:
    bool m_bOpenFileDialog;
    CString m_strDefaultExtension;
    quint32 m_nFlags;
    CString m_strFilter;
    CWnd *m_pParent;
    QString m_strPathName;
};
