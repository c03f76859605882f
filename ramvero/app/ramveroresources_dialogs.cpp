/*
 * Supplies the program's small popup dialogs, each built by a function of its own, and collects
 * them with the four input forms into one table by dialog id. RamveroResources::Tables() takes
 * that table over and adds the option dialogs to it. Controls that the program has to reach at run
 * time carry an id of their own, while fixed texts share IDC_STATIC and cannot be told apart by
 * id.
 */
#include "ramvero/app/ramveroresources.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/resource.h"

namespace {

using Control = DialogControl;

// WS_SYSMENU is left out here and added by each dialog whose caption is to have a close box.
constexpr quint32 popupDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION;

// The program name starts empty and has its own id, so its text can be set when the dialog opens.
// Texts and button end at 239, which leaves the margin of 7 in a width of 246.
DialogTemplate aboutBox()
{
    DialogTemplate dialog;
    dialog.caption = QStringLiteral("Info über Kalkuvo");
    dialog.cx = 246;
    dialog.cy = 79;
    dialog.style = popupDialog | WS_SYSMENU;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;
    dialog.controls = {
        Control::Bitmap(IDB_ABOUT, IDC_STATIC, 7, 7),
        Control::LText("", IDC_PROGRAMMNAME, 60, 8, 179, 10),
        Control::LText("Version 2014-5", IDC_STATIC, 60, 20, 179, 8),
        Control::LText("Copyright (C) 2014 Ostrana Software", IDC_STATIC, 60, 34, 179, 8),
        Control::LText("Alle Rechte vorbehalten.", IDC_STATIC, 60, 44, 179, 8),
        Control::DefPushButton("OK", IDOK, 189, 58, 50, 14, WS_GROUP),
    };
    return dialog;
}

// The second paragraph is split in mid-sentence over two labels. The second label starts at 90,
// exactly where the first ends (64 + 26), so that both read as one text; a change to the first
// one's height or wording has to keep this join.
DialogTemplate startHint()
{
    DialogTemplate dialog;
    dialog.caption = QStringLiteral("Kalkuvo");
    dialog.cx = 267;
    dialog.cy = 169;
    dialog.style = popupDialog | WS_SYSMENU;
    dialog.fontName = QStringLiteral("Arial");
    dialog.fontPointSize = 9;
    dialog.controls = {
        Control::LText("Sehr geehrte Anwenderinnen und Anwender,", IDC_BEGRUESSUNG, 7, 7, 253, 12),
        Control::LText("Um eine Berechnung zu starten klicken Sie auf \"Datei\" und anschließend auf die gewünschte "
                       "Berechnung oder klicken Sie direkt auf das entsprechende Symbol in der Symbolleiste. Es "
                       "empfiehlt sich, mit dem \"Baukostenüberschlag\" zu beginnen.",
                       IDC_STATIC, 7, 24, 253, 34),
        Control::LText("Hinweis: Ein Programm kann niemals das Einschätzungsvermögen eines Menschen simulieren. "
                       "Deshalb können die Besonderheiten Ihres Bauvorhabens nur teilweise Berücksichtigung finden. "
                       "Dies sollten Sie bei der",
                       IDC_STATIC, 7, 64, 253, 26),
        Control::LText("Bewertung des Ergebnisses immer beachten. Eine automatisierte Baukostenermittlung sollte "
                       "daher keine Grundlage wichtiger Entscheidungen sein. Für detaillierte Angaben ist eine genaue "
                       "Kostenermittlung unerlässlich.",
                       IDC_STATIC, 7, 90, 253, 26),
        Control::LText("", IDC_STATIC, 7, 120, 253, 8),
        Control::AutoCheckBox("Diesen Hinweis nicht mehr anzeigen", IDC_NICHT_MEHR_ANZEIGEN, 7, 148, 160, 10),
        Control::DefPushButton("OK", IDOK, 210, 146, 50, 14),
    };
    return dialog;
}

// Holds the buttons of all the sets that RamveroDialogProvider sends to the program's own box,
// side by side in steps of 50. There is no button for abort or ignore, so the abort/retry/ignore
// set cannot be shown with this template. Text and icon are blank here, as they come with each
// message.
DialogTemplate messageBox()
{
    DialogTemplate dialog;
    dialog.caption = QStringLiteral("Hinweis");
    dialog.cx = 264;
    dialog.cy = 66;
    // Without WS_SYSMENU the caption has no close box, so the mouse can end the message only
    // through its buttons.
    dialog.style = popupDialog;
    dialog.fontName = QStringLiteral("MS Sans Serif");
    dialog.fontPointSize = 8;
    dialog.controls = {
        Control::DefPushButton("OK", IDOK, 7, 45, 50, 14),
        Control::PushButton("Abbrechen", IDCANCEL, 57, 45, 50, 14),
        Control::PushButton("&Ja", IDYES, 107, 45, 50, 14),
        Control::PushButton("&Nein", IDNO, 157, 45, 50, 14),
        Control::PushButton("&Wiederholen", IDRETRY, 207, 45, 50, 14),
        Control::LText("", IDC_MESSAGE_TEXT, 40, 7, 217, 36),
        Control::Icon(0, IDC_MESSAGE_ICON, 7, 7, 20, 20),
    };
    return dialog;
}

// Edits one currency. The factor counts units of the currency for one euro, so with 1,91 an amount
// of 100 EUR corresponds to 191 in that currency. The factor field lacks ES_NUMBER, because its
// value needs a decimal comma.
DialogTemplate currencyValue()
{
    DialogTemplate dialog;
    dialog.caption = QStringLiteral("Wert bearbeiten");
    dialog.cx = 225;
    dialog.cy = 108;
    dialog.style = popupDialog | WS_SYSMENU;
    dialog.fontName = QStringLiteral("Arial");
    dialog.fontPointSize = 9;
    dialog.controls = {
        Control::LText("Name:", IDC_STATIC, 7, 9, 40, 8),
        Control::EditText(IDC_WAEHRUNG_NAME, 50, 7, 91, 12, ES_AUTOHSCROLL),
        Control::LText("z.B. DM", IDC_STATIC, 146, 9, 72, 8),
        Control::LText("Titel:", IDC_STATIC, 7, 27, 40, 8),
        Control::EditText(IDC_WAEHRUNG_TITEL, 50, 25, 91, 12, ES_AUTOHSCROLL),
        Control::LText("z.B. Deutsche Mark", IDC_STATIC, 146, 27, 72, 8),
        Control::LText("1 EUR =", IDC_STATIC, 7, 45, 40, 8),
        Control::EditText(IDC_WAEHRUNG_FAKTOR, 50, 43, 91, 12, ES_AUTOHSCROLL),
        Control::LText("z.B. 1,91", IDC_STATIC, 146, 45, 72, 8),
        Control::LText("In diesem Feld legen Sie den Wert der Währung pro 1 EUR fest.", IDC_STATIC, 7, 63, 211, 16),
        Control::PushButton("Abbrechen", IDCANCEL, 7, 87, 50, 14),
        Control::DefPushButton("OK", IDOK, 168, 87, 50, 14),
    };
    return dialog;
}

} // namespace

// The ids must differ from those of OptionDialogs(), whose entries replace equal ones when
// Tables() merges the two. A dialog built above can be found by its id only once it is entered
// here.
QHash<UINT, DialogTemplate> RamveroResources::Dialogs()
{
    return {{IDD_ABOUTBOX, aboutBox()},
            {IDD_BAUKOSTEN_FORM, BaukostenForm()},
            {IDD_HONORAR_FORM, HonorarForm()},
            {IDD_VERKAUF_FORM, VerkaufForm()},
            {IDD_VERMIETUNG_FORM, VermietungForm()},
            {IDD_STARTHINWEIS, startHint()},
            {IDD_MESSAGEDLGEX, messageBox()},
            {IDD_WAEHRUNG_WERT, currencyValue()}};
}
