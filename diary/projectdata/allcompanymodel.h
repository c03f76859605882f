#pragma once

#include <QSqlTableModel>

// Every row of table `company`, both lists and the frozen copies, for the project participant choosers, which
// show column 1 as the participant's label.
class AllCompanyModel : public QSqlTableModel
{
    Q_OBJECT

public:
    AllCompanyModel(QObject *parent, QSqlDatabase database);

    // Column 1 in the display role is the row's participant label.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // "First Last, Company (Type)", leaving out what is empty; a lone first name keeps its blank.
    static QString participantLabel(const QString &firstName, const QString &lastName, const QString &company,
                                    const QString &type);
    // The row's `id`; 0 for a row outside the model.
    int companyIdAtRow(int row) const;
    // The first fetched row with that `id`; -1 when none.
    int rowOfCompanyId(int id) const;

private:
    QString fieldText(int row, const char *field) const;
};
