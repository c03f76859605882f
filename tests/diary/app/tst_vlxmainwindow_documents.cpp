/*
 * Drives a complete main window through opening, saving, saving as, closing and Dropbox
 * synchronisation, then checks the files on disk, the state of the document and the boxes shown.
 * Before each test, init() makes a fresh folder with a local project and a Dropbox copy of the
 * same file name but another project name, so the stored name tells which version a file holds.
 * Answers to dialogs are queued before the action that asks for them and are used up in that
 * order. Failing disks, held copies and foreign locks are scoped objects, so the place of their
 * declaration decides when a fault begins and ends. Settings and documentModified are shared by
 * the whole process, so init() resets them.
 */
#include "diary/app/keypresseater.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/projectattachments.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/wleventscontroller.h"
#include "diary/document/workingcopy.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/ownerfile.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/attachmentfixture.h"
#include "tests/diary/document/filesystemfaults.h"
#include "tests/diary/document/heldcopies.h"
#include "tests/diary/document/otherprogramwrite.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/platform/files/otherprocesslock.h"
#include "tests/platform/files/sharelikemount.h"
#include "tests/diary/document/projectfiles.h"
#include "tests/diary/editor/tableviewbuttons.h"
#include "tests/support/paintedtexts.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <qpa/qwindowsysteminterface.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>

using appfixture::documentOf;
using appfixture::DropboxWindow;
using appfixture::formAction;
using appfixture::renameProject;
using appfixture::setModified;
using platform::files::OwnerFile;
using platform::ui::MessageRequest;
using tests::RecordedDialog;

namespace {

// The bus event of the report list choosing a row.
const int ReportChosenEvent = 1001;
// The dialogs with tables of their own.
enum TableDialog { TimeRecording, CompanyLists, Mail };
// Title the boxes carry when a synchronisation could not be done. Several tests compare or list
// it, and it has to match the window's wording character for character.
const QString DropboxError = QStringLiteral("Fehler Dropbox Synchronisation");
// A fixed time in the past. init() gives it to the Dropbox copy, and listLocalFile() to the local
// file and its list entry, so the three agree until a test moves one of them. A file saved during
// a test gets the present time and therefore differs from it.
const QDateTime CopyTime(QDate(2024, 4, 1), QTime(9, 30));

// Reads the name from the model of the open document, so an edit not yet saved is included.
// appfixture::storedProjectName() reads a file instead; comparing the two results tells an edit
// that is only open from one that has reached the disk.
QString openProjectName(QObject *window)
{
    return documentOf(window)->modelVlx()->valueById(1, QStringLiteral("name")).toString();
}

// Puts file dialogs and message boxes into one list in the order they appeared, since a file
// dialog has its text in the caption and a box in the title. A save as onto an existing file, for
// example, gives "Datei speichern" twice: first the dialog, then the question whether to
// overwrite.
QStringList titles(const QVector<RecordedDialog> &calls)
{
    QStringList result;
    for (const RecordedDialog &call : calls)
        result << (call.kind == RecordedDialog::File ? call.file.caption : call.message.title);
    return result;
}

// A file that cannot be opened gives the same empty array as an empty file. A comparison of two
// results therefore says something only where the file is known to exist, which is why the tests
// take the bytes of a file they have just made before they act on it.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the keys pressed in the program, and keeps them from it.
class KeyCount : public QObject
{
public:
    // Installed on the application, the filter sees a key before the window or the widget it is
    // meant for. The destructor takes it out again, so the count is tied to the lifetime of the
    // local object in a test.
    KeyCount() { qApp->installEventFilter(this); }
    ~KeyCount() override { qApp->removeEventFilter(this); }
    // Stays 0 as long as typed input is held back, and becomes 1 once the single key a test
    // injects is delivered. The tests read it at both moments.
    int presses = 0;

protected:
    // Returning true ends the delivery at the first receiver, so one key counts once and not again
    // for the focus widget and its parents. Events of other types, releases included, pass on
    // unchanged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        ++presses;
        return true;
    }
};

// Runs then after `rounds` more rounds of the event loop, each of which would have delivered the input waiting.
void afterRounds(int rounds, QObject *context, const std::function<void()> &then)
{
    // A timer of zero fires in a later pass of the event loop, and each firing starts the next
    // with one round less. With rounds = 3 the lambda runs with 3, 2 and 1, and then() is called
    // in the third. The function is captured by value because the caller's copy may be gone by
    // then; if the context object is destroyed, the chain stops.
    QTimer::singleShot(0, context, [rounds, context, then] {
        if (rounds > 1)
            afterRounds(rounds - 1, context, then);
        else
            then();
    });
}

// Another computer's diary that works on a file now.
OwnerFile::Owner otherComputersOwner()
{
    OwnerFile::Owner owner;
    owner.user = QStringLiteral("mayer");
    // This host is read back in openThatOpensNothingKeepsTheProject to show that a refused open
    // has left the other diary's owner file in place.
    owner.host = QStringLiteral("baubuero-2");
    owner.pid = 4711;
    owner.since = QDateTime(QDate(2026, 3, 2), QTime(7, 45));
    // Taken at the time of the call, so that the owner reads as one still at work. A fixed date
    // such as the one in since would grow older with the calendar.
    owner.refreshed = QDateTime::currentDateTimeUtc();
    return owner;
}

// Puts the owner's text beside the file under the name OwnerFile derives for it, so that the
// window finds a holder when it opens or overwrites the file. The QFile closes on return, which
// flushes the text, so the owner file is complete for the caller.
bool writeOwnerFile(const QString &file)
{
    QFile owner(OwnerFile::nameFor(file));
    return owner.open(QIODevice::WriteOnly) && owner.write(OwnerFile::textOf(otherComputersOwner())) > 0;
}

// The kind is compared first, because a file dialog has no message to look at. A failed comparison
// leaves only this helper: the test is marked as failed, but its remaining lines still run, so
// later failures in the same test may be mere consequences.
void compareBox(const RecordedDialog &call, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QCOMPARE(call.kind, RecordedDialog::Message);
    QCOMPARE(call.message.icon, icon);
    QCOMPARE(call.message.title, title);
    QCOMPARE(call.message.text, text);
    // A box without a parent would not belong to the window it speaks for, so a parent is demanded
    // of every box compared here.
    QVERIFY(call.message.parent);
}

} // namespace

// Qt Test calls init() before each test function and again before each row its _data() function
// adds, so rows share no files and can be run alone by name. The test functions hold local windows
// and dialog scripts, and nothing but the folder and the paths below passes from init() to them.
class TestVLXMainWindowDocuments : public QObject
{
    Q_OBJECT

private:
    // Holds the template project for the whole run. Unlike m_dir it is made once, in
    // initTestCase(), and must stay until the last window has been used.
    std::unique_ptr<QTemporaryDir> m_templateDir;
    // Replaced by init(), which also deletes the former folder with whatever the test before left
    // in it. No test may count on files of another.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;        // lokal/Haus.wl2, project "Lokal"
    QString m_dropbox;     // the Dropbox folder
    QString m_dropboxCopy; // Haus.wl2 in its app folder, project "Dropbox-Version"

    // Works only after init() has made the folder. It joins names and creates nothing, so a test
    // that wants a subfolder has to call mkpath() first.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // Lists the local file as synchronised; last synchronised at the Dropbox copy's time, or an hour before.
    // Lists the local file in step with its Dropbox copy once the window has started, so that neither the
    // start-up nor the open copies anything.
    void listLocalFile(DropboxWindow &window)
    {
        // The local file, the list entry and the Dropbox copy all carry CopyTime after this, which
        // is what makes them count as in step. The window exists already when the list is stored
        // in the settings, so it has to load the list itself in the last step; otherwise it would
        // go on with the one it started with.
        setModified(m_file, CopyTime);
        appfixture::setDropboxFolder(m_dropbox);
        appfixture::listSyncFiles({{m_file, CopyTime}});
        window.loadSyncFileList();
    }

    // The other device changes the Dropbox copy while the document is open here.
    void changeDropboxCopy() { setModified(m_dropboxCopy, CopyTime.addSecs(3600)); }

    // Opens the project in the window, from the file or, where onMount, from its copy on a mount whose disk can be
    // failed (made in mount), shows the window and puts the focus in the report's temperature field. The file opened;
    // empty where any of it failed.
    QString openOnFailableDisk(VLXMainWindow &window, bool onMount, std::unique_ptr<tests::ShareLikeMount> &mount)
    {
        // The mount is stored in the caller's pointer for two reasons: it has to outlive this
        // function, and on an empty result the caller can ask isMounted() to tell a machine
        // without FUSE, where the test is skipped, from a real failure. Callers declare the
        // pointer before the window, so the window is destroyed first.
        QString file = m_file;
        if (onMount) {
            mount = std::make_unique<tests::ShareLikeMount>(0, 0, 0, true);
            file = mount->path() + QStringLiteral("/Haus.wl2");
            if (!mount->isMounted() || !QFile::copy(m_file, file))
                return QString();
        }
        // The field has to be enabled as well as present: a disabled field takes neither focus nor
        // keys, and the typing that follows would get lost without an error.
        auto *temperature = window.findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature"));
        if (window.openDocument(file, false, true) != 0 || !temperature || !temperature->isEnabled())
            return QString();
        // The order counts here. Only in an exposed and active window does setFocus() really move
        // the input to the field, and the tests depend on that, since leaving the field is what
        // makes the program store the text typed.
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return QString();
        QApplication::setActiveWindow(&window);
        temperature->setFocus();
        return file;
    }

    // The disk of the file opened by openOnFailableDisk fails from now on, the mount's or, without one, the local
    // folder's while faults lives.
    void failDisk(tests::ShareLikeMount *mount, std::optional<tests::FileSystemFaults> &faults) const
    {
        // The two ways end differently. A failed mount stays failed until the caller calls
        // setDiskFailed(false), while the injected faults end when the caller's optional goes out
        // of scope. Callers therefore put the optional in a block and repair the mount after it.
        // The injected faults cover the whole folder "lokal", so the file, its working copy and
        // the files beside them fail together.
        if (mount)
            mount->setDiskFailed(true);
        else
            faults.emplace(path(QStringLiteral("lokal")), tests::FileSystemFaults::ReadsAndWrites, EIO);
    }

private slots:
    void initTestCase()
    {
        // The folder has to exist before its path is handed to the fixture, and both have to be
        // done before the first window is made.
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        // Cleared first, because the settings would otherwise still hold the recent files, dialog
        // folders and synchronisation list of the test before, and several tests compare those
        // lists in full.
        appfixture::clearSettings();
        // A global of the program, not a member of the window. Left true by a test that ended with
        // changes, it would make the next one meet a save question it has queued no answer for.
        documentModified = false;
        m_dir = std::make_unique<QTemporaryDir>();
        // The app folder has to be there before the copy can be written into it. Tests of a
        // missing folder remove it again themselves.
        QVERIFY(QDir().mkpath(path(QStringLiteral("Dropbox/Apps/Ostrana"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("lokal"))));
        m_file = path(QStringLiteral("lokal/Haus.wl2"));
        m_dropbox = path(QStringLiteral("Dropbox"));
        m_dropboxCopy = path(QStringLiteral("Dropbox/Apps/Ostrana/Haus.wl2"));
        // The same file name in both folders is what pairs the two files. The different project
        // names, "Lokal" and "Dropbox-Version", show afterwards which of them ended up where.
        QVERIFY(appfixture::projectFile(m_file, QStringLiteral("Lokal")));
        QVERIFY(appfixture::projectFile(m_dropboxCopy, QStringLiteral("Dropbox-Version")));
        // Set after the file is written, since writing it gives it the present time.
        setModified(m_dropboxCopy, CopyTime);
    }

    void oldFormatIsRefusedBeforeAnythingCloses_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("urlsOpened");
        QTest::newRow("no") << int(QMessageBox::No) << 0;
        QTest::newRow("download") << int(QMessageBox::Yes) << 1;
    }

    // The file named here is never created, so the refusal rests on its ending alone and comes
    // before any look at the content. The other old-format case, in
    // openThatOpensNothingKeepsTheProject, uses the ending in lower case and is refused in the
    // same way.
    void oldFormatIsRefusedBeforeAnythingCloses()
    {
        QFETCH(int, answer);
        QFETCH(int, urlsOpened);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);

        dialogs.answer(QMessageBox::StandardButton(answer));
        // openDocument() returns 0 when the file is open, 1 when it was refused with the former
        // document still open, and 2 when the former document was closed before the open failed.
        // Here it has to be 1, whichever button is chosen.
        QCOMPARE(window.openDocument(path(QStringLiteral("alt.WLG")), false, true), 1);
        compareBox(dialogs.last(), QMessageBox::Information, QStringLiteral("Dateiformat"),
                   QStringLiteral("Sie haben eine Datei mit einem alten Dateiformat ausgewählt. Wenn Sie die Datei "
                                  "öffnen möchten, muss diese in das aktuelle Format umgewandelt werden. Sie können "
                                  "dazu ein Konvertierungs-Tool von www.example.org herunterladen. Möchten Sie das "
                                  "Tool jetzt herunterladen?"));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Yes | QMessageBox::No);
        // No button is preset, so a change that made one the default would be noticed here.
        QCOMPARE(dialogs.last().message.defaultButton, QMessageBox::NoButton);
        QCOMPARE(shell.openedUrls.size(), urlsOpened);
        // Only the host is compared, and only where a page was opened at all, because first()
        // needs a list that is not empty.
        if (urlsOpened)
            QCOMPARE(shell.openedUrls.first().host(), QStringLiteral("www.example.org"));
        // The project opened before must still be the one shown: valid, at its former path and
        // named in the title.
        QVERIFY(documentOf(&window)->state_valid());
        QCOMPARE(documentOf(&window)->filepath(), m_file);
        QCOMPARE(window.windowTitle(), QStringLiteral("Haus.wl2 - Werklog"));
        QVERIFY(window.closeDocument(false));
    }

    void saveWithoutChangesWritesOnlyWhenAskedTo()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        // Taken after the open, so that anything the open itself might do to the file is not put
        // down to the save.
        const QDateTime modified = QFileInfo(m_file).lastModified();

        // The first argument of saveDocument() asks for a save as, the second tells an explicit
        // request from a save the program makes before something else. Such an implicit save of an
        // unchanged document is a success, 0, without touching the file: its time stays and no
        // backup appears.
        QCOMPARE(window.saveDocument(false, false), 0);
        QCOMPARE(QFileInfo(m_file).lastModified(), modified);
        QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".bak")));

        // File, Save writes anyway: the save in place leaves its backup, once the window has taken input again.
        formAction(&window, "actionFileSave")->trigger();
        // The write follows after the action has returned, so the test waits for the backup
        // instead of looking once. The backup serves as the sign, because saving an unchanged
        // document alters nothing in the content that could be compared.
        QTRY_VERIFY(QFileInfo::exists(m_file + QStringLiteral(".bak")));
        QCOMPARE(appfixture::recentFileList(), QStringList({m_file}));
        QVERIFY(!documentModified);
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(window.closeDocument(false));
    }

    // File, Save leaves the window as it is: the report list and the editor's tables keep their models and
    // their current rows, nothing is read anew.
    void saveInPlaceLeavesTheWindowAsItIs()
    {
        // Works with the models themselves rather than with what they show: a model thrown away
        // and built anew would show the same rows, but would lose the selection, the scroll
        // position and an edit in progress.
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        auto *list = window.findChild<QAbstractItemView *>(QStringLiteral("tableViewEntriesAll"));
        // A table of the editor's page shown.
        auto *attendees = window.findChild<QAbstractItemView *>(QStringLiteral("entrydataAcceptance"));
        QVERIFY(list && attendees);
        // Lets events left over from the open pass first, so that the models and the current row
        // noted below are the settled ones.
        QCoreApplication::processEvents();
        // A QPointer turns null when its object is deleted. A plain pointer could match by chance
        // if a new model were made at the address of the old one.
        const QPointer<QAbstractItemModel> listModel = list->model();
        const QPointer<QAbstractItemModel> attendeeModel = attendees->model();
        QVERIFY(listModel && attendeeModel);
        // Comparing the index itself is enough, as it includes the model it belongs to. After a
        // reset the list would have another current index, or none.
        const QModelIndex current = list->currentIndex();

        formAction(&window, "actionFileSave")->trigger();
        QCoreApplication::processEvents();
        // Written once the window has taken input again.
        QTRY_VERIFY(QFileInfo::exists(m_file + QStringLiteral(".bak")));
        QVERIFY(!documentModified);
        // First proves that both models still live; only then do the two comparisons below say
        // that the views still show these very objects.
        QVERIFY(listModel && attendeeModel);
        QCOMPARE(list->model(), listModel.data());
        QCOMPARE(attendees->model(), attendeeModel.data());
        QCOMPARE(list->currentIndex(), current);
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(window.closeDocument(false));
    }

    // File, Save as goes on with the window as it is, on the new file: the report shown and the search's hits
    // stay, the title names the new file, and a save in place writes it. Right after the open the models keep
    // their rows; reports made before the save make the list read anew.
    void saveAsKeepsWhatTheWindowShows_data()
    {
        QTest::addColumn<bool>("reportsMadeBefore");
        QTest::newRow("reports made before") << true;
        QTest::newRow("right after the open") << false;
    }

    // Both rows work on a file with the same reports and differ in who made them. Made in the
    // window under test they are unsaved when the save as comes; made beforehand by another window
    // they are part of the file that is opened.
    void saveAsKeepsWhatTheWindowShows()
    {
        QFETCH(bool, reportsMadeBefore);
        // Written into the file before it is opened, so that the search for "Dach" further down is
        // sure to have a hit.
        ProjectFileWriter(m_file).execute({QStringLiteral("UPDATE entry SET progress = 'Dach gedeckt'")});
        tests::ScriptedDialogs dialogs;
        // Adds two reports to the one or more the project already has, which gives the three the
        // test asks for below.
        const auto makeReports = [](VLXMainWindow *window) {
            for (int report = 0; report < 2; ++report)
                formAction(window, "actionEntryNew")->trigger();
            QCoreApplication::processEvents();
        };
        // A window of its own makes the reports, saves and closes them. It is destroyed at the end
        // of the block, so that the file is free again when the window under test opens it.
        if (!reportsMadeBefore) {
            VLXMainWindow maker;
            QCOMPARE(maker.openDocument(m_file, false, true), 0);
            makeReports(&maker);
            formAction(&maker, "actionFileSave")->trigger();
            QVERIFY(maker.closeDocument(false));
        }
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        auto *editor = window.findChild<VLXEntryWidget *>();
        if (reportsMadeBefore)
            makeReports(&window);
        VLXDocument *document = documentOf(&window);
        // The expected count for the new file is taken from the model, not written as a number, as
        // the template decides how many reports a project starts with.
        const int reports = document->modelEntryAll()->rowCount();
        QVERIFY(reports >= 3);
        auto *search = window.findChild<VLXSearchWidget *>();
        search->findChild<QLineEdit *>(QStringLiteral("lineEditSearchText"))->setText(QStringLiteral("Dach"));
        search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
        auto *tree = search->findChild<QTreeWidget *>();
        const int hits = tree->topLevelItemCount();
        QVERIFY(hits > 0);
        // Report 2 chosen in the list, which the editor follows.
        auto *list = window.findChild<QTableView *>(QStringLiteral("tableViewEntriesAll"));
        list->selectRow(1);
        QCoreApplication::processEvents();
        // The id is noted besides the row. After the list has been read anew the same row could
        // hold another report, which the row number alone would not show.
        const QVariant shownReport = document->modelEntryAll()->value(editor->currentRow(), QStringLiteral("id"));
        QCOMPARE(editor->currentRow(), 1);

        // The columns the list and the report's tables show.
        const auto shownColumns = [&window] {
            // Builds one line per table: its name, a blank, then a letter for each column, "x" for
            // shown and "-" for hidden. A table of four columns with the first and last hidden
            // ends in "-xx-". Comparing the lines before and after the save finds a column that
            // came back or went missing in any table.
            QStringList shown;
            for (const QTableView *view : window.findChildren<QTableView *>()) {
                // The window is never shown in this test, so isVisible() would be false
                // throughout. isVisibleTo() tells whether the table would be seen if the window
                // were, which leaves out tables on pages that are not in front.
                if (!view->model() || !view->isVisibleTo(&window))
                    continue;
                QString columns = view->objectName() + QLatin1Char(' ');
                for (int column = 0; column < view->model()->columnCount(); ++column)
                    columns += view->isColumnHidden(column) ? QLatin1Char('-') : QLatin1Char('x');
                shown << columns;
            }
            return shown;
        };
        QCOMPARE(list->currentIndex().row(), 1);
        const QStringList columnsBefore = shownColumns();
        QVERIFY(columnsBefore.size() > 1);
        // The list must have a hidden column to begin with, or the comparison after the save could
        // not notice that hiding was lost. value(0) gives an empty text where the table is not
        // found, so the check fails instead of reading past the end.
        QVERIFY(columnsBefore.filter(QStringLiteral("tableViewEntriesAll")).value(0).contains(QLatin1Char('-')));
        const int scrolledTo = list->verticalScrollBar()->value();
        // The number column narrowed by the user.
        const int numberColumn = document->modelEntryAll()->fieldIndex(QStringLiteral("number"));
        // A width no default would produce: a list that set its columns up again after the save
        // would fall back to its own. The width is read back afterwards because the header may
        // hold the section to a minimum.
        list->horizontalHeader()->resizeSection(numberColumn, list->columnWidth(numberColumn) - 20);
        const int numberWidth = list->columnWidth(numberColumn);

        const QString target = path(QStringLiteral("lokal/Anbau.wl2"));
        dialogs.answerFile(target);
        formAction(&window, "actionFileSaveAs")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(document->filepath(), target);
        // The row's value serves as the expected one directly: reports made before the save make
        // the models read anew, a fresh open does not. Everything compared below must hold in both
        // cases.
        QCOMPARE(document->modelsReadAnew(), reportsMadeBefore);
        QCOMPARE(documentOf(&window), document);
        QCOMPARE(window.windowTitle(), QStringLiteral("Anbau.wl2 - Werklog"));
        QVERIFY(!documentModified);
        QCOMPARE(projectfiles::reportsIn(target), reports);
        QCOMPARE(tree->topLevelItemCount(), hits);
        QCOMPARE(editor->currentRow(), 1);
        QCOMPARE(document->modelEntryAll()->value(editor->currentRow(), QStringLiteral("id")), shownReport);
        // Waited for, since the list may take its current row back in a later pass of the event
        // loop.
        QTRY_COMPARE(list->currentIndex().row(), 1);
        QVERIFY(!list->isColumnHidden(list->currentIndex().column()));
        QCOMPARE(shownColumns(), columnsBefore);
        QCOMPARE(list->verticalScrollBar()->value(), scrolledTo);
        QCOMPARE(list->columnWidth(numberColumn), numberWidth);

        // Proves that the window really works on the new file now: one more report and a plain
        // save raise the count there by one, and no second dialog asks for a name.
        formAction(&window, "actionEntryNew")->trigger();
        formAction(&window, "actionFileSave")->trigger();
        QCOMPARE(projectfiles::reportsIn(target), reports + 1);
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(window.closeDocument(false));
    }

    void saveQuestionOfAnImplicitSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("save") << int(QMessageBox::Save) << 0 << false << "Geändert";
        QTest::newRow("discard") << int(QMessageBox::Discard) << 0 << false << "Lokal";
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << 1 << true << "Lokal";
    }

    // Saving and discarding both count as done and return 0, and only cancelling returns 1, which
    // tells the caller to stop. After "discard" the document no longer counts as changed although
    // the file still says "Lokal"; after "cancel" it says "Lokal" too, but the change is still
    // open.
    void saveQuestionOfAnImplicitSave()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(bool, modifiedAfter);
        QFETCH(QString, storedName);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Geändert"));

        dialogs.answer(QMessageBox::StandardButton(answer));
        // The second argument is false, so this is a save on the way to something else, which asks
        // first. The same call with true would save without the question.
        QCOMPARE(window.saveDocument(false, false), result);
        compareBox(dialogs.last(), QMessageBox::Question, QStringLiteral("Dokument geändert"),
                   QStringLiteral("Das Dokument wurde geändert. Möchten Sie die Änderungen speichern?"));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(dialogs.last().message.defaultButton, QMessageBox::NoButton);
        QCOMPARE(documentModified, modifiedAfter);
        // Read from the file, because the window shows the new name until it is closed, whatever
        // the answer was.
        QCOMPARE(appfixture::storedProjectName(m_file), storedName);
        QVERIFY(window.closeDocument(false));
    }

    void untitledSaveGoesToTheSaveAsDialog()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // An empty file name stands for a cancelled dialog. The save then returns 1 and the
        // document stays untitled, as the checks below show.
        dialogs.answerFile(QString());
        QCOMPARE(window.saveDocument(false, true), 1);
        const RecordedDialog asked = dialogs.last();
        QCOMPARE(asked.kind, RecordedDialog::File);
        QCOMPARE(asked.file.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(asked.file.caption, QStringLiteral("Datei speichern"));
        QCOMPARE(asked.file.filter, QStringLiteral("Werklog (*.wl2)"));
        // The settings were cleared in init(), so no folder is remembered yet and the dialog
        // starts in the home folder.
        QCOMPARE(asked.file.directory, QDir::homePath());
        QVERIFY(documentOf(&window)->state_new());
        QCOMPARE(window.windowTitle(), QStringLiteral("Neues Dokument - Werklog"));

        const QString target = path(QStringLiteral("Neu/Bau.wl2"));
        // The folder has to exist: the test answers the dialog with a path and the save writes
        // straight to it.
        QVERIFY(QDir().mkpath(path(QStringLiteral("Neu"))));
        dialogs.answerFile(target);
        formAction(&window, "actionFileSave")->trigger();
        QCOMPARE(window.windowTitle(), QStringLiteral("Bau.wl2 - Werklog"));
        QVERIFY(QFileInfo::exists(target));
        // The settings file has the folder and the file once what the save left for later is written.
        platform::files::DeferredSideFiles::settle();
        // What is remembered is the folder of the file, not the file itself.
        QCOMPARE(QSettings().value(QStringLiteral("fileDialogPaths/DBSavePath")).toString(), path(QStringLiteral("Neu")));
        QCOMPARE(appfixture::recentFileList(), QStringList({target}));
        QVERIFY(window.closeDocument(false));
    }

    // The program ended by closing its window right after a save as: the settings file the next start reads has
    // the new file first among the recent ones, and its folder for the next save dialog.
    void saveAsRightBeforeTheEndReachesTheSettings()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        const QString target = path(QStringLiteral("Neu/Bau.wl2"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("Neu"))));
        dialogs.answerFile(target);
        formAction(&window, "actionFileSaveAs")->trigger();
        QCOMPARE(documentOf(&window)->filepath(), target);
        // In contrast to the test before, nothing here calls settle(): closing the window alone
        // has to bring the postponed settings to the disk.
        QVERIFY(window.close());
        // Made after the close, so the values come from what the program stored and not from an
        // object that was open before. The file opened first has moved to second place in the
        // list.
        const QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("recentFileList")).toStringList(), QStringList({target, m_file}));
        QCOMPARE(settings.value(QStringLiteral("fileDialogPaths/DBSavePath")).toString(), path(QStringLiteral("Neu")));
    }

    void savingAReadOnlyFileOffersSaveAs()
    {
        tests::ScriptedDialogs dialogs;
        // Declared before the window, so the file stays protected until the window is gone.
        appfixture::ReadOnlyFiles readOnly({m_file});
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok); // the document's own read-only notice on opening
        QCOMPARE(window.openDocument(m_file, false, true), 0);

        // Custom buttons are chosen by their text. Cancelling the offer returns 1, as cancelling a
        // file dialog does.
        dialogs.answerCustom(QStringLiteral("Abbrechen"));
        QCOMPARE(window.saveDocument(false, true), 1);
        // Copied, since the dialogs that follow in this test become the last call.
        const RecordedDialog box = dialogs.last();
        compareBox(box, QMessageBox::Question, QStringLiteral("Dokument speichern"),
                   QStringLiteral("Das Dokument kann nicht gespeichert werden, da die Datei\n%1\nschreibgeschützt "
                                  "ist.\n\nMöchten Sie die Änderungen in einer neuen Datei speichern?")
                       .arg(QDir::toNativeSeparators(m_file)));
        // The box works with buttons of its own, so the standard buttons have to be empty; a
        // standard button added by mistake would show up in the last comparison of this group.
        QCOMPARE(box.message.customButtons.size(), 2);
        QCOMPARE(box.message.customButtons.at(0).text, QStringLiteral("Speichern unter"));
        QCOMPARE(box.message.customButtons.at(0).role, QMessageBox::AcceptRole);
        QCOMPARE(box.message.customButtons.at(1).role, QMessageBox::RejectRole);
        QCOMPARE(box.message.buttons, QMessageBox::StandardButtons(QMessageBox::NoButton));

        // "Speichern unter" starts the dialog at the read-only file.
        const QString copy = path(QStringLiteral("Kopie.wl2"));
        dialogs.answerCustom(QStringLiteral("Speichern unter")).answerFile(copy);
        // The save returns 0 when the document reached another file. From there on it belongs to
        // the copy, and the protected file plays no part any more.
        QCOMPARE(window.saveDocument(false, true), 0);
        QCOMPARE(dialogs.last().file.directory, m_file);
        QCOMPARE(documentOf(&window)->filepath(), copy);
        QCOMPARE(window.windowTitle(), QStringLiteral("Kopie.wl2 - Werklog"));
        QVERIFY(window.closeDocument(false));
    }

    // The project's folder or file gone while it is open, as when a stick is pulled: the offer to save elsewhere names
    // what is missing, and the new file holds the edits, also one made after the loss.
    void vanishedFileOffersSaveAsWithTheReason_data()
    {
        QTest::addColumn<bool>("folderGone");
        QTest::addColumn<bool>("explicitRequest");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text"); // %1 the file, %2 its folder
        const QString offer = QStringLiteral("\n\nMöchten Sie die Änderungen in einer neuen Datei speichern?");
        QTest::newRow("folder, saved")
            << true << true << "Dokument speichern"
            << "Das Dokument kann nicht gespeichert werden, da der Ordner\n%2\nder Datei\n%1\nnicht mehr vorhanden ist."
                   + offer;
        QTest::newRow("file, saved") << false << true << "Dokument speichern"
                                     << "Das Dokument kann nicht gespeichert werden, da die Datei\n%1\nnicht mehr "
                                        "vorhanden ist."
                                            + offer;
        QTest::newRow("folder, before something else")
            << true << false << "Dokument geändert"
            << "Das Dokument wurde geändert.\nDer Ordner \n%2\nder Datei \n%1\nist jedoch nicht mehr vorhanden." + offer;
        QTest::newRow("file, before something else")
            << false << false << "Dokument geändert"
            << "Das Dokument wurde geändert.\nDie Datei \n%1\nist jedoch nicht mehr vorhanden." + offer;
    }

    // Four cases from two choices: whether the folder or just the file is lost, and whether the
    // user asked for the save or the program makes it before something else. The second choice
    // changes title and wording of the box, but not the way out of it.
    void vanishedFileOffersSaveAsWithTheReason()
    {
        QFETCH(bool, folderGone);
        QFETCH(bool, explicitRequest);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // A folder of its own, so that it can be removed as a whole without touching the other
        // files of the test.
        const QString stick = path(QStringLiteral("Stick"));
        const QString file = stick + QStringLiteral("/Haus.wl2");
        QVERIFY(QDir().mkpath(stick));
        QVERIFY(QFile::copy(m_file, file));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        // Pulled once the open has taken up the working copy.
        QVERIFY(documentOf(&window)->awaitWorkingCopy());
        QVERIFY(folderGone ? QDir(stick).removeRecursively() : QFile::remove(file));
        // This edit is made after the loss. That it is found in the new file at the end shows that
        // the document can still be changed and read without its folder.
        renameProject(&window, QStringLiteral("Nach dem Verlust"));

        const QString target = path(QStringLiteral("Platte.wl2"));
        dialogs.answerCustom(QStringLiteral("Speichern unter")).answerFile(target);
        QCOMPARE(window.saveDocument(false, explicitRequest), 0);
        // Both queued answers must have been used; an answer left over would mean that one of the
        // two dialogs never came.
        QCOMPARE(dialogs.pendingAnswers(), 0);
        // The texts for a lost file have no place for the folder. replace() leaves them as they
        // are, where arg() with two values would complain about one too many.
        compareBox(dialogs.calls().first(), QMessageBox::Question, title,
                   QString(text)
                       .replace(QLatin1String("%1"), QDir::toNativeSeparators(file))
                       .replace(QLatin1String("%2"), QDir::toNativeSeparators(stick)));
        QCOMPARE(documentOf(&window)->filepath(), target);
        QVERIFY(window.closeDocument(false));
        QCOMPARE(appfixture::storedProjectName(target), QStringLiteral("Nach dem Verlust"));
    }

    void changedReadOnlyFileBeforeANewDocument_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::newRow("discard") << "Verwerfen" << true << false;
        QTest::newRow("cancel") << "Abbrechen" << false << true;
    }

    // newDocument() returns whether the open document was replaced. Discarding makes a new,
    // unchanged document; cancelling leaves the read-only file open and the change pending, so the
    // three expected values move together.
    void changedReadOnlyFileBeforeANewDocument()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, modifiedAfter);
        tests::ScriptedDialogs dialogs;
        appfixture::ReadOnlyFiles readOnly({m_file});
        VLXMainWindow window;
        // Answers the notice that the file is read-only, which comes with the open and not with
        // the question under test.
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        // Setting the flag is enough to bring up the question. No real edit is needed, as the
        // content of the file is not looked at here.
        documentModified = true;

        dialogs.answerCustom(answer);
        QCOMPARE(window.newDocument(), replaced);
        const RecordedDialog box = dialogs.last();
        compareBox(box, QMessageBox::Question, QStringLiteral("Dokument geändert"),
                   QStringLiteral("Das Dokument wurde geändert.\nDie Datei \n%1\nist jedoch schreibgeschützt.\n\n"
                                  "Möchten Sie die Änderungen in einer neuen Datei speichern?")
                       .arg(QDir::toNativeSeparators(m_file)));
        // Three ways out instead of the two of an explicit save: save to a new file, discard, or
        // cancel. Their roles are compared in the order the buttons are added.
        QCOMPARE(box.message.customButtons.size(), 3);
        QCOMPARE(box.message.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(box.message.customButtons.at(1).role, QMessageBox::NoRole);
        QCOMPARE(box.message.customButtons.at(2).role, QMessageBox::RejectRole);
        QCOMPARE(documentOf(&window)->state_new(), replaced);
        QCOMPARE(documentModified, modifiedAfter);
        QVERIFY(window.closeDocument(false));
    }

    // An open that opens nothing leaves the project open as it was, its changes included: no save question is
    // asked before the file chosen is found to open, and no new document is made.
    void openThatOpensNothingKeepsTheProject_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("says");
        QTest::newRow("dialog cancelled") << QString() << QString() << QString();
        QTest::newRow("missing") << "Fehlt.wl2" << "Fehler" << "Die Datei wurde nicht gefunden.";
        QTest::newRow("not a project") << "Text.wl2" << "Datei-Fehler" << "ist kein Werklog-Projekt";
        QTest::newRow("damaged") << "Defekt.wl2" << "Datei-Fehler" << "ist beschädigt";
        QTest::newRow("held by another diary") << "Belegt.wl2" << "Datei-Warnung"
                                               << "ist in einem anderen laufenden Werklog geöffnet: mayer";
        QTest::newRow("old format") << "Alt.wlg" << "Dateiformat" << "alten Dateiformat";
    }

    // The files are made for each row, whichever one it chooses, while the missing and the
    // old-format names are left without a file on purpose. The common part at the end is the point
    // of the test: whatever the reason for the refusal, path, name, change and title stay the
    // same.
    void openThatOpensNothingKeepsTheProject()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, refusal);
        QFETCH(QString, says);
        const QString damaged = path(QStringLiteral("lokal/Defekt.wl2"));
        QVERIFY(QFile::copy(m_file, damaged));
        // A page in the middle is wiped, so the beginning still looks like a project. The file is
        // therefore reported as damaged, while the text file next to it is reported as no project
        // at all.
        QVERIFY(projectfiles::zeroPage(damaged, projectfiles::pageCount(damaged) / 2));
        QFile text(path(QStringLiteral("lokal/Text.wl2")));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Kein Projekt, nur eine Zeile Text.\n") > 0);
        text.close();
        const QString held = path(QStringLiteral("lokal/Belegt.wl2"));
        QVERIFY(appfixture::projectFile(held, QStringLiteral("Belegt")));
        QVERIFY(writeOwnerFile(held));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Geändert"));
        QVERIFY(documentModified);

        dialogs.answerFile(chosen.isEmpty() ? QString() : path(QStringLiteral("lokal/") + chosen));
        // The box for the old format asks whether to download a tool and needs a No; the others
        // only inform and take an Ok.
        if (!refusal.isEmpty())
            dialogs.answer(refusal == QLatin1String("Dateiformat") ? QMessageBox::No : QMessageBox::Ok);
        formAction(&window, "actionFileOpen")->trigger();
        QStringList expected({"Dokument öffnen"});
        if (!refusal.isEmpty())
            expected << refusal;
        // The list has no "Dokument geändert" in it: the project has unsaved changes, but nothing
        // may ask about them before the chosen file is known to open.
        QCOMPARE(titles(dialogs.calls()), expected);
        QVERIFY2(dialogs.last().message.text.contains(says), qPrintable(dialogs.last().message.text));
        QCOMPARE(documentOf(&window)->filepath(), m_file);
        QVERIFY(documentOf(&window)->state_valid());
        QCOMPARE(openProjectName(&window), QStringLiteral("Geändert"));
        QVERIFY(documentModified);
        QCOMPARE(window.windowTitle(), QStringLiteral("Haus.wl2 - Werklog"));
        // The file still has its old name, so the change was neither lost nor quietly saved on the
        // way.
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal"));
        QVERIFY(QFileInfo::exists(m_file + QStringLiteral(".workingcopy")));
        QVERIFY(OwnerFile::ownerOf(held)->host == otherComputersOwner().host);

        // The changes are still asked about before the project is closed.
        dialogs.answer(QMessageBox::Save);
        // With true, closeDocument() asks about changes before it closes. Many tests end with
        // false, which closes without a question and drops what is unsaved.
        QVERIFY(window.closeDocument(true));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Geändert"));
    }

    // The save question comes once the file chosen is found to open; cancelled, it leaves everything as it was.
    void openAsksAboutTheChangesOnceTheFileOpens_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("opened");
        QTest::newRow("save") << int(QMessageBox::Save) << "Geändert" << true;
        QTest::newRow("discard") << int(QMessageBox::Discard) << "Lokal" << true;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << "Lokal" << false;
    }

    // With an unsaved change, a file that can be opened leads to the question, and the answer
    // decides about both files. "Discard" opens the other file and leaves "Lokal" stored; "cancel"
    // also leaves "Lokal" stored, but the changed project stays open.
    void openAsksAboutTheChangesOnceTheFileOpens()
    {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        QFETCH(bool, opened);
        const QString other = path(QStringLiteral("lokal/Anderes.wl2"));
        QVERIFY(appfixture::projectFile(other, QStringLiteral("Anderes")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Geändert"));

        dialogs.answerFile(other).answer(QMessageBox::StandardButton(answer));
        formAction(&window, "actionFileOpen")->trigger();
        // The order of the two titles matters: the file is chosen first and the question follows.
        QCOMPARE(titles(dialogs.calls()), QStringList({"Dokument öffnen", "Dokument geändert"}));
        QCOMPARE(documentOf(&window)->filepath(), opened ? other : m_file);
        QCOMPARE(openProjectName(&window), opened ? QStringLiteral("Anderes") : QStringLiteral("Geändert"));
        QCOMPARE(appfixture::storedProjectName(m_file), stored);
        // A working copy lies beside a file as long as it is open, so its presence tells whether
        // the first project was closed.
        QCOMPARE(QFileInfo::exists(m_file + QStringLiteral(".workingcopy")), !opened);
        QVERIFY(window.closeDocument(false));
    }

    void missingFileLeavesTheDocumentOpen()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok);
        // The result is 1: the untitled document the window started with is still there, and the
        // name that could not be opened does not enter the list of recent files.
        QCOMPARE(window.openDocument(path(QStringLiteral("Fehlt.wl2")), false, true), 1);
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Fehler"),
                   QStringLiteral("Beim Öffnen des gewählten Dokuments ist ein Fehler aufgetreten!\n%1\n"
                                  "Die Datei wurde nicht gefunden.")
                       .arg(QDir::toNativeSeparators(path(QStringLiteral("Fehlt.wl2")))));
        QVERIFY(documentOf(&window)->state_new());
        QCOMPARE(window.windowTitle(), QStringLiteral("Neues Dokument - Werklog"));
        QCOMPARE(appfixture::recentFileList(), QStringList());
    }

    // A file that is no project says so in one box of its own. An empty one is refused before the document open
    // before is closed, which stays open; a damaged one closes it.
    void refusedFileIsReportedInOneBox_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("result");
        QTest::newRow("empty file") << QByteArray() << "Datei-Fehler" << 1;
        QTest::newRow("text file") << QByteArray("Kein Projekt, nur eine Zeile Text.\n") << "Datei-Fehler" << 2;
    }

    // The two rows differ in how far the open gets. The empty file is turned down at once with
    // result 1; the line of text is found out only after the former document was closed, result 2.
    // One box has to do in both cases.
    void refusedFileIsReportedInOneBox()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, title);
        QFETCH(int, result);
        const QString file = path(QStringLiteral("Fremd.wl2"));
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(content), content.size());
        written.close();
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(file, false, true), result);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, title);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        // Ties the result to the state: 1 means the former document is still open, 2 that none is.
        QCOMPARE(documentOf(&window)->state_valid(), result == 1);
        QCOMPARE(appfixture::recentFileList(), QStringList());
    }

    void failedSaveKeepsTheChanges()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        documentModified = true;
        // A working copy that another running diary works on already bears the target's name.
        const QString target = path(QStringLiteral("Belegt.wl2"));
        // The file has to exist before another process can lock it, and it is closed here so that
        // this process has no handle on it when that happens.
        QFile taken(target + QStringLiteral(".workingcopy"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        const tests::OtherProcessLock inUse(taken.fileName(), 0x40000000, 1);
        // Checked before the save, as the test would prove nothing if the lock had not been
        // obtained.
        QVERIFY(inUse.isHeld());

        // Refused before anything is written, with the box that names the other diary.
        dialogs.answerFile(target).answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(true, true), 1);
        // The first title is the save dialog, which mid(1) skips, so exactly one box may follow
        // it.
        QCOMPARE(titles(dialogs.calls()).mid(1), QStringList({"Datei-Warnung"}));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Die Datei %1 ist in einem anderen laufenden Werklog geöffnet: %2.\nSchließen Sie "
                                "die Datei dort, bevor Sie sie hier öffnen oder unter ihrem Namen speichern.")
                     .arg(QDir::toNativeSeparators(target), projectfiles::holderText(inUse.pid())));
        // The refusal leaves everything with the old file: the change is still pending, the path
        // is unchanged and the target is not in the list of recent files.
        QVERIFY(documentModified);
        QCOMPARE(documentOf(&window)->filepath(), m_file);
        QCOMPARE(appfixture::recentFileList(), QStringList({m_file}));
        QVERIFY(window.closeDocument(false));
    }

    void failedWriteOfAnEditStopsWhatWouldLoseIt_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("input/output error") << EIO << "Ein-/Ausgabefehler beim Zugriff auf den Datenträger";
        QTest::newRow("read-only file system") << EROFS << "Das Dateisystem ist schreibgeschützt";
        QTest::newRow("full disk") << ENOSPC << "Auf dem Datenträger ist kein Platz mehr frei";
    }

    // The working copy's disk refuses the write of an edit: save, printing and going to another report stop, each
    // with one box naming the reason, and so do a save as whose dialog is cancelled and a close cancelled at its
    // question; the field keeps the text and the document stays changed. Once the disk writes again, the save takes
    // the edit into the file.
    void failedWriteOfAnEditStopsWhatWouldLoseIt()
    {
        // The same unsaved text is pushed through one command after another. That works without
        // typing it again because a refused command must leave the field, the report shown and the
        // changed state exactly as they were, and this is checked after each one.
        QFETCH(int, error);
        QFETCH(QString, reason);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        const QString workingCopy = documentOf(&window)->filepath_working_copy();
        const QString elsewhere = path(QStringLiteral("Anderswo.wl2"));
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // All bytes of the file are kept for the comparison after the failures. A count of rows
        // would miss a partial write.
        const QByteArray saved = file.readAll();
        file.close();
        auto *editor = window.findChild<VLXEntryWidget *>();
        formAction(&window, "actionEntryNew")->trigger();
        // Two reports: the new one and the other.
        const int report = editor->currentRow();
        // With two reports exactly one of the neighbours exists, so the two answers must differ.
        // It also secures the arithmetic below: for row 1 the other report is 1 - 1 = 0, for row 0
        // it is 1.
        QVERIFY(report >= 0 && editor->hasPrevious() != editor->hasNext());
        const int other = 1 - report;
        auto *temperature = window.findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature"));
        QVERIFY(temperature && temperature->isEnabled());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        temperature->setFocus();
        // The keys mark the document as changed, as in the program.
        KeyPressEater keys;
        // The filter stays in place until keys is destroyed at the end of the test, as Qt drops
        // the filters of a deleted object.
        QCoreApplication::instance()->installEventFilter(&keys);
        QTest::keyClicks(temperature, QStringLiteral("12 Grad"));
        QVERIFY(documentModified);

        // The one text expected from all the commands. It names the working copy and not the file,
        // since that is where the write failed, and the reason comes from the row.
        const QString box = QStringLiteral("Speicher-Fehler:Die Änderungen am Bericht konnten nicht in die Arbeitskopie "
                                           "%1 geschrieben werden: %2\n\nSie bleiben im Bericht stehen. Speichern "
                                           "und Drucken sind erst wieder möglich, wenn sie geschrieben werden konnten. "
                                           "Mit 'Speichern unter' auf einem anderen Datenträger werden sie mit dem "
                                           "Dokument gespeichert.")
                                .arg(QDir::toNativeSeparators(workingCopy), reason);
        {
            // Writes to the working copy alone fail, and only inside this block. Reading goes on,
            // so the window can still show the report, and the end of the block stands for the
            // disk working again.
            const tests::FileSystemFaults faults(workingCopy, tests::FileSystemFaults::Writes, error);
            const std::function<void()> commands[] = {
                [&] { formAction(&window, "actionFileSave")->trigger(); },
                [&] {
                    // Queued behind the Ok for the error box, so the box has to come first and the
                    // cancelled file dialog second.
                    dialogs.answerFile(QString());
                    QCOMPARE(window.saveDocument(true, true), 1);
                },
                [&] { formAction(&window, "actionFilePDFCurEntry")->trigger(); },
                [&] { formAction(&window, "actionFilePrintCurEntry")->trigger(); },
                [&] {
                    // The direction depends on where the new report stands: if the other one has
                    // the lower row it is the previous, otherwise the next.
                    formAction(&window, other < report ? "actionEntryGotoPrevious" : "actionEntryGotoNext")->trigger();
                },
                // A report chosen in the report list.
                [&] {
                    // The event is posted and not handled at once, so the events have to be
                    // processed before the box can have appeared.
                    WlEventsController::instance()->post(ReportChosenEvent, other);
                    QCoreApplication::processEvents();
                },
            };
            for (const auto &command : commands) {
                // Removes the calls recorded for the command before, so that the single box
                // expected below belongs to this command.
                dialogs.clear();
                dialogs.answer(QMessageBox::Ok);
                command();
                QCOMPARE(dialogs.messageTexts(), QStringList{box});
                QCOMPARE(dialogs.calls().first().message.icon, QMessageBox::Critical);
                QCOMPARE(temperature->text(), QStringLiteral("12 Grad"));
                QCOMPARE(editor->currentRow(), report);
                QVERIFY(documentModified);
            }
            dialogs.clear();
            // Two answers, as closing goes on after the error box to the question about the
            // changes. Cancelling that one keeps the window, and close() reports false.
            dialogs.answer(QMessageBox::Ok).answerCustom(QStringLiteral("Abbrechen"));
            QVERIFY(!window.close());
            QCOMPARE(titles(dialogs.calls()), QStringList({"Speicher-Fehler", "Dokument geändert"}));
            QCOMPARE(dialogs.messageTexts().first(), box);
            QCOMPARE(temperature->text(), QStringLiteral("12 Grad"));
            QVERIFY(documentOf(&window)->state_valid());
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        // No failed attempt may have touched the file. That no backup exists either shows that no
        // save had got as far as replacing it.
        QCOMPARE(file.readAll(), saved);
        file.close();
        QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".bak")));
        QVERIFY(!QFileInfo::exists(elsewhere));

        dialogs.clear();
        // Nothing is typed again: the text still standing in the field is what the save has to
        // write, now without a box.
        formAction(&window, "actionFileSave")->trigger();
        QCOMPARE(dialogs.calls().size(), 0);
        QVERIFY(!documentModified);
        QCOMPARE(ProjectFileReader(m_file).rows(QStringLiteral("SELECT count(*) FROM entry WHERE env_temperature = "
                                                               "'12 Grad'")),
                 QStringList{"1"});
        QVERIFY(window.closeDocument(false));
    }

    // The disk of the working copy and the file fails under an edit: after the box, File, Save as onto another disk
    // saves the document with the edit and goes on with the new file; the failing disk's working copy stays.
    void editRefusedByAFailingDiskGoesWithSaveAsToAnotherDisk()
    {
        // Here the whole disk fails, for reading as well. The new file can be complete only if
        // everything needed is in memory already, which is why the pages are read in beforehand.
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        const QString workingCopy = documentOf(&window)->filepath_working_copy();
        const QString target = path(QStringLiteral("Stick/Haus.wl2"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("Stick"))));
        // Counted while the file can still be read, for the comparison with the new file.
        const int reports = ProjectFileReader(m_file).rows(QStringLiteral("SELECT count(*) FROM entry")).value(0).toInt();
        // What the connection read before the disk failed is what it can give: here every page.
        QVERIFY(QSqlQuery(VLXDocument::database()).exec(QStringLiteral("PRAGMA quick_check")));
        auto *temperature = window.findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature"));
        QVERIFY(temperature && temperature->isEnabled());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        temperature->setFocus();
        KeyPressEater keys;
        QCoreApplication::instance()->installEventFilter(&keys);
        QTest::keyClicks(temperature, QStringLiteral("12 Grad"));
        {
            // Covers the whole folder "lokal" with the file and its working copy. The target lies
            // beside that folder and can be written.
            const tests::FileSystemFaults faults(path(QStringLiteral("lokal")), tests::FileSystemFaults::ReadsAndWrites,
                                                 EIO);
            // The error box comes before the file dialog: the edit is tried on the failing disk
            // first, and the save as goes on in spite of the refusal.
            dialogs.answer(QMessageBox::Ok).answerFile(target);
            formAction(&window, "actionFileSaveAs")->trigger();
            QCOMPARE(titles(dialogs.calls()), QStringList({"Speicher-Fehler", "Datei speichern"}));
        }
        QCOMPARE(documentOf(&window)->filepath(), target);
        QVERIFY(!documentModified);
        QCOMPARE(temperature->text(), QStringLiteral("12 Grad"));
        // The number of reports has to be the same as before, so the new file holds the whole
        // document and not just the report that was edited.
        QCOMPARE(ProjectFileReader(target).rows(QStringLiteral("SELECT count(*) FROM entry")),
                 QStringList{QString::number(reports)});
        QCOMPARE(ProjectFileReader(target).rows(QStringLiteral("SELECT count(*) FROM entry WHERE env_temperature = "
                                                               "'12 Grad'")),
                 QStringList{"1"});
        QCOMPARE(appfixture::recentFileList().value(0), target);
        // The working copy on the failed disk must survive the change to the new file. It is
        // looked up after the block, when the folder can be read again.
        QVERIFY(QFileInfo::exists(workingCopy));
        // The old file knows nothing of the edit, as the save as went past it.
        QCOMPARE(ProjectFileReader(m_file).rows(QStringLiteral("SELECT count(*) FROM entry WHERE env_temperature = "
                                                               "'12 Grad'")),
                 QStringList{"0"});
        QVERIFY(window.closeDocument(false));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".workingcopy")));
    }

    // Two choices give four rows, because a failing system call and a failing device are not the
    // same: on the mount, the system's own cache gives no help either.
    void closingOnAFailingDiskKeepsEverythingForTheNextOpen_data()
    {
        // The connection holds every page of the working copy when the disk fails.
        QTest::addColumn<bool>("allRead");
        // The file lies on a mount whose disk fails beneath it, which serves no read from the system's cache.
        QTest::addColumn<bool>("onMount");
        QTest::newRow("pages in the cache") << true << false;
        QTest::newRow("pages dropped from the cache") << false << false;
        QTest::newRow("mount, pages in the cache") << true << true;
        QTest::newRow("mount, pages dropped from the cache") << false << true;
    }

    // The disk of the working copy and the file fails after the open: the field left goes to the user's folder, told
    // once. Save as is offered only where the whole document can still be read; where it cannot, the boxes say so and
    // say what stays where. Closing works, naming what stays unsaved where; once the disk is back, the next open
    // of the file in this diary shows the report with the typed text.
    void closingOnAFailingDiskKeepsEverythingForTheNextOpen()
    {
        // Goes through the whole life of an edit on a failed disk: kept elsewhere when the field
        // is left, refused for a new table row, named in the question on closing, and brought back
        // by the next open. The value of allRead decides at each step whether a save as is still
        // on offer.
        QFETCH(bool, allRead);
        QFETCH(bool, onMount);
        std::unique_ptr<tests::ShareLikeMount> mount;
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        const QString file = openOnFailableDisk(window, onMount, mount);
        // The mount is checked before the file name, since without FUSE the name is empty as well
        // and the test would fail instead of being skipped.
        if (mount && !mount->isMounted())
            QSKIP("FUSE cannot mount here");
        QVERIFY(!file.isEmpty());
        // Computed from the file's path before the disk fails, as the checks need the place even
        // when the folder can no longer be read.
        const QString inUserFolder = WorkingCopy(file).fieldJournalInUserFolder();
        const QString workingCopy = documentOf(&window)->filepath_working_copy();
        auto *temperature = window.findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature"));
        {
            // quick_check goes through the whole database, so with a working disk all of its pages
            // are read once. In the other rows shrink_memory further down does the opposite and
            // frees what the connection had cached, so that later reads have to go to the failed
            // disk.
            if (allRead)
                QVERIFY(QSqlQuery(VLXDocument::database()).exec(QStringLiteral("PRAGMA quick_check")));
            KeyPressEater keys;
            QCoreApplication::instance()->installEventFilter(&keys);
            // The pages the connection read are dropped from its cache, as the system's cache keeps none on a
            // failed disk.
            if (!allRead)
                QVERIFY(QSqlQuery(VLXDocument::database()).exec(QStringLiteral("PRAGMA shrink_memory")));
            std::optional<tests::FileSystemFaults> faults;
            failDisk(mount.get(), faults);
            QTest::keyClicks(temperature, QStringLiteral("12 Grad"));
            // Queued before the key that causes the box. Tab takes the focus from the field, and
            // that is when its text is to be stored.
            dialogs.answer(QMessageBox::Ok);
            QTest::keyClick(temperature, Qt::Key_Tab);
            QTRY_COMPARE(dialogs.calls().size(), 1);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Speicher-Fehler"));
            // Two places are named: the journal beside the working copy, which could not be
            // written, and the one in the user's folder, which takes the text instead. The file is
            // named as well, because its next open brings the text back.
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Die Eingaben im Bericht konnten nicht in %1 gesichert werden: Ein-/Ausgabefehler "
                                    "beim Zugriff auf den Datenträger\n\nSie werden stattdessen in %2 gesichert und "
                                    "beim nächsten Öffnen der Datei %3 wieder angeboten, auch nach einem Absturz oder "
                                    "wenn das Dokument ohne Speichern geschlossen wird.")
                         .arg(QDir::toNativeSeparators(workingCopy + QStringLiteral(".fields")),
                              QDir::toNativeSeparators(inUserFolder), QDir::toNativeSeparators(file)));
            QVERIFY(QFileInfo::exists(inUserFolder));

            // The document's own account of what is kept where. It is fetched once and then looked
            // for in the boxes, so they must all tell the same story.
            const QString kept = documentOf(&window)->keptWhileDiskFails();
            QVERIFY(kept.contains(QDir::toNativeSeparators(inUserFolder)));
            // "+" of a table, whose row takes its id from the working copy, names why it adds none, and what is
            // kept where.
            auto *editor = window.findChild<VLXEntryWidget *>();
            dialogs.clear();
            dialogs.answer(QMessageBox::Ok);
            editor->slot_entrydataWorkforce_addButtonClicked();
            // The closing sentence depends on whether the document can still be read in full. If
            // so, a save as is recommended; otherwise it is ruled out, with the reason.
            QCOMPARE(dialogs.messageTexts(),
                     QStringList{QStringLiteral("Speicher-Fehler:Die neue Zeile konnte nicht angelegt werden, da die "
                                                "Arbeitskopie %1 nicht geschrieben werden kann: Ein-/Ausgabefehler "
                                                "beim Zugriff auf den Datenträger\n\n%2 %3")
                                     .arg(QDir::toNativeSeparators(workingCopy), kept,
                                          allRead ? QStringLiteral("Mit 'Speichern unter' auf einem anderen "
                                                                   "Datenträger werden sie mit dem Dokument "
                                                                   "gespeichert.")
                                                  : QStringLiteral("'Speichern unter' ist nicht möglich, da das "
                                                                   "Dokument nicht mehr ganz aus der Arbeitskopie "
                                                                   "gelesen werden kann: Ein-/Ausgabefehler beim "
                                                                   "Zugriff auf den Datenträger."))});
            if (!allRead) {
                // The editor's box says that a save as cannot read the document, and no file is asked for.
                dialogs.clear();
                dialogs.answer(QMessageBox::Ok);
                formAction(&window, "actionFileSaveAs")->trigger();
                QCOMPARE(titles(dialogs.calls()), QStringList({"Speicher-Fehler"}));
                QVERIFY(dialogs.last().message.text.contains(
                    QStringLiteral("'Speichern unter' ist nicht möglich, da das Dokument nicht mehr ganz aus der "
                                   "Arbeitskopie gelesen werden kann: Ein-/Ausgabefehler beim Zugriff auf den "
                                   "Datenträger")));
            }
            dialogs.clear();
            // One Ok for the box about the unsaved edit, then the button that closes without
            // saving.
            dialogs.answer(QMessageBox::Ok).answerCustom(QStringLiteral("Schließen"));
            QVERIFY(window.closeDocument(true));
            QCOMPARE(titles(dialogs.calls()), QStringList({"Speicher-Fehler", "Dokument geändert"}));
            for (const tests::RecordedDialog &call : dialogs.calls()) {
                QVERIFY(call.message.text.contains(QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger")));
                // "malformed" is part of SQLite's message for a damaged database. A disk that
                // cannot be read must not be reported as a damaged file, which would suggest that
                // the project itself is lost.
                QVERIFY(!call.message.text.contains(QStringLiteral("malformed")));
            }
            const platform::ui::MessageRequest &question = dialogs.last().message;
            QStringList buttons;
            for (const platform::ui::CustomButton &button : question.customButtons)
                buttons << button.text;
            // The button for a save as disappears where it could not succeed. The user then has
            // only the choice between closing and staying.
            QCOMPARE(buttons, allRead ? QStringList({"Speichern unter", "Schließen", "Abbrechen"})
                                      : QStringList({"Schließen", "Abbrechen"}));
            QVERIFY(question.text.contains(kept));
            QVERIFY(question.text.contains(allRead ? QStringLiteral("Mit 'Speichern unter' auf einem anderen "
                                                                    "Datenträger werden sie jetzt gespeichert.")
                                                   : QStringLiteral("'Speichern unter' ist nicht möglich")));
            // Closing has to work although nothing could be written, or the user would be caught
            // in the window.
            QVERIFY(!documentOf(&window)->state_valid());
        }
        // The disk is back.
        if (mount)
            mount->setDiskFailed(false);
        // Both parts have to survive the close: the working copy with the earlier changes, and the
        // journal with the text of the field.
        QVERIFY(QFileInfo::exists(workingCopy));
        QVERIFY(QFileInfo::exists(inUserFolder));
        dialogs.clear();
        dialogs.answer(QMessageBox::Ok);
        // Opened by the same window and process, so this is also the case in which the diary meets
        // its own leftovers.
        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(titles(dialogs.calls()), QStringList({"Wiederhergestellte Änderungen"}));
        // The deliberate close is named, not a crash.
        QVERIFY2(dialogs.last().message.text.startsWith(
                     QStringLiteral("Beim letzten Schließen der Datei %1 konnten die Änderungen nicht gespeichert "
                                    "werden: Ein-/Ausgabefehler beim Zugriff auf den Datenträger. Was dabei nicht "
                                    "gespeichert war, ist wieder da:\n\n")
                         .arg(QDir::toNativeSeparators(file))),
                 qPrintable(dialogs.last().message.text));
        QCOMPARE(temperature->text(), QStringLiteral("12 Grad"));
        QCOMPARE(window.saveDocument(false, true), 0);
        // The recovered text must be more than something the field shows: after a save it is in
        // the file.
        QCOMPARE(ProjectFileReader(file).rows(QStringLiteral("SELECT count(*) FROM entry WHERE env_temperature = "
                                                             "'12 Grad'")),
                 QStringList{"1"});
        // Once the text is safe in the project, its copy in the user's folder is removed. A
        // leftover would be offered again at the next open.
        QVERIFY(!QFileInfo::exists(inUserFolder));
        QVERIFY(window.closeDocument(false));
    }

    void addingARowOnAFailingDiskKeepsWhatWasTyped_data()
    {
        // The file lies on a mount whose disk fails beneath it, which serves no read from the system's cache.
        QTest::addColumn<bool>("onMount");
        QTest::newRow("system calls failing") << false;
        QTest::newRow("mount") << true;
    }

    // Typed into a field and straight on to "+" of a table while the disk fails: the row is refused with the disk's
    // reason, the typed field is kept in the user's folder before the box names it there, and once the document is
    // closed and the disk is back, the open brings the field back.
    void addingARowOnAFailingDiskKeepsWhatWasTyped()
    {
        // The risk lies in the speed: the field loses the focus and the table asks for a row in
        // one go, while nothing has been stored yet. The text must be kept before the second box
        // claims that it is.
        QFETCH(bool, onMount);
        std::unique_ptr<tests::ShareLikeMount> mount;
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        const QString file = openOnFailableDisk(window, onMount, mount);
        if (mount && !mount->isMounted())
            QSKIP("FUSE cannot mount here");
        QVERIFY(!file.isEmpty());
        const QString inUserFolder = WorkingCopy(file).fieldJournalInUserFolder();
        const QString workingCopy = QDir::toNativeSeparators(documentOf(&window)->filepath_working_copy());
        auto *temperature = window.findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature"));
        auto *workforce = window.findChild<VLXTableView *>(QStringLiteral("entrydataWorkforce"));
        QVERIFY(workforce);
        QToolButton *plus = tableViewButton(workforce, QStringLiteral("Eintrag hinzufügen"));
        QVERIFY(plus);
        // The table's page shows it filled, then the field's page takes the input.
        auto *pages = window.findChild<VLXEntryWidget *>()->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        QVERIFY(pages);
        QWidget *tablePage = window.findChild<QWidget *>(QStringLiteral("tabData2"));
        QWidget *fieldPage = pages->currentWidget();
        // The page with the table is brought to the front once while the disk still works, so that
        // its model is there and its rows can be counted. Going back to the field's page
        // afterwards restores the starting point.
        pages->setCurrentWidget(tablePage);
        QVERIFY(workforce->model());
        const int rows = workforce->model()->rowCount();
        pages->setCurrentWidget(fieldPage);
        // Set again, because changing the pages took the focus away from the field.
        temperature->setFocus();
        KeyPressEater keys;
        QCoreApplication::instance()->installEventFilter(&keys);
        // Frees the pages read so far, so that reading fails too. This is why the text expected
        // below rules out a save as.
        QVERIFY(QSqlQuery(VLXDocument::database()).exec(QStringLiteral("PRAGMA shrink_memory")));
        {
            std::optional<tests::FileSystemFaults> faults;
            failDisk(mount.get(), faults);
            QTest::keyClicks(temperature, QStringLiteral("12 Grad"));
            // The table's page, which takes the focus from the field, and its "+" at once.
            pages->setCurrentWidget(tablePage);
            // One Ok for each box: the first reports the field that was left, the second the row
            // that could not be added.
            dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
            plus->click();
            QCOMPARE(titles(dialogs.calls()), QStringList({"Speicher-Fehler", "Speicher-Fehler"}));
            QVERIFY(QFileInfo::exists(inUserFolder));
            const QString reason = QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger");
            // The working copy holds the changes since the last save, the file in the user's
            // folder the text of the field. The box names both and the project file, whose next
            // open brings them together.
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Die neue Zeile konnte nicht angelegt werden, da die Arbeitskopie %1 nicht "
                                    "geschrieben werden kann: %2\n\nDie Änderungen seit dem letzten Speichern bleiben "
                                    "ungespeichert in der Arbeitskopie %1, die Eingaben im Bericht in %3. Beim "
                                    "nächsten Öffnen der Datei %4 werden sie wieder angeboten, sobald ihr Datenträger "
                                    "wieder erreichbar ist. 'Speichern unter' ist nicht möglich, da das Dokument "
                                    "nicht mehr ganz aus der Arbeitskopie gelesen werden kann: %2.")
                         .arg(workingCopy, reason, QDir::toNativeSeparators(inUserFolder),
                              QDir::toNativeSeparators(file)));
            // A row refused must not stay in the table as an empty line, as it has no id from the
            // working copy.
            QCOMPARE(workforce->model()->rowCount(), rows);
            QCOMPARE(temperature->text(), QStringLiteral("12 Grad"));

            dialogs.clear();
            dialogs.answer(QMessageBox::Ok).answerCustom(QStringLiteral("Schließen"));
            QVERIFY(window.closeDocument(true));
            QVERIFY(!documentOf(&window)->state_valid());
        }
        if (mount)
            mount->setDiskFailed(false);
        dialogs.clear();
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(file, false, true), 0);
        QCOMPARE(titles(dialogs.calls()), QStringList({"Wiederhergestellte Änderungen"}));
        QCOMPARE(temperature->text(), QStringLiteral("12 Grad"));
        // The refused row does not turn up after the recovery either, while the typed field does.
        QCOMPARE(workforce->model()->rowCount(), rows);
        QCOMPARE(window.saveDocument(false, true), 0);
        QCOMPARE(ProjectFileReader(file).rows(QStringLiteral("SELECT count(*) FROM entry WHERE env_temperature = "
                                                             "'12 Grad'")),
                 QStringList{"1"});
        QVERIFY(window.closeDocument(false));
    }

    void otherTablesRefuseANewRowOnAFailingDisk_data()
    {
        // The dialog holding the table, made by the command that opens it, the table, and the button that adds
        // to it: its "+" where empty.
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("button");
        QTest::newRow("time recording") << int(TimeRecording) << QStringLiteral("tableViewTimeRecording") << QString();
        QTest::newRow("company list 1") << int(CompanyLists) << QStringLiteral("tableViewCompanies1") << QString();
        QTest::newRow("company list 2") << int(CompanyLists) << QStringLiteral("tableViewCompanies2") << QString();
        QTest::newRow("address lists") << int(Mail) << QStringLiteral("tableViewAddresslist") << QString();
        QTest::newRow("address list entries") << int(Mail) << QStringLiteral("tableViewAddresslistItem") << QString();
        QTest::newRow("address list entries from the companies")
            << int(Mail) << QStringLiteral("tableViewAddresslistItem") << QStringLiteral("pushButtonImportCompanies");
    }

    // "+" of the tables in the dialogs, or filling one, while the disk fails: the row is refused with the disk's
    // reason, as in the report's tables, and the table keeps its rows.
    void otherTablesRefuseANewRowOnAFailingDisk()
    {
        // Each row picks a dialog, a table in it and a button. The dialogs run their own event
        // loop, so the clicking has to happen in a function that is called while the dialog is
        // open.
        QFETCH(int, dialog);
        QFETCH(QString, table);
        QFETCH(QString, button);
        std::unique_ptr<tests::ShareLikeMount> noMount;
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        const QString file = openOnFailableDisk(window, false, noMount);
        QVERIFY(!file.isEmpty());
        const QString workingCopy = QDir::toNativeSeparators(documentOf(&window)->filepath_working_copy());
        // Tells afterwards how far the function below got. A QVERIFY cannot be used in a lambda
        // that returns a value, so each stage notes its possible failure here and an empty text at
        // the end means success. If the dialog never opens, this first text remains.
        QString fault = QStringLiteral("the dialog did not open");
        const auto clickPlus = [&](QDialog *shown) {
            // Shown, so that the mail dialog binds its lists.
            shown->show();
            auto *view = shown->findChild<VLXTableView *>(table);
            fault = QStringLiteral("no table");
            if (!view)
                return 0;
            // The table of address entries is disabled as long as no list is chosen, so a list is
            // added first. The disk still works at this point, and the refusal tested later is
            // that of the entry.
            if (!view->isEnabled()) {
                // The entries of a new list, which the dialog then shows.
                tableViewButton(shown->findChild<VLXTableView *>(QStringLiteral("tableViewAddresslist")),
                                QStringLiteral("Eintrag hinzufügen"))
                    ->click();
            }
            QAbstractButton *plus = button.isEmpty()
                                        ? tableViewButton(view, QStringLiteral("Eintrag hinzufügen"))
                                        : static_cast<QAbstractButton *>(shown->findChild<QPushButton *>(button));
            fault = QStringLiteral("no \"+\" or no rows");
            if (!plus || !view->model())
                return 0;
            // Counted after the preparation above, so that only the refused row is measured.
            const int rows = view->model()->rowCount();
            QSqlQuery(VLXDocument::database()).exec(QStringLiteral("PRAGMA shrink_memory"));
            std::optional<tests::FileSystemFaults> faults;
            // The faults live in this function, so the disk works again before the dialog returns
            // and the window can be closed normally.
            failDisk(nullptr, faults);
            plus->click();
            fault = view->model()->rowCount() == rows ? QString() : QStringLiteral("a row was added");
            shown->hide();
            return 0;
        };
        // The answers are queued in the order they are needed: the dialog itself, for the address
        // entries one further question that gets a No, and last the Ok for the refusal.
        dialogs.answerDialog(clickPlus);
        if (table == QStringLiteral("tableViewAddresslistItem"))
            dialogs.answer(QMessageBox::No);
        dialogs.answer(QMessageBox::Ok);
        if (dialog == TimeRecording) {
            auto *workforce = window.findChild<VLXTableView *>(QStringLiteral("entrydataWorkforce"));
            QVERIFY(workforce);
            const int entry = documentOf(&window)->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
            // The signal is sent directly instead of by a click in the table. It carries the id of
            // the first report, which the dialog needs to know whose times it shows.
            emit workforce->mouseClick4TimeRecording(0, 1, entry);
        } else {
            formAction(&window, dialog == CompanyLists ? "actionSettingsCompanyList" : "actionEntrySendAsEmail")
                ->trigger();
        }
        // An answer left in the queue would mean that the box with the refusal never came.
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const RecordedDialog box = dialogs.last();
        QCOMPARE(box.message.title, QStringLiteral("Speicher-Fehler"));
        QVERIFY2(box.message.text.startsWith(
                     QStringLiteral("Die neue Zeile konnte nicht angelegt werden, da die Arbeitskopie %1 nicht "
                                    "geschrieben werden kann: Ein-/Ausgabefehler beim Zugriff auf den Datenträger\n\n"
                                    "Die Änderungen seit dem letzten Speichern bleiben ungespeichert in der "
                                    "Arbeitskopie %1")
                         .arg(workingCopy)),
                 qPrintable(box.message.text));
        // Only the parts common to all the dialogs are compared. Whether a save as is still
        // possible may differ, so the sentence about it is just looked for, not compared word by
        // word.
        QVERIFY2(box.message.text.contains(QStringLiteral("Beim nächsten Öffnen der Datei %1 werden sie wieder "
                                                          "angeboten")
                                               .arg(QDir::toNativeSeparators(file)))
                     && box.message.text.contains(QStringLiteral("'Speichern unter'")),
                 qPrintable(box.message.text));
        QVERIFY(window.closeDocument(false));
    }

    // Another program replaced the file since the open: File, Save asks, and keeping both saves the document under
    // a name chosen in the save dialog, leaving the other program's file as it is.
    void fileChangedByAnotherProgramIsSavedUnderAnotherName()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Geändert"));
        const QString restored = path(QStringLiteral("lokal/Wiederhergestellt.wl2"));
        QVERIFY(appfixture::projectFile(restored, QStringLiteral("Wiederhergestellt")));
        // The new file is put in place by removing the old one and renaming another to its name.
        // The path is the same, but it is a different file, as a restore from a backup would leave
        // it.
        QVERIFY(QFile::remove(m_file) && QFile::rename(restored, m_file));

        const QString target = path(QStringLiteral("lokal/Haus 2.wl2"));
        dialogs.answerCustom(QStringLiteral("Unter anderem Namen speichern")).answerFile(target);
        formAction(&window, "actionFileSave")->trigger();
        QCOMPARE(titles(dialogs.calls()), QStringList({"Datei-Warnung", "Datei speichern"}));
        QCOMPARE(dialogs.calls().first().message.customButtons.size(), 2);
        // The other program's version is untouched, and the document is stored under the new name;
        // neither of the two has overwritten the other.
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Wiederhergestellt"));
        QCOMPARE(appfixture::storedProjectName(target), QStringLiteral("Geändert"));
        QCOMPARE(documentOf(&window)->filepath(), target);
        QCOMPARE(window.windowTitle(), QStringLiteral("Haus 2.wl2 - Werklog"));
        QCOMPARE(appfixture::recentFileList(), QStringList({target, m_file}));
        QVERIFY(!documentModified);
        QVERIFY(window.closeDocument(false));
    }

    // File, Save as onto a name beside which a crashed session left its working copy: taking it up closes the
    // document, whose changes the user saves first, and opens that file with the session's edits.
    void saveAsOntoALeftWorkingCopyTakesItUp()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Geändert"));
        const QString target = path(QStringLiteral("lokal/Halle.wl2"));
        QVERIFY(appfixture::projectFile(target, QStringLiteral("Halle gespeichert")));
        // The working copy is a complete project of its own with another name, and no process
        // holds it, which is how a crash leaves one. The name later tells the session's edits from
        // what was saved.
        QVERIFY(appfixture::projectFile(target + QStringLiteral(".workingcopy"), QStringLiteral("Halle ungespeichert")));

        // The five answers belong to the five titles below in order: the file, the overwriting,
        // the taking up, the save of the open document, and the notice about what was recovered.
        dialogs.answerFile(target).answer(QMessageBox::Yes).answerCustom(QStringLiteral("Übernehmen"));
        dialogs.answer(QMessageBox::Save).answer(QMessageBox::Ok);
        formAction(&window, "actionFileSaveAs")->trigger();
        QCOMPARE(titles(dialogs.calls()), QStringList({"Datei speichern", "Datei speichern", "Datei-Warnung",
                                                       "Dokument geändert", "Wiederhergestellte Änderungen"}));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Geändert"));
        QCOMPARE(documentOf(&window)->filepath(), target);
        QCOMPARE(openProjectName(&window), QStringLiteral("Halle ungespeichert"));
        // Taking the edits up does not save them. The file keeps its saved version, and the
        // recovered one is open as a changed document.
        QCOMPARE(appfixture::storedProjectName(target), QStringLiteral("Halle gespeichert"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Halle.wl2 - Werklog"));
        QVERIFY(window.closeDocument(false));
    }

    // A program started anew opens a file whose working copy a crash left with edits: closing the window right
    // after the box asks about them as after any edit. Discarding leaves the file and its backup as they were,
    // cancelling keeps the window and the edits, saving writes them.
    void closeAfterTakingUpACrashsEditsAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Ja") << int(QMessageBox::Save);
        QTest::newRow("Nein") << int(QMessageBox::Discard);
        QTest::newRow("Abbrechen") << int(QMessageBox::Cancel);
    }

    void closeAfterTakingUpACrashsEditsAsks()
    {
        // The file is never edited in this process. The changes come from the working copy alone,
        // yet the document has to count as changed, or closing would drop them without a question.
        QFETCH(int, answer);
        const QString backup = m_file + QStringLiteral(".bak");
        QVERIFY(appfixture::projectFile(backup, QStringLiteral("Gesichert")));
        QVERIFY(appfixture::projectFile(m_file + QStringLiteral(".workingcopy"), QStringLiteral("Ungespeichert")));
        // Taken before the window exists: the bytes of the project and of its backup as the crash
        // left them.
        const QByteArray file = fileContent(m_file);
        const QByteArray saved = fileContent(backup);
        // As in a process that has seen no edit yet.
        documentModified = false;
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        QCOMPARE(titles(dialogs.calls()), QStringList({"Wiederhergestellte Änderungen"}));

        // Clears the box of the recovery from the record, so that the question is the one title
        // expected after the close.
        dialogs.clear();
        dialogs.answer(QMessageBox::StandardButton(answer));
        // Only cancelling keeps the window. close() then returns false, and the test closes the
        // document itself in the last branch.
        QCOMPARE(window.close(), answer != QMessageBox::Cancel);
        QCOMPARE(titles(dialogs.calls()), QStringList({"Dokument geändert"}));
        switch (answer) {
        case QMessageBox::Save:
            QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Ungespeichert"));
            // A save moves the former content of the file into the backup, so the backup now
            // equals the file as it was before, and no longer the old backup.
            QCOMPARE(fileContent(backup), file);
            break;
        case QMessageBox::Discard:
            QCOMPARE(fileContent(m_file), file);
            QCOMPARE(fileContent(backup), saved);
            // Discarding also removes the working copy. If it stayed, the next open would offer
            // the discarded edits again.
            QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".workingcopy")));
            break;
        default:
            QCOMPARE(fileContent(m_file), file);
            QCOMPARE(fileContent(backup), saved);
            QCOMPARE(openProjectName(&window), QStringLiteral("Ungespeichert"));
            QVERIFY(documentModified);
            QVERIFY(window.closeDocument(false));
            break;
        }
    }

    // A file another diary holds is refused before the question whether to overwrite it, which the save as asks
    // itself; nothing is written where the user keeps the file.
    void saveAsOntoAnExistingFile_data()
    {
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::newRow("held by another diary") << true << int(QMessageBox::Ok) << false;
        QTest::newRow("kept") << false << int(QMessageBox::No) << false;
        QTest::newRow("overwritten") << false << int(QMessageBox::Yes) << true;
    }

    // Three ways for a save as onto a name in use: refused because another diary has the file,
    // declined by the user, or agreed to. Only the last may change the target, and only then does
    // the document move to it.
    void saveAsOntoAnExistingFile()
    {
        QFETCH(bool, held);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        const QString target = path(QStringLiteral("lokal/Halle.wl2"));
        QVERIFY(appfixture::projectFile(target, QStringLiteral("Halle")));
        if (held)
            QVERIFY(writeOwnerFile(target));
        // Kept as bytes, so that even a change that leaves the project's name alone would be
        // noticed.
        const QByteArray before = fileContent(target);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Geändert"));

        dialogs.answerFile(target).answer(QMessageBox::StandardButton(answer));
        formAction(&window, "actionFileSaveAs")->trigger();
        QCOMPARE(titles(dialogs.calls()), QStringList({"Datei speichern", held ? "Datei-Warnung" : "Datei speichern"}));
        // The system's dialog would otherwise ask about overwriting on its own. The user would get
        // the question twice, and the first time before anyone had checked whether the file is
        // held.
        QVERIFY(dialogs.calls().first().file.options.testFlag(QFileDialog::DontConfirmOverwrite));
        const QString native = QDir::toNativeSeparators(target);
        if (held) {
            QVERIFY(dialogs.last().message.text.startsWith(
                QStringLiteral("Die Datei %1 ist in einem anderen laufenden Werklog geöffnet: ").arg(native)));
        } else {
            compareBox(dialogs.last(), QMessageBox::Question, QStringLiteral("Datei speichern"),
                       QStringLiteral("Die Datei %1 existiert bereits. Soll sie überschrieben werden?").arg(native));
            // No is preset, so that the Enter key alone does not overwrite a file.
            QCOMPARE(dialogs.last().message.defaultButton, QMessageBox::No);
        }
        QCOMPARE(documentOf(&window)->filepath(), saved ? target : m_file);
        QCOMPARE(appfixture::storedProjectName(target), saved ? QStringLiteral("Geändert") : QStringLiteral("Halle"));
        if (!saved)
            QCOMPARE(fileContent(target), before);
        // After a refusal the change is still pending, and it is cleared only where the save was
        // done.
        QCOMPARE(documentModified, !saved);
        QVERIFY(window.closeDocument(false));
    }

    // Saved as, the project takes the documents its rows attach into the new file's folder, with a counter past
    // their numbers; the former folder stays as it was. One that cannot be copied is named in one box, and the
    // save is done all the same.
    void saveAsTakesTheAttachedDocumentsAlong_data()
    {
        QTest::addColumn<bool>("oneMissing");
        QTest::newRow("all there") << false;
        QTest::newRow("one missing") << true;
    }

    void saveAsTakesTheAttachedDocumentsAlong()
    {
        // The folder beside the project gets two documents, of which a row names one. Only that
        // one and the counter may arrive in the new folder; the loose file stays where it is.
        QFETCH(bool, oneMissing);
        const QString folder = path(QStringLiteral("lokal/Haus_files"));
        QVERIFY(QDir().mkpath(folder));
        attachmentfixture::writeFile(folder + QStringLiteral("/Plan_00001.pdf"), "%PDF Plan");
        attachmentfixture::writeFile(folder + QStringLiteral("/Lose_00002.txt"), "keiner Zeile angehängt");
        attachmentfixture::writeFile(folder + QStringLiteral("/counter.txt"), attachmentfixture::counterBytes("3"));
        const QString row = QStringLiteral(
            "INSERT INTO entry_constructionmaterial (id, entry_id, material, process, material_temperature, "
            "conditions, workflow, note, document) VALUES (%1, 1, 'Beton', '', 0, '', '', '', '%2')");
        QStringList rows({row.arg(900001).arg(QStringLiteral("Plan_00001.pdf"))});
        // A row that names a file which does not exist, so that one copy is sure to fail while the
        // other succeeds.
        if (oneMissing)
            rows << row.arg(900002).arg(QStringLiteral("Fehlt_00003.pdf"));
        ProjectFileWriter(m_file).execute(rows);
        // The list is taken after the files are made, to show at the end that the save as has
        // copied them and not moved them.
        const QStringList before = QDir(folder).entryList(QDir::Files);
        QVERIFY(QDir().mkpath(path(QStringLiteral("neu"))));
        const QString target = path(QStringLiteral("neu/Neu.wl2"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(m_file, false, true), 0);

        dialogs.answerFile(target);
        if (oneMissing)
            dialogs.answer(QMessageBox::Ok);
        formAction(&window, "actionFileSaveAs")->trigger();
        const QString copied = path(QStringLiteral("neu/Neu_files"));
        if (oneMissing) {
            // The warning comes after the save and does not undo it. The checks that follow are
            // the same with and without a missing document.
            QCOMPARE(titles(dialogs.calls()), QStringList({"Datei speichern", "Dokumente nicht kopiert"}));
            compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dokumente nicht kopiert"),
                       QStringLiteral("Nicht alle angehängten Dokumente wurden in den Ordner\n%1\nkopiert.\n\n"
                                      "Nicht kopiert:\nFehlt_00003.pdf")
                           .arg(QDir::toNativeSeparators(copied)));
        } else {
            QCOMPARE(titles(dialogs.calls()), QStringList({"Datei speichern"}));
        }
        QCOMPARE(documentOf(&window)->filepath(), target);
        QVERIFY(!documentModified);
        QCOMPARE(appfixture::storedProjectName(target), QStringLiteral("Lokal"));
        // Sorted without regard to case, which puts "counter.txt" before "Plan_00001.pdf" whatever
        // order the file system uses.
        QCOMPARE(QDir(copied).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase),
                 QStringList({"counter.txt", "Plan_00001.pdf"}));
        QCOMPARE(attachmentfixture::readAll(copied + QStringLiteral("/Plan_00001.pdf")), QByteArray("%PDF Plan"));
        QCOMPARE(attachmentfixture::readAll(copied + QStringLiteral("/counter.txt")),
                 attachmentfixture::counterBytes(QStringLiteral("3")));
        // The name in the row must lead to the copy when it is looked up from the new project, so
        // the folder has to follow the naming of the new file.
        QVERIFY(!ProjectAttachments(target).fileFor(QStringLiteral("Plan_00001.pdf")).isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::Files), before);
        QCOMPARE(attachmentfixture::readAll(folder + QStringLiteral("/counter.txt")),
                 attachmentfixture::counterBytes(QStringLiteral("3")));
        QVERIFY(window.closeDocument(false));
    }

    // A file another program keeps writing past the open's wait: one box says so, and nothing is opened.
    void fileBeingWrittenIsRefusedWithOneBox()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // Held well past the wait, also on a slow machine, until the test ends it.
        OtherProgramWrite writer(m_file,
                                 {"PRAGMA cache_size = 10", "BEGIN", "CREATE TABLE ballast (b BLOB)",
                                  "INSERT INTO ballast SELECT randomblob(3000) FROM (WITH RECURSIVE n(i) AS "
                                  "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) SELECT i FROM n)"},
                                 6 * ProjectFileConnection::WriterWaitMilliseconds, QStringLiteral("ROLLBACK"));
        // The writer puts 400 blobs of 3000 bytes, about 1.2 MB, into a transaction with a cache
        // of 10 pages. SQLite cannot hold that in memory and has to write pages out before the
        // transaction ends. The ROLLBACK takes the change back later, so the project is whole
        // again.
        QString error;
        QVERIFY2(writer.isHolding(&error), qPrintable(error));
        dialogs.answer(QMessageBox::Ok);
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(window.openDocument(m_file, false, true), 2);
        // The open must have waited its full time before it gave up. A quicker refusal would also
        // turn away files whose writer is about to finish.
        QVERIFY(waited.elapsed() >= ProjectFileConnection::WriterWaitMilliseconds);
        QCOMPARE(titles(dialogs.calls()), QStringList({"Datei-Warnung"}));
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("von einem anderen Programm geschrieben")));
        QVERIFY(!documentOf(&window)->state_valid());
        QCOMPARE(appfixture::recentFileList(), QStringList());
        QVERIFY(writer.finish());
        // Hidden files are listed too: neither a working copy nor any other file of the attempt
        // may stay behind.
        QCOMPARE(QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files | QDir::Hidden), QStringList({"Haus.wl2"}));
    }

    // While the working copy of the file just opened is still being written the window shows the file and goes
    // on: its events pass, the report list and the editor read the reports. What would write (a save, closing the
    // window as the program's end does, opening another file, a new report) waits until the copy is taken up; a
    // copy that fails closes the document with its box first, the file left as it was, and what was asked for
    // goes on.
    void windowGoesOnWhileTheCopyIsWritten_data()
    {
        // The loop makes two rows for each of the four actions, one in which the copy succeeds and
        // one in which the disk is full, eight in all.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("copyError");
        for (const char *action : {"save", "close", "open", "new report"}) {
            QTest::newRow(action) << action << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1, copy fails").arg(action))) << action << ENOSPC;
        }
    }

    void windowGoesOnWhileTheCopyIsWritten()
    {
        // First shows that the window can be used for reading while the copy is held back, then
        // starts an action that has to wait for it. The copy is released only through events, so
        // an action that waited without running the event loop would never get on.
        QFETCH(QString, action);
        QFETCH(int, copyError);
        const QString other = path(QStringLiteral("lokal/Anderes.wl2"));
        QVERIFY(appfixture::projectFile(other, QStringLiteral("Anderes")));
        const QByteArray before = fileContent(m_file);
        tests::ScriptedDialogs dialogs;
        // Only a failed copy brings a box. In the other rows any dialog would be unexpected, which
        // the comparison of the titles at the end confirms.
        if (copyError)
            dialogs.answer(QMessageBox::Ok);
        VLXMainWindow window;
        // Set up before the open, because the copy begins with it.
        tests::HeldCopies copies(m_file + QStringLiteral(".workingcopy"));
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        VLXDocument *document = documentOf(&window);
        QVERIFY(document->state_valid());
        bool eventPassed = false;
        // A timer of zero can fire only when the event loop runs, so the flag proves that the open
        // has returned to it with the copy still unfinished.
        QTimer::singleShot(0, this, [&eventPassed] { eventPassed = true; });
        QTRY_VERIFY(eventPassed);
        QCOMPARE(openProjectName(&window), QStringLiteral("Lokal"));
        auto *list = window.findChild<QAbstractItemView *>(QStringLiteral("tableViewEntriesAll"));
        QVERIFY(list && list->model()->rowCount() > 0);
        auto *editor = window.findChild<VLXEntryWidget *>();
        QVERIFY(editor);
        editor->actionGoto(0, 1);
        QCOMPARE(editor->currentRow(), 0);
        // Nothing waited for the copy: it is not taken up yet, its journal not begun.
        QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".workingcopy-journal")));
        QVERIFY(dialogs.calls().isEmpty());

        // Arranged before the action starts, as the action may not return before the copy has
        // ended.
        copies.letGoByEvents(copyError);
        if (action == QLatin1String("save")) {
            formAction(&window, "actionFileSave")->trigger();
            if (!copyError)
                QTRY_VERIFY(QFileInfo::exists(m_file + QStringLiteral(".bak")));
        } else if (action == QLatin1String("close")) {
            QVERIFY(window.close());
        } else if (action == QLatin1String("open")) {
            QCOMPARE(window.openDocument(other, false, false), 0);
            QCOMPARE(openProjectName(&window), QStringLiteral("Anderes"));
        } else {
            const int reports = document->modelEntryAll()->rowCount();
            formAction(&window, "actionEntryNew")->trigger();
            // With a failed copy the document is closed, so there is no row to count and the model
            // is left alone.
            if (!copyError)
                QCOMPARE(document->modelEntryAll()->rowCount(), reports + 1);
        }
        QVERIFY(copies.letGoByEvents());
        QCOMPARE(titles(dialogs.calls()), copyError ? QStringList({"Datei-Fehler"}) : QStringList());
        // Opening another file leaves a valid document even after a failed copy, since the new
        // file takes the place of the closed one. Closing never does. For a save or a new report
        // it depends on the copy: with a full disk the term becomes false || (true && false), so
        // no document is open.
        QCOMPARE(document->state_valid(),
                 action == QLatin1String("open") || (action != QLatin1String("close") && !copyError));
        if (document->state_valid())
            QVERIFY(window.closeDocument(false));
        // Apart from the backup, which a save may have made, just the two projects may be left: no
        // working copy and no journal.
        QStringList left = QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("Haus.wl2.bak"));
        QCOMPARE(left, QStringList({"Anderes.wl2", "Haus.wl2"}));
        if (copyError)
            QCOMPARE(fileContent(m_file), before);
        QCOMPARE(ProjectFileReader(m_file).value(QStringLiteral("SELECT name FROM vlx WHERE id = 1")).toString(),
                 QStringLiteral("Lokal"));
    }

    void windowGoesOnWhileTheSaveWrites_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<int>("copyError");
        QTest::addColumn<bool>("closed"); // the window closed during the save, else a key typed
        QTest::newRow("save") << false << 0 << false;
        QTest::newRow("save, disk full") << false << ENOSPC << false;
        QTest::newRow("save as") << true << 0 << false;
        QTest::newRow("save as, disk full") << true << ENOSPC << false;
        QTest::newRow("save, window closed") << false << 0 << true;
        QTest::newRow("save as, window closed") << true << 0 << true;
    }

    // The file is written in a thread while the window's events go on (the save's copy is let go only by a timer),
    // and what the user types or a close of the window waits for the save's end. A copy that fails gives the box,
    // the files left as they were and the document as it was.
    void windowGoesOnWhileTheSaveWrites()
    {
        // The save runs its own event loop inside saveDocument(), so the test cannot act after the
        // call; it has to plan its input beforehand with timers. inputHeld records, while the save
        // is still writing, that neither the key nor the close had got through.
        QFETCH(bool, saveAs);
        QFETCH(int, copyError);
        QFETCH(bool, closed);
        const QString target = saveAs ? path(QStringLiteral("lokal/Neu.wl2")) : m_file;
        const QByteArray before = fileContent(m_file);
        tests::ScriptedDialogs dialogs;
        if (saveAs)
            dialogs.answerFile(target);
        if (copyError)
            dialogs.answer(QMessageBox::Ok);
        VLXMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        VLXDocument *document = documentOf(&window);
        QVERIFY(document->awaitWorkingCopy());
        renameProject(&window, QStringLiteral("Geändert"));
        // Listed with the document open, so the working copy is included. After a failed save the
        // same names must be there, without any half-written file.
        const QStringList filesBefore = QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files | QDir::Hidden);

        KeyCount keys;
        QPointer<QWindow> shown = window.windowHandle();
        bool inputHeld = false;
        // Made after the working copy has been taken up, so that the copy it holds back is the one
        // made by the save.
        tests::HeldCopies copies;
        // Once the save's copy waits, input comes, and the copy is let go a few rounds of the loop later.
        std::function<void()> whenHeld = [&] {
            // Asks again in each round of the event loop until the copy is waiting. The function
            // captures the locals by reference and starts itself again, which works because they
            // live until saveDocument() has returned.
            if (!copies.holds()) {
                QTimer::singleShot(0, this, whenHeld);
                return;
            }
            // The input is queued as if it came from the window system, so it takes the same way
            // as a real key or click. Calling close() or sending the event directly would go past
            // the place where input is held back.
            if (closed)
                QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(shown);
            else
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    shown, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
            // Three rounds give the queued input time to arrive if nothing held it. Only then is
            // the state noted and the copy let go, with or without an error.
            afterRounds(3, this, [&] {
                inputHeld = keys.presses == 0 && window.isVisible();
                copies.letGo(copyError);
            });
        };
        QTimer::singleShot(0, this, whenHeld);
        // A failed write returns 2, which sets it apart from the 1 of a save that was cancelled or
        // refused.
        QCOMPARE(window.saveDocument(saveAs, true), copyError ? 2 : 0);
        QVERIFY(inputHeld);
        // The input was delayed, not thrown away: after the save the window closes or the one key
        // arrives.
        if (closed)
            QTRY_VERIFY(!window.isVisible());
        else
            QTRY_COMPARE(keys.presses, 1);

        QStringList boxes;
        if (saveAs)
            boxes << QStringLiteral("Datei speichern");
        if (copyError)
            boxes << QStringLiteral("Speicher-Fehler");
        QCOMPARE(titles(dialogs.calls()), boxes);
        if (copyError) {
            const QString box = QStringLiteral("Die Datei %1 konnte nicht gespeichert werden: ");
            QVERIFY(dialogs.last().message.text.startsWith(box.arg(QDir::toNativeSeparators(target))));
            // The folder looks as it did before the save, so the failed attempt has cleaned up
            // after itself, and the file below still has its old bytes.
            QCOMPARE(QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files | QDir::Hidden), filesBefore);
            QCOMPARE(fileContent(m_file), before);
            QVERIFY(document->state_valid());
            QCOMPARE(document->filepath(), m_file);
            QVERIFY(documentModified);
            QVERIFY(window.closeDocument(false));
            return;
        }
        QCOMPARE(appfixture::storedProjectName(target), QStringLiteral("Geändert"));
        // Where the window was closed during the save, the document is closed already and has no
        // path to compare.
        if (!closed) {
            QCOMPARE(document->filepath(), target);
            QVERIFY(!documentModified);
            QVERIFY(window.closeDocument(false));
        }
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".workingcopy")));
    }

    void typingGoesOnInItsFieldThroughTheSave_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("save") << false;
        QTest::newRow("save as") << true;
    }

    // A key typed into a report's field while the save writes lands in that field once the save has ended, where
    // the cursor stood, and the file holds the text typed before the save.
    void typingGoesOnInItsFieldThroughTheSave()
    {
        // Looks at where the key ends up, not merely that it arrives: a save that rebuilt the
        // field or moved the focus would put it in the wrong place or lose it.
        QFETCH(bool, saveAs);
        const QString target = saveAs ? path(QStringLiteral("lokal/Neu.wl2")) : m_file;
        tests::ScriptedDialogs dialogs;
        if (saveAs)
            dialogs.answerFile(target);
        VLXMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        QVERIFY(documentOf(&window)->awaitWorkingCopy());
        formAction(&window, "actionEntryNew")->trigger();
        auto *progress = window.findChild<QTextEdit *>(QStringLiteral("entrydataProgress"));
        QVERIFY(progress);
        progress->setFocus();
        QTest::keyClicks(progress, QStringLiteral("Estrich"));
        // Three steps back from the end of "Estrich" put the cursor between "Estr" and "ich". The
        // key held back therefore has to give "Estrxich"; with the cursor reset it would be
        // "xEstrich" or "Estrichx".
        for (int back = 0; back < 3; ++back)
            QTest::keyClick(progress, Qt::Key_Left);

        QPointer<QWindow> shown = window.windowHandle();
        tests::HeldCopies copies;
        std::function<void()> whenHeld = [&] {
            if (!copies.holds()) {
                QTimer::singleShot(0, this, whenHeld);
                return;
            }
            // Press and release are both sent, as for a real key, and the press carries the text
            // that the field inserts.
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
                QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                    shown, type, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            afterRounds(3, this, [&] { copies.letGo(0); });
        };
        QTimer::singleShot(0, this, whenHeld);
        QCOMPARE(window.saveDocument(saveAs, true), 0);

        QTRY_COMPARE(progress->toPlainText(), QStringLiteral("Estrxich"));
        QCOMPARE(window.focusWidget(), progress);
        // The new report has the highest id. The file holds the text without the "x", because the
        // key was delivered only after the save had ended.
        QCOMPARE(ProjectFileReader(target).value(QStringLiteral("SELECT progress FROM entry ORDER BY id DESC LIMIT 1"))
                     .toString(),
                 QStringLiteral("Estrich"));
        QVERIFY(window.closeDocument(false));
    }

    void inputWaitsForTheOpen_data()
    {
        QTest::addColumn<bool>("closed"); // the window closed during the open, else a key typed
        QTest::newRow("key typed") << false;
        QTest::newRow("window closed") << true;
    }

    // The window's events go on while the open waits for what it reads beside the copy, and what the user types
    // or a close of the window reaches it once the open has ended, never the document half open.
    void inputWaitsForTheOpen()
    {
        // The open is interrupted in its most delicate moment, after the former document has
        // closed and before the new one is shown. A close that came through there would meet a
        // document that is neither of the two.
        QFETCH(bool, closed);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        VLXDocument *document = documentOf(&window);
        KeyCount keys;
        QPointer<QWindow> shown = window.windowHandle();
        bool injected = false;
        // The untitled document closes first; the input comes with the open's first events.
        QObject injection;
        // The injection object is the context of both the connection and the timer, so neither can
        // act on the locals after the test has left this function.
        connect(document, &VLXDocument::documentClosed, &injection, [&] {
            QTimer::singleShot(0, &injection, [&] {
                injected = true;
                if (closed)
                    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(shown);
                else
                    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                        shown, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
            });
        });
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        // The document is closed again at the end of the test and would send the signal once more,
        // which would inject a second key or close.
        QObject::disconnect(document, &VLXDocument::documentClosed, &injection, nullptr);
        // Makes sure that the events really went on during the open. Without it the test would
        // pass even if the open had blocked the window from start to end.
        QVERIFY(injected);
        // Checked directly after the return, before any further event can pass: the document is
        // complete, and the input is still waiting.
        QCOMPARE(keys.presses, 0);
        QVERIFY(window.isVisible());
        QVERIFY(document->state_valid());
        QCOMPARE(openProjectName(&window), QStringLiteral("Lokal"));

        if (closed) {
            QTRY_VERIFY(!window.isVisible());
            QVERIFY(!document->state_valid());
            // The working copy may be removed a little after the window has gone, so the test
            // waits for it.
            QTRY_VERIFY(!QFileInfo::exists(m_file + QStringLiteral(".workingcopy")));
        } else {
            QTRY_COMPARE(keys.presses, 1);
            QVERIFY(window.closeDocument(false));
        }
        QVERIFY(dialogs.calls().isEmpty());
    }

    // The open of another file paints the window once that file is open: between the close of the one before and
    // the end of the open, the window keeps that one's picture instead of an empty one.
    void openPaintsTheWindowOnceOpen()
    {
        const QString other = path(QStringLiteral("lokal/Anderes.wl2"));
        QVERIFY(appfixture::projectFile(other, QStringLiteral("Anderes")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // The program's window, as the program has it.
        mainWindow = &window;
        // The global would otherwise point to a window that no longer exists. The guard is
        // declared after the window and thus runs before the window is destroyed.
        const auto noMainWindow = qScopeGuard([] { mainWindow = nullptr; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        auto *name = window.findChild<QLabel *>(QStringLiteral("projectdataName"));
        QVERIFY(name);
        // The first project has to be shown and painted before the recording starts, so that its
        // late repaints are not taken for those of the open.
        QTRY_COMPARE(name->text(), QStringLiteral("Lokal"));
        QCoreApplication::processEvents();

        const tests::PaintedTexts painted(name);
        QCOMPARE(window.openDocument(other, false, true), 0);
        QTRY_VERIFY(!painted.texts().isEmpty());
        // The first text painted is already the new name. An empty label or "Lokal" at this place
        // would mean that the window was painted between the close and the end of the open.
        QCOMPARE(painted.texts().first(), QStringLiteral("Anderes"));
        QCOMPARE(painted.texts().last(), QStringLiteral("Anderes"));
        QVERIFY(window.closeDocument(false));
        QVERIFY(dialogs.calls().isEmpty());
    }

    void takingTheDropboxVersionKeepsTheLocalChangesFirst_data()
    {
        // The number of backups is varied because the local changes have to be kept even where the
        // user has turned backups off.
        QTest::addColumn<int>("backupCount");
        QTest::addColumn<QString>("secondBackup");   // project in Haus.wl2.01.bak; empty: none
        QTest::newRow("saves keep no backups") << 0 << QString();
        // The save's own backup moves on once, and no further backup is pushed out.
        QTest::newRow("saves keep five") << 5 << QStringLiteral("Lokal");
    }

    void takingTheDropboxVersionKeepsTheLocalChangesFirst()
    {
        // The conflict is found during a normal save. The local version is written first, then
        // moved to the backup on the user's choice, and the Dropbox version takes its place and is
        // opened.
        QFETCH(int, backupCount);
        QFETCH(QString, secondBackup);
        QSettings().setValue(QStringLiteral("file/NumberOfBackups"), backupCount);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        // Must come after the open. The copy is now an hour later than the last synchronisation,
        // 10:30 against 9:30, and the document is changed as well, so both sides have moved and
        // the window has to ask.
        changeDropboxCopy();
        // The file is in the list, so synchronisation can be stopped but not started.
        QVERIFY(!formAction(&window, "actionStartDropboxSync")->isEnabled());
        QVERIFY(formAction(&window, "actionStopDropboxSync")->isEnabled());
        renameProject(&window, QStringLiteral("Lokal geändert"));

        dialogs.answerCustom(QStringLiteral("Dropbox-Version behalten")).answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(false, true), 0);

        QCOMPARE(titles(dialogs.calls()), QStringList({"Dropbox Synchronisation", "Datei Backup"}));
        const RecordedDialog conflict = dialogs.calls().at(0);
        compareBox(conflict, QMessageBox::Warning, QStringLiteral("Dropbox Synchronisation"),
                   QStringLiteral("Die Datei im Dropbox-Ordner wurde während der Bearbeitung der lokalen Datei "
                                  "geändert.\nDadurch ist ein Konflikt entstanden.Sie haben folgende Möglichkeiten, "
                                  "den Konflikt zu beheben:\n- Das von Ihnen geänderte Dokument wird zur aktuellen "
                                  "Dokument-Version.\n  Die Dropbox-Version wird dann unter \n  %1\n  gesichert.\n- "
                                  "Die Dropbox-Version des Dokuments wird zur aktuellen Dokument-Version.\n  Ihre "
                                  "Änderungen werden dann unter \n  %2.bak\n  gesichert.\n\n")
                       .arg(path(QStringLiteral("lokal/Haus.dropbox_backup.wl2")), m_file));
        // The buttons are told apart by their roles as well as their texts: Yes keeps the version
        // edited here, No takes the one from Dropbox.
        QCOMPARE(conflict.message.customButtons.at(0).text, QStringLiteral("Aktuelle Änderungen behalten"));
        QCOMPARE(conflict.message.customButtons.at(0).role, QMessageBox::YesRole);
        QCOMPARE(conflict.message.customButtons.at(1).role, QMessageBox::NoRole);
        compareBox(dialogs.calls().at(1), QMessageBox::Information, QStringLiteral("Datei Backup"),
                   QStringLiteral("Von der Datei\nHaus.wl2\n wurde eine Sicherungskopie erstellt unter\nHaus.wl2.bak."));

        // The backup holds the local changes although the saves keep no backups; the file is the Dropbox version.
        QCOMPARE(appfixture::storedProjectName(m_file + QStringLiteral(".bak")), QStringLiteral("Lokal geändert"));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Dropbox-Version"));
        // With five backups the save first puts the old "Lokal" into Haus.wl2.bak. The backup of
        // the local changes then takes that name and moves "Lokal" on to Haus.wl2.01.bak. With
        // none, the save leaves no backup and there is nothing to move.
        if (secondBackup.isEmpty())
            QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".01.bak")));
        else
            QCOMPARE(appfixture::storedProjectName(m_file + QStringLiteral(".01.bak")), secondBackup);
        QVERIFY(!QFileInfo::exists(m_file + QStringLiteral(".02.bak")));
        QCOMPARE(openProjectName(&window), QStringLiteral("Dropbox-Version"));
        // File, copy and list entry must agree in time again. A difference would look like a new
        // change at the next synchronisation.
        QCOMPARE(QFileInfo(m_file).lastModified(), QFileInfo(m_dropboxCopy).lastModified());
        QCOMPARE(window.lastSyncDate(m_file), QFileInfo(m_file).lastModified());
        QVERIFY(!documentModified);
        QVERIFY(window.closeDocument(false));
    }

    void takingTheDropboxVersionWithoutACopy_data()
    {
        QTest::addColumn<bool>("backupBlocked");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("backup cannot be written") << true << QStringList({"Dropbox Synchronisation", DropboxError});
        QTest::newRow("Dropbox copy cannot be read")
            << false << QStringList({"Dropbox Synchronisation", "Datei Backup", "Dateifehler", DropboxError});
    }

    void takingTheDropboxVersionWithoutACopy()
    {
        // Taking the Dropbox version has two steps that can fail: the backup of the local changes
        // and the copy from Dropbox. After either, the file must hold the local changes again and
        // be open.
        QFETCH(bool, backupBlocked);
        QFETCH(QStringList, boxes);
        QSettings().setValue(QStringLiteral("file/NumberOfBackups"), 0);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        changeDropboxCopy();
        renameProject(&window, QStringLiteral("Lokal geändert"));
        // A folder with something in it stands at the name of the backup, so no file can take that
        // name. In the other row the backup succeeds and the copy it should make room for is gone.
        if (backupBlocked)
            QVERIFY(QDir().mkpath(m_file + QStringLiteral(".bak/belegt")));
        else
            QVERIFY(QFile::remove(m_dropboxCopy));

        dialogs.answerCustom(QStringLiteral("Dropbox-Version behalten"));
        // Starts at 1, because the first box is the conflict, which has its answer already. The
        // others inform and need an Ok.
        for (int i = 1; i < boxes.size(); ++i)
            dialogs.answer(QMessageBox::Ok);
        // The result is 0 although the synchronisation failed, as the save of the document itself
        // was done.
        QCOMPARE(window.saveDocument(false, true), 0);
        QCOMPARE(titles(dialogs.calls()), boxes);
        compareBox(dialogs.last(), QMessageBox::Critical, DropboxError,
                   QStringLiteral("Die Dropbox Synchronisation ist fehlgeschlagen.\nDie Dropbox-Datei Haus.wl2 konnte "
                                  "nicht in den Ordner\n%1\nkopiert werden.")
                       .arg(QDir::toNativeSeparators(path(QStringLiteral("lokal")))));

        // The local changes stay in the file, which is open again.
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal geändert"));
        QVERIFY(documentOf(&window)->state_valid());
        QCOMPARE(openProjectName(&window), QStringLiteral("Lokal geändert"));
        QVERIFY(window.closeDocument(false));
    }

    // A damaged Dropbox copy is found before the conflict question, which would offer to keep it: one box, and the
    // saved file replaces the copy; no backup of the damaged copy is kept.
    void damagedNewerDropboxCopyIsReplacedWithoutAQuestion()
    {
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        // Damaged before its time is set, since writing the page changes the time of the file.
        QVERIFY(projectfiles::zeroPage(m_dropboxCopy, projectfiles::pageCount(m_dropboxCopy) / 2));
        changeDropboxCopy();
        renameProject(&window, QStringLiteral("Lokal geändert"));

        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(false, true), 0);
        // A single box, and not the question with its two versions: a damaged file is no version
        // the user could choose.
        QCOMPARE(dialogs.calls().size(), 1);
        compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dropbox Synchronisation"),
                   QStringLiteral("Die Dropbox-Datei\n%1\nist beschädigt.\nDie lokale Datei\n%2\nwird beibehalten "
                                  "und über die Dropbox-Datei kopiert.")
                       .arg(QDir::toNativeSeparators(m_dropboxCopy), QDir::toNativeSeparators(m_file)));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal geändert"));
        QCOMPARE(appfixture::storedProjectName(m_dropboxCopy), QStringLiteral("Lokal geändert"));
        // The copy was written over and took the time of the local file, so the two count as in
        // step again.
        QCOMPARE(QFileInfo(m_dropboxCopy).lastModified(), QFileInfo(m_file).lastModified());
        QCOMPARE(window.lastSyncDate(m_file), QFileInfo(m_file).lastModified());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"))));
        QVERIFY(window.closeDocument(false));
        // No backup of the damaged copy is in the folder, just the file and the backup that a save
        // makes anyway.
        QCOMPARE(QDir(path(QStringLiteral("lokal"))).entryList(QDir::Files),
                 QStringList({QStringLiteral("Haus.wl2"), QStringLiteral("Haus.wl2.bak")}));
    }

    void keepingTheLocalChangesBacksUpTheDropboxCopy()
    {
        // The opposite choice to taking the Dropbox version: the version from Dropbox is put aside
        // beside the local file, and the local one then goes into the Dropbox folder.
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        changeDropboxCopy();
        renameProject(&window, QStringLiteral("Lokal geändert"));

        dialogs.answerCustom(QStringLiteral("Aktuelle Änderungen behalten")).answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(false, true), 0);
        const QString backup = path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"));
        compareBox(dialogs.last(), QMessageBox::Information, QStringLiteral("Backup der Dropbox-Datei"),
                   QStringLiteral("Von der Dropbox-Datei\n%1\nwurde eine Sicherungskopie erstellt unter\n%2.")
                       .arg(QDir::toNativeSeparators(m_dropboxCopy), backup));
        // The three files show the order of the steps: the backup has the name the Dropbox copy
        // had before, and both others have the local one. Had the copy been overwritten first, the
        // backup would hold the local version.
        QCOMPARE(appfixture::storedProjectName(backup), QStringLiteral("Dropbox-Version"));
        QCOMPARE(appfixture::storedProjectName(m_dropboxCopy), QStringLiteral("Lokal geändert"));
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal geändert"));
        QCOMPARE(window.lastSyncDate(m_file), QFileInfo(m_file).lastModified());
        QVERIFY(window.closeDocument(false));

        // A second backup takes the next free name.
        QCOMPARE(VLXMainWindow::dropboxBackupFileName(path(QStringLiteral("lokal")), QStringLiteral("Haus.wl2")),
                 path(QStringLiteral("lokal/Haus.dropbox_backup.01.wl2")));
    }

    void keepingTheLocalChangesWithoutABackupWritesNoDropboxCopy()
    {
        appfixture::WatchingDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        changeDropboxCopy();
        renameProject(&window, QStringLiteral("Lokal geändert"));
        // The other device removes its copy while the conflict is answered, so it cannot be backed up.
        dialogs.onMessage = [this](const MessageRequest &) { QFile::remove(m_dropboxCopy); };
        const QString backup = path(QStringLiteral("lokal/Haus.dropbox_backup.wl2"));

        dialogs.answerCustom(QStringLiteral("Aktuelle Änderungen behalten")).answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(false, true), 0);
        // Just the conflict and the report of the failed backup. No further box about the
        // synchronisation follows.
        QCOMPARE(dialogs.calls().size(), 2);
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Backup der Dropbox-Datei"),
                   QStringLiteral("Das Backup der Dropbox-Datei ist fehlgeschlagen.\nDie Datei\n%1\nkonte nicht "
                                  "nach\n%2\nkopiert werden.")
                       .arg(QDir::toNativeSeparators(m_dropboxCopy), backup));
        // The save stands; nothing is written to Dropbox and the entry keeps its time, so the next
        // synchronisation meets the situation again.
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal geändert"));
        QVERIFY(!QFileInfo::exists(m_dropboxCopy));
        QVERIFY(!QFileInfo::exists(backup));
        // The time in the list is still the old one. A new time would claim a synchronisation that
        // did not take place.
        QCOMPARE(window.lastSyncDate(m_file), CopyTime);
        QVERIFY(window.closeDocument(false));
    }

    void savingAFileInStepCopiesItToDropbox()
    {
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        // Nothing changes the Dropbox copy in this test, so its time still equals the last
        // synchronisation. The save can then copy over it without a question.
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        renameProject(&window, QStringLiteral("Lokal geändert"));
        QCOMPARE(window.saveDocument(false, true), 0);
        QCOMPARE(dialogs.calls().size(), 0);
        QCOMPARE(appfixture::storedProjectName(m_dropboxCopy), QStringLiteral("Lokal geändert"));
        // The copy gets the time of the file and not that of the copying; the comparison at the
        // next open depends on equal times.
        QCOMPARE(QFileInfo(m_dropboxCopy).lastModified(), QFileInfo(m_file).lastModified());
        QCOMPARE(window.lastSyncDate(m_file), QFileInfo(m_file).lastModified());
        QVERIFY(window.closeDocument(false));
    }

    void dropboxProblemsDoNotStopTheSave_data()
    {
        QTest::addColumn<bool>("dropboxFound");
        QTest::newRow("no Dropbox folder") << false;
        QTest::newRow("no app folder") << true;
    }

    void dropboxProblemsDoNotStopTheSave()
    {
        // Two different faults: no Dropbox folder is known at all, or it is known but lacks the
        // app folder. Both are reported at the open and again at the save, and neither may keep
        // the document from being opened or saved.
        QFETCH(bool, dropboxFound);
        const QString appFolderMissing =
            QStringLiteral("Der Unterordner 'Apps/Ostrana' exisitiert nicht in Ihrem Dropbox-Ordner %1.\nDie "
                           "Synchronisation konnte nicht durchgeführt werden.")
                .arg(QDir::toNativeSeparators(m_dropbox));
        const QString notSynchronised = QStringLiteral("Die Synchronisation der Datei %1 konnte nicht durchgeführt werden.");
        // With the app folder missing, open and save give the same text. Without a Dropbox folder
        // the open names the file with its path and the save just by its name.
        const QString openText = dropboxFound ? appFolderMissing : notSynchronised.arg(QDir::toNativeSeparators(m_file));
        const QString saveText = dropboxFound ? appFolderMissing : notSynchronised.arg(QStringLiteral("Haus.wl2"));
        QVERIFY(QDir(path(QStringLiteral("Dropbox/Apps"))).removeRecursively());
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        if (dropboxFound)
            window.dropboxFolder = m_dropbox;

        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        compareBox(dialogs.last(), QMessageBox::Critical, DropboxError, openText);
        renameProject(&window, QStringLiteral("Lokal geändert"));

        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(false, true), 0);
        compareBox(dialogs.last(), QMessageBox::Critical, DropboxError, saveText);
        QCOMPARE(appfixture::storedProjectName(m_file), QStringLiteral("Lokal geändert"));
        // The failure does not take the file off the list, so the next open or save tries again.
        QVERIFY(window.isSyncFile(m_file));
        QCOMPARE(dialogs.calls().size(), 2);
        QVERIFY(window.closeDocument(false));
    }

    void saveAsOfASynchronisedFileLeavesDropboxAlone()
    {
        // Synchronisation belongs to a path and not to the document. The new file starts without
        // it, and the copy in Dropbox still belongs to the old file.
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        listLocalFile(window);
        window.dropboxFolder = m_dropbox;
        QCOMPARE(window.openDocument(m_file, false, true), 0);
        const QByteArray dropboxBefore = [this] {
            QFile copy(m_dropboxCopy);
            return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
        }();

        const QString target = path(QStringLiteral("lokal/Anbau.wl2"));
        dialogs.answerFile(target).answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(true, true), 0);
        compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dropbox Synchronisation"),
                   QStringLiteral("Sie speichern eine Datei, für die Dropbox Synchronisation eingeschaltet ist unter "
                                  "einem anderen Namen / Ordner.\nFür diese neue Datei ist Dropbox Synchronisation "
                                  "ausgeschaltet."));
        QCOMPARE(dialogs.calls().at(0).file.directory, m_file);
        QCOMPARE(documentOf(&window)->filepath(), target);
        // The opposite of what the two actions show for a listed file: for the new one
        // synchronisation can be started but not stopped.
        QVERIFY(formAction(&window, "actionStartDropboxSync")->isEnabled());
        QVERIFY(!formAction(&window, "actionStopDropboxSync")->isEnabled());
        QFile copy(m_dropboxCopy);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The bytes are compared, so a copy written again with the same project name would be
        // noticed too.
        QCOMPARE(copy.readAll(), dropboxBefore);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Dropbox/Apps/Ostrana/Anbau.wl2"))));
        QVERIFY(window.closeDocument(false));
    }

    void saveAsOntoAListedFileCannotReachDropbox()
    {
        const QString other = path(QStringLiteral("lokal/Anbau.wl2"));
        QVERIFY(appfixture::projectFile(other, QStringLiteral("Anbau")));
        // Read back from the file instead of using CopyTime, so that the comparison with the list
        // works with the time as the file system stores it.
        const QDateTime copied = QFileInfo(m_dropboxCopy).lastModified();
        setModified(m_file, copied);
        appfixture::setDropboxFolder(m_dropbox);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        // Both files are in the list here, so the save as leads from one synchronised file onto
        // another and has to try a synchronisation for the target.
        appfixture::listSyncFiles({{m_file, copied}, {other, copied}});
        window.loadSyncFileList();
        QCOMPARE(window.openDocument(m_file, false, true), 0);

        // The overwrite question, the copy's own file error, then the synchronisation's.
        dialogs.answerFile(other).answer(QMessageBox::Yes).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        QCOMPARE(window.saveDocument(true, true), 0);
        // Counted from 0: the file dialog, the question about overwriting, the file error, and
        // last the box about the synchronisation.
        QCOMPARE(dialogs.calls().at(2).message.title, QStringLiteral("Dateifehler"));
        compareBox(dialogs.last(), QMessageBox::Critical, DropboxError,
                   QStringLiteral("Die Dropbox Synchronisation ist fehlgeschlagen.\nDas Dokument Haus.wl2 konnte "
                                  "nicht in den Dropbox Ordner\n\nkopiert werden."));
        QCOMPARE(documentOf(&window)->filepath(), other);
        // The save as itself has worked: the target holds the project, although its way to Dropbox
        // failed. The entry of the old file keeps its time.
        QCOMPARE(appfixture::storedProjectName(other), QStringLiteral("Lokal"));
        QCOMPARE(window.lastSyncDate(m_file), copied);
        QVERIFY(window.closeDocument(false));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code that moc
// generates for it has to be included after the class. Without that include the program would not
// link.
WL_TEST_MAIN(TestVLXMainWindowDocuments)
#include "tst_vlxmainwindow_documents.moc"
