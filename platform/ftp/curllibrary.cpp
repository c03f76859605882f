/*
 * Loads libcurl at run time and fills one table of function pointers, which the first call of
 * instance() builds and later calls return. A single function that is not found makes the whole
 * library count as unavailable.
 */
#include "platform/ftp/curllibrary.h"

#include <QLibrary>

namespace platform::ftp {

namespace {

template<typename Function>
bool resolve(QLibrary &library, const char *name, Function &function)
{
    // The type comes from the member passed in, so the compiler cannot notice a name that belongs
    // to another function.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

} // namespace

const CurlLibrary *CurlLibrary::instance()
{
    static const CurlLibrary *const loaded = []() -> const CurlLibrary * {
        // Stays loaded until the program ends.
        QLibrary library(QStringLiteral("curl"), 4);
        // Static, since the returned pointer has to outlive this lambda.
        static CurlLibrary curl;
        const bool found = library.load() && resolve(library, "curl_global_init", curl.global_init)
                           && resolve(library, "curl_multi_init", curl.multi_init)
                           && resolve(library, "curl_multi_cleanup", curl.multi_cleanup)
                           && resolve(library, "curl_multi_add_handle", curl.multi_add_handle)
                           && resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle)
                           && resolve(library, "curl_multi_perform", curl.multi_perform)
                           && resolve(library, "curl_multi_info_read", curl.multi_info_read)
                           && resolve(library, "curl_multi_wait", curl.multi_wait)
                           && resolve(library, "curl_easy_init", curl.easy_init)
                           && resolve(library, "curl_easy_cleanup", curl.easy_cleanup)
                           && resolve(library, "curl_easy_setopt", curl.easy_setopt)
                           && resolve(library, "curl_easy_getinfo", curl.easy_getinfo)
                           && resolve(library, "curl_easy_strerror", curl.easy_strerror)
                           && resolve(library, "curl_slist_append", curl.slist_append)
                           && resolve(library, "curl_slist_free_all", curl.slist_free_all);
        // Reached once per program, as the initialiser of a static. A failure is kept as well:
        // later calls get null without another try.
        return found && curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? &curl : nullptr;
    }();
    return loaded;
}

} // namespace platform::ftp
