/*
 * Turns a report template's XML into a ReportTemplate: page size, margin, data sources and the
 * header, detail and footer bands with their items. One stream reader moves forward through the
 * content, and each helper consumes the element it was called on up to its end tag, so its caller
 * continues with the next sibling. Elements with unknown names are skipped. XML errors met inside
 * the helpers stay in the reader and are reported once, after the loop in read.
 */
#include "platform/reportkit/reporttemplate.h"

#include "platform/system/systemerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// A missing attribute and one that is not wholly a number both give the fallback: size="12pt"
// yields 10 in readItem, just as no size does.
qreal number(const QXmlStreamAttributes &attributes, const char *name, qreal fallback)
{
    bool ok = false;
    const qreal value = attributes.value(QLatin1String(name)).toDouble(&ok);
    return ok ? value : fallback;
}

// The comparison is case-sensitive; a missing or unknown name aligns left.
int alignmentOf(const QStringRef &name)
{
    if (name == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignTop;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

ReportTemplate::Item readItem(QXmlStreamReader &xml)
{
    // Taken before the reader moves on: skipCurrentElement and readElementText below leave the
    // start tag these belong to.
    const QXmlStreamAttributes attributes = xml.attributes();
    ReportTemplate::Item item;
    item.field = xml.name() == QLatin1String("field");
    item.rect = QRectF(number(attributes, "x", 0), number(attributes, "y", 0), number(attributes, "width", 0),
                       number(attributes, "height", 0));
    item.family = attributes.value(QLatin1String("font")).toString();
    item.pointSize = number(attributes, "size", 10);
    item.bold = attributes.value(QLatin1String("bold")) == QLatin1String("true");
    item.alignment = alignmentOf(attributes.value(QLatin1String("align")));
    item.language = attributes.value(QLatin1String("lang")).toString();
    // Empty parts are dropped, so a missing attribute gives an empty list and doubled blanks add
    // no empty name.
    item.showIf = attributes.value(QLatin1String("showIf")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (item.field) {
        // When a field has both attributes, parameter wins and column is ignored.
        item.parameter = attributes.hasAttribute(QLatin1String("parameter"));
        item.text = attributes.value(QLatin1String(item.parameter ? "parameter" : "column")).toString();
        item.source = attributes.value(QLatin1String("source")).toString();
        // Moves to the field's end tag; otherwise readNextStartElement in readBand would meet that
        // tag and end the band early.
        xml.skipCurrentElement();
    } else {
        item.text = xml.readElementText();
    }
    return item;
}

// Items are appended in document order. If a band element occurs twice, its items add up while the
// later height replaces the earlier one.
void readBand(QXmlStreamReader &xml, ReportTemplate::Band &band)
{
    band.height = number(xml.attributes(), "height", 0);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text") || xml.name() == QLatin1String("field"))
            band.items << readItem(xml);
        else
            xml.skipCurrentElement();
    }
}

QString templateText(const char *text)
{
    return QCoreApplication::translate("ReportTemplate", text);
}

} // namespace

bool ReportTemplate::read(const QString &templatePath, QString *error)
{
    path = templatePath;
    const QString name = QDir::toNativeSeparators(templatePath);
    QFile file(templatePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = templateText("Die Berichtsvorlage %1 konnte nicht gelesen werden:\n%2")
                     .arg(name, platform::system::SystemError::text(file));
        return false;
    }
    // Read up to the bound only, also from a file that tells no size.
    const QByteArray content = file.read(MaxFileBytes + 1);
    // The one byte read beyond the bound tells a file of exactly MaxFileBytes, which is accepted,
    // from a larger one.
    if (content.size() > MaxFileBytes) {
        *error = templateText("Die Berichtsvorlage %1 ist größer als %2 MB und wird nicht gelesen.")
                     .arg(name, QString::number(MaxFileBytes / (1024 * 1024)));
        return false;
    }
    QXmlStreamReader xml(content);
    // Empty or malformed content sets the reader's error and is reported with its line;
    // well-formed XML with another root element has no error and gets the second message.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report")) {
        *error = xml.hasError() ? templateText("Die Berichtsvorlage %1 ist fehlerhaft (Zeile %2):\n%3")
                                      .arg(name, QString::number(xml.lineNumber()), xml.errorString())
                                : templateText("Die Datei %1 ist keine Berichtsvorlage.").arg(name);
        return false;
    }
    const QXmlStreamAttributes attributes = xml.attributes();
    pageSize = QSizeF(number(attributes, "pageWidth", 210), number(attributes, "pageHeight", 297));
    margin = number(attributes, "margin", 15);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("datasource")) {
            // The id must be fetched first, since readElementText advances past the start tag.
            const QString id = xml.attributes().value(QLatin1String("id")).toString();
            sources.append({id, xml.readElementText().trimmed()});
        } else if (xml.name() == QLatin1String("pageheader")) {
            readBand(xml, pageHeader);
        } else if (xml.name() == QLatin1String("detail")) {
            mainSource = xml.attributes().value(QLatin1String("source")).toString();
            readBand(xml, detail);
        } else if (xml.name() == QLatin1String("pagefooter")) {
            readBand(xml, pageFooter);
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loop ends the same way at the report's end tag and at an XML error, so only this check
    // tells them apart. Members filled up to the error keep their values.
    if (xml.hasError()) {
        *error = templateText("Die Berichtsvorlage %1 ist fehlerhaft (Zeile %2):\n%3")
                     .arg(name, QString::number(xml.lineNumber()), xml.errorString());
        return false;
    }
    return true;
}
