#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QCalendarWidget;
class QDate;
class QModelIndex;
class QPoint;
class QTextEdit;
class QToolButton;
class QWidget;
class VLXMainWindow;
class VLXTableView;

namespace tests {
class ModalHands;
}

// The diary as a person uses it: started as its main() starts it, in German, on a program folder of the test's
// own beside the real German dictionary, and driven by keys and clicks on what the window shows.
namespace diaryflow {

// What main() does before the start-up; once per process.
void setUpProgram();
// The language the flows run in unless they name another.
constexpr int GermanLanguage = 42;
// How the user finds the window before the flow: made to fill the screen, or as the program opened it.
enum class Opening { Maximised, AsOpened };
// Runs the start-up in the language; once its window is shown and active, flow drives it. Afterwards the
// document is closed without a question and the event loop ends. The start-up's exit code.
int run(const std::function<void(VLXMainWindow *window)> &flow, int language = GermanLanguage,
        Opening opening = Opening::Maximised);
// The folder the program runs from in run(); its user dictionary lies in ../Dictionaries.
QString programFolder();

// Whether the window, frame and all, covers its screen's free area, as a maximised one does.
bool fillsScreen(const QWidget *window);
// The widget that has the keyboard focus, once there is one.
QWidget *focused();
// Keys go where the keyboard focus is, as on a desktop.
void type(const QString &text);
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks into the widget's centre.
void click(QWidget *widget);
// A right click at the position, which opens the widget's context menu.
void rightClick(QWidget *widget, const QPoint &position);

// Clicks the menu bar's menu and then its entries, through submenus, texts without mnemonics; a dialog the last
// entry opens is answered by the test's ModalHands.
void chooseMenu(VLXMainWindow *window, const QStringList &path);
// The project saved under path, or opened from it, through the file menu and the real file dialog, which the
// hands answer.
void saveProjectAs(VLXMainWindow *window, tests::ModalHands &hands, const QString &path);
void openProject(VLXMainWindow *window, tests::ModalHands &hands, const QString &path);
// Turns the calendar to the date's month and clicks the date's day.
void clickDay(QCalendarWidget *calendar, const QDate &date);
// Clicks the tab of the report editor's page.
void showPage(VLXMainWindow *window, const QString &title);
// The table of the report editor with that object name.
VLXTableView *table(VLXMainWindow *window, const char *objectName);
// The table's button with that tool tip.
QToolButton *tableButton(VLXTableView *view, const QString &toolTip);
// Clicks the table's add button and waits for the new last row.
void addRow(VLXTableView *view);
// The cell of the table's model in the row by field name.
QModelIndex cell(VLXTableView *view, int row, const char *field);
// A click into the cell.
void clickCell(QAbstractItemView *view, const QModelIndex &index);
// A double click into the cell, then waits until its editor has the keyboard focus: the editor.
QWidget *openCell(QAbstractItemView *view, const QModelIndex &index);
// The words of the edit its spell checking underlines.
QStringList markedWords(QTextEdit *edit);

} // namespace diaryflow
