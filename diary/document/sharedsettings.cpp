/*
 * Keeps one settings pointer per thread, which scopes set and restore and Access reads on
 * construction.
 */
#include "diary/document/sharedsettings.h"

namespace {

thread_local QSettings *shared = nullptr;

} // namespace

SharedSettings::SharedSettings(QSettings &settings)
    : m_previous(shared)
{
    shared = &settings;
}

SharedSettings::~SharedSettings()
{
    // Nested scopes must end in reverse order of their start.
    shared = m_previous;
}

SharedSettings::Access::Access()
    : m_settings(shared)
{
    if (!m_settings)
        m_settings = &m_own.emplace();
}
