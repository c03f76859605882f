/*
 * Makes a Qt line edit behave like a Windows edit control: style bits become Qt properties, and
 * changes of text and focus reach the parent as notifications. On request the field widens to show
 * its whole text. For that, m_ownGeometry holds the place it was given and m_fittedGeometry the
 * place FitToText last set; a geometry that differs from the latter was set from outside. Text
 * changes, moves and resizes all lead to FitToText.
 */
#include "platform/mfc-ui/cedit.h"

#include "platform/mfc-ui/ctlcolorpalette.h"
#include "platform/mfc-ui/digitsonlyvalidator.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace {

DigitsOnlyValidator *digitsOnly(const QLineEdit *edit)
{
    // Null when the field has no validator or one of another kind.
    return qobject_cast<DigitsOnlyValidator *>(const_cast<QValidator *>(edit->validator()));
}

} // namespace

CEdit::CEdit(QWidget *parent) : QLineEdit(parent), CWnd(this)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // textChanged fires for typing and for setText alike, so the parent gets EN_CHANGE in both
        // cases.
        if (DigitsOnlyValidator *validator = digitsOnly(this))
            validator->Accept(text());
        NotifyParent(EN_CHANGE);
        FitToText();
    });
}

bool CEdit::Create(quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, WS_EX_CLIENTEDGE, QString(), rect.ToQRect(), false);
    return true;
}

void CEdit::SetSel(int start, int end, bool)
{
    if (start < 0) {
        deselect();
        return;
    }
    // A negative end means the end of the text, so (0, -1) selects everything. In "abcdef", (2,
    // 10) is cut to 6 and selects four characters.
    const int last = end < 0 ? text().size() : qMin(end, text().size());
    setSelection(start, last - start);
}

void CEdit::GetSel(int &start, int &end) const
{
    if (hasSelectedText()) {
        start = selectionStart();
        end = start + selectedText().size();
    } else {
        // Without a selection both values are the cursor position, an empty range.
        start = end = cursorPosition();
    }
}

void CEdit::ReplaceSel(const CString &text)
{
    // insert replaces the selected text, and the validator and the length limit still apply.
    insert(text.ToQString());
}

void CEdit::SetLimitText(int maximum)
{
    // Zero or less gives 32767, the line edit's own default limit.
    setMaxLength(maximum > 0 ? maximum : 32767);
}

bool CEdit::SetReadOnly(bool readOnly)
{
    // Only the style bit changes here; the Qt property is set from it in ApplyStyle.
    if (readOnly)
        ModifyStyle(0, ES_READONLY);
    else
        ModifyStyle(ES_READONLY, 0);
    return true;
}

void CEdit::ApplyStyle()
{
    const quint32 style = GetStyle();
    setReadOnly(style & ES_READONLY);
    setEchoMode(style & ES_PASSWORD ? QLineEdit::Password : QLineEdit::Normal);
    // ES_RIGHT wins when ES_CENTER is set as well.
    setAlignment((style & ES_RIGHT ? Qt::AlignRight : style & ES_CENTER ? Qt::AlignHCenter : Qt::AlignLeft)
                 | Qt::AlignVCenter);
    setFrame((style & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE));
    // Without WS_TABSTOP a click still gives the focus, but Tab passes the field by.
    setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    if (style & ES_NUMBER) {
        if (!validator()) {
            auto *validator = new DigitsOnlyValidator(this, [this] { OnRefusedCharacter(); });
            // The validator hears of the present text before it is installed, so text already in
            // the field is not refused.
            validator->Accept(text());
            setValidator(validator);
        }
    } else if (validator()) {
        delete validator();
        setValidator(nullptr);
    }
}

void CEdit::OnRefusedCharacter()
{
    QApplication::beep();
    ShowBalloonTip("Unzulässiges Zeichen", "Sie können hier nur Zahlen eingeben.");
}

void CEdit::ShowBalloonTip(const CString &title, const CString &text)
{
    const QString tip = title.ToQString() + QLatin1Char('\n') + text.ToQString();
    QToolTip::showText(mapToGlobal(QPoint(width() / 4, height())), tip, this);
}

void CEdit::SetShowsWholeText(bool whole)
{
    if (whole == m_bShowsWholeText)
        return;
    m_bShowsWholeText = whole;
    // The field goes back to its own place only if it still stands where FitToText put it. A place
    // given from outside since then is kept.
    if (!whole && m_ownGeometry.isValid() && geometry() == m_fittedGeometry)
        setGeometry(m_ownGeometry);
    FitToText();
}

void CEdit::FitToText()
{
    if (!m_bShowsWholeText)
        return;
    // A place given from outside is the field's own from now on; moved with the parent's content (a scrolled form),
    // its own place moves along.
    if (geometry() != m_fittedGeometry) {
        // The same size at another position means the field was only moved. If its own place is
        // 100 wide at (10, 10), it was fitted to 150, and scrolling moves it to (10, -20), its own
        // place moves to (10, -20) and stays 100 wide. A new size replaces the own place
        // altogether.
        if (m_ownGeometry.isValid() && geometry().size() == m_fittedGeometry.size())
            m_ownGeometry.translate(geometry().topLeft() - m_fittedGeometry.topLeft());
        else
            m_ownGeometry = geometry();
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The text with the line edit's own margins and the cursor.
    const QMargins margins = textMargins();
    // A text 80 pixels wide without text margins needs 85 here, before the style adds its frame.
    const int textWidth = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 2 * 2 + 1;
    const int needed =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(textWidth, m_ownGeometry.height()), this).width();
    // Grown from its own place only: the parent may not be laid out yet, and clips what passes it.
    QRect place = m_ownGeometry;
    if (needed > place.width()) {
        place.setWidth(needed);
        // Right-aligned text keeps its right edge, so the field grows to the left.
        if (alignment() & Qt::AlignRight)
            place.moveRight(m_ownGeometry.right());
        // Into the free room beside it only, never over a control shown on its line; the text scrolls in what it
        // gets.
        const QWidget *parent = parentWidget();
        const auto siblings = parent ? parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                                     : QList<QWidget *>();
        for (const QWidget *sibling : siblings) {
            const QRect other = sibling->geometry();
            // isVisibleTo also counts siblings whose parent is not on screen yet. Siblings on
            // another line or already overlapping the field's own place set no limit.
            if (sibling == this || !sibling->isVisibleTo(parent) || other.bottom() < place.top()
                || other.top() > place.bottom() || other.intersects(m_ownGeometry))
                continue;
            // With an own right edge at 109, a wanted one at 159 and a neighbour starting at 140,
            // the field ends at 139. A neighbour starting at 110 leaves it at 109: qMax keeps the
            // field from shrinking below its own place.
            if (other.left() > m_ownGeometry.right())
                place.setRight(qMax(m_ownGeometry.right(), qMin(place.right(), other.left() - 1)));
            else if (other.right() < m_ownGeometry.left())
                place.setLeft(qMin(m_ownGeometry.left(), qMax(place.left(), other.right() + 1)));
        }
    }
    // Stored before setGeometry, because the move and resize events it causes call FitToText
    // again. That inner call finds the geometry equal to the stored place and returns.
    m_fittedGeometry = place;
    if (place == geometry())
        return;
    setGeometry(place);
    // A grown field may pass over siblings that were skipped above, so it goes on top.
    if (place != m_ownGeometry)
        raise();
}

void CEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    FitToText();
}

void CEdit::moveEvent(QMoveEvent *event)
{
    QLineEdit::moveEvent(event);
    FitToText();
}

void CEdit::DoSetWindowText(const QString &text)
{
    // What a program puts into the field is not refused, nor cut to the length the user may type
    // (as WM_SETTEXT ignores the limit).
    if (DigitsOnlyValidator *validator = digitsOnly(this))
        validator->Accept(text);
    // The raised limit stays: a text of 12 characters in a field limited to 10 makes the limit 12.
    if (text.size() > maxLength())
        setMaxLength(text.size());
    setText(text);
}

void CEdit::paintEvent(QPaintEvent *event)
{
    // A read-only or disabled field asks for the colours of a static control, as on Windows.
    CtlColorPalette::Apply(this, isReadOnly() || !isEnabled() ? CTLCOLOR_STATIC : CTLCOLOR_EDIT);
    QLineEdit::paintEvent(event);
}

void CEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Sent after the base class has run, so the parent's handler finds the line edit's own focus
    // handling done.
    NotifyParent(EN_SETFOCUS);
}

void CEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    NotifyParent(EN_KILLFOCUS);
}
