#include "ramvero/views/ctabtemplatefile.h"

bool CTABTemplateFile::SaveAs()
{
    return SaveWithDialog("txt", "TXT-TAB-Dateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*||");
}

int CTABTemplateFile::ReplaceText(const CString &name, const CString &text)
{
    return ReplaceKey(name, text);
}

void CTABTemplateFile::PostLoad()
{
    // The text keeps its lines: they separate the records of the file.
}
