// Report creation and numbering of VLXDocument.

#include "diary/document/vlxdocument.h"

#include "diary/document/diarytablecheck.h"
#include "diary/document/foreignschemaobjects.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/ui/messagebox.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTime>
#include <QWidget>

#include <atomic>

using platform::ui::MessageBox;

namespace {

const QString NumberField = QStringLiteral("number");
// The page cache of the connection that reads the facts of a file, in SQLite's negative KiB: room for the
// reports of far larger projects than SQLite's default holds. Only the pages read take memory, until the
// connection closes.
const int FactsCacheKibibytes = -65536;

// The digits and the letter of a number text, without what follows a blank after them.
QString baseNumberText(const QString &number)
{
    const int digits = VLXDocument::numberDigits(number);
    if (number.size() <= digits + 1)
        return number;
    if (digits < 0)
        return QString();
    return number.left(number.at(digits).isSpace() ? digits : digits + 1);
}

int leadingNumberValue(const QString &text)
{
    const int digits = VLXDocument::numberDigits(text);
    return digits < 0 ? 0 : text.left(digits).toInt();
}

QString zeroPadded(int number, int width)
{
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

} // namespace

int VLXDocument::numberDigits(const QString &text)
{
    int digits = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            break;
        digits = i + 1;
    }
    return digits;
}

QString VLXDocument::entryNumber(int row) const
{
    return m_modelEntryAll ? m_modelEntryAll->value(row, NumberField, Qt::EditRole).toString() : QString();
}

int VLXDocument::entryNumberDigits(int row) const
{
    return numberDigits(entryNumber(row));
}

int VLXDocument::entryNumberWidth() const
{
    // A file without reports, or a first number without digits, keeps the three-digit numbering.
    return qMax(3, entryNumberDigits(0));
}

QString VLXDocument::entryNumberAtWidth(const QString &typed) const
{
    const QString text = typed.trimmed();
    static const QRegularExpression number(QStringLiteral("^([0-9]*)([a-zA-Z]?)$"));
    const QRegularExpressionMatch match = number.match(text);
    const QString digits = match.captured(1);
    bool isNumber = digits.isEmpty();
    const int value = isNumber ? 0 : digits.toInt(&isNumber);
    if (!match.hasMatch() || !isNumber || (digits.isEmpty() && !match.captured(2).isEmpty()))
        return text;
    // The letters of report numbers are lower case.
    return zeroPadded(value, entryNumberWidth()) + match.captured(2).toLower();
}

QString VLXDocument::entryNumberText(int row) const
{
    return baseNumberText(entryNumber(row));
}

QString VLXDocument::externalEntryNumberText(int row) const
{
    if (!m_modelExternalEntryNumber)
        return QString();
    return baseNumberText(m_modelExternalEntryNumber->value(row, NumberField, Qt::EditRole).toString());
}

int VLXDocument::entryNumberValue(int row) const
{
    return leadingNumberValue(entryNumberText(row));
}

QChar VLXDocument::entryNumberLetter(int row) const
{
    const QString text = entryNumberText(row);
    const int digits = entryNumberDigits(row);
    return digits < 0 || text.size() <= digits ? QChar() : text.at(digits);
}

int VLXDocument::maxEntryNumberValue() const
{
    if (!m_modelEntryAll)
        return 0;
    // While the model holds nothing unsubmitted, the file has the same numbers and answers without a scan.
    if (!m_modelEntryAll->isDirty()) {
        QSqlQuery query(database());
        if (query.exec(QStringLiteral("SELECT MAX(CASE WHEN number GLOB '[0-9]*' THEN CAST(number AS INTEGER) "
                                      "ELSE 0 END) FROM entry"))
            && query.next())
            return qMax(0, query.value(0).toInt());
    }
    const int rows = rowCountFetched(m_modelEntryAll);
    int highest = 0;
    for (int row = 0; row < rows; ++row)
        highest = qMax(highest, entryNumberValue(row));
    return highest;
}

int VLXDocument::maxEntryId() const
{
    return m_modelEntryAll ? m_modelEntryAll->maxId() : 0;
}

void VLXDocument::updateDisplayNumber(int row)
{
    if (!m_modelEntryAll)
        return;
    // The number reads in its form already; the file gets it with the next submission.
    const QString held = m_modelEntryAll->heldValue(row, NumberField).toString();
    const QString shown = shownNumber(held, m_modelEntryAll->heldValue(row, QStringLiteral("locked")).toBool());
    if (shown != held)
        m_modelEntryAll->setValue(row, NumberField, shown, Qt::EditRole);
}

QString VLXDocument::shownNumber(const QString &number, bool locked)
{
    // Only the draft suffix follows the lock state; whatever else a number holds is shown as it is. displayNumber
    // appends the suffix, cuts the number back or keeps it: a number in its form, as the file holds most, costs
    // no translation and no copy.
    const QString shown = displayNumber(number, locked);
    if (shown.size() > number.size())
        return shown;
    return shown.size() < number.size() && number == shown + tr(" (Entwurf)") ? shown : number;
}

QString VLXDocument::displayNumber(const QString &number, bool locked)
{
    const int digits = numberDigits(number);
    // A number without leading digits has no base text to cut back to; it is kept rather than emptied.
    if (locked && digits >= 0 && number.size() > digits + 1)
        return baseNumberText(number);
    if (!locked && number.size() <= digits + 1)
        return number + tr(" (Entwurf)");
    return number;
}

VLXDocument::StoredFacts VLXDocument::readStoredFacts(const QString &path)
{
    // A connection of this reading's own, whichever thread it runs on.
    static std::atomic<int> readings{0};
    const QString name = QStringLiteral("WLGDOC-facts-%1").arg(++readings);
    StoredFacts facts;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(path);
        // Facts that cannot be read at once are read from the working copy: a write under way, or a file
        // system without record locks, whose every lock SQLite would wait for in vain, holds nothing up.
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=0"));
        // A file whose tables are views or the like is refused by the open, and nothing is read from it here.
        if (file.open() && DiaryTableCheck::impostor(file).isEmpty()) {
            // The reports read once, kept in the connection's cache, serve the check of the photos as well.
            QSqlQuery(file).exec(QStringLiteral("PRAGMA cache_size = %1").arg(FactsCacheKibibytes));
            ForeignSchemaObjects::distrust(file);
            const std::optional<VLXAllEntryTableModel::StoredReports> reports =
                VLXAllEntryTableModel::readStoredReports(file, NumberField, QStringLiteral("locked"));
            if (reports) {
                facts.reportDates = reports->dates;
                facts.numbersRiseWithIds = reports->idsRiseWithField;
                facts.reportCount = reports->values.reports.size();
                facts.reportNumbers = reports->values;
            }
            QList<QPair<int, int>> photoGroups;
            facts.photosInOrder = misnumberedPhotoGroups(file, photoGroups) && photoGroups.isEmpty();
        }
        file.close();
    }
    QSqlDatabase::removeDatabase(name);
    return facts;
}

void VLXDocument::widenEntryNumbers(int width)
{
    if (width == entryNumberDigits(0) || width < 4 || width > 5)
        return;
    setWaitCursor();
    platform::ui::MessageRequest request;
    request.title = tr("Umstellung der Datenbank");
    request.text = tr("Der Baubericht Nr. %1 wird angelegt. Die Datenbank wird jetzt auf %2-stellige "
                      "Berichtsnummern umgestellt.\nDieser Vorgang kann einige Minuten dauern.")
                       .arg(width == 4 ? QStringLiteral("1000") : QStringLiteral("10000"), QString::number(width));
    request.buttons = QMessageBox::NoButton;
    QWidget *notice = MessageBox::notice(request);

    const int rows = rowCountFetched(m_modelEntryAll);
    for (int row = 0; row < rows; ++row)
        m_modelEntryAll->setValue(row, NumberField, QLatin1Char('0') + entryNumber(row), Qt::EditRole);
    m_modelEntryAll->submitAllLogged();

    delete notice;
    restoreCursor();
}

int VLXDocument::appendEntry()
{
    if (!m_modelEntryAll || !m_modelVlx)
        return -1;
    const int highest = maxEntryNumberValue();
    if (highest == 999)
        widenEntryNumbers(4);
    if (highest == 9999)
        widenEntryNumbers(5);
    if (highest == 99999) {
        MessageBox::critical(nullptr, tr("Bauberichtnummer ungültig "),
                             tr("Sie können keinen Baubericht mit einer Bauberichtnummer größer 99999 anlegen.\n"
                                "Reduzieren Sie die höchste Bauberichtnummer oder legen Sie eine neue Datei an."),
                             QMessageBox::Ok);
        return -1;
    }
    const QString number = zeroPadded(highest + 1, entryNumberWidth());
    if (!confirmPredecessorNumber(number))
        return -1;

    const QString counterField = QStringLiteral("entrycounter");
    m_modelVlx->setValueById(1, counterField, m_modelVlx->valueById(1, counterField, Qt::EditRole).toInt() + 1,
                             Qt::EditRole);
    m_modelVlx->submitAllLogged();

    const QString empty = QStringLiteral("");
    const QMap<QString, QVariant> values = {
        {QStringLiteral("locked"), 0},
        {QStringLiteral("persistent_document"), QVariant(QVariant::Int)},
        {QStringLiteral("persistent_document_ct"), QVariant(QVariant::String)},
        {NumberField, number + tr(" (Entwurf)")},
        {QStringLiteral("inspection_date"), QDate::currentDate()},
        {QStringLiteral("inspection_time_from"), QTime::currentTime()},
        {QStringLiteral("inspection_time_to"), QTime::currentTime()},
        {QStringLiteral("env_time"), QTime::currentTime()},
        {QStringLiteral("env_weather1"), empty},
        {QStringLiteral("env_weather2"), empty},
        {QStringLiteral("env_weather3"), empty},
        {QStringLiteral("env_temperature"), empty},
        {QStringLiteral("env_humidity"), empty},
        {QStringLiteral("progress"), empty},
        {QStringLiteral("deficiencies"), empty},
        {QStringLiteral("tests"), empty},
        {QStringLiteral("interventions"), empty},
        {QStringLiteral("special_incidents"), empty},
        {QStringLiteral("construction_material_sample"), false},
        {QStringLiteral("notice"), empty},
        {QStringLiteral("print_notice"), true},
        {QStringLiteral("print_telephone_notice"), true},
    };
    // In its place in the list's order at once, so that no view shows it at the end until the file is opened again.
    const int row = m_modelEntryAll->appendRecord(values);
    return row < 0 ? -1 : m_modelEntryAll->placeRow(row);
}

bool VLXDocument::confirmPredecessorNumber(const QString &number)
{
    if (!m_modelExternalEntryNumber)
        return true;
    // Compared with as many leading digits as the longer of the two has; the candidate keeps a widening for
    // the rows after.
    QString candidate = number;
    const int rows = rowCountFetched(m_modelExternalEntryNumber);
    for (int row = 0; row < rows; ++row) {
        QString predecessor = externalEntryNumberText(row);
        while (numberDigits(predecessor) < numberDigits(candidate))
            predecessor.prepend(QLatin1Char('0'));
        while (numberDigits(candidate) < numberDigits(predecessor))
            candidate.prepend(QLatin1Char('0'));
        if (predecessor != candidate)
            continue;
        const QString path = m_modelExternalEntryNumber->value(row, QStringLiteral("filepath"), Qt::EditRole).toString();
        return MessageBox::question(nullptr, tr("Warnung"),
                                    tr("Die Nummer %1 ist bereits in der Vorgänger-Datei %2 vergeben!\n"
                                       "Nummer trotzdem vergeben?")
                                        .arg(candidate, path),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
               != QMessageBox::No;
    }
    return true;
}
