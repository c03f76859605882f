#pragma once

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QString>

class QScriptEngine;

namespace print {
class PrintManager;

namespace scriptenv {

// The script face of the run's manager ("print.manager"). The faces it returns are its children.
class ScriptPrintManager : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ScriptPrintManager(PrintManager *manager);

    Q_INVOKABLE void createColor(const QString &name, const QScriptValue &color);
    Q_INVOKABLE void createFont(const QString &name, const QString &fontname, const QScriptValue &fontsize,
                                bool stylebold, bool styleitalic);
    Q_INVOKABLE QObject *createPage(const QString &name);
    Q_INVOKABLE QObject *createLayout(const QString &name, const QString &next, const QString &page,
                                      const QString &startelement);
    Q_INVOKABLE QObject *createOutputPage(const QString &referencePage);
    Q_INVOKABLE QObject *createOutputLayout(const QString &layout);
    Q_INVOKABLE void setFlowHighlightColor(const QString &name);

private:
    PrintManager *m_manager;
};

// Installs the global "print" with its "flags" and the face of manager as "print.manager", owned by engine.
void registerScriptObjects(QScriptEngine *engine, PrintManager *manager);

} // namespace scriptenv
} // namespace print
