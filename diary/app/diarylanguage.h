#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The program language of the setting "language": a QLocale::Language number, or one of the program's own
// numbers 51 to 55 for US English and the user variants of the translations.
class DiaryLanguage
{
public:
    explicit DiaryLanguage(int number);

    // The language the number stands for; US English and the user variants count as their languages.
    QLocale::Language localeLanguage() const;
    // The code in the names of the translation files.
    QString translationCode() const;
    // "_user" for the user variants of the program's translation.
    QString translationSuffix() const;

    // The dictionary pair's path without ".DIC"/".AFF", absolute on the program folder; the program folder
    // itself for a language without a dictionary.
    QString dictionaryBase(const QString &programFolder) const;
    // The user's word list, in the user's data folder, where the words the user adds are written; empty for a
    // language without a dictionary.
    QString userDictionary() const;
    // The word list of the same name beside the dictionary pair, which earlier installations wrote to and which
    // is still read; the program folder itself for a language without a dictionary.
    QString programFolderUserDictionary(const QString &programFolder) const;

    // Installs the translators of Qt (beside the program, else Qt's own), the report kit and the program, in
    // that order, as far as their files in the program folder's "../Translations" and "../NCreport/i18n" exist,
    // and makes the default locale, which every date, time and number the program shows follows. Without a
    // translation of the program's own the texts stay German, and so do the locale and Qt's and the kit's texts.
    void install(QCoreApplication *application, const QString &programFolder) const;

private:
    int m_number;
};
