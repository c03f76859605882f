#include "diary/app/screenfit.h"

#include "platform/ui/framemargins.h"
#include "platform/ui/titlewidth.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

// Marks a window already fitted when first shown.
const char FittedProperty[] = "wlScreenFitted";

// Whether the layout item is a dialog's row of buttons: a button box, or buttons with spacing between them.
bool isButtonRow(QLayoutItem *item)
{
    if (QWidget *widget = item->widget())
        return qobject_cast<QDialogButtonBox *>(widget);
    const QLayout *row = item->layout();
    if (!row)
        return false;
    bool hasButton = false;
    for (int index = 0; index < row->count(); ++index) {
        QLayoutItem *part = row->itemAt(index);
        if (part->spacerItem())
            continue;
        if (!qobject_cast<QAbstractButton *>(part->widget()))
            return false;
        hasButton = true;
    }
    return hasButton;
}

// The row of buttons that ends a dialog's vertical layout, taken out of it; null where the layout ends otherwise.
QLayoutItem *takeButtonRow(QLayout *layout)
{
    auto *column = qobject_cast<QBoxLayout *>(layout);
    if (!column || column->direction() != QBoxLayout::TopToBottom || column->count() < 2
        || !isButtonRow(column->itemAt(column->count() - 1)))
        return nullptr;
    QLayoutItem *row = column->takeAt(column->count() - 1);
    if (QLayout *rowLayout = row->layout())
        rowLayout->setParent(nullptr);
    return row;
}

} // namespace

ScreenFit::ScreenFit(QWidget *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
}

void ScreenFit::apply(QWidget *window)
{
    // A window not placed yet is placed once it has its size: moved now, it would lose that place.
    fit(window, window->testAttribute(Qt::WA_Moved));
    // The native window, so that its first exposure can be watched.
    window->winId();
    window->windowHandle()->installEventFilter(new ScreenFit(window, window));
}

void ScreenFit::applyToEveryWindow()
{
    // One filter, living as long as the application it watches, however often the start-up runs.
    static QPointer<ScreenFit> filter;
    if (filter)
        return;
    filter = new ScreenFit(nullptr, QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

bool ScreenFit::isFittedWindow(const QWidget *widget)
{
    if (!widget->isWindow() || qobject_cast<const QMessageBox *>(widget))
        return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window) {
        // Shown for the first time: before the window system maps it.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (isFittedWindow(widget) && !widget->property(FittedProperty).toBool()) {
                widget->setProperty(FittedProperty, true);
                apply(widget);
            }
        }
        return false;
    }
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()
        && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        fit(m_window, true);
        deleteLater();
    }
    return false;
}

void ScreenFit::scrollWhereTooLarge(QWidget *window, const QSize &room)
{
    QLayout *layout = window->layout();
    if (!qobject_cast<QDialog *>(window) || !layout)
        return;
    const QSize needed = layout->minimumSize().expandedTo(window->minimumSize());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;
    // The contents with their layout move into the scroll area; the dialog keeps its widgets and names, and its
    // row of buttons stays below the area, always in view.
    QLayoutItem *buttonRow = takeButtonRow(layout);
    auto *contents = new QWidget;
    contents->setLayout(layout);
    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("screenFitScrollArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    if (buttonRow) {
        const QMargins margins = layout->contentsMargins();
        auto *below = new QVBoxLayout;
        below->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
        // As a layout of its own, the row keeps the spacing between its buttons.
        if (QLayout *row = buttonRow->layout())
            below->addLayout(row);
        else
            below->addItem(buttonRow);
        outer->addLayout(below);
    }
    window->setMinimumSize(window->minimumSize().boundedTo(room));
}

void ScreenFit::fit(QWidget *window, bool move)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect available = window->screen()->availableGeometry();
    const QMargins margins = platform::ui::FrameMargins::likely(window, platform::ui::FrameMargins::MainWindow);
    scrollWhereTooLarge(window, available.size().shrunkBy(margins));
    // As wide as its whole title needs, where it may be.
    const QRect shown = window->geometry();
    const QRect client(shown.topLeft(),
                       QSize(qBound(shown.width(), platform::ui::TitleWidth::of(window), window->maximumWidth()), shown.height()));
    const QRect frame = client.marginsAdded(margins);
    if (available.contains(frame)) {
        if (client.size() != shown.size())
            window->resize(client.size());
        return;
    }
    const QSize size = client.size().boundedTo(available.size().shrunkBy(margins)).expandedTo(window->minimumSize());
    const QSize frameSize = size.grownBy(margins);
    // Where even the minimum is wider or taller, the top left corner stays on the screen.
    const QPoint place(qMax(available.left(), qMin(frame.left(), available.right() + 1 - frameSize.width())),
                       qMax(available.top(), qMin(frame.top(), available.bottom() + 1 - frameSize.height())));
    window->resize(size);
    // The frame's position, for a top-level window.
    if (move)
        window->move(place);
}
