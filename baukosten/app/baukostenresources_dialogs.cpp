/*
 * Builds the dialog templates and collects them in one table keyed by resource id. The about box
 * and the main form are made here, the quick calculator's two come from member functions, and the
 * page templates are merged in last.
 */
#include "baukosten/app/baukostenresources.h"

#include "baukosten/pages/pagetemplates.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"

namespace {

using Control = DialogControl;

DialogTemplate aboutBox()
{
    DialogTemplate dialog;
    dialog.caption = QStringLiteral("Info über Baukosten");
    dialog.cx = 165;
    dialog.cy = 166;
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;
    dialog.controls = {
        Control::Icon(IDR_MAINFRAME, IDC_STATIC, 7, 7),
        Control::LText("Tarvelo\nVersion 2014-05", IDC_STATIC, 40, 7, 118, 19),
        Control::DefPushButton("OK", IDOK, 7, 145, 151, 14, WS_GROUP),
    };
    return dialog;
}

// The main view: the tab strip is made at run time; only the framed caption is in the form.
DialogTemplate mainForm()
{
    DialogTemplate dialog;
    dialog.cx = 339;
    dialog.cy = 13;
    dialog.style = WS_CHILD;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;
    // The frame reaches from 205 to 339, the form's right edge, and the text keeps 3 units clear
    // of it on both sides: 208 + 128 = 336.
    dialog.controls = {
        Control::Control("", IDC_STATIC, "STATIC", SS_GRAYFRAME, 205, 0, 134, 13),
        Control::LText("Baukosten: 1. Quartal 2014, BPI = 108,9", IDC_STATIC, 208, 2, 128, 9),
    };
    return dialog;
}

} // namespace

QHash<UINT, DialogTemplate> BaukostenResources::Dialogs()
{
    QHash<UINT, DialogTemplate> dialogs = {
        {IDD_ABOUTBOX, aboutBox()},
        {IDD_BAUKOSTEN_FORM, mainForm()},
        {IDD_SCHNELL, SchnellPage()},
        {IDD_SCHNELL_ERGEBNIS, SchnellErgebnis()},
    };
    // Inserting a whole hash replaces the value of a key that is already there, so a page template
    // would win over an entry above with the same id.
    dialogs.insert(PageTemplates::All());
    return dialogs;
}
