/*
 * Fills a host widget with the controls a dialog template describes and returns the dialog's size
 * in pixels. Template coordinates are dialog units, converted with the same font the host is
 * given. Build creates and initialises the controls in template order, then AllowTextRoom makes a
 * second pass over the finished geometries to tell each static control how wide it may become.
 */
#include "platform/mfc-ui/dialogbuilder.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccombobox.h"
#include "platform/mfc-ui/controlfactory.h"
#include "platform/mfc-ui/cstatic.h"
#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/dialogunits.h"
#include "platform/mfc-ui/resources.h"

#include <QWidget>

QFont DialogBuilder::TemplateFont(const DialogTemplate &dialog)
{
    QFont font(dialog.fontName.isEmpty() ? QStringLiteral("MS Shell Dlg") : dialog.fontName);
    font.setPointSize(dialog.fontPointSize > 0 ? dialog.fontPointSize : 8);
    return font;
}

QSize DialogBuilder::Build(const DialogTemplate &dialog, QWidget *host)
{
    const QFont font = TemplateFont(dialog);
    host->setFont(font);
    const DialogUnits units(font);
    QVector<CWnd *> made;
    for (const DialogControl &control : dialog.controls) {
        CWnd *window = ControlFactory::Create(control.className, host);
        // Added before the null check, so the list can hold null entries, which AllowTextRoom has
        // to tolerate.
        made << window;
        if (!window) {
            qWarning("Dialog control %u has the unknown class %s", control.id, qPrintable(control.className));
            continue;
        }
        QRect geometry = units.ToPixels(QRect(control.x, control.y, control.cx, control.cy));
        if (auto *picture = dynamic_cast<CStatic *>(window); picture && control.imageId != 0) {
            const quint32 type = control.style & SS_TYPEMASK;
            QSize natural;
            if (type == SS_ICON) {
                picture->SetIcon(Resources::Icon(control.imageId));
                natural = QSize(32, 32);
            } else if (type == SS_BITMAP) {
                picture->SetBitmap(Resources::Bitmap(control.imageId));
                natural = picture->GetBitmap().size();
            }
            // Pictures take their own size unless they are centred in a given one.
            if (!(control.style & SS_CENTERIMAGE) || geometry.isEmpty())
                geometry.setSize(natural);
        }
        window->InitControl(control.id, control.style, control.exStyle, control.text, geometry, true);
        if (auto *combo = dynamic_cast<CComboBox *>(window)) {
            for (const QString &entry : control.items)
                combo->AddString(CString(entry));
        }
    }
    const QSize size = units.ToPixels(QSize(dialog.cx, dialog.cy));
    // Runs after the loop because a label's neighbour may come later in the template. The right
    // limit leaves a margin of two dialog units, the same distance kept between neighbours.
    AllowTextRoom(made, size.width() - units.ToPixelsX(2), units.ToPixelsX(2));
    return size;
}

void DialogBuilder::AllowTextRoom(const QVector<CWnd *> &controls, int right, int gap)
{
    for (CWnd *window : controls) {
        auto *label = dynamic_cast<CStatic *>(window);
        if (!label)
            continue;
        const QRect own = label->geometry();
        int end = right;
        for (CWnd *other : controls) {
            // A control made hidden is one the form does not show.
            const QWidget *beside = other ? other->GetSafeHwnd() : nullptr;
            // Uses the style bit because Qt reports children as not visible until their host is
            // shown.
            if (!beside || beside == label || !(other->GetStyle() & WS_VISIBLE))
                continue;
            const QRect box = beside->geometry();
            // Only controls wholly to the right that share at least one pixel row limit the label;
            // the nearest wins. With right 300 and gap 4, a label from x 10 to 59 beside a control
            // at 120 gets an end of 116 and a width of 106; with no neighbour it gets 290.
            if (box.left() > own.right() && box.top() <= own.bottom() && box.bottom() >= own.top())
                end = qMin(end, box.left() - gap);
        }
        label->AllowWidth(end - own.left());
    }
}
