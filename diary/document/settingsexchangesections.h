#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <utility>

// The layout of settings exchange files (*.sxf), shared by their writer and their reader: the tokens that open
// and close blocks, and the sections of fixed lines with the setting each line holds.

namespace SettingsExchangeTokens {
constexpr char Prefix[] = "$VLX$";
constexpr char StringEnd[] = "$VLX$StringEnd";
constexpr char GroupEnd[] = "$VLX$GroupEnd";
constexpr char UserTexts[] = "$VLX$UserTexts";
constexpr char UserTextsEnd[] = "$VLX$UserTextsEnd";
constexpr char CompleterTexts[] = "$VLX$CompleterTexts";
constexpr char CompleterTextsEnd[] = "$VLX$CompleterTextsEnd";
// The groups of the printout texts and of the suggestion lists, each followed by the language's number.
constexpr char PrintTextsGroup[] = "printTexts_";
constexpr char CompleterGroup[] = "completer_";
// The type names before a value in the suggestion block.
constexpr char IntType[] = "int";
constexpr char StringType[] = "QString";
constexpr char BoolType[] = "bool";
} // namespace SettingsExchangeTokens

// One line of a fixed section: the setting's key from the root of the store, how the line gives it and what is
// written while the setting is not stored.
struct SettingsExchangeValue {
    enum Kind {
        Text,
        Integer,
        // "true" or "false"; read back as text, as the settings store keeps it.
        Boolean,
        // ISO form; an empty line for none.
        Date,
        // Each entry followed by ";".
        List,
        // The language in effect; read back only where it differs from it.
        Language
    };
    SettingsExchangeValue(QString key, Kind kind = Text, QVariant fallback = QVariant())
        : key(std::move(key))
        , kind(kind)
        , fallback(std::move(fallback))
    {
    }

    QString key;
    Kind kind;
    QVariant fallback;
};

struct SettingsExchangeSection {
    QString token;
    QVector<SettingsExchangeValue> values;
};

// The fixed sections in file order: these come before the printout texts and the suggestion lists, the company
// output formats after them.
const QVector<SettingsExchangeSection> &settingsExchangeLeadingSections();
const SettingsExchangeSection &settingsExchangeCompanyFormatSection();
// The fixed section a token opens, or nullptr.
const SettingsExchangeSection *settingsExchangeSection(const QString &token);
