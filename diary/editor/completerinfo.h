#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CompleterStringListModel;

// One stored suggestion list as the suggestion-list editor shows it.
class CompleterInfo : public QObject
{
public:
    CompleterInfo(int regIdx, const QString &category, const QString &field, bool enabled,
                  const QStringList &values, QObject *parent);

    QString categoryName() const;
    QString fieldName() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isEnabledModified() const;
    void setEnabledModified(bool modified);
    // The category has one list, stored under "simple".
    bool isSimple() const;
    int regIdx() const;
    QStringList values() const;
    void setValues(const QStringList &values);
    // Null until the list is first shown.
    CompleterStringListModel *valuesModel() const;
    void setValuesModel(CompleterStringListModel *model);
    // The title of the report editor's tab regIdx; empty for an index without a tab.
    QString tabTitle() const;

private:
    int m_regIdx;
    QString m_category;
    QString m_field;
    bool m_enabled;
    bool m_simple;
    bool m_enabledModified = false;
    QStringList m_values;
    CompleterStringListModel *m_valuesModel = nullptr;
};
