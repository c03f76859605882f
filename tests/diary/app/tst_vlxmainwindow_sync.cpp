/*
 * Checks how the main window keeps documents and suggestion lists in step with a Dropbox folder:
 * finding the folder, listing the synchronised files, copying documents in both directions and
 * exchanging suggestion lists through an XML file. Everything happens in a temporary folder with a
 * pretended Dropbox inside, and results are read back from files, settings and recorded dialogs.
 * Answers to dialogs are queued before the call that opens them. Settings follow the application
 * name, so changing that name lets one process play several installations. The flag
 * completerListsModified is global and has to be reset between tests.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "platform/files/ownerfile.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/sync/completerlistfixture.h"
#include "tests/platform/files/otherprocesslock.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using appfixture::DropboxWindow;
using appfixture::setModified;
using tests::RecordedDialog;

namespace {

// These button texts serve twice: as the answer handed to answerCustom and as the label expected
// in the recorded box.
const QString ChooseFolder = QStringLiteral("Dropbox-Ordner wählen");
const QString Cancel = QStringLiteral("Abbrechen");
const QString SwitchOff = QStringLiteral("Synchronisation ausschalten");
// Settings path of the list that the exchange file holds under German, Baustoffe, Baustoff.
const QString GermanList = QStringLiteral("completer_42/Baustoffe/Baustoff");
// The milliseconds are not zero, so a copy that kept the time only to the second would fail the
// comparison.
const QDateTime SourceTime(QDate(2023, 7, 14), QTime(10, 20, 30, 456));

// True only if the whole content was accepted. The file is closed on return, so a following read
// sees the content.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// The marker keeps a file that cannot be opened apart from an empty one, and lets a test compare
// for absence and content in the same way.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed QVERIFY leaves just this helper with a plain return, which is why it returns void; the
// calling test is marked as failed but goes on.
void writeHostDb(const QByteArray &content)
{
    QString hostDb;
    QVERIFY(VLXMainWindow::dropboxHostDbPath(hostDb));
    QVERIFY(QDir().mkpath(QFileInfo(hostDb).path()));
    QVERIFY(writeFile(hostDb, content));
}

// The settings object is created anew, so the list goes to the installation selected last by
// useInstallation.
void writeList(const QString &listPath, const QStringList &entries)
{
    QSettings settings;
    completerlistfixture::writeList(settings, listPath, entries);
}

// Reads through a new settings object for the same reason as writeList: one built earlier would
// stay with the former application name.
QStringList readList(const QString &listPath)
{
    QSettings settings;
    return completerlistfixture::readList(settings, listPath);
}

// Another installation of the diary: settings of their own, the same Dropbox.
void useInstallation(int number)
{
    // A default-constructed QSettings takes the application name at its construction, so the
    // switch affects objects made after this call. Number 1 gives the plain name, number 2 gives
    // "Werklog 2".
    QCoreApplication::setApplicationName(number == 1 ? QStringLiteral("Werklog")
                                                     : QStringLiteral("Werklog %1").arg(number));
}

// The kind is compared first, so a file dialog in this place fails there and not on message fields
// that do not belong to it.
void compareBox(const RecordedDialog &call, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QCOMPARE(call.kind, RecordedDialog::Message);
    QCOMPARE(call.message.icon, icon);
    QCOMPARE(call.message.title, title);
    QCOMPARE(call.message.text, text);
}

// The position counts too: the accepting button must have been added first and carry the yes role,
// the refusing one second with the no role.
void compareButtons(const RecordedDialog &call, const QString &yes, const QString &no)
{
    QCOMPARE(call.message.customButtons.size(), 2);
    QCOMPARE(call.message.customButtons.at(0).text, yes);
    QCOMPARE(call.message.customButtons.at(0).role, QMessageBox::YesRole);
    QCOMPARE(call.message.customButtons.at(1).text, no);
    QCOMPARE(call.message.customButtons.at(1).role, QMessageBox::NoRole);
}

// Builds the question as the window should show it, with the paths in the order given. The last
// path brings its own line break, so two blank lines stand before the closing sentence.
QString switchOffQuestion(const QStringList &paths)
{
    QString text = QStringLiteral("Für folgende Dokumente ist die Synchronisation über Dropbox eingeschaltet:\n");
    for (const QString &path : paths)
        text += QDir::toNativeSeparators(path) + QLatin1Char('\n');
    return text + QStringLiteral("\n\nSynchronisation über Dropbox für diese Dokumente jetzt ausschalten?");
}

// Returns the full paths stored as action data, not the visible labels. A hidden menu gives an
// empty list even if it still holds actions. The visibility asked for is that of the menu's
// action, so the window need not be shown.
QStringList syncMenuEntries(QObject *window)
{
    auto *menu = window->findChild<QMenu *>(QStringLiteral("menuSyncFiles"));
    QStringList entries;
    if (!menu->menuAction()->isVisible())
        return entries;
    for (QAction *action : menu->actions())
        entries << action->data().toString();
    return entries;
}

} // namespace

// Each test begins as installation 1, with cleared settings but for one suggestion list, and with
// a fresh folder holding an empty Dropbox app folder. Tests that need synchronised files, an
// exchange file or a host.db create them themselves.
class TestVLXMainWindowSync : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_templateDir;
    // Replaced before each test; assigning the new folder deletes the former one with all its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_dropbox;   // the Dropbox folder, with its app folder
    QString m_appFolder;
    // Just the path: init does not create the file, so a test can tell by its existence whether
    // the window has exported.
    QString m_exchangeFile;

    // Gives an absolute path below the folder of the running test and creates nothing. Parent
    // folders have to be made before writing there.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A window that finds m_dropbox, with the files listed after its construction.
    void listFiles(VLXMainWindow &window, const QStringList &paths)
    {
        QVector<QPair<QString, QDateTime>> files;
        for (const QString &file : paths)
            files.append({file, SourceTime});
        // The list is put in place behind the window's back and then loaded. Going through
        // addSyncFile instead would write the exchange file for the first entry, which tests about
        // that file want to control themselves.
        appfixture::listSyncFiles(files);
        window.loadSyncFileList();
        window.updateSyncFileMenu();
    }

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init()
    {
        // Comes first because the lines below clear and fill the settings of whichever
        // installation is selected.
        useInstallation(1);
        appfixture::clearSettings();
        // A global outlives the windows of the test before, so a flag left set there would trigger
        // an export here.
        completerListsModified = false;
        m_dir = std::make_unique<QTemporaryDir>();
        m_dropbox = path(QStringLiteral("Dropbox"));
        m_appFolder = path(QStringLiteral("Dropbox/Apps/Ostrana"));
        m_exchangeFile = m_appFolder + QStringLiteral("/Completer.xml");
        QVERIFY(QDir().mkpath(m_appFolder));
        // Gives exports something to write and failed imports something to preserve.
        writeList(GermanList, {QStringLiteral("Beton")});
    }

    void cleanup()
    {
        useInstallation(1);
        // A test may have made its temporary folder the current one. Leaving it here matters
        // because the next init deletes that folder, which some systems refuse while a process
        // stands in it.
        QDir::setCurrent(QDir::homePath());
    }

    void readsTheFolderFromHostDb_data()
    {
        QTest::addColumn<bool>("hostDb");
        QTest::addColumn<bool>("secondLine");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<int>("result");
        // Result 0 needs both a readable second line and an existing folder; the other rows take
        // away one condition at a time and expect 2.
        QTest::newRow("folder found") << true << true << true << 0;
        QTest::newRow("folder gone") << true << true << false << 2;
        QTest::newRow("single line") << true << false << true << 2;
        QTest::newRow("no host.db") << false << false << true << 2;
    }

    void readsTheFolderFromHostDb()
    {
        QFETCH(bool, hostDb);
        QFETCH(bool, secondLine);
        QFETCH(bool, folderExists);
        QFETCH(int, result);
        const QString folder = path(QStringLiteral("Dropbox Süd"));
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        // The folder is the second line, as Base64 of its UTF-8 path. The umlaut in the folder
        // name shows whether the decoding treats it as UTF-8.
        if (hostDb)
            writeHostDb("1f2e3d\n" + (secondLine ? folder.toUtf8().toBase64() + "\n" : QByteArray()));

        // A value set beforehand shows that the call also overwrites its output when it fails.
        QString found = QStringLiteral("before");
        QCOMPARE(VLXMainWindow::readDropboxFolderFromHostDb(found), result);
        // The output depends on the line, not on the result: for "folder gone" the call returns 2
        // and still names the folder, for "single line" it returns 2 with an empty name. A caller
        // must therefore go by the result.
        QCOMPARE(found, secondLine ? folder : QString());
    }

    void folderChosenOnceIsRemembered()
    {
        const QString chosen = path(QStringLiteral("Box"));
        QVERIFY(QDir().mkpath(chosen));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;

        // Two answers for two dialogs in order: the button in the warning box, then the folder in
        // the directory dialog that this button opens.
        dialogs.answerCustom(ChooseFolder).answerFile(chosen);
        QString folder;
        QCOMPARE(window.getDropboxFolder(folder), 0);
        QCOMPARE(folder, chosen);
        // Read through a new settings object, so the choice must have been stored and not just
        // kept in the window.
        QCOMPARE(QSettings().value(QStringLiteral("dropbox/folder")).toString(), chosen);
        QCOMPARE(dialogs.calls().size(), 2);
        compareBox(dialogs.calls().at(0), QMessageBox::Warning, QStringLiteral("Dropbox Fehler"),
                   QStringLiteral("Es wurde kein Dropbox-Ordner auf Ihrem System gefunden!\nUm über Dropbox "
                                  "synchronisieren zu können, müssen Sie sich auf https://www.dropbox.com "
                                  "registrieren und die Dropbox-Software installieren.\nFalls dies bereits geschehen "
                                  "ist und Sie über die Dropbox-Software einen Dropbox-Ordner festgelegt haben,klicken "
                                  "Sie auf \"Dropbox-Ordner wählen\" und wählen Sie diesen Ordner aus."));
        QCOMPARE(dialogs.calls().at(0).message.informativeText,
                 QStringLiteral("Bei Auswahl des Dropbox-Ordners müssen Sie den Dropbox-Hauptordner auswählen.\nDie "
                                "Auswahl eines Dropbox-Unterordners führt dazu, dass keine Synchronisation "
                                "stattfindet."));
        compareButtons(dialogs.calls().at(0), ChooseFolder, Cancel);
        QCOMPARE(dialogs.calls().at(1).kind, RecordedDialog::File);
        QCOMPARE(dialogs.calls().at(1).file.kind, platform::ui::FileDialogKind::Directory);
        QCOMPARE(dialogs.calls().at(1).file.caption, QStringLiteral("Dropbox-Hauptordner wählen"));

        // Asked once: the next step takes the chosen folder.
        dialogs.clear();
        // Emptied so that the comparison below cannot pass on the value of the first call.
        folder.clear();
        QCOMPARE(window.getDropboxFolder(folder), 0);
        QCOMPARE(folder, chosen);
        QCOMPARE(dialogs.calls().size(), 0);

        // Once gone, the chosen folder is named in the other box.
        QVERIFY(QDir(chosen).removeRecursively());
        // One answer is enough because no file is listed for synchronisation. With listed files a
        // second box would follow, as cancelledChoiceOffersToSwitchOffAll shows.
        dialogs.answerCustom(Cancel);
        QCOMPARE(window.getDropboxFolder(folder), 1);
        QCOMPARE(dialogs.calls().size(), 1);
        compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dropbox Fehler"),
                   QStringLiteral("Der Dropbox-Ordner\n%1\nexistiert nicht.\nFalls dies nicht der von Ihnen genutzte "
                                  "Dropbox-Ordner ist,klicken Sie auf \"Dropbox-Ordner wählen\".")
                       .arg(chosen));
        compareButtons(dialogs.last(), ChooseFolder, Cancel);
    }

    // Refusing both the folder choice and the offer to switch off must leave everything as it was:
    // result 1, the same list, the same menu and the same settings.
    void cancelledChoiceOffersToSwitchOffAll()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        const QStringList listed = {path(QStringLiteral("a/Haus.wl2")), path(QStringLiteral("b/Anbau.wl2"))};
        listFiles(window, listed);
        // Taken after the files were listed, so the list itself is part of what must not change.
        // The lambda runs at once and its settings object is gone before the window acts.
        const QSettings::SettingsMap before = [] {
            QSettings settings;
            QSettings::SettingsMap map;
            for (const QString &key : settings.allKeys())
                map.insert(key, settings.value(key));
            return map;
        }();

        // The first Cancel refuses to choose a folder, the second refuses to switch the
        // synchronisation off.
        dialogs.answerCustom(Cancel).answerCustom(Cancel);
        QString folder;
        QCOMPARE(window.getDropboxFolder(folder), 1);
        QCOMPARE(dialogs.calls().size(), 2);
        compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dropbox Synchronisation"),
                   switchOffQuestion(listed));
        compareButtons(dialogs.last(), SwitchOff, Cancel);
        QCOMPARE(window.syncFileCount(), 2);
        QCOMPARE(syncMenuEntries(&window), listed);
        QSettings settings;
        // Comparing the old keys finds changed or removed ones; the count below finds added ones.
        // Only both together show that nothing was touched.
        for (auto entry = before.cbegin(); entry != before.cend(); ++entry)
            QCOMPARE(settings.value(entry.key()), entry.value());
        QCOMPARE(settings.allKeys().size(), before.size());
    }

    void switchingOffAllRemovesTheExchangeFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("switchedOff");
        QTest::newRow("switch off") << SwitchOff << true;
        QTest::newRow("cancel") << Cancel << false;
    }

    void switchingOffAllRemovesTheExchangeFile()
    {
        QFETCH(QString, answer);
        QFETCH(bool, switchedOff);
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        const QStringList listed = {path(QStringLiteral("Haus.wl2")), path(QStringLiteral("Anbau.wl2"))};
        listFiles(window, listed);
        // listFiles does not export, so the file is written here. Without it the check that
        // switching off removes the file would pass for a file that never existed.
        QVERIFY(window.exportCompleterTexts(m_appFolder));
        QVERIFY(window.lastCompleterSync().isValid());

        dialogs.answerCustom(answer);
        window.offerDisableSync(true);
        compareBox(dialogs.last(), QMessageBox::Warning, QStringLiteral("Dropbox Synchronisation"),
                   switchOffQuestion(listed));
        QCOMPARE(window.syncFileCount(), switchedOff ? 0 : 2);
        QCOMPARE(syncMenuEntries(&window), switchedOff ? QStringList() : listed);
        // QSettings keeps the length of an array under the key "size", so this shows the stored
        // list and not just the one in memory.
        QCOMPARE(QSettings().value(QStringLiteral("syncFileList/syncFiles/size")).toInt(), switchedOff ? 0 : 2);
        QCOMPARE(QFileInfo::exists(m_exchangeFile), !switchedOff);
        QCOMPARE(window.lastCompleterSync().isValid(), !switchedOff);
    }

    void listHoldsEachPathOnceAtTheHead()
    {
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        // Makes "rel/a.wl2" and "b.wl2" relative names of the same files as the absolute paths
        // below, so both spellings can be mixed in the calls.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        const QString first = path(QStringLiteral("rel/a.wl2"));
        const QString second = path(QStringLiteral("b.wl2"));
        const QDateTime later = SourceTime.addDays(1);

        // Neither file exists on disk: the list works on paths, stores the absolute form and
        // numbers its entries from 1, as QSettings arrays do.
        window.addSyncFile(QStringLiteral("rel/a.wl2"), SourceTime);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("syncFileList/syncFiles/1/filePath")).toString(), first);
        QCOMPARE(settings.value(QStringLiteral("syncFileList/syncFiles/1/lastSync")).toDateTime(), SourceTime);
        // The first entry puts the lists into the app folder; the next ones leave it alone.
        QVERIFY(QFileInfo::exists(m_exchangeFile));
        // Removed so that a second export would be noticed by the file coming back.
        QVERIFY(QFile::remove(m_exchangeFile));
        window.addSyncFile(second, QDateTime());
        QVERIFY(!QFileInfo::exists(m_exchangeFile));

        // The first file is added again, this time by its absolute path. The count stays 2, the
        // entry stands at the head with the later time, and the second file keeps the invalid time
        // it was added with.
        window.addSyncFile(first, later);
        QCOMPARE(window.syncFileCount(), 2);
        QCOMPARE(syncMenuEntries(&window), QStringList({first, second}));
        QCOMPARE(window.lastSyncDate(QStringLiteral("rel/a.wl2")), later);
        QVERIFY(!window.lastSyncDate(second).isValid());
        QVERIFY(window.isSyncFile(QStringLiteral("rel/a.wl2")));
        // Upper and lower case make different paths here, so "rel/A.wl2" is not listed.
        QVERIFY(!window.isSyncFile(path(QStringLiteral("rel/A.wl2"))));

        // The exchange file was deleted above, so it is written again before the removals. It must
        // survive while one file is still listed, and go together with the stored time of the last
        // exchange when the last file leaves the list.
        QVERIFY(window.exportCompleterTexts(m_appFolder));
        window.removeSyncFile(first);
        QVERIFY(QFileInfo::exists(m_exchangeFile));
        window.removeSyncFile(QStringLiteral("b.wl2"));
        QCOMPARE(window.syncFileCount(), 0);
        QVERIFY(!QFileInfo::exists(m_exchangeFile));
        QVERIFY(!QSettings().contains(QStringLiteral("syncCompleter/lastSyncCompleter")));
        QCOMPARE(syncMenuEntries(&window), QStringList());
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void findsListedFilesByTheirWholeName()
    {
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        const QString neubau = path(QStringLiteral("x/Neubau Haus.wl2"));
        const QString haus = path(QStringLiteral("y/Haus.wl2"));
        // "Neubau Haus.wl2" ends in "Haus.wl2", so a search that compared only the end of the path
        // would return the wrong file.
        listFiles(window, {neubau});
        QVERIFY(window.findSyncFileByName(QStringLiteral("Haus.wl2")).isNull());
        QCOMPARE(window.findSyncFileByName(QStringLiteral("Neubau Haus.wl2")), neubau);

        // Two listed files now share the name; the one nearer the head of the list, in folder y,
        // is returned.
        listFiles(window, {neubau, haus, path(QStringLiteral("z/Haus.wl2"))});
        QCOMPARE(window.findSyncFileByName(QStringLiteral("Haus.wl2")), haus);
        QVERIFY(window.findSyncFileByName(QStringLiteral("haus.wl2")).isNull());
    }

    void copyRotatesTheBackupsAndKeepsTheSourceTime_data()
    {
        QTest::addColumn<int>("backups"); // -1: unset
        QTest::addColumn<int>("existing");
        QTest::addColumn<QByteArrayList>("after"); // generations 0, 1, ...; "" for missing
        // Allowed are three generations, two exist: the old target "P" becomes generation 0, b0
        // moves to 1 and b1 to 2. Generation 3 must not appear.
        QTest::newRow("three") << 3 << 2 << QByteArrayList({"P", "b0", "b1", ""});
        // With room for one generation, b0 is dropped in favour of "P".
        QTest::newRow("one") << 1 << 1 << QByteArrayList({"P", ""});
        // With backups switched off, nothing is rotated: the existing b0 stays in place and "P" is
        // replaced without being kept.
        QTest::newRow("none") << 0 << 1 << QByteArrayList({"b0", ""});
        // Five files b0 to b4 exist; after the copy "P" and b0 to b3 fill the five places and b4
        // is gone.
        QTest::newRow("unset keeps five") << -1 << 5 << QByteArrayList({"P", "b0", "b1", "b2", "b3", ""});
        // Goes past generation 9, where the number in the name needs both digits.
        QTest::newRow("twelve") << 12 << 12
                                << QByteArrayList({"P", "b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9",
                                                   "b10", ""});
    }

    void copyRotatesTheBackupsAndKeepsTheSourceTime()
    {
        QFETCH(int, backups);
        QFETCH(int, existing);
        QFETCH(QByteArrayList, after);
        // For -1 the key is left out, so the window has to use its own default.
        if (backups >= 0)
            QSettings().setValue(QStringLiteral("file/NumberOfBackups"), backups);
        const QString source = path(QStringLiteral("Dropbox/Apps/Ostrana/Haus.wl2"));
        const QString target = path(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Dropbox")));
        // Set after the project was written, since writing would renew the time.
        setModified(source, SourceTime);
        const QByteArray sourceBytes = readFile(source);
        QVERIFY(writeFile(target, "P"));
        const auto backup = [&target](int generation) {
            // Generation 0 has no number: "Haus.wl2.bak", then "Haus.wl2.01.bak" up to
            // "Haus.wl2.11.bak" in the longest row.
            return generation == 0 ? target + QStringLiteral(".bak")
                                   : QStringLiteral("%1.%2.bak").arg(target).arg(generation, 2, 10, QLatin1Char('0'));
        };
        for (int generation = 0; generation < existing; ++generation)
            QVERIFY(writeFile(backup(generation), "b" + QByteArray::number(generation)));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        listFiles(window, {target});

        QCOMPARE(window.copyDocumentWithBackups(source, target), 0);
        QCOMPARE(readFile(target), sourceBytes);
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime);
        QCOMPARE(window.lastSyncDate(target), SourceTime);
        // The last element of each row is empty and stands for the generation after the last one
        // expected, which shows that the rotation stops there.
        for (int generation = 0; generation < after.size(); ++generation)
            QCOMPARE(readFile(backup(generation)), after.at(generation).isEmpty() ? QByteArray("<missing>")
                                                                                   : after.at(generation));
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void copyRefusesATargetInUse_data()
    {
        QTest::addColumn<bool>("openHere");
        QTest::addColumn<bool>("ownerFileOnly");
        QTest::newRow("open in this window") << true << false;
        QTest::newRow("working copy locked by another process") << false << false;
        // Whose locks do not reach here: only its owner file tells.
        QTest::newRow("working copy of a diary on another computer") << false << true;
    }

    void copyRefusesATargetInUse()
    {
        QFETCH(bool, openHere);
        QFETCH(bool, ownerFileOnly);
        const QString source = path(QStringLiteral("Dropbox/Apps/Ostrana/Haus.wl2"));
        const QString target = path(QStringLiteral("Haus.wl2"));
        const QString workingCopy = target + QStringLiteral(".workingcopy");
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Dropbox")));
        QVERIFY(appfixture::projectFile(target, QStringLiteral("Lokal")));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        // Stays empty unless the row needs it. It is declared outside the branch so that the lock
        // lasts through the copy until the test ends.
        std::unique_ptr<tests::OtherProcessLock> lock;
        if (openHere) {
            QCOMPARE(window.openDocument(target, false, true), 0);
        } else {
            // A working copy beside the target is needed in both remaining rows; they differ in
            // what shows that it is in use.
            QVERIFY(QFile::copy(target, workingCopy));
            if (ownerFileOnly) {
                platform::files::OwnerFile::Owner owner;
                owner.user = QStringLiteral("mayer");
                owner.host = QStringLiteral("baubuero-2");
                owner.pid = 4711;
                // Both times are the present, so the owner file describes a session that is still
                // running, on a host other than this one.
                owner.since = QDateTime::currentDateTimeUtc();
                owner.refreshed = owner.since;
                QVERIFY(writeFile(platform::files::OwnerFile::nameFor(target), platform::files::OwnerFile::textOf(owner)));
            } else {
                lock = std::make_unique<tests::OtherProcessLock>(workingCopy);
                // Without this check a lock that was not obtained would look like a fault in the
                // copying.
                QVERIFY(lock->isHeld());
            }
        }
        // Taken before the attempt, to show that a refused copy leaves the target byte for byte as
        // it was.
        const QByteArray content = readFile(target);
        // Never read the working copy of the open document here: closing a file drops this process's locks.
        const QByteArray workingContent = openHere ? QByteArray() : readFile(workingCopy);

        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.copyDocumentWithBackups(source, target), 1);
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Dateifehler"),
                   QStringLiteral("Kopieren des Dokuments Haus.wl2 in den Ordner\n%1\nfehlgeschlagen.\n\nDie "
                                  "Zieldatei ist momentan zur Bearbeitung geöffnet.")
                       .arg(target));
        QCOMPARE(dialogs.last().message.buttons, QMessageBox::Ok);
        QCOMPARE(readFile(target), content);
        QVERIFY(QFileInfo::exists(workingCopy));
        if (!openHere)
            QCOMPARE(readFile(workingCopy), workingContent);
        // No backup either: the refusal has to come before the rotation starts, or each failed
        // attempt would push out an old generation.
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".bak")));
        if (openHere)
            QVERIFY(window.closeDocument(false));
    }

    // A working copy no process holds was left by a crash, with edits never saved: the copy leaves it and its file.
    void copyKeepsAWorkingCopyACrashLeft()
    {
        const QString source = path(QStringLiteral("Dropbox/Apps/Ostrana/Haus.wl2"));
        const QString target = path(QStringLiteral("Haus.wl2"));
        const QString workingCopy = target + QStringLiteral(".workingcopy");
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Dropbox")));
        QVERIFY(writeFile(target, "P"));
        // The text is no project file and no lock or owner file goes with it, so its mere presence
        // has to stop the copy.
        QVERIFY(writeFile(workingCopy, "ungespeichert"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok);
        // The result is 1 as for a target in use; only the text of the box tells the two cases
        // apart.
        QCOMPARE(window.copyDocumentWithBackups(source, target), 1);
        compareBox(dialogs.last(), QMessageBox::Critical, QStringLiteral("Dateifehler"),
                   QStringLiteral("Kopieren des Dokuments Haus.wl2 in den Ordner\n%1\nfehlgeschlagen.\n\nNeben der "
                                  "Datei liegt die Arbeitskopie %2 einer Sitzung, die nicht ordnungsgemäß beendet "
                                  "wurde. Sie enthält Änderungen, die nicht gespeichert wurden.\nÖffnen Sie die Datei, "
                                  "um die Änderungen zu übernehmen.")
                       .arg(target, workingCopy));
        QCOMPARE(readFile(workingCopy), QByteArray("ungespeichert"));
        QCOMPARE(readFile(target), QByteArray("P"));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".bak")));
    }

    void failedCopyStepsLeaveTheTarget_data()
    {
        QTest::addColumn<int>("backups");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text"); // %1 the target; the file error follows
        // The result names the step that failed: 2 for deleting the oldest backup, 3 for creating
        // the new one, 4 for the copy itself. With three generations the oldest is number 2, hence
        // ".02.bak".
        QTest::newRow("oldest backup cannot be deleted")
            << 3 << "oldest" << 2 << "Löschen der Backup-Datei\n%1.02.bak\n fehlgeschlagen.\n\nFehler 9\n";
        QTest::newRow("no target to back up")
            << 3 << "target" << 3 << "Erstellen der Backup-Datei\n%1.bak\n fehlgeschlagen.\n\nFehler 14\n";
        // With no backups wanted, the two steps before the copy are skipped, so the copy is the
        // one to fail.
        QTest::newRow("no source") << 0 << "source" << 4
                                   << "Kopieren des Dokuments Fehlt.wl2 in den Ordner\n%1\nfehlgeschlagen.\n\nFehler 14\n";
    }

    void failedCopyStepsLeaveTheTarget()
    {
        QFETCH(int, backups);
        QFETCH(QString, failure);
        QFETCH(int, result);
        QFETCH(QString, text);
        QSettings().setValue(QStringLiteral("file/NumberOfBackups"), backups);
        QVERIFY(QDir().mkpath(path(QStringLiteral("lokal"))));
        const QString target = path(QStringLiteral("lokal/Haus.wl2"));
        QString source = path(QStringLiteral("Dropbox/Apps/Ostrana/Haus.wl2"));
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Dropbox")));
        // Left out in the "target" row, where the backup then has nothing to be made from.
        if (failure != QLatin1String("target"))
            QVERIFY(writeFile(target, "P"));
        // A folder with another folder inside takes the name of the oldest backup, and removing a
        // file does not work on it.
        if (failure == QLatin1String("oldest"))
            QVERIFY(QDir().mkpath(target + QStringLiteral(".02.bak/belegt")));
        if (failure == QLatin1String("source"))
            source = path(QStringLiteral("Dropbox/Apps/Ostrana/Fehlt.wl2"));
        // Hidden entries are included, so a temporary file left behind by a failed step would show
        // up in the comparison at the end.
        const QStringList filesBefore = QDir(path(QStringLiteral("lokal"))).entryList(QDir::AllEntries | QDir::Hidden);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        listFiles(window, {target});

        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.copyDocumentWithBackups(source, target), result);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Dateifehler"));
        const QString expected = text.arg(target);
        // Just the start is compared because the description of the file error after it depends on
        // the system. The size check below makes sure that some description follows.
        QVERIFY2(dialogs.last().message.text.startsWith(expected), qPrintable(dialogs.last().message.text));
        QVERIFY(dialogs.last().message.text.size() > expected.size());
        QCOMPARE(readFile(target), failure == QLatin1String("target") ? QByteArray("<missing>") : QByteArray("P"));
        QCOMPARE(QDir(path(QStringLiteral("lokal"))).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
        // A failed copy must not count as a synchronisation, so the time from the list is still
        // there.
        QCOMPARE(window.lastSyncDate(target), SourceTime);
    }

    void copyToDropboxReplacesTheCopyWhole()
    {
        const QString source = path(QStringLiteral("Haus.wl2"));
        const QString target = m_appFolder + QStringLiteral("/Haus.wl2");
        // Plain text will do as the source in this direction, whereas the tests that copy out of
        // Dropbox successfully use a real project file.
        QVERIFY(writeFile(source, "local"));
        setModified(source, SourceTime);
        QVERIFY(writeFile(target, "dropbox"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        listFiles(window, {source});

        dialogs.answer(QMessageBox::Ok);
        // The failing copy comes first, so the old content can be seen to survive it. The folder
        // listing below includes hidden files and would reveal a half-written copy.
        QCOMPARE(window.copyDocumentToDropbox(path(QStringLiteral("Fehlt.wl2")), target), 2);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Dateifehler"));
        QVERIFY(dialogs.last().message.text.startsWith(
            QStringLiteral("Kopieren des Dokuments Fehlt.wl2 in den Dropbox Ordner\n%1\nfehlgeschlagen.\n\nFehler 14\n")
                .arg(target)));
        QCOMPARE(readFile(target), QByteArray("dropbox"));
        QCOMPARE(QDir(m_appFolder).entryList(QDir::Files | QDir::Hidden), QStringList(QStringLiteral("Haus.wl2")));

        // Moved away from the time the file was listed with, so the check of lastSyncDate shows a
        // real update by the copy.
        setModified(source, SourceTime.addSecs(60));
        QCOMPARE(window.copyDocumentToDropbox(source, target), 0);
        QCOMPARE(readFile(target), QByteArray("local"));
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime.addSecs(60));
        QCOMPARE(window.lastSyncDate(source), SourceTime.addSecs(60));
        // The one call is the error from the first attempt; the successful copy showed nothing.
        QCOMPARE(dialogs.calls().size(), 1);
    }

    void largeCopiesShowABoxWhileTheyRun_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("shown");
        // The two rows lie one byte apart on either side of the limit: 10999999 bytes are copied
        // without a box, 11000000 with one.
        QTest::newRow("ten million and some") << qint64(10999999) << false;
        QTest::newRow("eleven million") << qint64(11000000) << true;
    }

    void largeCopiesShowABoxWhileTheyRun()
    {
        QFETCH(qint64, size);
        QFETCH(bool, shown);
        const QString source = path(QStringLiteral("Dropbox/Apps/Ostrana/Haus.wl2"));
        const QString target = path(QStringLiteral("Haus.wl2"));
        // A project file whose bytes after its last page SQLite passes over.
        QVERIFY(appfixture::projectFile(source, QStringLiteral("Dropbox")));
        QFile padded(source);
        // Appends as many bytes as the project file lacks to reach the wanted size. The narrowing
        // to int is harmless, as the sizes stay near eleven million.
        QVERIFY(padded.open(QIODevice::Append) && padded.write(QByteArray(int(size - padded.size()), 'x')) > 0);
        // Closed before the copy, so that buffered bytes are in the file and its size is final.
        padded.close();
        QVERIFY(writeFile(target, "P"));
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;

        // The document goes out of Dropbox and back again, so a large file gives two notices, one
        // for each direction. No answers are queued, because a notice closes without one.
        QCOMPARE(window.copyDocumentWithBackups(source, target), 0);
        QCOMPARE(window.copyDocumentToDropbox(target, source), 0);
        QCOMPARE(dialogs.calls().size(), shown ? 2 : 0);
        if (shown) {
            QCOMPARE(dialogs.calls().at(0).kind, RecordedDialog::Notice);
            QCOMPARE(dialogs.calls().at(0).message.title, QStringLiteral("Dropbox Synchronisation"));
            QCOMPARE(dialogs.calls().at(0).message.text,
                     QStringLiteral("Das Dokument Haus.wl2 wird in den Ordner\n%1\nkopiert.").arg(target));
            QCOMPARE(dialogs.calls().at(1).message.text,
                     QStringLiteral("Das Dokument Haus.wl2 wird in den Dropbox Ordner\n%1\nkopiert.").arg(source));
        }
        QCOMPARE(QFileInfo(target).size(), size);
    }

    void backupNamesOfADropboxCopy_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("backup");
        // Each ".wl2" is taken out of the name, not just the last: "Bau.wl2.neu.wl2" becomes
        // "Bau.neu" before the backup ending is added.
        QTest::newRow(".wl2 inside the name") << QStringList() << "Bau.wl2.neu.wl2" << "Bau.neu.dropbox_backup.wl2";
        // The ending is recognised in lower case only, so "BAU.WL2" is kept whole and the backup
        // ending follows it.
        QTest::newRow("upper case kept") << QStringList() << "BAU.WL2" << "BAU.WL2.dropbox_backup.wl2";
        QTest::newRow("first taken") << QStringList({"Haus.dropbox_backup.wl2"}) << "Haus.wl2"
                                     << "Haus.dropbox_backup.01.wl2";
        QStringList nine = {QStringLiteral("Haus.dropbox_backup.wl2")};
        // Together with the name without a number this takes ten names, up to 09, so the next free
        // one is 10.
        for (int i = 1; i <= 9; ++i)
            nine << QStringLiteral("Haus.dropbox_backup.0%1.wl2").arg(i);
        QTest::newRow("tenth") << nine << "Haus.wl2" << "Haus.dropbox_backup.10.wl2";
    }

    void backupNamesOfADropboxCopy()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, fileName);
        QFETCH(QString, backup);
        for (const QString &name : present)
            QVERIFY(writeFile(path(name), "x"));
        // The call gets folder and name separately and returns the full path of the first name not
        // yet taken on disk.
        QCOMPARE(VLXMainWindow::dropboxBackupFileName(m_dir->path(), fileName), path(backup));
    }

    void installationsMergeTheirSuggestionLists()
    {
        const QString synced = path(QStringLiteral("Haus.wl2"));
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        // Wrapped in a lambda to check the result at each step; a failure leaves the lambda, and
        // the test continues marked as failed.
        const auto step = [&window] {
            QVERIFY(window.syncCompleterTexts());
        };
        // Searches for the whole element, so that a single letter such as "A" cannot match
        // somewhere else in the XML.
        const auto fileHolds = [this](const QString &entry) {
            return readFile(m_exchangeFile).contains("<centry>" + entry.toUtf8() + "</centry>");
        };

        // Installation 1 lists A and B and exports them with its first synchronised file.
        writeList(GermanList, {QStringLiteral("A"), QStringLiteral("B")});
        window.addSyncFile(synced, SourceTime);
        QVERIFY(fileHolds(QStringLiteral("A")) && fileHolds(QStringLiteral("B")));
        // As if that export lay a while back.
        const QDateTime exported = QFileInfo(m_exchangeFile).lastModified().addSecs(-10);
        // The file and the window's record get the same time, so the file counts as unchanged
        // since the last exchange until another installation writes it.
        setModified(m_exchangeFile, exported);
        window.setLastCompleterSync(exported);

        // Installation 2 exchanged before and holds B and C.
        useInstallation(2);
        // The same window goes on working for the other installation, since lists and exchange
        // time are kept in the settings now selected. The lists of installation 1 stay untouched
        // under its own name.
        appfixture::clearSettings();
        writeList(GermanList, {QStringLiteral("B"), QStringLiteral("C")});
        window.setLastCompleterSync(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        // The old exchange time makes the file count as newer, and the flag announces changes of
        // its own: this step has to read and to write.
        completerListsModified = true;
        step();
        // Own entries keep their order and come first, new ones from the file follow, and B, known
        // to both, appears once.
        QCOMPARE(readList(GermanList), QStringList({"B", "C", "A"}));
        QVERIFY(fileHolds(QStringLiteral("C")));
        QCOMPARE(window.lastCompleterSync(), QFileInfo(m_exchangeFile).lastModified());
        QVERIFY(!completerListsModified);

        useInstallation(1);
        // Nothing changed here, but the file is newer than the time recorded for installation 1,
        // so the step only reads and adds C after A and B.
        step();
        QCOMPARE(readList(GermanList), QStringList({"A", "B", "C"}));

        // Installation 3 never exchanged: it takes the file's lists and writes nothing in that step.
        useInstallation(3);
        appfixture::clearSettings();
        writeList(GermanList, {QStringLiteral("D")});
        completerListsModified = true;
        // Content and time are both kept, because rewriting the same content would show only in
        // the time.
        const QByteArray file = readFile(m_exchangeFile);
        const QDateTime fileTime = QFileInfo(m_exchangeFile).lastModified();
        step();
        QCOMPARE(readList(GermanList), QStringList({"D", "A", "B", "C"}));
        QCOMPARE(readFile(m_exchangeFile), file);
        QCOMPARE(QFileInfo(m_exchangeFile).lastModified(), fileTime);
        QCOMPARE(window.lastCompleterSync(), fileTime);
        // The flag must survive this step. If it were cleared, D would stay out of the exchange
        // file.
        QVERIFY(completerListsModified);

        // Its changes go out with the next step; then there is nothing to do.
        step();
        QVERIFY(fileHolds(QStringLiteral("D")));
        QVERIFY(!completerListsModified);
        const QByteArray merged = readFile(m_exchangeFile);
        // Both times are set back alike, so the file counts as known. With the flag cleared
        // nothing is due, and any write would show as a newer file time.
        setModified(m_exchangeFile, exported);
        window.setLastCompleterSync(exported);
        step();
        QCOMPARE(QFileInfo(m_exchangeFile).lastModified(), exported);

        // A file deleted by hand is written again.
        QVERIFY(QFile::remove(m_exchangeFile));
        // The flag is still cleared here: the absence of the file alone is reason to export, and
        // the result equals the file as it was.
        step();
        QCOMPARE(readFile(m_exchangeFile), merged);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    // The exchange file comes from other devices: a list in it counts only as far as its entries are there.
    void exchangedListCountsOnlyItsEntries_data()
    {
        QTest::addColumn<int>("installation");
        QTest::addColumn<QStringList>("expected");
        // The own entry "Beton" is kept and "Regen" from the file follows. The second row has no
        // entry of its own, so the list is created from the file.
        QTest::newRow("merged into a list") << 1 << QStringList{"Beton", "Regen"};
        QTest::newRow("installation without lists") << 4 << QStringList{"Regen"};
    }

    void exchangedListCountsOnlyItsEntries()
    {
        QFETCH(int, installation);
        QFETCH(QStringList, expected);
        useInstallation(installation);
        if (installation != 1) {
            appfixture::clearSettings();
            // The window fills the lists of its own language only: the German ones stay empty.
            QSettings().setValue(QStringLiteral("language"), 31);
        }
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        listFiles(window, {path(QStringLiteral("Haus.wl2"))});
        // The file holds one entry but claims a size of 2147483647. A reader that went by that
        // number would loop for ages or store a list full of empty entries.
        QVERIFY(writeFile(m_exchangeFile, "<?xml version=\"1.0\"?>\n<Settings><German><Baustoffe><Baustoff><values>"
                                          "<value_1><centry>Regen</centry></value_1><size>2147483647</size>"
                                          "</values></Baustoff></Baustoffe></German></Settings>\n"));
        // Set to an early time so that the file just written counts as newer and is read.
        window.setLastCompleterSync(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        QVERIFY(window.syncCompleterTexts());
        // The stored length must match the entries really there: 2 after the merge, 1 for the new
        // list.
        QCOMPARE(QSettings().value(GermanList + QStringLiteral("/values/size")).toInt(), expected.size());
        QCOMPARE(readList(GermanList), expected);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void unreadableExchangeFileIsReportedAndLeftAlone()
    {
        tests::ScriptedDialogs dialogs;
        DropboxWindow window;
        window.dropboxFolder = m_dropbox;
        listFiles(window, {path(QStringLiteral("Haus.wl2"))});
        // The German element is not closed, so the parser stumbles over the end tag of Settings in
        // the fourth line, the line named in the expected message.
        const QByteArray broken = "<?xml version=\"1.0\"?>\n<Settings>\n    <German>\n</Settings>\n";
        QVERIFY(writeFile(m_exchangeFile, broken));
        window.setLastCompleterSync(QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        // With changes pending, the step would also have reason to write. This shows that it does
        // not replace a file it could not read.
        completerListsModified = true;

        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!window.syncCompleterTexts());
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title,
                 QStringLiteral("Fehler bei Synchronisation der Autovervollständigen-Texte"));
        const QString text = dialogs.last().message.text;
        // Start and end are compared separately, because the wording in between comes from the
        // parser.
        QVERIFY2(text.startsWith(QStringLiteral("Fehler beim Lesen der Austausch-Datei für "
                                                "Autovervollständigen-Texte\n%1:\n")
                                     .arg(m_exchangeFile)),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" at line 4\n\nDie Autovervollständigen-Texte konnten nicht "
                                              "synchronisiert werden.")),
                 qPrintable(text));
        QCOMPARE(readFile(m_exchangeFile), broken);
        QCOMPARE(readList(GermanList), QStringList(QStringLiteral("Beton")));
        // An unchanged time means that the file is read again at the next step, and the flag
        // checked below keeps the local changes due for export.
        QCOMPARE(window.lastCompleterSync(), QDateTime(QDate(2020, 1, 1), QTime(8, 0)));
        QVERIFY(completerListsModified);
    }
};

// The include below brings in the meta-object code, which is needed here because the class with
// Q_OBJECT is defined in a source file and not in a header.
WL_TEST_MAIN(TestVLXMainWindowSync)
#include "tst_vlxmainwindow_sync.moc"
