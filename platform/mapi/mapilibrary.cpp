/*
 * Plays a dynamic library without loading one: load() sets a flag, and while it is set resolve()
 * hands out addresses of functions linked into the program. Callers must cast them to the matching
 * LPMAPI types.
 */
#include "platform/mapi/mapilibrary.h"

#include "platform/mapi/mapi.h"

#include <QStandardPaths>

#include <cstring>

namespace platform::mapi {

MapiLibrary::MapiLibrary(const QString &fileName)
    : m_fileName(fileName)
{
}

bool MapiLibrary::load()
{
    // Each call decides anew, so a repeated load() can also clear the flag.
    m_loaded = m_fileName.compare(QLatin1String("mapi32.dll"), Qt::CaseInsensitive) == 0
               && !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
    return m_loaded;
}

bool MapiLibrary::isLoaded() const
{
    return m_loaded;
}

void *MapiLibrary::resolve(const char *symbol) const
{
    if (!m_loaded || !symbol)
        return nullptr;
    if (std::strcmp(symbol, "MAPILogon") == 0)
        return reinterpret_cast<void *>(&MAPILogon);
    if (std::strcmp(symbol, "MAPISendMail") == 0)
        return reinterpret_cast<void *>(&MAPISendMail);
    if (std::strcmp(symbol, "MAPILogoff") == 0)
        return reinterpret_cast<void *>(&MAPILogoff);
    return nullptr;
}

void MapiLibrary::unload()
{
    // Pointers resolved earlier stay callable; only later resolve() calls return null.
    m_loaded = false;
}

} // namespace platform::mapi
