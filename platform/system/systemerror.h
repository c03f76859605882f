#pragma once

#include <QCoreApplication>
#include <QString>

class QFileDevice;

namespace platform::system {

// Why a system call failed, in words for the user's box: German (or the program's language) for the reasons a
// user meets and can act on, the system's own words for every other.
class SystemError
{
    Q_DECLARE_TR_FUNCTIONS(SystemError)

public:
    // The reason of the error number (errno).
    static QString text(int error);
    // The reason of the file's last failure. Qt words a failed system call as qt_error_string() does and keeps
    // no number: the number is found again from those words. Any other reason as the file gives it.
    static QString text(const QFileDevice &file);
};

} // namespace platform::system
