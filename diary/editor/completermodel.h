#pragma once

#include <QAbstractTableModel>
#include <QList>

class CompleterInfo;

// The table of suggestion lists: column 0 names the list, column 1 switches it on and off. It keeps the
// infos it is given without owning them.
class CompleterModel : public QAbstractTableModel
{
public:
    // Sorts the lists by their tab.
    static constexpr int RegIdxRole = Qt::UserRole + 1;

    CompleterModel(const QList<CompleterInfo *> &infos, QObject *parent);
    ~CompleterModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Null for a row outside the model.
    CompleterInfo *info(int row) const;
    // Switches every list whose state differs, marking it.
    void setAllEnabled(bool on);

private:
    QList<CompleterInfo *> m_infos;
};
