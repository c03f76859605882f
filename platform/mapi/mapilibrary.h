#pragma once

#include <QString>

namespace platform::mapi {

// Loads the Simple MAPI library by name and resolves its functions. "mapi32.dll" (any letter case) loads
// when xdg-email is found on the PATH, since the calls need it; any other name does not load.
class MapiLibrary
{
public:
    explicit MapiLibrary(const QString &fileName);

    bool load();
    bool isLoaded() const;
    // "MAPILogon", "MAPISendMail" or "MAPILogoff" while loaded; else null.
    void *resolve(const char *symbol) const;
    void unload();

private:
    QString m_fileName;
    bool m_loaded = false;
};

} // namespace platform::mapi
