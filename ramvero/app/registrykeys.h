/*
 * Keeps the registry paths in one place; the other three lie below ostrana but repeat its path, so
 * a new root means changing all four.
 */
#pragma once

#include <QString>

// The calculator's keys below HKEY_CURRENT_USER.
namespace RegistryKeys {

inline const QString ostrana = QStringLiteral("Software\\Ostrana\\Ostrana");
inline const QString settings = QStringLiteral("Software\\Ostrana\\Ostrana\\Settings");
inline const QString openNow = QStringLiteral("Software\\Ostrana\\Ostrana\\OpenNow");
inline const QString presets = QStringLiteral("Software\\Ostrana\\Ostrana\\Voreinstellungen");

} // namespace RegistryKeys
