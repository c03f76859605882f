/*
 * Paints a label control by its style bits, as a picture, a frame, an etched line or text, and
 * turns mouse and key input into one click notification for the parent. Text changes, font changes
 * and AllowWidth lead to FitText, which picks the width. TextFlags gives FitText and paintEvent
 * the same alignment and wrapping, so that measuring and drawing agree. Mouse presses and keys
 * meet in OnLButtonDown and OnLButtonUp, which a derived class may override.
 */
#include "platform/mfc-ui/cstatic.h"

#include "platform/mfc-ui/syscolor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

CStatic::CStatic(QWidget *parent) : QLabel(parent), CWnd(this)
{
    setFocusPolicy(Qt::NoFocus);
}

bool CStatic::Create(const CString &text, quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    // The parent may keep its controls in an inner widget, as CToolBar does with its strip, so it
    // is asked for the widget to use.
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, 0, text.ToQString(), rect.ToQRect(), false);
    return true;
}

void CStatic::SetIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void CStatic::SetBitmap(const QPixmap &bitmap)
{
    m_bitmap = bitmap;
    update();
}

void CStatic::ApplyStyle()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !(GetStyle() & SS_NOTIFY));
    setFocusPolicy(IsClickedByKeys() ? Qt::StrongFocus : Qt::NoFocus);
}

// Decides both the focus policy and whether PreTranslateMessage acts, so a static that Tab cannot
// reach leaves Space and Return to others.
bool CStatic::IsClickedByKeys() const
{
    const quint32 style = GetStyle();
    return (style & SS_NOTIFY) && (style & WS_TABSTOP);
}

bool CStatic::IsClickablePicture() const
{
    const quint32 style = GetStyle();
    // The type is a value within SS_TYPEMASK and not a set of flags, so it is masked out and
    // compared as a whole. SS_ICON is 3, which a bit test would also take for SS_CENTER (1) and
    // SS_RIGHT (2).
    const quint32 type = style & SS_TYPEMASK;
    return (style & SS_NOTIFY) && (type == SS_ICON || type == SS_BITMAP);
}

bool CStatic::PreTranslateMessage(MSG *pMsg)
{
    // Before the dialog takes Return for its default button.
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_SPACE && pMsg->wParam != VK_RETURN))
        return false;
    const auto *key = static_cast<const QKeyEvent *>(pMsg->event);
    // The keypad modifier is masked out so that Enter on the number pad counts too; with Shift,
    // Ctrl or Alt held the key is left to others.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !hasFocus() || !IsClickedByKeys())
        return false;
    // A click in the middle, through the handlers a derived static may have.
    const CPoint middle(rect().center());
    // The same flags as in mousePressEvent and mouseReleaseEvent, so that a derived handler sees
    // no difference between a key and the mouse.
    OnLButtonDown(0x0001, middle);
    OnLButtonUp(0, middle);
    return true;
}

void CStatic::PaintFocus(QPainter &painter)
{
    if (!hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // One pixel inside, so that the focus frame does not cover the sunken edge.
    option.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void CStatic::DoSetWindowText(const QString &text)
{
    // The text is set first because FitText measures what text() answers.
    setText(text);
    FitText();
}

void CStatic::TakeContentOf(CWnd *replaced)
{
    // The two widths come along with the picture, so that an earlier AllowWidth stays in force for
    // the new control. A window of another class leaves everything as it is.
    if (auto *picture = dynamic_cast<CStatic *>(replaced)) {
        m_icon = picture->m_icon;
        m_bitmap = picture->m_bitmap;
        m_nGivenWidth = picture->m_nGivenWidth;
        m_nAllowedWidth = picture->m_nAllowedWidth;
    }
}

void CStatic::AllowWidth(int width)
{
    // Recorded only once, with 0 meaning not yet recorded: if a static 80 wide has grown to 110, a
    // second call must still know 80 as the width to go back to.
    if (m_nGivenWidth == 0)
        m_nGivenWidth = this->width();
    m_nAllowedWidth = width;
    FitText();
}

int CStatic::TextFlags() const
{
    const quint32 style = GetStyle();
    const quint32 type = style & SS_TYPEMASK;
    int flags = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    flags |= Qt::AlignTop;
    if (type != SS_LEFTNOWORDWRAP)
        flags |= Qt::TextWordWrap;
    flags |= style & SS_NOPREFIX ? Qt::TextHideMnemonic : Qt::TextShowMnemonic;
    return flags;
}

void CStatic::FitText()
{
    const quint32 type = GetStyle() & SS_TYPEMASK;
    // Until AllowWidth is called both widths are 0 and the static is never resized here. Centred
    // and right-aligned texts are left out because a wider static would shift them.
    if (m_nAllowedWidth <= m_nGivenWidth || (type != SS_LEFT && type != SS_LEFTNOWORDWRAP))
        return;
    const QFontMetrics metrics(font());
    const auto fits = [&](int width) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, width, height()), TextFlags(), text());
        // Both are tested: wrapped text can be too high, and a single long word can be too wide
        // even where the height is enough.
        return needed.width() <= width && needed.height() <= height();
    };
    // Starts from the given width, not the current one; otherwise a shorter text could not shrink
    // the static again.
    int width = m_nGivenWidth;
    if (!fits(width)) {
        const QRect line = metrics.boundingRect(QRect(0, 0, m_nAllowedWidth, height()), TextFlags() & ~Qt::TextWordWrap,
                                                text());
        // One pixel more than the unwrapped line, held between the two widths. With 80 given and
        // 120 allowed, a line of 99 gives 100, and a line of 150 gives 120.
        width = qMin(qMax(width, line.width() + 1), m_nAllowedWidth);
    }
    if (width != this->width())
        resize(width, height());
}

void CStatic::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitText();
}

void CStatic::paintEvent(QPaintEvent *)
{
    const QPalette defaults = parentWidget() ? parentWidget()->palette() : palette();
    CCtlColorDC dc(font(), defaults.color(QPalette::WindowText), defaults.color(QPalette::Window));
    // The handler may change what dc holds, so the text part below reads font, colours and
    // background mode back from it and not from the widget.
    const HBRUSH brush = RequestCtlColor(&dc, CTLCOLOR_STATIC);
    QPainter painter(this);
    painter.fillRect(rect(), brush.style() != Qt::NoBrush ? brush : defaults.brush(QPalette::Window));
    QRect content = rect();
    if (GetExStyle() & WS_EX_STATICEDGE) {
        painter.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(ToQColor(GetSysColor(COLOR_BTNHIGHLIGHT)));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        // Only the text keeps inside the edge; pictures and frames are placed by the full rect().
        content.adjust(1, 1, -1, -1);
    }
    const quint32 style = GetStyle();
    const quint32 type = style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP) {
        const QPixmap picture = type == SS_ICON ? m_icon.pixmap(size()) : m_bitmap;
        // A pixmap's size counts device pixels, while the painter works in logical ones: 96 by 64
        // at a ratio of 2 is drawn 48 by 32.
        QRect target(QPoint(0, 0), picture.size() / picture.devicePixelRatio());
        if (style & SS_CENTERIMAGE)
            target.moveCenter(rect().center());
        painter.drawPixmap(target, picture);
        PaintFocus(painter);
        return;
    }
    if (type == SS_GRAYFRAME) {
        painter.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
        // A one-pixel pen draws the right and bottom lines just outside the rectangle it is given,
        // so that is made one smaller to keep them visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    if (type == SS_ETCHEDHORZ) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 1, width() - 1, 1);
        return;
    }
    int flags = TextFlags();
    QString shown = text();
    // A static one line high does not wrap a text it has no room for into lines that do not show: the
    // line ends in "…" instead.
    const QFontMetrics metrics(dc.Font());
    // Less than two font heights counts as one line: with a font height of 15, a content 29 high
    // is shortened and one 30 high wraps. A text with its own line breaks is left alone.
    if ((flags & Qt::TextWordWrap) && content.height() < 2 * metrics.height() && !shown.contains(QLatin1Char('\n'))
        && metrics.horizontalAdvance(shown) > content.width()) {
        flags &= ~Qt::TextWordWrap;
        shown = metrics.elidedText(shown, Qt::ElideRight, content.width(), flags);
    }
    if (dc.GetBkMode() == OPAQUE && brush.style() != Qt::NoBrush) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(dc.BkColor());
    }
    painter.setFont(dc.Font());
    // A disabled static takes the palette's disabled colour, whatever the handler chose.
    painter.setPen(isEnabled() ? dc.TextColor() : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(content, flags, shown);
    PaintFocus(painter);
}

void CStatic::OnLButtonDown(UINT, CPoint)
{
}

// The click is reported on release, so an override that does not call this version sends the
// parent no STN_CLICKED.
void CStatic::OnLButtonUp(UINT, CPoint)
{
    NotifyParent(STN_CLICKED);
}

void CStatic::mousePressEvent(QMouseEvent *event)
{
    // Without SS_NOTIFY the mouse goes to the window below.
    if (!(GetStyle() & SS_NOTIFY)) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(0x0001, CPoint(event->pos()));
}

void CStatic::mouseReleaseEvent(QMouseEvent *event)
{
    if (!(GetStyle() & SS_NOTIFY)) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(0, CPoint(event->pos()));
}
