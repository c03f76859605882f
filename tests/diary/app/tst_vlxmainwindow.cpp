/*
 * Builds real main windows and checks their docks, menus, title, recent and synchronised files,
 * report selection and closing. Dialogs are answered by a ScriptedDialogs object: a slot queues
 * the answers before the command that asks, then reads the recorded calls. Much of the state is
 * global, namely the settings and variables such as documentModified, mainWindow and the company
 * output formats, and init() brings the settings and documentModified back to a known start. A
 * window reads settings while it is constructed, so slots that depend on stored values write them
 * first. The Dropbox slots instead list their files after construction and load the list by hand.
 */
#include "diary/app/vlxlanguagewidget.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/app/vlxtipswidget.h"
#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrydatewidget.h"
#include "diary/editor/vlxentrylistwidget.h"
#include "diary/editor/vlxentryselectorwidget.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/printing/vlxprintpreviewwidget.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "diary/sync/vlxmaildialog.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QtCore/private/qobject_p.h>

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>
#include <QWidgetAction>

#include <memory>
#include <sys/stat.h>

using appfixture::documentOf;
using appfixture::DropboxWindow;
using appfixture::formAction;
using appfixture::menuTexts;

namespace {

// The objects whose slotDocumentOpened ran, in call order, while recording.
QVector<QObject *> *openedReceivers = nullptr;

// While the hook is set, Qt calls this at the start of slot calls on all kinds of objects. A
// slot's index differs from class to class, so the method is recognised by its name.
void recordSlotCall(QObject *receiver, int methodIndex, void **)
{
    if (openedReceivers && receiver->metaObject()->method(methodIndex).name() == "slotDocumentOpened")
        openedReceivers->append(receiver);
}

// Records the receivers of slotDocumentOpened while it lives, through Qt's signal-spy hook.
class OpenedReceiverRecorder
{
public:
    // The list is in place before the hook is set, and the destructor undoes both in reverse
    // order. Hook and pointer exist once per process, so only one recorder may live at a time.
    OpenedReceiverRecorder()
    {
        openedReceivers = &receivers;
        qt_register_signal_spy_callbacks(&m_callbacks);
    }
    ~OpenedReceiverRecorder()
    {
        qt_register_signal_spy_callbacks(nullptr);
        openedReceivers = nullptr;
    }

    QVector<QObject *> receivers;

private:
    // The four places are signal begin, slot begin, signal end and slot end. Only the second is
    // used, so receivers are noted in the order in which their slots start. Qt may keep just the
    // address of this set, which is why it is a member and lives as long as the recorder.
    QSignalSpyCallbackSet m_callbacks{nullptr, recordSlotCall, nullptr, nullptr};
};

// A file's action carries the full path as its data, while its text is only the file name.
// Comparing the data therefore tells apart files of the same name in different folders.
QStringList dataOf(const QMenu *menu)
{
    QStringList paths;
    for (const QAction *action : menu->actions())
        paths << action->data().toString();
    return paths;
}

// Gives the first action whose data is exactly this path, or null if there is none, which callers
// check before they trigger it.
QAction *entryFor(const QMenu *menu, const QString &path)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toString() == path)
            return action;
    }
    return nullptr;
}

// The name must be that of a label in the window, since the result of the search is used directly.
QString labelText(QObject *window, const char *name)
{
    return window->findChild<QLabel *>(QLatin1String(name))->text();
}

} // namespace

// Each slot makes its own window on the stack, so only the temporary folder and the global state
// reach from one test to the next.
class TestVLXMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
    }

    // Qt Test calls this before every test function and every data row. Recent files or a layout
    // from an earlier test would change what a new window shows, and a documentModified left true
    // would bring up the save question on closing.
    void init()
    {
        appfixture::clearSettings();
        documentModified = false;
    }

    void constructionBuildsDocksDialogsAndClock()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // An ordinary child widget counts as invisible until its window is shown, so the
        // visibility checks below tell something only after this.
        window.show();

        // Creation order: the two right docks, the photo windows and project data, then the two left docks.
        QStringList order;
        // children() lists the objects in the order in which they were added, so the loop reads
        // off the order of construction.
        for (QObject *child : window.children()) {
            if (auto *dock = qobject_cast<QDockWidget *>(child))
                order << dock->windowTitle();
            else if (qobject_cast<VLXImageManagerWidget *>(child))
                order << static_cast<QWidget *>(child)->windowTitle();
            else if (qobject_cast<VLXProjectDataWidget *>(child))
                order << QStringLiteral("project data");
        }
        QCOMPARE(order, QStringList({"Bautagesberichte", "Suche nach Datum", "Fotos Leistungsstand", "Fotos Mängel",
                                     "Fotos Behinderungen", "project data", "Druck-Ansicht", "Volltextsuche"}));

        const QList<QDockWidget *> docks = window.findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(docks.size(), 4);
        const QVector<Qt::DockWidgetArea> areas = {Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                                   Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea};
        // One vector serves both questions: the two right docks are docked and shown, the two left
        // ones floating and hidden. A floating dock still has an area, the one it belongs to when
        // docked.
        const QVector<bool> floatingAndHidden = {false, false, true, true};
        const QVector<const QMetaObject *> contents = {&VLXEntryListWidget::staticMetaObject,
                                                       &VLXEntryDateWidget::staticMetaObject,
                                                       &VLXPrintPreviewWidget::staticMetaObject,
                                                       &VLXSearchWidget::staticMetaObject};
        for (int i = 0; i < docks.size(); ++i) {
            QDockWidget *dock = docks.at(i);
            QCOMPARE(window.dockWidgetArea(dock), areas.at(i));
            QCOMPARE(dock->isFloating(), floatingAndHidden.at(i));
            QCOMPARE(dock->isHidden(), floatingAndHidden.at(i));
            QCOMPARE(dock->features(), QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                                           | QDockWidget::DockWidgetFloatable);
            // The meta-objects are compared by address, so the content must be of exactly this
            // class and not of one derived from it.
            QCOMPARE(dock->widget()->metaObject(), contents.at(i));
            QCOMPARE(dock->widget()->parent(), dock);
        }

        // Only the report list's toggle is in a menu, at the end of the View menu.
        auto *viewMenu = window.findChild<QMenu *>(QStringLiteral("menuView"));
        QCOMPARE(menuTexts(viewMenu),
                 QStringList({"Symbolleiste", "Statusleiste", "-", "Fotoalbum öffnen", "-", "Bautagesberichte"}));
        // The same action object is expected, not merely an equal text, so that the menu entry
        // really switches this dock.
        QCOMPARE(viewMenu->actions().last(), docks.first()->toggleViewAction());
        for (QDockWidget *dock : docks.mid(1)) {
            for (const QMenu *menu : window.findChildren<QMenu *>())
                QVERIFY(!menu->actions().contains(dock->toggleViewAction()));
        }
        QVERIFY(!formAction(&window, "actionViewSaveRevertButtons")->isEnabled());

        // The photo windows, project data, tips, language and mail dialogs are made hidden.
        for (QWidget *hidden : QList<QWidget *>{window.findChild<VLXProjectDataWidget *>(),
                                                window.findChild<VLXTipsWidget *>(),
                                                window.findChild<VLXLanguageWidget *>(),
                                                window.findChild<VLXMailDialog *>()}
                 + [&window] {
                       // A list of photo windows does not convert to a list of QWidget pointers,
                       // although each pointer does, so they are copied one by one.
                       QList<QWidget *> photos;
                       for (auto *photo : window.findChildren<VLXImageManagerWidget *>())
                           photos << photo;
                       return photos;
                   }()) {
            // A dialog that was not found arrives here as a null pointer and has to be caught
            // before the next lines use it.
            QVERIFY(hidden);
            QCOMPARE(hidden->parent(), &window);
            QVERIFY2(!hidden->isVisible(), hidden->metaObject()->className());
        }

        // The report-number field stands in the toolbar right before the go-to command.
        auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
        const QList<QAction *> tools = toolBar->actions();
        const int gotoIndex = tools.indexOf(formAction(&window, "actionEntryGotoNumber"));
        // value() gives null for an index outside the list. If the go-to command were missing,
        // indexOf() would give -1 and this would ask for -2; if it stood first, for -1. Both end
        // in the failed check below instead of a crash.
        auto *fieldAction = qobject_cast<QWidgetAction *>(tools.value(gotoIndex - 1));
        QVERIFY(fieldAction);
        auto *field = qobject_cast<QLineEdit *>(toolBar->widgetForAction(fieldAction));
        QVERIFY(field);
        // One width for the numbers the diary gives, which shows each whole (tried with the report commands).
        QCOMPARE(field->minimumWidth(), field->maximumWidth());
        QCOMPARE(field->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(field->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);

        QCOMPARE(formAction(&window, "actionStartSpellChecking")->text(), QStringLiteral("Rechtschreibprüfung ein"));
        QVERIFY(formAction(&window, "actionStartSpellChecking")->isVisible());
        // A menu's visibility in the menu bar belongs to its menuAction(), not to the menu widget,
        // which is invisible anyway until it pops up.
        QVERIFY(!window.findChild<QMenu *>(QStringLiteral("menuSyncFiles"))->menuAction()->isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Neues Dokument - Werklog"));
        QVERIFY(documentOf(&window)->state_new());
        QCOMPARE(dialogs.calls().size(), 0);

        // The one-second clock renews the status bar on every tick.
        QTimer *clock = nullptr;
        // The clock is recognised by its interval of 1000 ms among the timers that belong directly
        // to the window.
        for (QTimer *timer : window.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->interval() == 1000)
                clock = timer;
        }
        QVERIFY(clock);
        QVERIFY(clock->isActive());
        auto *statusBar = window.findChild<QStatusBar *>(QStringLiteral("statusBar"));
        // The message is emptied first, so that the text found below can only come from the tick.
        statusBar->clearMessage();
        // The time is taken before and after the tick because the minute may change in between:
        // with 10:59 before and 11:00 after, either text is right.
        const QString before = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        // Sending the event directly spares the test a second of waiting. It must carry the
        // timer's own id, since QTimer ignores events with another.
        QTimerEvent tick(clock->timerId());
        QCoreApplication::sendEvent(clock, &tick);
        const QString after = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        QVERIFY2(statusBar->currentMessage() == before || statusBar->currentMessage() == after,
                 qPrintable(statusBar->currentMessage()));
        QVERIFY(documentOf(&window)->closeDocument());
    }

    // The status bar's clock is there before the window's first paint, not drawn into it at the first tick.
    void clockShowsFromTheFirstPaint()
    {
        tests::ScriptedDialogs dialogs;
        const QString before = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        VLXMainWindow window;
        const QString after = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        // The event loop has not run since the window was made, so no tick can have written this
        // text; it must come from the construction itself.
        const QString shown = window.findChild<QStatusBar *>(QStringLiteral("statusBar"))->currentMessage();
        QVERIFY2(shown == before || shown == after, qPrintable(shown));
        QVERIFY(documentOf(&window)->closeDocument());
    }

    void finnishHidesTheSpellCheckingCommands()
    {
        // Stored before the window is made, because the visibility of the commands is checked
        // right after construction.
        QSettings().setValue(QStringLiteral("language"), 36);
        VLXMainWindow window;
        QVERIFY(!formAction(&window, "actionStartSpellChecking")->isVisible());
        QVERIFY(!formAction(&window, "actionStartSpellCheckerDialog")->isVisible());
        QVERIFY(documentOf(&window)->closeDocument());
    }

    void projectDataLoadsTheCompanyOutputFormats()
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("CompanyOutputFormats"));
        settings.setValue(QStringLiteral("format2Field1"), QStringLiteral("firstname"));
        settings.setValue(QStringLiteral("format2Field4InBrackets"), true);
        settings.setValue(QStringLiteral("format1Field3"), QStringLiteral("city"));
        settings.endGroup();
        // Sets the global to something other than its default. Only then does the 4 found below
        // prove that construction also resets positions that have no stored key.
        setCompanyOutputFormat1FieldIdx2(11);

        VLXMainWindow window;
        // Stored names turn into indexes: "firstname" gives 2 here and "city" gives 7 below.
        // Positions 2 and 4 of format 2 have no stored field, so their 3 and 1 are defaults; for
        // position 4 only the brackets were stored.
        QCOMPARE(companyOutputFormat2FieldIdx1(), 2);
        QCOMPARE(companyOutputFormat2FieldIdx2(), 3);
        QCOMPARE(companyOutputFormat2FieldIdx4(), 1);
        QVERIFY(companyOutputFormat2Field4InBrackets());
        QVERIFY(!companyOutputFormat2Field3InBrackets());
        // An absent key gives its default, "company" for the second position of format 1.
        QCOMPARE(companyOutputFormat1FieldIdx2(), 4);
        QCOMPARE(companyOutputFormat1FieldIdx3(), 7);
        QVERIFY(documentOf(&window)->closeDocument());
    }

    void documentSignalsReachTheComponentsInOrder()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QList<VLXImageManagerWidget *> photos = window.findChildren<VLXImageManagerWidget *>();
        QCOMPARE(photos.size(), 3);
        // Qt calls the slots of a signal in the order in which they were connected. That order
        // differs from the order of creation: the second photo window is reached before the first,
        // and the project data, made after all three, before any of them.
        const QVector<QObject *> expected = {&window,
                                             window.findChild<VLXProjectDataWidget *>(),
                                             window.findChild<VLXEntryListWidget *>(),
                                             photos.at(1),
                                             photos.at(0),
                                             photos.at(2),
                                             window.findChild<VLXEntryWidget *>(QStringLiteral("widgetEntry")),
                                             window.findChild<VLXMailDialog *>(),
                                             window.findChild<VLXSearchWidget *>()};
        QCOMPARE(photos.at(1)->windowTitle(), QStringLiteral("Fotos Mängel"));

        // Made only after the window, so that calls during its construction are not recorded and
        // the list holds those of newDocument() alone.
        OpenedReceiverRecorder recorder;
        QVERIFY(window.newDocument());
        QCOMPARE(recorder.receivers, expected);
        QVERIFY(documentOf(&window)->closeDocument());
    }

    void componentsReachTheWindowBySlotName()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        mainWindow = &window;
        // The slot is looked up by its name at run time. Renaming it would still compile, and
        // invokeMethod() would merely return false, so this check is what reveals it.
        const bool invoked = QMetaObject::invokeMethod(mainWindow, "updateCompleterLists");
        // Reset before the check, since a failing QVERIFY leaves the slot at once and the global
        // would then point to a destroyed window.
        mainWindow = nullptr;
        QVERIFY(invoked);
    }

    void photoWindowsAreDialogs()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        const QList<VLXImageManagerWidget *> photos = window.findChildren<VLXImageManagerWidget *>();
        QCOMPARE(photos.size(), 3);
        for (VLXImageManagerWidget *photo : photos) {
            QVERIFY(qobject_cast<QDialog *>(photo));
            // A dialog stays a window of its own although it has the main window as parent. A
            // plain QWidget with a parent would be embedded in it.
            QVERIFY(photo->isWindow());
        }
    }

    void titleAndHeaderFollowTheDocument()
    {
        const QString file = path(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus am See")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Neues Dokument - Werklog"));

        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Haus.wl2 - Werklog"));
        QCOMPARE(labelText(&window, "projectdataName"), QStringLiteral("Haus am See"));
        // Besides the name, projectFile() fills in the owner and the management, each made of a
        // fixed word and the project's name, so every label has a distinct text to show.
        QCOMPARE(labelText(&window, "projectdataBuldingOwner"), QStringLiteral("Bauherr Haus am See"));
        QCOMPARE(labelText(&window, "projectdataConstructionManagement"), QStringLiteral("Bauleitung Haus am See"));

        QVERIFY(window.closeDocument(false));
        // Once closed, the title drops the file name altogether. "Neues Dokument" belongs to a new
        // document, not to the absence of one.
        QCOMPARE(window.windowTitle(), QStringLiteral("Werklog"));
        QCOMPARE(labelText(&window, "projectdataName"), QString());
        QCOMPARE(labelText(&window, "projectdataBuldingOwner"), QString());
        QCOMPARE(labelText(&window, "projectdataConstructionManagement"), QString());
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void recentFilesMoveToTheFrontExceptFromTheirMenu()
    {
        const QString first = path(QStringLiteral("A.wl2"));
        const QString second = path(QStringLiteral("B.wl2"));
        QVERIFY(appfixture::projectFile(first, QStringLiteral("A")));
        QVERIFY(appfixture::projectFile(second, QStringLiteral("B")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        auto *recentMenu = window.findChild<QMenu *>(QStringLiteral("menuFileRecent"));
        QCOMPARE(recentMenu->actions().size(), 0);

        // The answers are used up in order: the first open command gets A.wl2 and the second
        // B.wl2, which leaves B.wl2 at the front of the list.
        dialogs.answerFile(first).answerFile(second);
        formAction(&window, "actionFileOpen")->trigger();
        formAction(&window, "actionFileOpen")->trigger();
        QCOMPARE(appfixture::recentFileList(), QStringList({second, first}));
        QCOMPARE(dataOf(recentMenu), QStringList({second, first}));
        QCOMPARE(recentMenu->actions().first()->text(), QStringLiteral("B.wl2"));

        QAction *entry = entryFor(recentMenu, first);
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(documentOf(&window)->filepath(), first);
        // The file opened from the menu is the current document now, yet the list keeps its order.
        // Only the save that follows moves A.wl2 to the front.
        QCOMPARE(appfixture::recentFileList(), QStringList({second, first}));

        formAction(&window, "actionFileSave")->trigger();
        QCOMPARE(appfixture::recentFileList(), QStringList({first, second}));
        QCOMPARE(dataOf(recentMenu), QStringList({first, second}));

        // Paths are compared exactly once made absolute; a new window reads the stored list.
        window.addRecentFile(m_dir->path() + QStringLiteral("/./../") + QFileInfo(m_dir->path()).fileName()
                             + QStringLiteral("/B.wl2"));
        // Differs from B.wl2 in case only and still counts as a file of its own. It goes before
        // B.wl2, which gives b.wl2, B.wl2, A.wl2.
        window.addRecentFile(path(QStringLiteral("b.wl2")));
        QCOMPARE(appfixture::recentFileList().mid(0, 3),
                 QStringList({path(QStringLiteral("b.wl2")), second, first}));
        // The two calls are the file dialogs of the open commands; opening from the menu and
        // saving asked nothing.
        QCOMPARE(dialogs.calls().size(), 2);
        QVERIFY(window.closeDocument(false));

        VLXMainWindow reopened;
        QCOMPARE(dataOf(reopened.findChild<QMenu *>(QStringLiteral("menuFileRecent"))),
                 QStringList({path(QStringLiteral("b.wl2")), second, first}));
        QVERIFY(reopened.closeDocument(false));
    }

    void reopeningTheMostRecentFileLeavesTheSettingsFileAlone()
    {
        const QString file = path(QStringLiteral("A.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("A")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        QVERIFY(window.closeDocument(false));
        // Every write of the settings file puts a new file in its place.
        const QByteArray settingsFile = QFile::encodeName(QSettings().fileName());
        // Gives the number of the file now at this path, or 0 if there is none. The check for 0
        // below makes sure that two missing files do not pass as an unchanged one.
        const auto inode = [&settingsFile] {
            struct stat info {};
            return ::stat(settingsFile.constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t written = inode();
        QVERIFY(written != 0);

        // The file already leads the list, so opening it again changes nothing that would have to
        // be stored. The unchanged inode shows that the settings were not written at all, not
        // merely written with equal content.
        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(inode(), written);
        QCOMPARE(appfixture::recentFileList(), QStringList({file}));
        QCOMPARE(dataOf(window.findChild<QMenu *>(QStringLiteral("menuFileRecent"))), QStringList({file}));
        QVERIFY(window.closeDocument(false));
    }

    void menuEntryOfAMissingFileEndsWithANewDocument()
    {
        const QString gone = path(QStringLiteral("Weg.wl2"));
        QDir(m_dir->path()).mkpath(QStringLiteral("Dropbox/Apps/Ostrana"));
        appfixture::setDropboxFolder(path(QStringLiteral("Dropbox")));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = path(QStringLiteral("Dropbox"));
        // Listed after the start-up, whose synchronisation would have removed it.
        appfixture::listSyncFiles({{gone, QDateTime(QDate(2024, 1, 2), QTime(3, 4))}});
        // Two steps are needed: the list is read from the settings first, and the menu is then
        // filled from it.
        window.loadSyncFileList();
        window.updateSyncFileMenu();
        auto *syncMenu = window.findChild<QMenu *>(QStringLiteral("menuSyncFiles"));
        QVERIFY(syncMenu->menuAction()->isVisible());
        QCOMPARE(dataOf(syncMenu), QStringList({gone}));
        QCOMPARE(syncMenu->actions().first()->text(), QStringLiteral("Weg.wl2"));

        // Its synchronisation finds neither file and ends; the open fails.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        syncMenu->actions().first()->trigger();
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(0).message.title, QStringLiteral("Dropbox Synchronisation"));
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Fehler"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Beim Öffnen des gewählten Dokuments ist ein Fehler aufgetreten!\n%1\n"
                                "Die Datei wurde nicht gefunden.")
                     .arg(QDir::toNativeSeparators(gone)));
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        // After the failed open the window holds a new document instead of being left without one.
        // The missing file enters no recent list and also leaves the menu, which hides because it
        // is empty.
        QVERIFY(documentOf(&window)->state_new());
        QCOMPARE(appfixture::recentFileList(), QStringList());
        QVERIFY(!syncMenu->menuAction()->isVisible());
        QCOMPARE(syncMenu->actions().size(), 0);
        QVERIFY(window.closeDocument(false));
    }

    void selectEntriesCollectsTheChosenReports_data()
    {
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("currentRow");
        // The ids follow the order in which the test sets its four reports, counted from 1. The
        // selection numbers are those of the dialog, from 1 for all reports to 5 for a range.
        QTest::newRow("all") << 1 << 0 << 0 << true << QList<int>({1, 2, 3, 4}) << 0;
        QTest::newRow("finished") << 2 << 0 << 0 << true << QList<int>({1, 3}) << 0;
        QTest::newRow("drafts") << 3 << 0 << 0 << true << QList<int>({2, 4}) << 0;
        // Rows count from 0 and ids from 1, so current row 2 is the report with id 3. In the next
        // row -1 means that no report is current, and nothing can be chosen.
        QTest::newRow("current") << 4 << 0 << 0 << true << QList<int>({3}) << 2;
        QTest::newRow("current without one") << 4 << 0 << 0 << false << QList<int>() << -1;
        // The range is compared with report numbers, not ids: of 2, 3, 12 and 20 only 3 and 12 lie
        // within 3 to 12, and they belong to the ids 2 and 3. Both ends are included.
        QTest::newRow("range") << 5 << 3 << 12 << true << QList<int>({2, 3}) << 0;
        // No report lies between the numbers 12 and 20, so an accepted dialog can still give
        // false.
        QTest::newRow("empty range") << 5 << 13 << 19 << false << QList<int>() << 0;
    }

    void selectEntriesCollectsTheChosenReports()
    {
        QFETCH(int, selection);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, result);
        QFETCH(QList<int>, ids);
        QFETCH(int, currentRow);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // The flag marks finished reports, here the first and the third. Numbers have gaps, a
        // draft suffix and once a letter, so that the range has to work with the numeric part.
        projectfixture::setReports(documentOf(&window), {{QStringLiteral("002"), true},
                                                         {QStringLiteral("003 (Entwurf)"), false},
                                                         {QStringLiteral("012"), true},
                                                         {QStringLiteral("020a (Entwurf)"), false}});
        window.findChild<VLXEntryWidget *>()->actionGoto(currentRow);
        // The presets can only be looked at while the dialog runs, so the callback notes the
        // result here. It stays false if no dialog comes up.
        bool presetAsExpected = false;
        dialogs.answerDialog([&](QDialog *dialog) {
            auto *selector = qobject_cast<VLXEntrySelectorWidget *>(dialog);
            // The dialog opens on "current", with the range running from the first report to the
            // last; "020a (Entwurf)" counts as 20.
            presetAsExpected = selector && !selector->parent() && selector->selection() == 4
                && selector->fromNumber() == 2 && selector->toNumber() == 20;
            selector->setSelection(selection);
            selector->setFromNumber(from);
            selector->setToNumber(to);
            return int(QDialog::Accepted);
        });
        // The 99 shows whether the list is replaced: were the ids merely appended, it would still
        // stand in front of them.
        QList<int> chosen = {99};
        QCOMPARE(window.selectEntries(chosen), result);
        QVERIFY(presetAsExpected);
        if (result)
            QCOMPARE(chosen, ids);

        // Cancelling the dialog must give false as well, even in the rows whose selection found
        // reports.
        dialogs.answerDialog(int(QDialog::Rejected));
        QVERIFY(!window.selectEntries(chosen));
        QVERIFY(window.closeDocument(false));
    }

    void selectEntriesWithoutReportsAsksNothing()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // With no reports there is nothing to offer, so the function returns false before any
        // dialog is made.
        projectfixture::setReports(documentOf(&window), {});
        QList<int> ids;
        QVERIFY(!window.selectEntries(ids));
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(window.closeDocument(false));
    }

    void scriptErrorShowsFileLineAndMessage()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok);
        // The file name contains "%1" on purpose. If the text were built by successive arg()
        // calls, the name, once inserted, would be taken for a placeholder and swallow a later
        // value; it has to appear unchanged.
        window.slot_scriptEnv_scriptErrorOccured(QStringLiteral("album%1.js"), 12, QStringLiteral("x is undefined"));
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QStringLiteral("Fehler"));
        QCOMPARE(box.text, QStringLiteral("Fehler in Datei album%1.js Zeile 12!\n\nNachricht:\nx is undefined"));
        QCOMPARE(box.parent, &window);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(window.closeDocument(false));
    }

    void settingsCommandsRunTheirDialogs_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialogClass");
        QTest::newRow("print texts") << "actionDrucktexte" << "VLXPrintTextsEditor";
        QTest::newRow("fonts") << "actionSchriftarten" << "CWlConfigDialog";
        QTest::newRow("suggestion texts") << "actionVorschlagtexte" << "CompleterEditor";
    }

    void settingsCommandsRunTheirDialogs()
    {
        QFETCH(QString, action);
        QFETCH(QString, dialogClass);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QObject *parent = nullptr;
        // The parent is noted while the dialog runs, since the test has no hold on the dialog once
        // the command has returned.
        dialogs.answerDialog([&parent](QDialog *dialog) {
            parent = dialog->parent();
            return int(QDialog::Accepted);
        });
        formAction(&window, action.toLatin1().constData())->trigger();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().dialogClass, dialogClass);
        QCOMPARE(parent, &window);
        QVERIFY(window.closeDocument(false));
    }

    void closingStoresTheLayoutAndRemovesTheReportList()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        window.show();
        // The report list is the first dock made and so the first one found. QPointer turns null
        // when its object is deleted, which lets the test follow dock and document through the
        // closing.
        QPointer<QDockWidget> reportList = window.findChildren<QDockWidget *>().first();
        QPointer<VLXDocument> document = documentOf(&window);

        // A cancelled save question keeps window and document.
        documentModified = true;
        dialogs.answer(QMessageBox::Cancel);
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(document->state_valid());
        QVERIFY(reportList);
        // A cancelled close stores no layout; that is done only once the save question has been
        // settled.
        QVERIFY(!QSettings().contains(QStringLiteral("MainWindow/geometry")));

        // Taken before closing, because the report list's dock is deleted on the way and a later
        // saveState() would describe a window without it. That the stored state equals this one
        // shows that it is saved before the dock goes.
        const QByteArray layout = window.saveState(0);
        dialogs.answer(QMessageBox::Discard);
        QVERIFY(window.close());
        QVERIFY(!document->state_valid());
        QVERIFY(reportList.isNull());
        // The geometry can be compared afterwards, as it does not depend on the docks.
        QCOMPARE(QSettings().value(QStringLiteral("MainWindow/geometry")).toByteArray(), window.saveGeometry());
        QCOMPARE(QSettings().value(QStringLiteral("MainWindow/windowState")).toByteArray(), layout);
        QCOMPARE(dialogs.calls().size(), 2);
    }

    void closingListsTheFilesWithNewerDropboxVersions()
    {
        const QDateTime lastSync(QDate(2024, 3, 1), QTime(10, 0));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Box/Apps/Ostrana")));
        QStringList listed;
        for (const QString &name : {QStringLiteral("Eins.wl2"), QStringLiteral("Zwei.wl2"), QStringLiteral("Drei.wl2")}) {
            const QString local = path(name);
            const QString copy = path(QStringLiteral("Box/Apps/Ostrana/") + name);
            QVERIFY(appfixture::projectFile(local, name));
            QVERIFY(appfixture::projectFile(copy, name));
            // The local file and its copy in the Dropbox folder get the same time as the recorded
            // last synchronisation, so at first all three pairs are in step.
            for (const QString &file : {local, copy}) {
                QFile stamp(file);
                // setFileTime() works only on an open file. ReadWrite opens it without emptying
                // it, and as nothing is written, closing does not change the time again.
                QVERIFY(stamp.open(QIODevice::ReadWrite));
                QVERIFY(stamp.setFileTime(lastSync, QFileDevice::FileModificationTime));
            }
            listed << local;
        }
        // The first changed on the other device, the third here; the second is in step.
        {
            QFile changed(path(QStringLiteral("Box/Apps/Ostrana/Eins.wl2")));
            QVERIFY(changed.open(QIODevice::ReadWrite));
            // One minute after the last synchronisation for the first file's Dropbox copy, and
            // below 90 seconds for the third file's local one. This gives one change on either
            // side and leaves Zwei.wl2 untouched.
            QVERIFY(changed.setFileTime(lastSync.addSecs(60), QFileDevice::FileModificationTime));
            QFile local(listed.at(2));
            QVERIFY(local.open(QIODevice::ReadWrite));
            QVERIFY(local.setFileTime(lastSync.addSecs(90), QFileDevice::FileModificationTime));
        }
        appfixture::setDropboxFolder(path(QStringLiteral("Box")));

        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = path(QStringLiteral("Box"));
        // Listed after the start-up, whose synchronisation would have brought them in step.
        appfixture::listSyncFiles({{listed.at(0), lastSync}, {listed.at(1), lastSync}, {listed.at(2), lastSync}});
        window.loadSyncFileList();
        // The third file is listed too, although its Dropbox copy is the older one: a change on
        // either side counts. The result keeps the order of the list.
        QCOMPARE(window.filesWithNewerDropboxVersion(), QStringList({listed.at(0), listed.at(2)}));
        dialogs.answerCustom(QStringLiteral("Abbrechen"));
        // Declining the synchronisation does not stop the closing, unlike a cancelled save
        // question.
        QVERIFY(window.close());
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.title, QStringLiteral("Dropbox Synchronisation"));
        QCOMPARE(box.text, QStringLiteral("Für folgende Dateien liegen neue Versionen vor:\n\n%1\n%2\n\n"
                                          "Dropbox-Synchronisation jetzt starten?\n")
                               .arg(listed.at(0), listed.at(2)));
        // The buttons are custom ones with their own texts, so the answer above is chosen by text
        // and not by a standard button.
        QCOMPARE(box.customButtons.size(), 2);
        QCOMPARE(box.customButtons.at(0).text, QStringLiteral("Dropbox-Synchronisation starten"));
        QCOMPARE(box.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(box.customButtons.at(1).role, QMessageBox::NoRole);
    }
};

WL_TEST_MAIN(TestVLXMainWindow)
#include "tst_vlxmainwindow.moc"
