/*
 * Keeps the printout texts as rows of template and text, for lookup, for editing in a table view
 * and for storage in the settings. Construction first makes one row per default and then lets load
 * replace them by the stored rows whose templates still exist. Edits pass through setData, which
 * refuses a text whose placeholders differ from the template's. Since stored rows may come in
 * another order and rows with equal templates may merge, lookups go by template and never by row
 * number. An owner can take a state before editing and hand it back to restore to undo everything
 * since.
 */
#include "diary/printing/vlxprinttextmodel.h"

#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "platform/ui/messagebox.h"

#include <QColor>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Written by save and checked by load: rows stored under a lower version, or without one, are
// ignored. Raising it therefore discards the users' stored texts.
const int StoredVersion = 3;

QString groupName()
{
    return QStringLiteral("printTexts_%1").arg(languageNumber());
}

// Lists the placeholders in order of appearance, repeats included. A percent sign without a digit
// behind it does not count, so "Luftfeuchtigkeit: %1%" yields only %1.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("(%[0-9]+)"));
    QStringList found;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// The same placeholders, each as often, in any order.
bool samePlaceholders(const QString &templateText, const QString &text)
{
    QStringList remaining = placeholders(text);
    for (const QString &placeholder : placeholders(templateText)) {
        if (!remaining.removeOne(placeholder))
            return false;
    }
    return remaining.isEmpty();
}

} // namespace

VLXPrintTextModel::VLXPrintTextModel(const QStringList &defaults, QObject *parent)
    : QAbstractTableModel(parent)
    , m_defaults(defaults)
{
    // Must come before load, which recognises stored rows by the templates of the rows already
    // present.
    setTexts(m_defaults);
    load();
}

VLXPrintTextModel::~VLXPrintTextModel() = default;

int VLXPrintTextModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int VLXPrintTextModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant VLXPrintTextModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 0)
            return row.first;
        if (index.column() == 1)
            return row.second;
        break;
    case Qt::ForegroundRole:
        if (index.column() == 0)
            return QColor(Qt::black);
        if (index.column() == 1)
            return QColor(Qt::red);
        break;
    default:
        break;
    }
    return QVariant();
}

// A refused text leaves the row and the modified flag as they were. An accepted one is returned by
// text and textMap from then on, before anything is saved.
bool VLXPrintTextModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != 1 || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    Row &row = m_rows[index.row()];
    const QString text = value.toString();
    if (!samePlaceholders(row.first, text)) {
        platform::ui::MessageBox::critical(nullptr, tr("Fehler in Parametern"),
                                           tr("Anzahl oder Format der Parameter stimmt nicht!"), QMessageBox::Ok);
        return false;
    }
    row.second = text;
    m_modified = true;
    emit dataChanged(index, index);
    return true;
}

QVariant VLXPrintTextModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section;
    if (section == 0)
        return tr("Vorlage");
    if (section == 1)
        return tr("Druckausgabe");
    return QVariant();
}

Qt::ItemFlags VLXPrintTextModel::flags(const QModelIndex &index) const
{
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    return Qt::NoItemFlags;
}

// The id only selects the default; the row is then searched by that template. Ids with equal
// defaults therefore share the text of the first matching row.
QString VLXPrintTextModel::text(int id) const
{
    if (id < 0 || id >= m_defaults.size())
        return QString();
    const QString &defaultText = m_defaults.at(id);
    for (const Row &row : m_rows) {
        if (row.first == defaultText)
            return row.second;
    }
    return defaultText;
}

QMap<QString, QString> VLXPrintTextModel::textMap() const
{
    QMap<QString, QString> map;
    for (const Row &row : m_rows)
        map.insert(row.first, row.second);
    return map;
}

// Leaves the modified flag alone and writes nothing to the settings.
void VLXPrintTextModel::setTexts(const QStringList &texts)
{
    beginResetModel();
    m_rows.clear();
    for (const QString &text : texts)
        m_rows.append({text, text});
    endResetModel();
}

bool VLXPrintTextModel::save()
{
    QSettings settings;
    settings.beginGroup(groupName());
    // Clears the language's group, so that no entries of a longer array stored earlier stay
    // behind.
    settings.remove(QString());
    settings.setValue(QStringLiteral("version"), StoredVersion);
    settings.beginWriteArray(QStringLiteral("values"), m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("centry"), m_rows.at(i).first);
        settings.setValue(QStringLiteral("transEntry"), m_rows.at(i).second);
    }
    settings.endArray();
    settings.endGroup();
    m_modified = false;
    return true;
}

// Brings back the flag along with the rows, so edits that were already unsaved when the state was
// taken still count as unsaved.
void VLXPrintTextModel::restore(const State &state)
{
    beginResetModel();
    m_rows = state.rows;
    endResetModel();
    m_modified = state.modified;
}

// Both early returns come before the reset begins, so the rows are untouched when they are taken.
bool VLXPrintTextModel::load()
{
    QSettings settings;
    settings.beginGroup(groupName());
    if (settings.value(QStringLiteral("version"), -1).toInt() < StoredVersion)
        return false;
    const int count = beginReadPresentArray(settings, QStringLiteral("values"));
    if (count == 0)
        return false;

    // Templates not yet claimed by a stored row. It starts with all current rows and ends with
    // those that have to be put back.
    QStringList unmatched;
    for (const Row &row : qAsConst(m_rows))
        unmatched << row.first;
    const QVector<Row> old = m_rows;

    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString templateText = settings.value(QStringLiteral("centry")).toString();
        // removeAll takes out every copy of the template, so a stored row is dropped if its
        // template is unknown or was already claimed. Two defaults with the same wording thus end
        // up sharing one row.
        if (unmatched.removeAll(templateText) > 0)
            m_rows.append({templateText, settings.value(QStringLiteral("transEntry")).toString()});
    }
    settings.endArray();
    // A default without a stored row comes back where it stood, with its text.
    for (const QString &templateText : qAsConst(unmatched)) {
        for (int k = 0; k < old.size(); ++k) {
            if (old.at(k).first == templateText) {
                // With old rows A, B, C and stored rows A, C, the missing B has k = 1 and goes
                // between them. Gaps are filled in ascending order, so earlier insertions have
                // already shifted the later rows; qMin appends when the list is still shorter than
                // k.
                m_rows.insert(qMin(k, m_rows.size()), old.at(k));
                break;
            }
        }
    }
    endResetModel();
    return true;
}
