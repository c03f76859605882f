#include "platform/files/filenames.h"

namespace platform::files {

QString FileNames::fromText(QString text)
{
    return text.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(), QLatin1Char('_'));
}

} // namespace platform::files
