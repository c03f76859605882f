/*
 * Gathers helpers for the user interface and its data: wait cursors, window sizes, an SQL error
 * box, text and list conversions, row fetching and the stored form of dates. The cursor functions
 * share Qt's stack of override cursors, and those with HoldingInput in their name process events
 * without delivering key presses or clicks. The window functions take their measure from
 * desktopAvailableSize(), which overrideDesktopAvailableSize() can fix to a given size.
 */
#include "diary/document/helpers.h"

#include "platform/ui/messagebox.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QCursor>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QScreen>
#include <QSqlError>
#include <QWidget>
#include <QWindow>

namespace {

// Returned by reference, so that the setter and the reader share one value. A default QSize is
// invalid, which means that no override is set.
QSize &desktopSizeOverride()
{
    static QSize size;
    return size;
}

void pushOverrideCursorOnce(const QCursor &cursor)
{
    const QCursor *current = QGuiApplication::overrideCursor();
    // A shape already on top is not pushed again, so repeated wait calls need a single restore; in
    // nested pairs the first restore therefore ends the wait cursor.
    if (!current || current->shape() != cursor.shape())
        QGuiApplication::setOverrideCursor(cursor);
}

} // namespace

void processEvents()
{
    // Handlers of input, timers and posted events run before this returns, so state the caller
    // read earlier may have changed.
    QCoreApplication::processEvents();
}

void setOverrideCursorOnce(const QCursor &cursor)
{
    pushOverrideCursorOnce(cursor);
    processEvents();
}

void setWaitCursor()
{
    setOverrideCursorOnce(QCursor(Qt::WaitCursor));
    processEvents();
}

void setWaitCursorUnpainted()
{
    pushOverrideCursorOnce(QCursor(Qt::WaitCursor));
}

void restoreCursor()
{
    QGuiApplication::restoreOverrideCursor();
    processEvents();
}

void processEventsHoldingInput()
{
    // Input is not lost: it stays queued until events are processed without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void setWaitCursorHoldingInput()
{
    pushOverrideCursorOnce(QCursor(Qt::WaitCursor));
    processEventsHoldingInput();
}

void restoreCursorHoldingInput()
{
    QGuiApplication::restoreOverrideCursor();
    processEventsHoldingInput();
}

void preloadWaitCursor()
{
    // Set on a window never shown, the cursor stays loaded for the windows that show it.
    QWindow window;
    window.create();
    window.setCursor(Qt::WaitCursor);
}

void freezeWidget(QWidget *widget)
{
    widget->setUpdatesEnabled(false);
    setOverrideCursorOnce(QCursor(Qt::WaitCursor));
}

void unfreezeWidget(QWidget *widget)
{
    // Updates come back before restoreCursor() processes events, so the widget can repaint within
    // that call.
    widget->setUpdatesEnabled(true);
    restoreCursor();
}

QSize desktopAvailableSize()
{
    if (desktopSizeOverride().isValid())
        return desktopSizeOverride();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

void overrideDesktopAvailableSize(const QSize &size)
{
    desktopSizeOverride() = size;
}

void resizeToDesktop(QWidget *widget, int widthPercent, int heightPercent, bool centre)
{
    const QSize available = desktopAvailableSize();
    // The fraction is cut off: 75 percent of 1366 is 1024.5 and gives 1024.
    widget->resize(int(widthPercent * available.width() * 0.01), int(heightPercent * available.height() * 0.01));
    // Centred after the resize, because centerOnDesktop() reads the widget's current size.
    if (centre)
        centerOnDesktop(widget);
}

void resizeWidthToDesktop(QWidget *widget, int widthPercent, bool centre)
{
    const QSize available = desktopAvailableSize();
    widget->resize(int(widthPercent * available.width() * 0.01), widget->height());
    if (centre)
        centerOnDesktop(widget);
}

void centerOnDesktop(QWidget *widget)
{
    // With 1920 by 1040 available, a widget of 800 by 600 moves to 560, 220.
    const QSize available = desktopAvailableSize();
    // Measured from the screen's origin, not from the corner of the available area.
    widget->move((available.width() - widget->width()) >> 1, (available.height() - widget->height()) >> 1);
}

int showSqlError(const QSqlError &error, const QString &className, const QString &functionName, int line)
{
    if (!error.isValid())
        return 0;
    QStringList parts;
    if (!error.driverText().isEmpty())
        parts << error.driverText();
    // A database text equal to the driver text is shown once.
    if (!error.databaseText().isEmpty() && error.databaseText() != error.driverText())
        parts << error.databaseText();
    if (!className.isEmpty())
        parts << QStringLiteral("Class name: %1").arg(className);
    if (!functionName.isEmpty())
        parts << QStringLiteral("Function name: %1").arg(functionName);
    // -1 stands for no line number.
    if (line != -1)
        parts << QStringLiteral("Line: %1").arg(line);
    const QString text = parts.join(QLatin1Char('\n'));
    if (!text.isEmpty())
        platform::ui::MessageBox::critical(nullptr, QString(), text, QMessageBox::Ok);
    return 0;
}

QString joinParenthesized(const QString &extra, const QString &main, bool newline)
{
    if (extra.isEmpty())
        return main;
    if (main.isEmpty())
        return extra;
    // "12" as main and "kg" as extra give "12 (kg)", or the bracket on a line of its own with
    // newline.
    return main + (newline ? QStringLiteral("\n(") : QStringLiteral(" (")) + extra + QLatin1Char(')');
}

QString attachmentDisplayName(const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo info(fileName);
    QString baseName = info.completeBaseName();
    // Cuts from the last underscore, whatever follows it: "plan_a_3.pdf" becomes "plan_a.pdf". An
    // underscore in first place is kept, as nothing would be left of the name.
    const int counterStart = baseName.lastIndexOf(QLatin1Char('_'));
    if (counterStart > 0)
        baseName.truncate(counterStart);
    return baseName + QLatin1Char('.') + info.suffix();
}

QStringList intListToStringList(const QList<int> &numbers)
{
    QStringList texts;
    texts.reserve(numbers.size());
    for (int number : numbers)
        texts << QString::number(number);
    return texts;
}

QList<int> stringListToIntList(const QStringList &texts)
{
    QList<int> numbers;
    numbers.reserve(texts.size());
    // Text that is no number becomes 0, so both lists keep the same length and order.
    for (const QString &text : texts)
        numbers << text.toInt();
    return numbers;
}

int rowCountFetched(QAbstractItemModel *model, const QModelIndex &parent, bool fetchAll)
{
    // A model that loads in portions counts only the rows fetched so far. Rows are fetched at the
    // root, whatever parent is counted.
    if (fetchAll) {
        while (model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
    }
    return model->rowCount(parent);
}

bool hasRowFetched(QAbstractItemModel *model, int row)
{
    if (row < 0)
        return false;
    // Fetches only until the row is there, which spares loading a long table completely.
    while (row >= model->rowCount() && model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    return row < model->rowCount();
}

int secondsUntil(const QTime &start, const QTime &end)
{
    const int seconds = start.secsTo(end);
    // A negative distance means that the end lies on the next day: 22:00 to 06:00 gives -57600,
    // plus 86400 is 28800, eight hours. Equal times give 0, not a whole day.
    return seconds < 0 ? seconds + 86400 : seconds;
}

QVariant storedForm(const QVariant &value)
{
    // A null date stays null here; formatted, it would turn into an empty text.
    if (value.isNull())
        return value;
    // Fixed patterns: Qt's ISO forms may add milliseconds or a time-zone suffix.
    switch (value.type()) {
    case QVariant::Date: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QVariant::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QVariant::DateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    default: return value;
    }
}
