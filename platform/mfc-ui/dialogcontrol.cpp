/*
 * Fills in DialogControl values for the statements of a dialog template. The makers go through
 * make(), which sets the shared fields, and add the window class and the styles their statement
 * implies. The caller's styles are ORed on top, so a maker's argument can add a style but not take
 * one away; Without() does that. WithItems() and Without() return changed copies, so they can be
 * chained onto a maker inside a list of controls.
 */
#include "platform/mfc-ui/dialogcontrol.h"

#include "platform/mfc-ui/afxres.h"

namespace {

// WS_CHILD and WS_VISIBLE go into each control made here, so one that starts hidden needs
// Without(WS_VISIBLE).
DialogControl make(const char *className, const char *text, UINT id, int x, int y, int cx, int cy,
                   quint32 style, quint32 exStyle = 0)
{
    DialogControl control;
    control.className = QLatin1String(className);
    control.text = QString::fromUtf8(text);
    control.id = id;
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.style = WS_CHILD | WS_VISIBLE | style;
    control.exStyle = exStyle;
    return control;
}

} // namespace

// WS_GROUP makes a static start a new group, so a label placed after a set of radio buttons also
// ends that set.
DialogControl DialogControl::LText(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("STATIC", text, id, x, y, cx, cy, SS_LEFT | WS_GROUP | style);
}

DialogControl DialogControl::CText(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("STATIC", text, id, x, y, cx, cy, SS_CENTER | WS_GROUP | style);
}

DialogControl DialogControl::RText(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("STATIC", text, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | style);
}

// The sunken edge is in exStyle, which Without() does not touch: taking WS_BORDER away leaves
// WS_EX_CLIENTEDGE in place.
DialogControl DialogControl::EditText(UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("EDIT", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | style, WS_EX_CLIENTEDGE);
}

DialogControl DialogControl::PushButton(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("BUTTON", text, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | style);
}

DialogControl DialogControl::DefPushButton(const char *text, UINT id, int x, int y, int cx, int cy,
                                           quint32 style)
{
    return make("BUTTON", text, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | style);
}

DialogControl DialogControl::AutoCheckBox(const char *text, UINT id, int x, int y, int cx, int cy,
                                          quint32 style)
{
    return make("BUTTON", text, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | style);
}

// Neither WS_TABSTOP nor WS_GROUP is added, unlike for the other buttons' tab stop; the template
// passes them in `style` for the button that begins a set.
DialogControl DialogControl::AutoRadioButton(const char *text, UINT id, int x, int y, int cx, int cy,
                                             quint32 style)
{
    return make("BUTTON", text, id, x, y, cx, cy, BS_AUTORADIOBUTTON | style);
}

DialogControl DialogControl::GroupBox(const char *text, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("BUTTON", text, id, x, y, cx, cy, BS_GROUPBOX | style);
}

// No CBS_ style is added, so the kind of combo box has to come in `style`. The entries are set
// afterwards with WithItems().
DialogControl DialogControl::ComboBox(UINT id, int x, int y, int cx, int cy, quint32 style)
{
    return make("COMBOBOX", "", id, x, y, cx, cy, WS_TABSTOP | style);
}

DialogControl DialogControl::Icon(UINT imageId, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    // The text stays empty because the picture is named by number in imageId, apart from the
    // control's own id.
    DialogControl control = make("STATIC", "", id, x, y, cx, cy, SS_ICON | style);
    control.imageId = imageId;
    return control;
}

DialogControl DialogControl::Bitmap(UINT imageId, UINT id, int x, int y, int cx, int cy, quint32 style)
{
    DialogControl control = make("STATIC", "", id, x, y, cx, cy, SS_BITMAP | style);
    control.imageId = imageId;
    return control;
}

// The arguments follow the order of the CONTROL statement, with the style before the position.
// Nothing specific to the class is added, so a tab stop or a border must be in `style` or
// `exStyle`.
DialogControl DialogControl::Control(const char *text, UINT id, const char *className, quint32 style, int x,
                                     int y, int cx, int cy, quint32 exStyle)
{
    return make(className, text, id, x, y, cx, cy, style, exStyle);
}

DialogControl DialogControl::WithItems(const QStringList &entries) const
{
    DialogControl control = *this;
    // The entries replace earlier ones; they are not appended.
    control.items = entries;
    return control;
}

DialogControl DialogControl::Without(quint32 styles) const
{
    DialogControl control = *this;
    control.style &= ~styles;
    return control;
}
