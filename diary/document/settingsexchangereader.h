#pragma once

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class QIODevice;
class QSettings;

// Bounds on what a settings exchange file may bring, far above what a user's settings reach: a file beyond them
// was not written by the program and is refused whole. A list may bring MaxSettingsArrayEntries entries.
constexpr qint64 MaxSettingsExchangeBytes = 16 * 1024 * 1024;
constexpr int MaxSettingsExchangeTextLength = 1000000;

// Reads a settings exchange file (*.sxf) whole and checks it before anything is stored; apply() then stores
// all it took in one write of the settings. Sections may come in any order, repeat (the later values win) or
// be missing; text between them is passed over.
class SettingsExchangeReader
{
public:
    // Why a file is refused, or a part of it that this version of the program does not know.
    struct Finding {
        enum Kind { EndOfFile, FileTooLarge, TextTooLong, ListTooLong, UnknownSection, UnknownType };
        Kind kind = EndOfFile;
        // Counted from 1; for EndOfFile the line after the last.
        int line = 0;
        // The section token, type name or list concerned.
        QString name;
    };

    // Reads the whole device. False, with failure(), for a file cut short or beyond a bound; sections and
    // suggestion types of a newer layout are passed over and listed in unknownParts().
    bool read(QIODevice &device);
    const Finding &failure() const;
    const QVector<Finding> &unknownParts() const;
    // Whether the file carries the company output formats, which the running program takes at once.
    bool hasCompanyFormats() const;

    // Stores what read() took in one write of the settings: a value per key, the printout texts, and the
    // suggestion lists merged into the stored ones, or with restore in place of those of every language. False
    // when the settings could not be written; the settings then hold what they held before.
    bool apply(bool restore) const;

private:
    class Lines;
    struct PrintTextGroup {
        QString group;
        int version = 0;
        QString arrayName;
        QVector<QPair<QString, QString>> entries;
    };
    struct CompleterEntry {
        QString key;
        QVariant value;
        bool isSize = false;
    };

    bool fail(Finding::Kind kind, int line, const QString &name = QString());
    // The next line; at the end of the file, or for a line beyond the text bound, false.
    bool readSettingsLine(Lines &lines, QString &line);
    // Lines up to "$VLX$StringEnd", joined by line feeds.
    bool readMultiLineString(Lines &lines, QString &text);
    bool readFixedSection(Lines &lines, const QString &token);
    bool readPrintTexts(Lines &lines);
    bool readCompleterTexts(Lines &lines);
    void store(QSettings &settings, bool restore) const;
    void storeCompleterEntries(QSettings &settings, bool restore) const;
    static void removeCompleterGroup(QSettings &settings, int languageCode);
    static void removeAllCompleterGroups(QSettings &settings);

    Finding m_failure;
    QVector<Finding> m_unknownParts;
    QVector<QPair<QString, QVariant>> m_values;
    QVector<PrintTextGroup> m_printTexts;
    QVector<CompleterEntry> m_completerEntries;
    bool m_hasCompleterTexts = false;
    bool m_hasCompanyFormats = false;
};
