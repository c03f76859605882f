#pragma once

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QString>

namespace print {
namespace elements {
class Layout;
}

namespace scriptenv {

// The script face of a layout: the frames of its chain.
class ScriptLayout : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    ScriptLayout(elements::Layout *layout, QObject *parent);

    Q_INVOKABLE void createElement(const QString &name, const QString &next, const QScriptValue &pos);

private:
    elements::Layout *m_layout;
};

} // namespace scriptenv
} // namespace print
