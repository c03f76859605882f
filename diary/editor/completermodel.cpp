/*
 * Presents a list of completer infos as a flat table and writes the switch in column 1 straight
 * back to them. data() and setData() reach an info through info(), which checks the row, so an
 * index past the end gives no value instead of an access out of range. The model holds bare
 * pointers and deletes none, so the infos must outlive its use of them.
 */
#include "diary/editor/completermodel.h"

#include "diary/editor/completerinfo.h"

CompleterModel::CompleterModel(const QList<CompleterInfo *> &infos, QObject *parent)
    : QAbstractTableModel(parent)
    , m_infos(infos)
{
}

CompleterModel::~CompleterModel() = default;

int CompleterModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children, so only the invalid root index has rows.
    return parent.isValid() ? 0 : m_infos.size();
}

int CompleterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CompleterModel::data(const QModelIndex &index, int role) const
{
    const CompleterInfo *list = index.isValid() ? info(index.row()) : nullptr;
    if (!list)
        return QVariant();
    // Answered before the column is looked at, so both columns give the same sort key.
    if (role == RegIdxRole)
        return list->regIdx();
    if (role == Qt::DisplayRole && index.column() == 0) {
        if (list->isSimple())
            return QStringLiteral("%1 - %2").arg(list->tabTitle(), list->categoryName());
        return QStringLiteral("%1 - %2 - %3").arg(list->tabTitle(), list->categoryName(), list->fieldName());
    }
    if (role == Qt::CheckStateRole && index.column() == 1)
        return list->isEnabled() ? Qt::Checked : Qt::Unchecked;
    return QVariant();
}

bool CompleterModel::setData(const QModelIndex &index, const QVariant &value, int)
{
    CompleterInfo *list = index.isValid() && index.column() == 1 ? info(index.row()) : nullptr;
    if (!list)
        return false;
    // The role is ignored: Qt::Checked is 2 and turns into true, Qt::Unchecked is 0 and turns into
    // false.
    list->setEnabled(value.toBool());
    list->setEnabledModified(true);
    emit dataChanged(index, index);
    return true;
}

QVariant CompleterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return QAbstractTableModel::tr("Feld");
    if (section == 1)
        return QAbstractTableModel::tr("Aktiv");
    return QVariant();
}

Qt::ItemFlags CompleterModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

CompleterInfo *CompleterModel::info(int row) const
{
    return row >= 0 && row < m_infos.size() ? m_infos.at(row) : nullptr;
}

void CompleterModel::setAllEnabled(bool on)
{
    for (int row = 0; row < m_infos.size(); ++row) {
        CompleterInfo *list = m_infos.at(row);
        // A list already in the wanted state is skipped, so its modified mark stays as it was and
        // no signal is sent.
        if (list->isEnabled() == on)
            continue;
        list->setEnabled(on);
        list->setEnabledModified(true);
        emit dataChanged(index(row, 1), index(row, 1));
    }
}
