/*
 * Builds the text of an rmv.ini in memory and writes it to a folder. Sections are kept in the
 * order in which they were first named, with their key and value pairs in order of insertion.
 * Changes go through one lookup that creates a missing section, and the text is put together and
 * encoded when bytes() or write() is called, so a test can start from complete(), alter single
 * keys and write last.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QPair>
#include <QString>
#include <QTextCodec>
#include <QVector>

// A small rmv.ini for tests: sections of key=value lines with CR LF ends, in code page 1252.
// Texts are given in UTF-8 and converted when the file is written.
class RmvIniFixture
{
public:
    // Every section and key the settings store and the currency defaults read.
    static RmvIniFixture complete()
    {
        RmvIniFixture ini;
        ini.set("INFO", "Version", "2.173");
        // The currency lists run in parallel: the second entry of each belongs together, here id
        // 1, DM, Deutsche Mark, factor 1.95583 and true.
        ini.set("SETTINGS", "waehrungid", "|2||1||5|");
        ini.set("SETTINGS", "waehrungname", "|EUR||DM||CHF|");
        ini.set("SETTINGS", "waehrungtitle", "|Euro||Deutsche Mark||Schweizer Franken|");
        ini.set("SETTINGS", "waehrungfaktor", "|1||1.95583||1.2|");
        ini.set("SETTINGS", "waehrungstatik", "|true||true||false|");
        ini.set("SETTINGS", "waehrungaktuell", "2");
        ini.set("SETTINGS", "waehrungstandard", "2");
        ini.set("BAUKOSTEN", "KEY", "10");
        ini.set("BAUKOSTEN", "nutztyp", "|Einfamilienhaus||Büroraum||Joker{}Garage|");
        ini.set("BAUKOSTEN", "nutztypdata", "|20000||15000||5000|");
        ini.set("BAUKOSTEN", "aussenfl", "|minimal||- standard -|");
        ini.set("BAUKOSTEN", "aussenfldata", "|300||500|");
        ini.set("BAUKOSTEN", "kunstw", "|minimal||exquisit|");
        ini.set("BAUKOSTEN", "kunstwdata", "|100||400|");
        ini.set("BAUKOSTEN", "abbruchkost", "|normal||diffizil|");
        ini.set("BAUKOSTEN", "abbruchkostdata", "|250||450|");
        ini.set("BAUKOSTEN", "memidata", "|1||2||3||4||5||6||7||8|");
        ini.set("VERMIETUNG", "instandhaltungdata", "|12.5|");
        return ini;
    }

    // Replaces the value in place if the key exists, otherwise appends the pair, so a key set here
    // occurs once in its section.
    RmvIniFixture &set(const QByteArray &section, const QByteArray &key, const QByteArray &value)
    {
        Section &lines = sectionNamed(section);
        for (auto &line : lines.lines) {
            if (line.first == key) {
                line.second = value;
                return *this;
            }
        }
        lines.lines.append({key, value});
        return *this;
    }

    RmvIniFixture &remove(const QByteArray &section, const QByteArray &key)
    {
        QVector<QPair<QByteArray, QByteArray>> &lines = sectionNamed(section).lines;
        for (int i = 0; i < lines.size(); ++i) {
            // The step back after a removal makes the loop look at the pair that has just moved
            // into this place.
            if (lines.at(i).first == key)
                lines.remove(i--);
        }
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray text;
        for (const Section &section : m_sections) {
            text += "{START}[" + section.name + "]\r\n";
            for (const auto &line : section.lines)
                text += line.first + '=' + line.second + "\r\n";
            text += "{END}[" + section.name + "]\r\n";
        }
        // The result can be shorter than the UTF-8 text: the ü of Büroraum takes two bytes before
        // and one after.
        return QTextCodec::codecForName("windows-1252")->fromUnicode(QString::fromUtf8(text));
    }

    // Writes <folder>/rmv.ini and returns its path.
    QString write(const QString &folder) const { return writeBytes(folder, bytes()); }

    static QString writeBytes(const QString &folder, const QByteArray &bytes)
    {
        const QString path = folder + QStringLiteral("/rmv.ini");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        // The file is flushed and closed when it goes out of scope here, so the caller can read it
        // at once.
        return path;
    }

private:
    struct Section {
        QByteArray name;
        QVector<QPair<QByteArray, QByteArray>> lines;
    };

    // The reference points into m_sections and holds until another section is appended, which may
    // move the elements.
    Section &sectionNamed(const QByteArray &name)
    {
        for (Section &section : m_sections) {
            if (section.name == name)
                return section;
        }
        m_sections.append(Section{name, {}});
        return m_sections.last();
    }

    QVector<Section> m_sections;
};
