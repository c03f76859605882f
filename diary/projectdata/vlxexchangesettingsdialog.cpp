#include "diary/projectdata/vlxexchangesettingsdialog.h"

#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/savefailurebox.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/projectdata/companyoutputformatsettings.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

#include <functional>

using platform::ui::FileDialog;
using platform::ui::MessageBox;

namespace {

const QString SxfFilter = QStringLiteral("Settings Exchange Files (*.sxf)");
const QString StringEndLine = QStringLiteral("$VLX$StringEnd");

int lineToInt(const QString &line)
{
    return line.trimmed().toInt();
}

// A section of fixed lines: each read line goes to its key, as text or converted.
struct SectionValue {
    QString key;
    std::function<QVariant(const QString &)> convert;
};

QVariant asText(const QString &line)
{
    return line;
}

QVariant asInt(const QString &line)
{
    return lineToInt(line);
}

QVariant asDate(const QString &line)
{
    return QDate::fromString(line, Qt::ISODate);
}

QVariant asList(const QString &line)
{
    return line.split(QLatin1Char(';'));
}

// Nothing for a line that is no number, and nothing for the language in effect already: a language stored
// without need would no longer follow the system's.
QVariant asLanguage(const QString &line)
{
    bool isNumber = false;
    const int language = line.trimmed().toInt(&isNumber);
    return isNumber && language != languageNumber() ? QVariant(language) : QVariant();
}

// The sections of fixed line counts, by token.
const QVector<QPair<QString, QVector<SectionValue>>> &fixedSections()
{
    static const QVector<QPair<QString, QVector<SectionValue>>> sections = {
        {"$VLX$TOK_ExportCompanylistSettings", {{"exportoptions_companylist", asText}}},
        {"$VLX$TOK_PrintoutTableSettings",
         {{"MangelPrintDialog/Current Report", asText},
          {"MangelPrintDialog/Selected Firma", asText},
          {"MangelPrintDialog/Anonymous", asText},
          {"MangelPrintDialog/Sort By Date", asText},
          {"MangelPrintDialog/Sort Ascending", asText},
          {"MangelPrintDialog/dateFilter", asText},
          {"MangelPrintDialog/fromDate", asDate},
          {"MangelPrintDialog/toDate", asDate}}},
        {"$VLX$TOK_SelectedCompanies", {{"MangelPrintDialog/Firms", asList}}},
        {"$VLX$NumberOfBackups", {{"file/NumberOfBackups", asInt}}},
        {"$VLX$FileSize4Warning", {{"file/FileSize", asInt}}},
        {"$VLX$ImageSize", {{"foto/imagesize", asInt}}},
        {"$VLX$TipSetting", {{"tips/showTipsOnStart", asText}, {"tips/lastShownTip", asInt}}},
        {"$VLX$TOK_PhotoalbumUploadSettings",
         {{"PhotoAlbumUploadDialog/Layout-Index", asText},
          {"PhotoAlbumUploadDialog/Layout", asText},
          {"PhotoAlbumUploadDialog/Host", asText},
          {"PhotoAlbumUploadDialog/User-ID", asText},
          {"PhotoAlbumUploadDialog/Filename", asText}}},
        {"$VLX$Language", {{"language", asLanguage}}},
        {"$VLX$PrintSettings",
         {{"Printout/Kopfzeile", asText},
          {"Printout/Überschriften", asText},
          {"Printout/Normaltext", asText},
          {"Printout/Fußzeile", asText},
          {"Printout/Left Margin", asInt},
          {"Printout/Right Margin", asInt},
          {"Printout/Top Margin", asInt},
          {"Printout/Bottom Margin", asInt}}},
        {"$VLX$TOK_CompanyFormatSettings",
         {{"CompanyOutputFormats/format1Field1", asText},
          {"CompanyOutputFormats/format1Field2", asText},
          {"CompanyOutputFormats/format1Field3", asText},
          {"CompanyOutputFormats/format1Field2InBrackets", asText},
          {"CompanyOutputFormats/format1Field3InBrackets", asText},
          {"CompanyOutputFormats/format2Field1", asText},
          {"CompanyOutputFormats/format2Field2", asText},
          {"CompanyOutputFormats/format2Field3", asText},
          {"CompanyOutputFormats/format2Field4", asText},
          {"CompanyOutputFormats/format2Field3InBrackets", asText},
          {"CompanyOutputFormats/format2Field4InBrackets", asText}}},
    };
    return sections;
}

// One entry of the suggestion block, kept until the block's end was read.
struct CompleterEntry {
    QString key;
    QVariant value;
    bool isSize = false;
};

// The suggestion block names its keys from the root of the store; a file made by others may only reach the
// suggestion lists ("completer_<language>/..."), not the rest of the settings.
bool isSuggestionKey(const QString &key)
{
    static const QRegularExpression suggestionKey(QStringLiteral("^completer_\\d+/[^/]"));
    return suggestionKey.match(key).hasMatch();
}

const QString ArrayName = QStringLiteral("/values");
const QString SizeKey = QStringLiteral("/size");

// For each array of the block ("<list>/values"), the highest number among its entries ("<array>/<n>/centry").
QHash<QString, int> highestEntries(const QVector<CompleterEntry> &entries)
{
    QHash<QString, int> highest;
    for (const CompleterEntry &entry : entries) {
        const int at = entry.key.lastIndexOf(ArrayName + QLatin1Char('/'));
        if (entry.isSize || at < 0)
            continue;
        const int start = at + ArrayName.size() + 1;
        bool isNumber = false;
        const int number = entry.key.mid(start, entry.key.indexOf(QLatin1Char('/'), start) - start).toInt(&isNumber);
        int &found = highest[entry.key.left(at + ArrayName.size())];
        if (isNumber && number > found)
            found = number;
    }
    return highest;
}

} // namespace

VLXExchangeSettingsDialog::VLXExchangeSettingsDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_cancel(new QPushButton(tr("Abbrechen"), this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_save(new QRadioButton(tr("Einstellungen speichern"), this))
    , m_load(new QRadioButton(tr("Einstellungen laden"), this))
    , m_restore(new QRadioButton(tr("automatische Sicherung der Einstellungen wiederherstellen"), this))
{
    setWindowTitle(tr("Einstellungen speichern/laden"));

    auto *choices = new QVBoxLayout;
    choices->addWidget(m_save);
    choices->addWidget(m_load);
    choices->addStretch();
    choices->addWidget(m_restore);
    m_save->setChecked(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok->setIcon(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")));
    m_cancel->setIcon(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &VLXExchangeSettingsDialog::accept_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

VLXExchangeSettingsDialog::~VLXExchangeSettingsDialog() = default;

void VLXExchangeSettingsDialog::accept_clicked()
{
    bool done = false;
    if (m_save->isChecked())
        done = saveSettings();
    else if (m_load->isChecked())
        done = loadSettings(false);
    else if (m_restore->isChecked())
        done = loadSettings(true);
    if (done)
        accept();
}

bool VLXExchangeSettingsDialog::saveSettings()
{
    const QString path = FileDialog::getSaveFileName(this, tr("Einstellungen speichern"),
                                                     QCoreApplication::applicationDirPath(), SxfFilter);
    if (path.isEmpty())
        return false;
    QString reason;
    if (writeSettingsExchangeFile(path, &reason))
        return true;
    SaveFailureBox::show(this, path, reason);
    return false;
}

bool VLXExchangeSettingsDialog::loadSettings(bool restore)
{
    if (MessageBox::question(this, tr("Einstellungen laden"),
                             tr("Vorhandene Einstellungen werden überschrieben und gehen verloren.\n"
                                "Möchten Sie dennoch Einstellungen laden?"),
                             QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return false;

    QString folder = QCoreApplication::applicationDirPath();
    if (restore) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!QDir(folder).exists()) {
            MessageBox::critical(this, tr("Fehler"), tr("Es existieren keine gespeicherten Einstellungen."),
                                 QMessageBox::Ok);
            return false;
        }
    }
    const QString path = FileDialog::getOpenFileName(this, tr("Einstellungen laden"), folder, SxfFilter);
    if (path.isEmpty())
        return false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Die Datei %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok);
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QSettings settings;
    int lineNumber = 0;
    QString line;
    bool formatsRead = false;
    while (!in.atEnd()) {
        if (!readSettingsLine(in, lineNumber, line))
            return false;
        const QString token = line.trimmed();
        if (token == QLatin1String("$VLX$UserTexts")) {
            if (!readPrintTexts(in, lineNumber, settings))
                return false;
            continue;
        }
        if (token == QLatin1String("$VLX$CompleterTexts")) {
            if (!readCompleterTexts(in, lineNumber, restore, settings))
                return false;
            continue;
        }
        for (const auto &section : fixedSections()) {
            if (token != section.first)
                continue;
            for (const SectionValue &value : section.second) {
                if (!readSettingsLine(in, lineNumber, line))
                    return false;
                const QVariant converted = value.convert(line);
                if (converted.isValid())
                    settings.setValue(value.key, converted);
            }
            if (token == QLatin1String("$VLX$TOK_CompanyFormatSettings"))
                formatsRead = true;
            break;
        }
    }
    file.close();
    // Written once, before the formats and the lists are read back.
    settings.sync();
    if (formatsRead)
        loadCompanyOutputFormats();
    if (mainWindow)
        QMetaObject::invokeMethod(mainWindow, "updateCompleterLists");
    return true;
}

bool VLXExchangeSettingsDialog::readSettingsLine(QTextStream &in, int &lineNumber, QString &line)
{
    ++lineNumber;
    if (in.atEnd()) {
        MessageBox::critical(this, tr("Fehler"), tr("unerwartetes Dateiende in Zeile %1!").arg(lineNumber),
                             QMessageBox::Ok);
        return false;
    }
    line = in.readLine();
    return true;
}

bool VLXExchangeSettingsDialog::readMultiLineString(QTextStream &in, int &lineNumber, QString &text)
{
    QStringList lines;
    QString line;
    for (;;) {
        if (!readSettingsLine(in, lineNumber, line))
            return false;
        if (line == StringEndLine)
            break;
        lines << line;
    }
    text = lines.join(QLatin1Char('\n'));
    return true;
}

bool VLXExchangeSettingsDialog::readPrintTexts(QTextStream &in, int &lineNumber, QSettings &settings)
{
    QString line;
    while (line != QLatin1String("$VLX$UserTextsEnd")) {
        if (!readSettingsLine(in, lineNumber, line))
            return false;
        if (!line.startsWith(QLatin1String("printTexts_")))
            continue;
        settings.beginGroup(line);
        if (!readSettingsLine(in, lineNumber, line))
            return false;
        settings.setValue(QStringLiteral("version"), lineToInt(line));
        QString arrayName;
        if (!readSettingsLine(in, lineNumber, arrayName) || !readSettingsLine(in, lineNumber, line))
            return false;
        const int count = lineToInt(line);
        settings.beginWriteArray(arrayName, count);
        for (int i = 0; i < count; ++i) {
            settings.setArrayIndex(i);
            QString text;
            if (!readMultiLineString(in, lineNumber, text))
                return false;
            settings.setValue(QStringLiteral("centry"), text);
            if (!readMultiLineString(in, lineNumber, text))
                return false;
            settings.setValue(QStringLiteral("transEntry"), text);
        }
        settings.endArray();
        settings.endGroup();
    }
    return true;
}

// The entries are collected first: a block cut short changes no list.
bool VLXExchangeSettingsDialog::readCompleterTexts(QTextStream &in, int &lineNumber, bool restore,
                                                   QSettings &settings)
{
    QVector<CompleterEntry> entries;
    QString line;
    for (;;) {
        if (!readSettingsLine(in, lineNumber, line))
            return false;
        if (line == QLatin1String("$VLX$CompleterTextsEnd"))
            break;
        const QString key = line.trimmed();
        if (!readSettingsLine(in, lineNumber, line))
            return false;
        const QString type = line.trimmed();
        const bool keep = isSuggestionKey(key);
        if (type == QLatin1String("int")) {
            if (!readSettingsLine(in, lineNumber, line))
                return false;
            if (keep && key.endsWith(SizeKey))
                entries.append({key, lineToInt(line), true});
        } else if (type == QLatin1String("QString")) {
            QString text;
            if (!readMultiLineString(in, lineNumber, text))
                return false;
            if (keep)
                entries.append({key, text});
        } else if (type == QLatin1String("bool")) {
            if (!readSettingsLine(in, lineNumber, line))
                return false;
            if (keep)
                entries.append({key, line.trimmed()});
        } else {
            MessageBox::critical(nullptr, tr("Fehler"),
                                 tr("unbekannter Datentyp im Abschnitt Completertexte (Zeile %1).").arg(lineNumber),
                                 QMessageBox::Ok);
        }
    }

    if (restore)
        removeAllCompleterGroups(settings);
    const QHash<QString, int> highest = highestEntries(entries);
    for (const CompleterEntry &entry : entries) {
        if (!entry.isSize) {
            settings.setValue(entry.key, entry.value);
            continue;
        }
        // A size counts only as far as the block brings entries, and of two sizes the larger wins, so that no
        // stored entry drops out of its list.
        const QString array = entry.key.chopped(SizeKey.size());
        const int brought = qMin(qMin(entry.value.toInt(), highest.value(array)), MaxSettingsArrayEntries);
        const int stored = beginReadPresentArray(settings, array);
        settings.endArray();
        const int size = qMax(brought, stored);
        if (size != settings.value(entry.key, 0).toInt())
            settings.setValue(entry.key, size);
    }
    return true;
}

void VLXExchangeSettingsDialog::removeCompleterGroup(QSettings &settings, int languageCode)
{
    settings.remove(QStringLiteral("completer_%1").arg(languageCode));
}

void VLXExchangeSettingsDialog::removeAllCompleterGroups(QSettings &settings)
{
    for (int code : settingsExchangeLanguageCodes())
        removeCompleterGroup(settings, code);
}
