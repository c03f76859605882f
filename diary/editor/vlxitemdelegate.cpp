#include "diary/editor/vlxitemdelegate.h"

#include "diary/document/vlxitemdelegatefactory.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QSqlTableModel>

VLXItemDelegate::VLXItemDelegate(int tabIndex, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tabIndex(tabIndex)
{
}

void VLXItemDelegate::registerFactory()
{
    VLXItemDelegateFactory::install([](int tabIndex, VLXSqlTableModel *model, const QMap<int, int> &columnCodes) {
        auto *delegate = new VLXItemDelegate(tabIndex, model);
        connect(delegate, &VLXItemDelegate::hoursChangedByUser, model, &VLXSqlTableModel::slotHoursChangedByUser);
        connect(delegate, &VLXItemDelegate::timeRecordingTimeChangedByUser, model,
                &VLXSqlTableModel::slotTimeRecordingTimeChangedByUser);
        for (auto it = columnCodes.cbegin(); it != columnCodes.cend(); ++it)
            delegate->setColumnType(it.key(), it.value());
        return delegate;
    });
}

int VLXItemDelegate::tabIndex() const
{
    return m_tabIndex;
}

void VLXItemDelegate::setColumnType(int column, int code)
{
    m_columnTypes.insert(column, code);
}

void VLXItemDelegate::setFieldType(const QSqlTableModel *model, const QString &fieldName, int code)
{
    setColumnType(model->fieldIndex(fieldName), code);
}

QMap<int, int> VLXItemDelegate::columnTypes() const
{
    return m_columnTypes;
}

void VLXItemDelegate::setEditable(bool editable)
{
    m_editable = editable;
}

bool VLXItemDelegate::isEditable() const
{
    return m_editable;
}
