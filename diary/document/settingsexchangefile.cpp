#include "diary/document/settingsexchangefile.h"

#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "platform/files/filewrite.h"

#include <QDate>
#include <QSettings>
#include <QTextStream>

namespace {

const char StringEnd[] = "$VLX$StringEnd";

// The INI store gives every value back as text: the integer keys of the suggestion lists are told by name, so
// that a reader can take the larger of two array sizes.
bool isIntegerListKey(const QString &key, const QString &text)
{
    static const QStringList integerKeys = {QStringLiteral("init"), QStringLiteral("tableID"),
                                            QStringLiteral("regIdx"), QStringLiteral("columnID"),
                                            QStringLiteral("size")};
    bool isNumber = false;
    text.toInt(&isNumber);
    return isNumber && integerKeys.contains(key.section(QLatin1Char('/'), -1));
}

void line(QTextStream &out, const QString &text)
{
    out << text << '\n';
}

void intLine(QTextStream &out, const QSettings &settings, const QString &key, int fallback)
{
    line(out, QString::number(settings.value(key, fallback).toInt()));
}

void boolLine(QTextStream &out, const QSettings &settings, const QString &key)
{
    line(out, settings.value(key, false).toBool() ? QStringLiteral("true") : QStringLiteral("false"));
}

void textLine(QTextStream &out, const QSettings &settings, const QString &key, const QString &fallback = QString())
{
    line(out, settings.value(key, fallback).toString());
}

void dateLine(QTextStream &out, const QSettings &settings, const QString &key)
{
    line(out, settings.value(key).toDate().toString(Qt::ISODate));
}

void writeSingleValueSections(QTextStream &out, QSettings &settings)
{
    line(out, QStringLiteral("$VLX$TOK_ExportCompanylistSettings"));
    textLine(out, settings, QStringLiteral("exportoptions_companylist"));

    line(out, QStringLiteral("$VLX$TOK_PrintoutTableSettings"));
    settings.beginGroup(QStringLiteral("MangelPrintDialog"));
    for (const char *key : {"Current Report", "Selected Firma", "Anonymous", "Sort By Date", "Sort Ascending",
                            "dateFilter"})
        textLine(out, settings, QString::fromLatin1(key));
    dateLine(out, settings, QStringLiteral("fromDate"));
    dateLine(out, settings, QStringLiteral("toDate"));
    settings.endGroup();

    line(out, QStringLiteral("$VLX$TOK_SelectedCompanies"));
    QString companies;
    for (const QString &company : settings.value(QStringLiteral("MangelPrintDialog/Firms")).toStringList())
        companies += company + QLatin1Char(';');
    line(out, companies);

    line(out, QStringLiteral("$VLX$NumberOfBackups"));
    intLine(out, settings, QStringLiteral("file/NumberOfBackups"), 4);
    line(out, QStringLiteral("$VLX$FileSize4Warning"));
    intLine(out, settings, QStringLiteral("file/FileSize"), 100);
    line(out, QStringLiteral("$VLX$ImageSize"));
    intLine(out, settings, QStringLiteral("foto/imagesize"), 600);

    line(out, QStringLiteral("$VLX$TipSetting"));
    boolLine(out, settings, QStringLiteral("tips/showTipsOnStart"));
    intLine(out, settings, QStringLiteral("tips/lastShownTip"), -1);

    line(out, QStringLiteral("$VLX$TOK_PhotoalbumUploadSettings"));
    settings.beginGroup(QStringLiteral("PhotoAlbumUploadDialog"));
    textLine(out, settings, QStringLiteral("Layout-Index"), QStringLiteral("0"));
    for (const char *key : {"Layout", "Host", "User-ID", "Filename"})
        textLine(out, settings, QString::fromLatin1(key));
    settings.endGroup();

    // The language in effect, also while none is stored: an empty line would read back as no language.
    line(out, QStringLiteral("$VLX$Language"));
    line(out, QString::number(languageNumber(settings)));

    line(out, QStringLiteral("$VLX$PrintSettings"));
    settings.beginGroup(QStringLiteral("Printout"));
    textLine(out, settings, QStringLiteral("Kopfzeile"), QStringLiteral("Arial, 10,-1,5,75,0,0,0,0,0"));
    textLine(out, settings, QStringLiteral("Überschriften"), QStringLiteral("Arial,17,-1,5,75,0,0,0,0,0"));
    textLine(out, settings, QStringLiteral("Normaltext"), QStringLiteral("Arial,9,-1,5,50,0,0,0,0,0"));
    textLine(out, settings, QStringLiteral("Fußzeile"), QStringLiteral("Arial, 7,-1,5,50,0,0,0,0,0"));
    intLine(out, settings, QStringLiteral("Left Margin"), 20);
    intLine(out, settings, QStringLiteral("Right Margin"), 15);
    intLine(out, settings, QStringLiteral("Top Margin"), 10);
    intLine(out, settings, QStringLiteral("Bottom Margin"), 15);
    settings.endGroup();
}

void writeCompanyFormatSection(QTextStream &out, QSettings &settings)
{
    line(out, QStringLiteral("$VLX$TOK_CompanyFormatSettings"));
    settings.beginGroup(QStringLiteral("CompanyOutputFormats"));
    textLine(out, settings, QStringLiteral("format1Field1"), QStringLiteral("empty"));
    textLine(out, settings, QStringLiteral("format1Field2"), QStringLiteral("company"));
    textLine(out, settings, QStringLiteral("format1Field3"), QStringLiteral("type"));
    boolLine(out, settings, QStringLiteral("format1Field2InBrackets"));
    boolLine(out, settings, QStringLiteral("format1Field3InBrackets"));
    textLine(out, settings, QStringLiteral("format2Field1"), QStringLiteral("empty"));
    textLine(out, settings, QStringLiteral("format2Field2"), QStringLiteral("lastname"));
    textLine(out, settings, QStringLiteral("format2Field3"), QStringLiteral("company"));
    textLine(out, settings, QStringLiteral("format2Field4"), QStringLiteral("type"));
    boolLine(out, settings, QStringLiteral("format2Field3InBrackets"));
    boolLine(out, settings, QStringLiteral("format2Field4InBrackets"));
    settings.endGroup();
}

} // namespace

const QVector<int> &settingsExchangeLanguageCodes()
{
    static const QVector<int> codes = {42, 31, 111, 95, 53, 54, 55, 51, 43, 96, 36};
    return codes;
}

QByteArray settingsExchangeContent()
{
    QByteArray content;
    QTextStream out(&content, QIODevice::WriteOnly);
    out.setCodec("UTF-8");
    QSettings settings;

    writeSingleValueSections(out, settings);

    line(out, QStringLiteral("$VLX$UserTexts"));
    for (int code : settingsExchangeLanguageCodes())
        writePrintTextsSettings(out, code);
    line(out, QStringLiteral("$VLX$UserTextsEnd"));

    line(out, QStringLiteral("$VLX$CompleterTexts"));
    for (int code : settingsExchangeLanguageCodes())
        writeCompleterSettings(out, code);
    line(out, QStringLiteral("$VLX$CompleterTextsEnd"));

    writeCompanyFormatSection(out, settings);

    out.flush();
    return content;
}

bool writeSettingsExchangeFile(const QString &path, QString *reason)
{
    return !path.isEmpty() && platform::files::FileWrite::replace(path, settingsExchangeContent(), reason);
}

void writePrintTextsSettings(QTextStream &out, int languageCode)
{
    const QString group = QStringLiteral("printTexts_%1").arg(languageCode);
    QSettings settings;
    settings.beginGroup(group);
    if (settings.allKeys().isEmpty())
        return;
    line(out, group);
    line(out, QString::number(settings.value(QStringLiteral("version"), -1).toInt()));
    line(out, QStringLiteral("values"));
    const int count = beginReadPresentArray(settings, QStringLiteral("values"));
    line(out, QString::number(count));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        textLine(out, settings, QStringLiteral("centry"));
        line(out, QLatin1String(StringEnd));
        textLine(out, settings, QStringLiteral("transEntry"));
        line(out, QLatin1String(StringEnd));
    }
    settings.endArray();
    settings.endGroup();
    line(out, QStringLiteral("$VLX$GroupEnd"));
}

void writeCompleterSettings(QTextStream &out, int languageCode)
{
    const QString group = QStringLiteral("completer_%1").arg(languageCode);
    QSettings settings;
    settings.beginGroup(group);
    for (const QString &key : settings.allKeys()) {
        const QString text = settings.value(key).toString();
        line(out, group + QLatin1Char('/') + key);
        if (isIntegerListKey(key, text)) {
            line(out, QStringLiteral("int"));
            line(out, text);
        } else {
            line(out, QStringLiteral("QString"));
            line(out, text);
            line(out, QLatin1String(StringEnd));
        }
    }
    settings.endGroup();
}
