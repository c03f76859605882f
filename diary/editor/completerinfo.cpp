/*
 * Carries one suggestion list between the settings and the editor: the stored values, the switch,
 * and the entry model made when the list is first shown. It writes nothing itself; the editor
 * reads its flags and models on OK.
 */
#include "diary/editor/completerinfo.h"

#include "diary/editor/vlxentrywidget.h"

CompleterInfo::CompleterInfo(int regIdx, const QString &category, const QString &field, bool enabled,
                             const QStringList &values, QObject *parent)
    : QObject(parent)
    , m_regIdx(regIdx)
    , m_category(category)
    , m_field(field)
    , m_enabled(enabled)
    , m_simple(field == QLatin1String("simple"))
    , m_values(values)
{
}

QString CompleterInfo::categoryName() const
{
    return m_category;
}

QString CompleterInfo::fieldName() const
{
    return m_field;
}

bool CompleterInfo::isEnabled() const
{
    return m_enabled;
}

// Leaves the modified flag alone; a caller must also set that, or OK does not store the switch.
void CompleterInfo::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool CompleterInfo::isEnabledModified() const
{
    return m_enabledModified;
}

void CompleterInfo::setEnabledModified(bool modified)
{
    m_enabledModified = modified;
}

bool CompleterInfo::isSimple() const
{
    return m_simple;
}

int CompleterInfo::regIdx() const
{
    return m_regIdx;
}

QStringList CompleterInfo::values() const
{
    return m_values;
}

// An entry model made earlier keeps its own strings.
void CompleterInfo::setValues(const QStringList &values)
{
    m_values = values;
}

CompleterStringListModel *CompleterInfo::valuesModel() const
{
    return m_valuesModel;
}

// Only the pointer is kept; this object does not delete the model.
void CompleterInfo::setValuesModel(CompleterStringListModel *model)
{
    m_valuesModel = model;
}

QString CompleterInfo::tabTitle() const
{
    return VLXEntryWidget::tabTitle(m_regIdx);
}
