#pragma once

#include "platform/gdi/wingdi.h"

#include <QString>
#include <QVector>

#include <functional>

// One line of DrawText output: its text without prefix marks, and the positions of the characters
// that a single '&' marked for underlining.
struct TextLine {
    QString text;
    QVector<int> underlined;
};

// How DrawText splits a text into lines: line breaks unless DT_SINGLELINE, wrapping between words
// with DT_WORDBREAK (a word wider than the line keeps a line of its own), '&' prefixes unless
// DT_NOPREFIX ("&&" is one '&').
class TextLayout
{
public:
    using Measure = std::function<double(const QString &)>;

    static QVector<TextLine> lines(const QString &text, UINT format, double width, const Measure &measure);

private:
    static TextLine stripPrefixes(const QString &text);
    static QStringList paragraphs(const QString &text);
    static QVector<TextLine> wrap(const TextLine &paragraph, double width, const Measure &measure);
    static TextLine slice(const TextLine &line, int start, int length);
};
