#pragma once

#include <clocale>
#include <locale.h>

// The C library's "C" locale, independent of what setlocale made of the environment (Qt sets the
// process locale from it, so plain printf would write "3,500000" under a German locale).
class ClassicLocale
{
public:
    static locale_t handle();

    // Switches the calling thread to the "C" locale for the scope's lifetime.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        locale_t m_previous;
    };
};
