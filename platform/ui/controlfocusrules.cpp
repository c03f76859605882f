#include "platform/ui/controlfocusrules.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTreeView>

namespace platform::ui {

namespace {

// Whether the widget changes its value by the wheel; a scroll bar is there to be turned so.
bool turnsByWheel(const QObject *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QTabBar *>(widget)
           || (qobject_cast<const QAbstractSlider *>(widget) && !qobject_cast<const QScrollBar *>(widget));
}

bool hasFocusWithin(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

bool isHidden(const QAbstractItemView *view, const QModelIndex &cell)
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->isRowHidden(cell.row()) || table->isColumnHidden(cell.column());
    if (const auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->isRowHidden(cell.row(), cell.parent()) || tree->isColumnHidden(cell.column());
    if (const auto *list = qobject_cast<const QListView *>(view))
        return list->isRowHidden(cell.row());
    return false;
}

void makeFirstCellCurrent(QAbstractItemView *view)
{
    if (!view->model() || !view->selectionModel() || view->currentIndex().isValid())
        return;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
            const QModelIndex cell = view->model()->index(row, column, view->rootIndex());
            if (!isHidden(view, cell) && (cell.flags() & Qt::ItemIsEnabled)) {
                view->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
                return;
            }
        }
    }
}

// Combo and spin boxes take the focus by the wheel by default, which would let the wheel turn them at once.
void takeNoFocusByWheel(QObject *widget)
{
    if (!turnsByWheel(widget))
        return;
    auto *control = static_cast<QWidget *>(widget);
    if (control->focusPolicy() == Qt::WheelFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

void ControlFocusRules::install()
{
    static QPointer<ControlFocusRules> rules;
    if (rules)
        return;
    rules = new ControlFocusRules(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(rules);
    // Those made before are polished already.
    for (QWidget *widget : QApplication::allWidgets())
        takeNoFocusByWheel(widget);
}

bool ControlFocusRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish)
        takeNoFocusByWheel(watched);
    if (event->type() == QEvent::Wheel && turnsByWheel(watched)
        && !hasFocusWithin(static_cast<QWidget *>(watched))) {
        // Ignored, the event goes on to the parents, which scroll.
        event->ignore();
        return true;
    }
    // A page shown for the first time may give its table the focus before the table has its rows: once they are
    // drawn, the first is current.
    if (event->type() == QEvent::Paint) {
        auto *view = qobject_cast<QAbstractItemView *>(watched->parent());
        if (view && view->viewport() == watched && view->hasFocus() && view->window()->windowType() != Qt::Popup)
            makeFirstCellCurrent(view);
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        // A click makes its own cell current; a popup's list shows the current entry of its box.
        if (view && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason
            && view->window()->windowType() != Qt::Popup)
            makeFirstCellCurrent(view);
    }
    return false;
}

} // namespace platform::ui
