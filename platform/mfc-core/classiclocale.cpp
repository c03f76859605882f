/*
 * Swaps the calling thread's locale for a shared "C" one and later restores the previous one.
 */
#include "platform/mfc-core/classiclocale.h"

locale_t ClassicLocale::handle()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

ClassicLocale::Scope::Scope()
    : m_previous(uselocale(handle()))
{
}

ClassicLocale::Scope::~Scope()
{
    uselocale(m_previous);
}
