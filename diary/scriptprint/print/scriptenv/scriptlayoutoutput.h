#pragma once

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QString>

namespace print {
namespace output {
class LayoutOutput;
}

namespace scriptenv {

// The script face of a flowed output: each call appends one flow item.
class ScriptLayoutOutput : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    ScriptLayoutOutput(output::LayoutOutput *output, QObject *parent);

    Q_INVOKABLE void createExternalImage(uint pos, uint fitting, const QScriptValue &width, const QScriptValue &height,
                                         const QString &path);
    Q_INVOKABLE void createLine(uint pos, const QScriptValue &width, const QString &color,
                                const QScriptValue &thickness);
    Q_INVOKABLE void createNewSpace();
    Q_INVOKABLE void createSpace(uint pos, const QScriptValue &width, const QScriptValue &height);
    Q_INVOKABLE void createText(const QString &font, const QString &color, const QString &content);
    // A text that begins a frame only with the items after it up to the first that takes room.
    Q_INVOKABLE void createHeading(const QString &font, const QString &color, const QString &content);
    Q_INVOKABLE QObject *createTable(uint pos, const QScriptValue &width);
    Q_INVOKABLE void setResetPageNumber(bool r);

private:
    output::LayoutOutput *m_output;
};

} // namespace scriptenv
} // namespace print
