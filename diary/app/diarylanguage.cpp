/*
 * Turns one language number into what depends on it: a Qt locale, the names of translation files,
 * and the paths of a dictionary and its user word list. The number is the only state; each answer
 * is worked out from it on demand, the dictionary paths through a fixed table. install() combines
 * locale and file names to set the application's default locale and translators, and falls back to
 * German when the program's own translation does not load.
 */
#include "diary/app/diarylanguage.h"

#include "platform/ui/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTranslator>

namespace {

// Several numbers may share files: 42 and 53 both name vlx_DE, so they also share one user word
// list.
struct Dictionary {
    int number;
    const char *base;
    const char *userWords;
};

// Relative to the program folder. Finnish and every language not listed have none.
const Dictionary Dictionaries[] = {
    {42, "../Dictionaries/vlx_DE", "../Dictionaries/vlx_userDict_DE.txt"},
    {31, "../Dictionaries/vlx_EN", "../Dictionaries/vlx_userDict_EN.txt"},
    {111, "../Dictionaries/vlx_ES", "../Dictionaries/vlx_userDict_ES.txt"},
    {43, "../Dictionaries/vlx_GR", "../Dictionaries/vlx_userDict_GR.txt"},
    {95, "../Dictionaries/vlx_RM", "../Dictionaries/vlx_userDict_RM.txt"},
    {96, "../Dictionaries/vlx_RU", "../Dictionaries/vlx_userDict_RU.txt"},
    {51, "../Dictionaries/vlx_USA", "../Dictionaries/vlx_userDict_USA.txt"},
    {53, "../Dictionaries/vlx_DE", "../Dictionaries/vlx_userDict_DE.txt"},
    {54, "../Dictionaries/vlx_ES", "../Dictionaries/vlx_userDict_ES.txt"},
    {55, "../Dictionaries/vlx_EN", "../Dictionaries/vlx_userDict_EN.txt"},
};

const Dictionary *dictionaryOf(int number)
{
    for (const Dictionary &dictionary : Dictionaries) {
        if (dictionary.number == number)
            return &dictionary;
    }
    return nullptr;
}

// Resolves ".." in the text of the path without checking that the target exists: "../Translations"
// from /opt/diary/bin gives /opt/diary/Translations.
QString relativeTo(const QString &folder, const QString &path)
{
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

// The translator of the file, when it loads; null otherwise.
QTranslator *loadedTranslator(QCoreApplication *application, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(application);
    if (translator->load(name, folder))
        return translator;
    // The application is already its parent and would otherwise keep the failed translator until
    // exit.
    delete translator;
    return nullptr;
}

} // namespace

DiaryLanguage::DiaryLanguage(int number)
    : m_number(number)
{
}

// A number outside the cases is cast unchanged, so it must be a QLocale::Language value. 51 to 55
// are the program's own variants and never reach the cast.
QLocale::Language DiaryLanguage::localeLanguage() const
{
    switch (m_number) {
    case 51:
    case 52:
    case 55: return QLocale::English;
    case 53: return QLocale::German;
    case 54: return QLocale::Spanish;
    default: return QLocale::Language(m_number);
    }
}

QString DiaryLanguage::translationCode() const
{
    switch (m_number) {
    case 43: return QStringLiteral("gr");
    case 95: return QStringLiteral("rm");
    case 96: return QStringLiteral("ru");
    case 36: return QStringLiteral("fi");
    case 51:
    case 52: return QStringLiteral("usa");
    case 53: return QStringLiteral("de");
    case 54: return QStringLiteral("es");
    case 55: return QStringLiteral("en");
    default: break;
    }
    // Yields language and territory, such as "de_DE" for German. QTranslator::load() drops
    // trailing parts at "_" until a file matches, so vlx_de.qm is found as well.
    const QString name = QLocale(localeLanguage(), QLocale::AnyCountry).name();
    return name == QLatin1String("en_US") ? QStringLiteral("en") : name;
}

QString DiaryLanguage::translationSuffix() const
{
    // 51 and 52 share the code "usa"; only the suffix separates vlx_usa from vlx_usa_user.
    return m_number >= 52 && m_number <= 55 ? QStringLiteral("_user") : QString();
}

QString DiaryLanguage::dictionaryBase(const QString &programFolder) const
{
    // Without a table row the result is the program folder itself, not an empty string as in
    // userDictionary().
    const Dictionary *dictionary = dictionaryOf(m_number);
    return relativeTo(programFolder, dictionary ? QLatin1String(dictionary->base) : QString());
}

QString DiaryLanguage::userDictionary() const
{
    const Dictionary *dictionary = dictionaryOf(m_number);
    if (!dictionary)
        return QString();
    // Keeps only the file name from the table and places it in the user's data folder, which Qt
    // derives from the application's names, so those must be set before this call.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QFileInfo(QLatin1String(dictionary->userWords)).fileName());
}

QString DiaryLanguage::programFolderUserDictionary(const QString &programFolder) const
{
    const Dictionary *dictionary = dictionaryOf(m_number);
    return relativeTo(programFolder, dictionary ? QLatin1String(dictionary->userWords) : QString());
}

void DiaryLanguage::install(QCoreApplication *application, const QString &programFolder) const
{
    const QString translations = relativeTo(programFolder, QStringLiteral("../Translations"));
    QTranslator *program =
        loadedTranslator(application, QStringLiteral("vlx_") + translationCode() + translationSuffix(), translations);
    // The texts are written in German: a language without a translation of them shows German throughout, so that
    // one window never mixes German words with another language's dates.
    const DiaryLanguage shown = program || localeLanguage() == QLocale::German ? *this : DiaryLanguage(QLocale::German);
    const QLocale locale(shown.localeLanguage(), QLocale::AnyCountry);
    QLocale::setDefault(locale);
    // Qt looks in the translator installed last first, so the program's own texts win.
    platform::ui::QtTranslations::install(locale, translations);
    // Uses the language actually shown, so after the fallback this translator is German too.
    if (QTranslator *kit = loadedTranslator(application, QStringLiteral("ncreport_") + shown.translationCode(),
                                            relativeTo(programFolder, QStringLiteral("../NCreport/i18n"))))
        application->installTranslator(kit);
    // Must stay the last installation to keep precedence over the translators above.
    if (program)
        application->installTranslator(program);
}
