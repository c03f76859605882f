/*
 * Offers the company table for choosing participants and translates between rows and company ids.
 * Only the display role of column 1 is replaced by a label composed from four fields; the helpers
 * read the raw values through the edit role of the base class, so the label never gets in their
 * way.
 */
#include "diary/projectdata/allcompanymodel.h"

AllCompanyModel::AllCompanyModel(QObject *parent, QSqlDatabase database)
    : QSqlTableModel(parent, database)
{
    setTable(QStringLiteral("company"));
    select();
}

QVariant AllCompanyModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || index.column() != 1)
        return QSqlTableModel::data(index, role);
    const int row = index.row();
    return participantLabel(fieldText(row, "firstname"), fieldText(row, "lastname"), fieldText(row, "company"),
                            fieldText(row, "type"));
}

// With all parts given the result is "First Last, Company (Type)". The comma appears only between
// a non-empty name and a company, so without a name the label starts with the company; with a type
// alone it starts with the blank before the bracket.
QString AllCompanyModel::participantLabel(const QString &firstName, const QString &lastName, const QString &company,
                                          const QString &type)
{
    QString label = firstName;
    if (!label.isEmpty())
        label += QLatin1Char(' ');
    label += lastName;
    if (!label.isEmpty() && !company.isEmpty())
        label += QLatin1String(", ");
    label += company;
    if (!type.isEmpty())
        label += QStringLiteral(" (%1)").arg(type);
    return label;
}

int AllCompanyModel::companyIdAtRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return QSqlTableModel::data(index(row, fieldIndex(QStringLiteral("id"))), Qt::EditRole).toInt();
}

// Where the database driver does not report a result's size, rows arrive in batches and rowCount
// covers those fetched so far; -1 then means that none of these has the id.
int AllCompanyModel::rowOfCompanyId(int id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (companyIdAtRow(row) == id)
            return row;
    }
    return -1;
}

// A field the table lacks gives an invalid index and thus an empty text.
QString AllCompanyModel::fieldText(int row, const char *field) const
{
    return QSqlTableModel::data(index(row, fieldIndex(QLatin1String(field))), Qt::EditRole).toString();
}
