#pragma once

#include "platform/mfc-core/cexception.h"

#include <QString>

// A file that cannot be opened, read, written or committed.
class CFileException : public CException
{
public:
    enum Cause { genericException, fileNotFound, accessDenied, diskFull, badPath };

    CFileException(Cause cause, const QString &fileName, const QString &detail = QString());

    Cause cause() const { return m_cause; }
    QString fileName() const { return m_fileName; }
    // The system's own words, for diagnostics.
    QString detail() const { return m_detail; }
    CString GetErrorMessage() const override;

private:
    Cause m_cause;
    QString m_fileName;
    QString m_detail;
};
