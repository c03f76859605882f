// New rows of the project tables, each with its defaults, appended to its model and left unsubmitted.

#include "diary/document/vlxdocument.h"

#include "diary/document/vlxsqltablemodel.h"

namespace {

int appendTo(VLXSqlTableModel *model, const QMap<QString, QVariant> &values)
{
    return model ? model->appendRecord(values) : -1;
}

// A company or person of list 1 or 2 with every text but its type empty.
QMap<QString, QVariant> companyRow(int category, const QString &type)
{
    const QString empty = QStringLiteral("");
    QMap<QString, QVariant> values = {{QStringLiteral("category"), category},
                                      {QStringLiteral("type"), type.isNull() ? empty : type}};
    for (const char *field : {"firstname", "lastname", "company", "street", "plz", "city", "telephone", "telefax",
                              "mobile", "email"})
        values.insert(QLatin1String(field), empty);
    return values;
}

} // namespace

int VLXDocument::appendAddressList()
{
    return appendTo(m_modelAddressList, {{QStringLiteral("name"), tr("Neue Adressliste")}});
}

int VLXDocument::appendAddressListItem(int addressListId)
{
    const QString empty = QStringLiteral("");
    return appendTo(modelAddressListItem(addressListId), {
                                                             {QStringLiteral("addresslist_id"), addressListId},
                                                             {QStringLiteral("active"), false},
                                                             {QStringLiteral("bcc"), true},
                                                             {QStringLiteral("type"), empty},
                                                             {QStringLiteral("lastname"), empty},
                                                             {QStringLiteral("company"), empty},
                                                             {QStringLiteral("email"), empty},
                                                         });
}

int VLXDocument::appendCompany1(const QString &type)
{
    return appendTo(m_modelCompany1, companyRow(1, type));
}

int VLXDocument::appendCompany2()
{
    return appendTo(m_modelCompany2, companyRow(2, QString()));
}
