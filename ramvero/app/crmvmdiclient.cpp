/*
 * Fills the MDI client area with a fixed colour and opens the first menu of the main window's menu
 * bar at the point of a right click.
 */
#include "ramvero/app/crmvmdiclient.h"

#include "platform/mfc-ui/cwinapp.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

CRmvMDIClient::CRmvMDIClient() = default;

void CRmvMDIClient::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ToQColor(background));
}

void CRmvMDIClient::OnRButtonDown(UINT flags, CPoint point)
{
    // QMenu::popup expects screen coordinates.
    const QPoint screen = viewport()->mapToGlobal(point.ToQPoint());
    auto *main = qobject_cast<QMainWindow *>(AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr);
    // Without a QMainWindow the list stays empty and no menu opens.
    const QList<QAction *> menus = main ? main->menuBar()->actions() : QList<QAction *>();
    if (!menus.isEmpty() && menus.first()->menu())
        menus.first()->menu()->popup(screen);
    CMDIClientWnd::OnRButtonDown(flags, point);
}
