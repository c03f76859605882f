/*
 * Gives a script its entry point to printing: a global object "print" with the constants under
 * "flags" and the manager under "manager". Calls on the manager create objects inside PrintManager
 * and, for pages, layouts and outputs, return a face through which the script fills them. Colours
 * and fonts return nothing, as later calls refer to them by name.
 */
#include "diary/scriptprint/print/scriptenv/scriptprintmanager.h"

#include "diary/scriptprint/print/printmanager.h"
#include "diary/scriptprint/print/scriptenv/scriptlayout.h"
#include "diary/scriptprint/print/scriptenv/scriptlayoutoutput.h"
#include "diary/scriptprint/print/scriptenv/scriptpage.h"
#include "diary/scriptprint/print/scriptenv/scriptpageoutput.h"
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"

#include <QScriptEngine>

namespace print {
namespace scriptenv {

// The PrintManager is borrowed and has to stay alive as long as scripts can reach this object or
// its faces.
ScriptPrintManager::ScriptPrintManager(PrintManager *manager)
    : m_manager(manager)
{
}

void ScriptPrintManager::createColor(const QString &name, const QScriptValue &color)
{
    m_manager->createColor(name, toColor(color));
}

void ScriptPrintManager::createFont(const QString &name, const QString &fontname, const QScriptValue &fontsize,
                                    bool stylebold, bool styleitalic)
{
    m_manager->createFont(name, fontname, toScale(fontsize), stylebold, styleitalic);
}

QObject *ScriptPrintManager::createPage(const QString &name)
{
    // The face is a child of this object, while the page belongs to the PrintManager. If the name
    // is already taken, the script fills the new page, but outputs referring to the name still get
    // the first one.
    return new ScriptPage(m_manager->createPage(name), this);
}

QObject *ScriptPrintManager::createLayout(const QString &name, const QString &next, const QString &page,
                                          const QString &startelement)
{
    return new ScriptLayout(m_manager->createLayout(name, next, page, startelement), this);
}

QObject *ScriptPrintManager::createOutputPage(const QString &referencePage)
{
    return new ScriptPageOutput(m_manager->createOutputPage(referencePage), this);
}

QObject *ScriptPrintManager::createOutputLayout(const QString &layout)
{
    return new ScriptLayoutOutput(m_manager->createOutputLayout(layout), this);
}

void ScriptPrintManager::setFlowHighlightColor(const QString &name)
{
    m_manager->setHighlightColor(name);
}

void registerScriptObjects(QScriptEngine *engine, PrintManager *manager)
{
    QScriptValue print = engine->newObject();
    // Script objects are held by reference, so the properties set on print below also show up in
    // the global object.
    engine->globalObject().setProperty(QStringLiteral("print"), print);
    // The faces cast these numbers straight to the helper enums, so a change to an enumerator's
    // value must be repeated here.
    print.setProperty(QStringLiteral("flags"),
                      newConstants(*engine, {{"ALIGN_LEFT", 0},       {"ALIGN_CENTER", 1},    {"ALIGN_RIGHT", 2},
                                             {"VALIGN_TOP", 0},       {"VALIGN_MIDDLE", 1},   {"VALIGN_BOTTOM", 2},
                                             {"FITTING_AUTO", 0},     {"FITTING_MANUAL", 1},  {"UNIT_PIXEL", 0},
                                             {"UNIT_POINT", 1},       {"UNIT_CENTIMETRE", 2}, {"UNIT_MILLIMETRE", 3},
                                             {"UNIT_LOMETRIC", 4},    {"UNIT_HIMETRIC", 5},   {"UNIT_PERCENT", 6},
                                             {"UNIT_UNDEFINED", 7},   {"POSITION_LEFT", 0},   {"POSITION_CENTER", 1},
                                             {"POSITION_RIGHT", 2}}));
    // With script ownership the engine deletes the manager object once no script value refers to
    // it, and its child faces go with it.
    print.setProperty(QStringLiteral("manager"),
                      engine->newQObject(new ScriptPrintManager(manager), QScriptEngine::ScriptOwnership));
}

} // namespace scriptenv
} // namespace print
