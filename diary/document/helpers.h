#pragma once

#include <QList>
#include <QModelIndex>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;
class QCursor;
class QSqlError;
class QTime;
class QWidget;

// Column names many tables of the project file share.
inline const QString IdField = QStringLiteral("id");
inline const QString PosField = QStringLiteral("pos");

// Lets the event loop handle what is pending, once.
void processEvents();

// Pushes cursor as the application's override cursor unless the topmost one already has its shape.
void setOverrideCursorOnce(const QCursor &cursor);
// The wait cursor, never stacked on a wait cursor.
void setWaitCursor();
// As setWaitCursor, without handling what is pending first: for work that changes what the window shows, so
// that the window is painted once, with the work's result, instead of once more with what it shows meanwhile.
// The cursor itself changes at once.
void setWaitCursorUnpainted();
// Removes the topmost override cursor.
void restoreCursor();
// As processEvents, setWaitCursor and restoreCursor, while what the user types or clicks waits: for work that
// nothing the user does may come between, such as a save.
void processEventsHoldingInput();
void setWaitCursorHoldingInput();
void restoreCursorHoldingInput();
// Loads the wait cursor from the cursor theme ahead of its first use, which would otherwise wait for it.
void preloadWaitCursor();
// Stops the widget's screen updates and shows the wait cursor; unfreezeWidget undoes both.
void freezeWidget(QWidget *widget);
void unfreezeWidget(QWidget *widget);

// Sizes the widget to percentages of the available desktop area, optionally centred on it.
void resizeToDesktop(QWidget *widget, int widthPercent, int heightPercent, bool centre);
void resizeWidthToDesktop(QWidget *widget, int widthPercent, bool centre);
void centerOnDesktop(QWidget *widget);
// The desktop area those use: the primary screen's, or the size given here (an invalid size goes back to
// the screen). Tests set it, as the offscreen screen has a fixed size.
QSize desktopAvailableSize();
void overrideDesktopAvailableSize(const QSize &size);

// The error box of the printouts' queries: driver and database text, class, function and line. Shows
// nothing for an error that is not set. Returns 0.
int showSqlError(const QSqlError &error, const QString &className, const QString &functionName, int line);

// main followed by " (extra)", or by a line break and "(extra)"; extra alone when main is empty.
QString joinParenthesized(const QString &extra, const QString &main, bool newline);

// The name of an attached document without the counter that was added when it was stored:
// "Plan_A_12.pdf" is shown as "Plan_A.pdf".
QString attachmentDisplayName(const QString &fileName);

QStringList intListToStringList(const QList<int> &numbers);
// Text that is not a number gives 0.
QList<int> stringListToIntList(const QStringList &texts);

// The row count under parent; with fetchAll, after the model has fetched every row.
int rowCountFetched(QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(), bool fetchAll = true);
// The model has the top-level row, fetching rows only until it has.
bool hasRowFetched(QAbstractItemModel *model, int row);

// Seconds from start to end, past midnight when end lies before start; 0 for equal times.
int secondsUntil(const QTime &start, const QTime &end);

// A date, time or date-time as the project file stores it: "yyyy-MM-dd", "HH:mm:ss", "yyyy-MM-ddTHH:mm:ss";
// null ones and other values as they are.
QVariant storedForm(const QVariant &value);
