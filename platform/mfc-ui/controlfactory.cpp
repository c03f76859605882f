/*
 * Looks up a maker function by window class name and calls it to build the control. The names are
 * compared in upper case, so "SysListView32" in a template finds "SYSLISTVIEW32".
 */
#include "platform/mfc-ui/controlfactory.h"

#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/ccombobox.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/clistctrl.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/cstatic.h"
#include "platform/mfc-ui/ctabctrl.h"

#include <QHash>

namespace {

QHash<QString, ControlFactory::Maker> &makers()
{
    // Built on the first call, so Register also works from the initialiser of a static object
    // elsewhere, whatever the order. Keys written here must be in upper case, or no lookup finds
    // them.
    static QHash<QString, ControlFactory::Maker> table = {
        {QStringLiteral("BUTTON"), [](QWidget *parent) -> CWnd * { return new CButton(parent); }},
        {QStringLiteral("EDIT"), [](QWidget *parent) -> CWnd * { return new CEdit(parent); }},
        {QStringLiteral("STATIC"), [](QWidget *parent) -> CWnd * { return new CStatic(parent); }},
        {QStringLiteral("COMBOBOX"), [](QWidget *parent) -> CWnd * { return new CComboBox(parent); }},
        {QStringLiteral("SYSTABCONTROL32"), [](QWidget *parent) -> CWnd * { return new CTabCtrl(parent); }},
        {QStringLiteral("SYSLISTVIEW32"), [](QWidget *parent) -> CWnd * { return new CListCtrl(parent); }},
        {QStringLiteral("MSCTLS_TRACKBAR32"), [](QWidget *parent) -> CWnd * { return new CSliderCtrl(parent); }},
    };
    return table;
}

} // namespace

void ControlFactory::Register(const QString &className, Maker maker)
{
    // A name already in the table gets the new maker, which also lets a program replace a built-in
    // control.
    makers().insert(className.toUpper(), std::move(maker));
}

CWnd *ControlFactory::Create(const QString &className, QWidget *parent)
{
    // An unknown class yields an empty function, which tests false below.
    const Maker maker = makers().value(className.toUpper());
    return maker ? maker(parent) : nullptr;
}
