/*
 * Passes script calls on to one table model, turning script values into variants on the way in and
 * back again on the way out. Every method tests the guarded pointer first, so a wrapper that
 * outlives its model answers with 0, -1, false or the script form of an invalid value instead of
 * touching a deleted object.
 */
#include "diary/document/vlxscriptsqltablemodel.h"

#include "diary/document/helpers.h"
#include "diary/document/varianttoscriptvalue.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QScriptEngine>

VLXScriptSqlTableModel::VLXScriptSqlTableModel(VLXSqlTableModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

VLXScriptSqlTableModel::~VLXScriptSqlTableModel() = default;

int VLXScriptSqlTableModel::rowCount()
{
    return m_model ? rowCountFetched(m_model) : 0;
}

int VLXScriptSqlTableModel::rowById(int id)
{
    return m_model ? m_model->rowById(id) : -1;
}

int VLXScriptSqlTableModel::fieldIndex(const QString &field)
{
    return m_model ? m_model->fieldIndex(field) : -1;
}

bool VLXScriptSqlTableModel::setData(int row, const QString &field, const QScriptValue &value)
{
    return m_model && m_model->setValue(row, field, value.toVariant(), Qt::EditRole);
}

QScriptValue VLXScriptSqlTableModel::data(int row, const QString &field)
{
    // QScriptable's engine() is set only while a script is making the call and is null for a call
    // from C++.
    return variantToScriptValue(engine(), m_model ? m_model->value(row, field, Qt::EditRole) : QVariant());
}

bool VLXScriptSqlTableModel::setDataById(int id, const QString &field, const QScriptValue &value)
{
    return m_model && m_model->setValueById(id, field, value.toVariant(), Qt::EditRole);
}

QScriptValue VLXScriptSqlTableModel::dataById(int id, const QString &field)
{
    return variantToScriptValue(engine(), m_model ? m_model->valueById(id, field, Qt::EditRole) : QVariant());
}

bool VLXScriptSqlTableModel::submitAll()
{
    return m_model && m_model->submitAllLogged();
}

bool VLXScriptSqlTableModel::revertAll()
{
    // Without a model nothing is pending, so this too counts as success.
    if (m_model)
        m_model->revertAll();
    return true;
}
