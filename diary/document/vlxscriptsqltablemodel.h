#pragma once

#include <QObject>
#include <QPointer>
#include <QScriptValue>
#include <QScriptable>
#include <QString>

class VLXSqlTableModel;

// One table model of the document as scripts see it. Values are read and written in the edit role; what
// scripts change stays pending until they call submitAll. Scripts call the methods by name, so their order,
// names and parameter names are fixed.
class VLXScriptSqlTableModel : public QObject, public QScriptable
{
    Q_OBJECT

public:
    VLXScriptSqlTableModel(VLXSqlTableModel *model, QObject *parent);
    ~VLXScriptSqlTableModel() override;

    // The row count after fetching every row.
    Q_INVOKABLE int rowCount();
    // -1 when no row has the id.
    Q_INVOKABLE int rowById(int id);
    // -1 when the table has no such field.
    Q_INVOKABLE int fieldIndex(const QString &field);
    Q_INVOKABLE bool setData(int row, const QString &field, const QScriptValue &value);
    // Read by variantToScriptValue in the calling script's engine.
    Q_INVOKABLE QScriptValue data(int row, const QString &field);
    Q_INVOKABLE bool setDataById(int id, const QString &field, const QScriptValue &value);
    Q_INVOKABLE QScriptValue dataById(int id, const QString &field);
    // False, and logged, when the model could not write its changes.
    Q_INVOKABLE bool submitAll();
    // Discards every pending change; always true.
    Q_INVOKABLE bool revertAll();

private:
    // Cleared when the document deletes its models while a script still holds the wrapper.
    QPointer<VLXSqlTableModel> m_model;
};
