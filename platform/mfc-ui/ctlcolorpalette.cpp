/*
 * Asks the window behind a control for its colours through a device context and writes the answer
 * into the widget's palette. A widget without a CWnd is left as it is.
 */
#include "platform/mfc-ui/ctlcolorpalette.h"

#include "platform/mfc-ui/cwnd.h"

#include <QPalette>
#include <QWidget>

void CtlColorPalette::Apply(QWidget *control, UINT nCtlColor)
{
    CWnd *window = CWnd::FromHandle(control);
    if (!window)
        return;
    // Asked against the default palette, so that an earlier answer does not stick.
    const QPalette defaults = control->parentWidget() ? control->parentWidget()->palette() : QPalette();
    CCtlColorDC dc(control->font(), defaults.color(QPalette::Text), defaults.color(QPalette::Base));
    const HBRUSH brush = window->RequestCtlColor(&dc, nCtlColor);
    QPalette palette = control->palette();
    // Styles draw text with different roles depending on the control, so all three get the same
    // colour.
    palette.setColor(QPalette::Text, dc.TextColor());
    palette.setColor(QPalette::WindowText, dc.TextColor());
    palette.setColor(QPalette::ButtonText, dc.TextColor());
    palette.setBrush(QPalette::Base, brush.style() != Qt::NoBrush ? brush : defaults.brush(QPalette::Base));
    // An unchanged palette is not set again, which spares the control a palette change and a
    // repaint.
    if (palette != control->palette())
        control->setPalette(palette);
}
