#pragma once

#include <QLocale>
#include <QString>

namespace platform::ui {

// Qt's own texts (standard buttons; print, page-setup, preview and file dialogs) in the program's language.
class QtTranslations
{
public:
    // Installs "qt_<code>" and "qtbase_<code>" of locale from Qt's translations folder and from programFolder
    // (relative to the program's own folder), whose texts win; replaces what an earlier call installed.
    // Translators installed later, such as the program's own, win over these. The number installed.
    static int install(const QLocale &locale, const QString &programFolder = QStringLiteral("."));
};

} // namespace platform::ui
