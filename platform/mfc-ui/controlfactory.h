#pragma once

#include <QString>

#include <functional>

class CWnd;
class QWidget;

// Makes the window of a dialog template's control class. "BUTTON", "EDIT", "STATIC", "COMBOBOX",
// the tab control, the list view "SysListView32" and the trackbar "msctls_trackbar32" are built
// in; further classes are registered by name.
class ControlFactory
{
public:
    using Maker = std::function<CWnd *(QWidget *parent)>;

    static void Register(const QString &className, Maker maker);
    // The new control, or none for an unknown class.
    static CWnd *Create(const QString &className, QWidget *parent);
};
