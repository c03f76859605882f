#pragma once

#include "platform/mfc-core/cstring.h"

#include <QString>

// An export template in Rich Text: the whole file in memory, whose placeholders "[[NAME]]" the
// document replaces by its values before the result is saved where the user chooses. Line breaks
// are removed on loading so that a placeholder broken over two lines is found; a break that ended
// a control word becomes a blank, so the word keeps its end. Replacement texts are escaped for
// Rich Text.
class CRTFTemplateFile
{
public:
    CRTFTemplateFile() = default;
    virtual ~CRTFTemplateFile();
    CRTFTemplateFile(const CRTFTemplateFile &) = delete;
    CRTFTemplateFile &operator=(const CRTFTemplateFile &) = delete;

    // Reads the whole file, up to its first NUL byte; false when it cannot be read.
    virtual bool Load(const QString &path);
    // Asks for the target and writes it; a cancelled dialog writes nothing and counts as success.
    virtual bool SaveAs();
    // Writes the text to a temporary file that replaces the target when complete.
    virtual bool Write(const QString &path);
    // Replace every "[[name]]", left to right, and return how many they replaced: a number with
    // grouped thousands and `decimals` decimals cut, not rounded ...
    virtual int ReplaceNumber(const CString &name, double value, int decimals);
    // ... a whole number ...
    virtual int ReplaceInt(const CString &name, int value);
    // ... and a text.
    virtual int ReplaceText(const CString &name, const CString &text);

    // The template's text, or the filled document.
    const CString &GetText() const { return m_strText; }

protected:
    // Prepares the loaded text for the replacements.
    virtual void PostLoad();

    // Replaces every "[[name]]" by `text` as it is.
    int ReplaceKey(const CString &name, const CString &text);
    // The save dialog with the format's default extension and filter.
    bool SaveWithDialog(const CString &defaultExtension, const CString &filter);

    CString m_strText;
};
