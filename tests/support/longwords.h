#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace tests {

// Words wider than a line of a printed head: a Greek word of 60 letters, a German compound and a Greek city eight
// times over.
inline QStringList longWords()
{
    return {QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ").repeated(3).left(60),
            QStringLiteral("Brandschutzflächenauflagerunterkonstruktionsverstärkungsbemessungsnachweisführungsprüfungs"
                           "gesellschaft"),
            QStringLiteral("Θεσσαλονίκη").repeated(8)};
}

// The letters of a text without its blanks and line breaks, as a word broken over lines reads back whole.
inline QString withoutBlanks(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace tests
