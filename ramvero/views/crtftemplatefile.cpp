/*
 * Turns a template file into a filled export held in one text, m_strText. Load reads the bytes and
 * passes them to the virtual PostLoad; numbers are formatted and go through the virtual
 * ReplaceText to ReplaceKey; SaveAs ends in the virtual Write. A derived format can therefore
 * change preparation, escaping or file type one step at a time. Load comes first and saving last,
 * since a new Load discards the replacements made. File exceptions are turned into a false result.
 */
#include "ramvero/views/crtftemplatefile.h"

#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cfiledialog.h"
#include "ramvero/views/formatamount.h"

namespace {

// Plain ASCII ranges, so accented letters do not count and a control word ends before them.
bool isLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The length of the line break at `at`: 2 for CR LF, 1 for LF, 0 for none (a lone CR is text).
int breakLength(const QByteArray &text, int at)
{
    if (text.at(at) == '\n')
        return 1;
    if (text.at(at) == '\r' && at + 1 < text.size() && text.at(at + 1) == '\n')
        return 2;
    return 0;
}

// A backslash, brace or closing brace in a replacement would start Rich Text markup.
CString escapedForRtf(const CString &text)
{
    QByteArray escaped;
    // For example "a{b}" becomes "a\{b\}"; other bytes pass unchanged.
    for (const char ch : text.Bytes()) {
        if (ch == '\\' || ch == '{' || ch == '}')
            escaped += '\\';
        escaped += ch;
    }
    return CString::FromCp1252(escaped);
}

} // namespace

CRTFTemplateFile::~CRTFTemplateFile() = default;

bool CRTFTemplateFile::Load(const QString &path)
{
    try {
        CFile file(path, CFile::modeRead);
        QByteArray bytes(int(file.GetLength()), Qt::Uninitialized);
        qint64 filled = 0;
        // One Read may deliver less than asked for, so reading goes on until the buffer is full or
        // nothing more comes. The truncation then drops the part that was never filled.
        while (filled < bytes.size()) {
            const qint64 read = file.Read(bytes.data() + filled, bytes.size() - filled);
            if (read == 0)
                break;
            filled += read;
        }
        bytes.truncate(int(filled));
        file.Close();
        const int nul = bytes.indexOf('\0');
        if (nul >= 0)
            bytes.truncate(nul);
        // Assigned after reading has succeeded, so a file that cannot be read leaves the earlier
        // text in place.
        m_strText = CString::FromCp1252(bytes);
    } catch (const CException &) {
        return false;
    }
    PostLoad();
    return true;
}

void CRTFTemplateFile::PostLoad()
{
    const QByteArray &text = m_strText.Bytes();
    const int length = text.size();
    QByteArray joined;
    joined.reserve(length);
    int at = 0;
    while (at < length) {
        // A backslash is taken together with what follows, so in "\\par" the second one is copied
        // as an escaped character and "par" stays plain text.
        if (text.at(at) == '\\') {
            joined += text.at(at++);
            if (at < length && isLetter(text.at(at))) {
                // A control word: letters and an optional signed number. A break was its end.
                while (at < length && isLetter(text.at(at)))
                    joined += text.at(at++);
                // The minus belongs to the word only when a digit follows; otherwise it is copied
                // as text.
                if (at + 1 < length && text.at(at) == '-' && isDigit(text.at(at + 1)))
                    joined += text.at(at++);
                while (at < length && isDigit(text.at(at)))
                    joined += text.at(at++);
                if (at < length && breakLength(text, at) > 0) {
                    at += breakLength(text, at);
                    // Without the blank, "\par", a break and "Text" would join into the different
                    // word "\parText".
                    joined += ' ';
                }
            } else if (at < length && breakLength(text, at) == 0) {
                joined += text.at(at++);  // an escaped character or control symbol
            }
            continue;
        }
        if (const int lineBreak = breakLength(text, at)) {
            at += lineBreak;
            continue;
        }
        joined += text.at(at++);
    }
    m_strText = CString::FromCp1252(joined);
}

bool CRTFTemplateFile::SaveAs()
{
    return SaveWithDialog("rtf", "RTF-Dateien (*.rtf)|*.rtf|Alle Dateien (*.*)|*.*||");
}

bool CRTFTemplateFile::SaveWithDialog(const CString &defaultExtension, const CString &filter)
{
    CFileDialog dialog(false, defaultExtension, QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dialog.DoModal() != IDOK)
        return true;
    return Write(dialog.GetPathName());
}

bool CRTFTemplateFile::Write(const QString &path)
{
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write(m_strText.GetString(), m_strText.GetLength());
        // Closed inside the try block, so an exception on closing is reported as a failure too.
        file.Close();
    } catch (const CException &) {
        return false;
    }
    return true;
}

int CRTFTemplateFile::ReplaceNumber(const CString &name, double value, int decimals)
{
    return ReplaceText(name, FormatAmount(value, decimals));
}

int CRTFTemplateFile::ReplaceInt(const CString &name, int value)
{
    CString text;
    text.Format("%d", value);
    return ReplaceText(name, text);
}

int CRTFTemplateFile::ReplaceText(const CString &name, const CString &text)
{
    return ReplaceKey(name, escapedForRtf(text));
}

int CRTFTemplateFile::ReplaceKey(const CString &name, const CString &text)
{
    // The brackets are part of the search text, so replacing "H1" leaves "[[H10]]" alone.
    return m_strText.Replace("[[" + name + "]]", text);
}
