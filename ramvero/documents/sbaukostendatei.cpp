/*
 * Loads the parts of a saved cost estimate that other documents take over, in the file's order:
 * record, currency, project texts. Failures end in a message and false.
 */
#include "ramvero/documents/sbaukostendatei.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "ramvero/app/showmessagedlgex.h"

bool SBaukostenDatei::Read(const QString &path)
{
    const CString shownPath(path);
    try {
        CFile file(path, CFile::modeRead);
        if (file.GetLength() == 0) {
            ShowMessageDlgEx("Die Datei \"" + shownPath + "\" ist fehlerhaft!", MB_OK, MB_ICONEXCLAMATION, 0);
            return false;
        }
        CWaitCursor wait;
        CArchive archive(&file, CArchive::load);
        // The members are filled one after another, so a failure further on leaves the earlier
        // ones already replaced; use them only after true.
        m_record.Copy(*archive.ReadObject<CDataBaukosten>());
        m_waehrung.Read(archive);
        m_projekt.Read(archive);
        return true;
    } catch (const CException &) {
        ShowMessageDlgEx("Fehler beim übernehmen der Daten aus: " + shownPath, MB_OK, MB_ICONEXCLAMATION, 0);
        return false;
    }
}
