/*
 * Places buttons and separators at computed positions on one strip widget inside a Qt toolbar, and
 * sends their commands to the window the bar sits in. LoadToolBar cuts the images first and then
 * adds the items through SetButtonInfo, which takes its icon from m_images at once and ends in
 * Layout. GetItemRect computes the positions that Layout uses. Item holds a plain pointer to its
 * button, so the code that drops or replaces an item deletes the button itself.
 */
#include "platform/mfc-ui/ctoolbar.h"

#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cframewnd.h"
#include "platform/mfc-ui/resources.h"

#include <QChildEvent>
#include <QMainWindow>
#include <QToolButton>

namespace {

constexpr int border = 2;
constexpr int separatorWidth = 8;

// Carries what a command's update handler decides over to one widget. It lives for a single
// DoUpdate call and does not own the widget.
class ToolCmdUI : public CCmdUI
{
public:
    ToolCmdUI(QWidget *widget, UINT id) : m_widget(widget) { m_nID = id; }

    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        m_widget->setEnabled(on);
    }
    void SetCheck(int check) override
    {
        if (auto *button = qobject_cast<QAbstractButton *>(m_widget); button && button->isCheckable())
            button->setChecked(check != 0);
    }

private:
    QWidget *m_widget;
};

} // namespace

CToolBar::CToolBar(QWidget *parent) : QToolBar(parent), CWnd(this), m_strip(new QWidget(this))
{
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setContentsMargins(0, 0, 0, 0);
    // The strip is the only widget Qt's toolbar layout sees, so Qt does not move the items on it.
    addWidget(m_strip);
    m_strip->installEventFilter(this);
}

bool CToolBar::Create(CWnd *parentFrame, quint32 style, UINT id)
{
    auto *window = qobject_cast<QMainWindow *>(parentFrame ? parentFrame->GetSafeHwnd() : nullptr);
    if (!window)
        return false;
    InitControl(id, style, 0, QString(), QRect(), false);
    // The bar's own bits lie in the low half; window bits such as WS_VISIBLE lie above and are
    // dropped.
    m_dwBarStyle = style & 0xFFFF;
    // This also makes the main window the bar's parent, on which Owner relies.
    window->addToolBar(style & CBRS_ALIGN_BOTTOM ? Qt::BottomToolBarArea : Qt::TopToolBarArea, this);
    setVisible(style & WS_VISIBLE);
    return true;
}

bool CToolBar::LoadToolBar(UINT resourceId)
{
    const ToolBarTemplate *resource = Resources::ToolBar(resourceId);
    if (!resource)
        return false;
    // An image of 16 by 15 gives a button of 23 by 22, the same as the initial m_buttonSize.
    m_buttonSize = resource->imageSize + QSize(7, 7);
    m_images.clear();
    const QPixmap strip = Resources::Bitmap(resourceId);
    const int width = resource->imageSize.width();
    // The test for a width above 0 keeps the loop from running forever. A rest narrower than an
    // image is dropped: a strip 50 wide with images of 16 gives three.
    for (int x = 0; width > 0 && x + width <= strip.width(); x += width)
        m_images << strip.copy(x, 0, width, resource->imageSize.height());
    for (const Item &item : m_items)
        delete item.button;
    m_items.clear();
    int image = 0;
    for (UINT id : resource->items) {
        if (id == ID_SEPARATOR)
            SetButtonInfo(m_items.size(), ID_SEPARATOR, TBBS_SEPARATOR, separatorWidth);
        else
            SetButtonInfo(m_items.size(), id, TBBS_BUTTON, image++);
    }
    return true;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index).id : ID_SEPARATOR;
}

int CToolBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return i;
    }
    return -1;
}

void CToolBar::GetItemRect(int index, CRect *rect) const
{
    // Adds up the widths before the item: after a 23-pixel button and an 8-pixel separator the
    // third item starts at 2 + 23 + 8 = 33. An index outside the items gives an empty rectangle.
    int x = border;
    for (int i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items.at(i);
        const int width = item.style & TBBS_SEPARATOR ? item.imageOrWidth : m_buttonSize.width();
        if (i == index) {
            *rect = CRect(x, border, x + width, border + m_buttonSize.height());
            return;
        }
        x += width;
    }
    *rect = CRect();
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth)
{
    // An index equal to the count appends; a larger one is ignored, since it would leave a gap.
    if (index < 0 || index > m_items.size())
        return;
    if (index == m_items.size())
        m_items.append(Item());
    Item &item = m_items[index];
    // The button is made anew on each call, so a pointer to the former one must not be kept.
    delete item.button;
    item.button = nullptr;
    item.id = id;
    item.style = style;
    item.imageOrWidth = imageOrWidth;
    if (!(style & TBBS_SEPARATOR)) {
        item.button = new QToolButton(m_strip);
        item.button->setAutoRaise(true);
        item.button->setFocusPolicy(Qt::NoFocus);
        if (imageOrWidth >= 0 && imageOrWidth < m_images.size())
            item.button->setIcon(QIcon(m_images.at(imageOrWidth)));
        item.button->setIconSize(m_buttonSize - QSize(7, 7));
        // The id is captured by value and not through `item`, a reference that m_items may
        // invalidate when it grows. The owner is looked up at the time of the click.
        connect(item.button, &QToolButton::clicked, this, [this, id] {
            if (CWnd *owner = Owner())
                owner->SendMessage(WM_COMMAND, id);
        });
        ApplyTips(item.button, id);
        // Qt keeps a child added to an already visible parent hidden until it is shown.
        item.button->show();
    }
    Layout();
}

void CToolBar::GetButtonInfo(int index, UINT &id, UINT &style, int &imageOrWidth) const
{
    // An index outside the items answers the values of a default Item.
    const Item item = m_items.value(index);
    id = item.id;
    style = item.style;
    imageOrWidth = item.imageOrWidth;
}

void CToolBar::SetBarStyle(quint32 style)
{
    m_dwBarStyle = style;
    for (const Item &item : m_items) {
        if (item.button)
            ApplyTips(item.button, item.id);
    }
    for (CWnd *control : GetControls())
        ApplyTips(control->GetSafeHwnd(), control->GetDlgCtrlID());
}

void CToolBar::EnableDocking(quint32 sides)
{
    Qt::ToolBarAreas areas;
    if (sides & CBRS_ALIGN_TOP)
        areas |= Qt::TopToolBarArea;
    if (sides & CBRS_ALIGN_BOTTOM)
        areas |= Qt::BottomToolBarArea;
    setAllowedAreas(areas);
}

void CToolBar::Layout()
{
    CRect last;
    GetItemRect(m_items.size() - 1, &last);
    for (int i = 0; i < m_items.size(); ++i) {
        // A separator has no button; its space stays free, and a window may be placed there.
        if (!m_items.at(i).button)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        m_items.at(i).button->setGeometry(rect.ToQRect());
    }
    m_strip->setFixedSize(last.right + border, m_buttonSize.height() + 2 * border);
}

void CToolBar::ApplyTips(QWidget *widget, UINT id) const
{
    const QString text = Resources::QtString(id);
    // For "Open a file\nOpen" the tooltip is "Open" and the status tip "Open a file". A missing
    // style bit sets an empty tip, so SetBarStyle can also take tips away.
    widget->setToolTip(m_dwBarStyle & CBRS_TOOLTIPS ? text.section(QLatin1Char('\n'), 1, 1) : QString());
    widget->setStatusTip(m_dwBarStyle & CBRS_FLYBY ? text.section(QLatin1Char('\n'), 0, 0) : QString());
}

CWnd *CToolBar::Owner() const
{
    return CWnd::FromHandle(parentWidget());
}

void CToolBar::OnUpdateCmdUI(CFrameWnd *target, bool disableIfNoHandler)
{
    for (const Item &item : m_items) {
        if (!item.button)
            continue;
        ToolCmdUI state(item.button, item.id);
        state.DoUpdate(target, disableIfNoHandler);
    }
    for (CWnd *control : GetControls()) {
        // Id 0 names no command, so such a control is not disabled for want of a handler.
        if (control->GetDlgCtrlID() == 0)
            continue;
        ToolCmdUI state(control->GetSafeHwnd(), control->GetDlgCtrlID());
        state.DoUpdate(target, disableIfNoHandler);
    }
}

LRESULT CToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The commands of windows on the bar go to the frame.
    if (message == WM_COMMAND) {
        if (CWnd *owner = Owner())
            return owner->SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0));
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // Windows placed on the bar get the tips of their command once they are shown.
    if (watched == m_strip && event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (CWnd *control = child->isWidgetType() ? CWnd::FromHandle(static_cast<QWidget *>(child)) : nullptr)
            ApplyTips(control->GetSafeHwnd(), control->GetDlgCtrlID());
    }
    return QToolBar::eventFilter(watched, event);
}
