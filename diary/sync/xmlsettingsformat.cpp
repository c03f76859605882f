/*
 * Translates between the flat, slash-separated keys of QSettings and a tree of XML elements.
 * QSettings calls the reader and the writer through the format registered at the end. The reader
 * keeps the names of the open elements as a stack and turns that stack into a key when it meets
 * text. The writer keeps the path of the key before and closes and opens just the elements in
 * which the next key differs. Both rest on the same pair of name mappings, which must be changed
 * together.
 */
#include "diary/sync/xmlsettingsformat.h"

#include <QIODevice>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString xmlSettingsReadError;

namespace {

const QString RootElement = QStringLiteral("Settings");
const QString ArrayIndexPrefix = QStringLiteral("value_");

// The key parts that cannot stand in an element name, with the names that stand for them.
const QPair<QString, QString> SpecialParts[] = {
    {QStringLiteral("Equipo, máquina"), QStringLiteral("Equipo_máquina")},
    {QStringLiteral("Nº índice"), QStringLiteral("No_índice")},
};

// An XML name cannot begin with a digit, hence the prefix: the array key "list/1/name" becomes the
// elements list, value_1 and name. The special parts are compared before blanks are replaced,
// since their key forms contain blanks.
QString elementName(const QString &keyPart)
{
    bool isNumber = false;
    keyPart.toLongLong(&isNumber);
    QString name = isNumber ? ArrayIndexPrefix + keyPart : keyPart;
    for (const auto &special : SpecialParts) {
        if (name == special.first)
            name = special.second;
    }
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Works on the element name with its underscores still in place, as both the prefix and the
// special names contain them; keyOf() turns the remaining ones into blanks afterwards.
QString keyPart(QString name)
{
    name.remove(ArrayIndexPrefix);
    for (const auto &special : SpecialParts) {
        if (name == special.second)
            return special.first;
    }
    return name;
}

QString keyOf(const QStringList &elements)
{
    QStringList parts;
    for (const QString &element : elements)
        parts << keyPart(element);
    return parts.join(QLatin1Char('/')).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QStringList elementPath(const QString &key)
{
    QStringList path;
    for (const QString &part : key.split(QLatin1Char('/')))
        path << elementName(part);
    return path;
}

void closeElements(QXmlStreamWriter &writer, int count)
{
    for (int i = 0; i < count; ++i)
        writer.writeEndElement();
}

} // namespace

bool readXmlSettingsFile(QIODevice &device, QSettings::SettingsMap &map)
{
    xmlSettingsReadError.clear();
    QXmlStreamReader reader(&device);
    QStringList elements;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (reader.name() != RootElement)
                elements << reader.name().toString();
            break;
        case QXmlStreamReader::Characters:
            // The indentation between elements also arrives as characters and must not become a
            // value. An element without text therefore puts no entry into the map.
            if (!reader.isWhitespace())
                map.insert(keyOf(elements), reader.text().toString());
            break;
        case QXmlStreamReader::EndElement:
            // The root was never put on the stack, so its end tag finds the stack empty.
            if (!elements.isEmpty())
                elements.removeLast();
            break;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        xmlSettingsReadError = reader.errorString() + QStringLiteral(" at line ") + QString::number(reader.lineNumber());
        return false;
    }
    return true;
}

bool writeXmlSettingsFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument();
    writer.writeStartElement(RootElement);
    QStringList previous;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        const QStringList current = elementPath(entry.key());
        int common = 0;
        // After "a/b/c", the key "a/b/d" has two parts in common: one element, c, is closed and
        // one, d, is opened. A key that continues the one before, such as "a/b" after "a", closes
        // nothing and nests inside it.
        while (common < previous.size() && common < current.size() && previous.at(common) == current.at(common))
            ++common;
        closeElements(writer, previous.size() - common);
        for (int i = common; i < current.size(); ++i)
            writer.writeStartElement(current.at(i));
        // Also for an empty text, so that the element gets an end tag of its own.
        writer.writeCharacters(entry.value().toString());
        previous = current;
    }
    closeElements(writer, previous.size());
    writer.writeEndElement();
    writer.writeEndDocument();
    return true;
}

QSettings::Format xmlSettingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("xml"), readXmlSettingsFile, writeXmlSettingsFile, Qt::CaseSensitive);
    return format;
}
