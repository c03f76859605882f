/*
 * Loads Qt's own translation files for a locale and installs them, keeping them in one static list
 * so that the next call can replace them.
 */
#include "platform/ui/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace platform::ui {

namespace {

std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

} // namespace

int QtTranslations::install(const QLocale &locale, const QString &programFolder)
{
    // The application holds only plain pointers, so each translator is taken out before clear()
    // destroys it.
    for (const auto &translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();

    // Qt's folder first: the translator installed last is asked first, so files beside the program win.
    const QStringList folders = {
        QLibraryInfo::location(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(programFolder),
    };
    for (const QString &folder : folders) {
        for (const QString &name : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
            auto translator = std::make_unique<QTranslator>();
            // A translator that finds no file is destroyed at the end of its pass and is not
            // counted.
            if (translator->load(locale, name, QStringLiteral("_"), folder)) {
                QCoreApplication::installTranslator(translator.get());
                installed().push_back(std::move(translator));
            }
        }
    }
    // From 0 to 4: two folders with two names each.
    return int(installed().size());
}

} // namespace platform::ui
