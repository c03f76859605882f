#include "tests/diary/flows/diaryflow.h"

#include "diary/app/diarystartup.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxitemdelegate.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/modalhands.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QtPlugin>

// The program's icons and pictures are read as in the program.
Q_IMPORT_PLUGIN(PngIconEnginePlugin)
Q_IMPORT_PLUGIN(PngResourceImagePlugin)

namespace diaryflow {

namespace {

using Hands = tests::ModalHands;

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The installed layout around a bin/ folder of its own: Dictionaries/ with links to the dictionary pairs of the
// build tree, so that what a flow does to that folder stays in this test.
QString makeProgramFolder()
{
    static QTemporaryDir root;
    const QDir staged(QDir::cleanPath(tests::TestEnvironment::binFolder() + QStringLiteral("/../Dictionaries")));
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Dictionaries"));
    for (const QString &file : staged.entryList({QStringLiteral("vlx_*")}, QDir::Files)) {
        const QString target = QFileInfo(staged.filePath(file)).symLinkTarget();
        const QString link = root.filePath(QStringLiteral("Dictionaries/") + file);
        if (!QFileInfo::exists(link) && !QFile::link(target, link))
            qFatal("cannot stage the dictionary %s", qPrintable(file));
    }
    return root.filePath(QStringLiteral("bin"));
}

} // namespace

void setUpProgram()
{
    setUpDiaryApplication();
    setDiaryApplicationNames();
    VLXItemDelegate::registerFactory();
}

QString programFolder()
{
    static const QString folder = makeProgramFolder();
    return folder;
}

int run(const std::function<void(VLXMainWindow *window)> &flow, int language, Opening opening)
{
    QSettings().setValue(QStringLiteral("language"), language);
    // The update checker is not started.
    tests::ShellRecorder shell;
    appfixture::whenEventLoopRuns([flow, opening] {
        auto *window = static_cast<VLXMainWindow *>(mainWindow);
        // The splash screen took the activation; once the window shows, the user makes it fill the screen and
        // works in it. (Maximised before it shows, its first fit to the screen could race the window manager's
        // maximising, which would then take the fitted size for the window's own.)
        const bool shown = QTest::qWaitForWindowExposed(window);
        if (shown && opening == Opening::Maximised)
            window->showMaximized();
        window->activateWindow();
        if (!shown)
            QTest::qFail("the main window did not show", __FILE__, __LINE__);
        else if (!QTest::qWaitForWindowActive(window))
            QTest::qFail("the main window did not become active", __FILE__, __LINE__);
        // The window manager makes it fill the screen in its own time; a late resize would move what the flow
        // clicks and close a menu it opened.
        else if (opening == Opening::Maximised
                 && !QTest::qWaitFor([window] { return window->isMaximized() && fillsScreen(window); }))
            QTest::qFail("the main window did not fill the screen", __FILE__, __LINE__);
        else
            flow(window);
        window->closeDocument(false);
        QCoreApplication::exit(0);
    });
    DiaryStartup::Environment environment;
    environment.programFolder = programFolder();
    // The test's own arguments, such as the name of a test function to run alone, name no file to open.
    environment.arguments = QStringList{QCoreApplication::applicationFilePath()};
    return DiaryStartup::run(environment);
}

bool fillsScreen(const QWidget *window)
{
    // Frame and screen measured in the window's scaled pixels, each rounded on its own; a window whose least size
    // exceeds the screen stays larger.
    const QSize frame = window->frameGeometry().size();
    const QSize screen = window->screen()->availableGeometry().size();
    return frame.width() >= screen.width() - 1 && frame.height() >= screen.height() - 1;
}

QWidget *focused()
{
    if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000))
        QTest::qFail("no widget has the keyboard focus", __FILE__, __LINE__);
    return QApplication::focusWidget();
}

void type(const QString &text)
{
    Hands::typeKeys(text);
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    Hands::pressKey(key, modifiers);
}

void click(QWidget *widget)
{
    Hands::clickAt(widget);
}

void rightClick(QWidget *widget, const QPoint &position)
{
    Hands::clickAt(widget, position, Qt::RightButton);
}

void clickDay(QCalendarWidget *calendar, const QDate &date)
{
    calendar->setCurrentPage(date.year(), date.month());
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QAbstractItemModel *model = days->model();
    // The grid shows the days of the month's first and last weeks from the months beside it.
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const int day = index.data().toInt();
            const bool neighbour = (row == 1 && day > 20) || (row > 4 && day < 15);
            if (day == date.day() && !neighbour) {
                clickCell(days, index);
                return;
            }
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no day %1").arg(date.toString())), __FILE__, __LINE__);
}

void chooseMenu(VLXMainWindow *window, const QStringList &path)
{
    QMenuBar *bar = window->menuBar();
    QAction *entry = nullptr;
    for (QAction *action : bar->actions()) {
        if (withoutMnemonic(action->text()) == path.value(0))
            entry = action;
    }
    if (!entry) {
        QTest::qFail(qPrintable(QStringLiteral("no menu %1").arg(path.value(0))), __FILE__, __LINE__);
        return;
    }
    Hands::clickAt(bar, bar->actionGeometry(entry).center());
    QMenu *menu = nullptr;
    for (int step = 1; step < path.size(); ++step) {
        // A submenu opens above the menu whose entry was clicked.
        QMenu *const previous = menu;
        const bool opened = QTest::qWaitFor([&menu, previous] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu != previous;
        });
        if (!opened || !QTest::qWaitForWindowExposed(menu)) {
            QTest::qFail("the menu did not open", __FILE__, __LINE__);
            return;
        }
        QAction *item = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && withoutMnemonic(action->text()) == path.at(step))
                item = action;
        }
        if (!item) {
            QTest::qFail(qPrintable(QStringLiteral("no entry %1").arg(path.at(step))), __FILE__, __LINE__);
            Hands::pressKey(Qt::Key_Escape);
            return;
        }
        // The last click triggers the entry, whose dialogs the test's hands answer meanwhile.
        Hands::clickAt(menu, menu->actionGeometry(item).center());
    }
}

namespace {

void chooseProjectFile(VLXMainWindow *window, Hands &hands, const QString &entry, const QString &dialogTitle,
                       const QString &path)
{
    hands.expect(dialogTitle, Hands::chooseFile(path));
    chooseMenu(window, {QStringLiteral("Datei"), entry});
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
}

} // namespace

void saveProjectAs(VLXMainWindow *window, Hands &hands, const QString &path)
{
    chooseProjectFile(window, hands, QStringLiteral("Speichern unter"), QStringLiteral("Datei speichern"), path);
}

void openProject(VLXMainWindow *window, Hands &hands, const QString &path)
{
    chooseProjectFile(window, hands, QStringLiteral("Öffnen"), QStringLiteral("Dokument öffnen"), path);
}

void showPage(VLXMainWindow *window, const QString &title)
{
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QTabBar *bar = tabs->tabBar();
    for (int page = 0; page < tabs->count(); ++page) {
        if (withoutMnemonic(tabs->tabText(page)) == title) {
            Hands::clickAt(bar, bar->tabRect(page).center());
            QTRY_COMPARE(tabs->currentIndex(), page);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no page %1").arg(title)), __FILE__, __LINE__);
}

VLXTableView *table(VLXMainWindow *window, const char *objectName)
{
    return window->findChild<VLXTableView *>(QLatin1String(objectName));
}

QToolButton *tableButton(VLXTableView *view, const QString &toolTip)
{
    for (QToolButton *button : view->findChildren<QToolButton *>()) {
        if (withoutMnemonic(button->toolTip()) == toolTip)
            return button;
    }
    return nullptr;
}

void addRow(VLXTableView *view)
{
    const int rows = view->model()->rowCount();
    QToolButton *add = tableButton(view, QStringLiteral("Eintrag hinzufügen"));
    QVERIFY2(add, qPrintable(view->objectName()));
    click(add);
    QTRY_VERIFY2(view->model()->rowCount() == rows + 1, qPrintable(view->objectName()));
}

QModelIndex cell(VLXTableView *view, int row, const char *field)
{
    return view->model()->index(row, view->fieldIndex(field));
}

void clickCell(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    Hands::clickAt(view->viewport(), view->visualRect(index).center());
}

QWidget *openCell(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    Hands::doubleClickAt(view->viewport(), view->visualRect(index).center());
    QWidget *editor = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        QWidget *focus = QApplication::focusWidget();
        editor = focus && focus != view && view->viewport()->isAncestorOf(focus) ? focus : nullptr;
        return editor != nullptr;
    });
    if (!opened)
        QTest::qFail("the cell opened no editor", __FILE__, __LINE__);
    return editor;
}

QStringList markedWords(QTextEdit *edit)
{
    QStringList words;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << text.mid(range.start, range.length);
        }
    }
    return words;
}

} // namespace diaryflow
