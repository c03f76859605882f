#include "diary/editor/completerstringlistmodel.h"

CompleterStringListModel::CompleterStringListModel(const QStringList &strings, QObject *parent)
    : QStringListModel(strings, parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &CompleterStringListModel::sl_dataChanged);
}

bool CompleterStringListModel::isModified() const
{
    return m_modified;
}

void CompleterStringListModel::setModified(bool modified)
{
    m_modified = modified;
}

void CompleterStringListModel::sl_dataChanged()
{
    m_modified = true;
}
