/*
 * Drives the static VLXFileDialog functions with scripted answers and checks two things: the
 * folder each dialog starts in and the folder a choice leaves behind for its purpose. A test
 * queues answers in ScriptedDialogs, opens the dialogs through choose() or directly, then reads
 * the recorded calls. A choice counts for the next dialog at once but is looked for in QSettings
 * only after DeferredSideFiles::settle(), so the order of these steps matters. Settings and
 * temporary folder are renewed before each test.
 */
#include "diary/document/vlxfiledialog.h"
#include "platform/files/deferredsidefiles.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

using platform::files::DeferredSideFiles;
using platform::ui::FileDialogKind;

namespace {

enum Function { ExistingDirectory, OpenFileName, OpenFileNames, SaveFileName };

// Runs one of the dialogs with a null file name; the first chosen path.
QString choose(Function function, int purpose)
{
    switch (function) {
    case ExistingDirectory:
        return VLXFileDialog::getExistingDirectory(nullptr, QStringLiteral("Ordner"), QFileDialog::ShowDirsOnly,
                                                   purpose);
    case OpenFileName:
        return VLXFileDialog::getOpenFileName(nullptr, QStringLiteral("Öffnen"), QString(), QString(), nullptr,
                                              QFileDialog::Options(), purpose);
    // A cancelled multiple selection gives an empty list, and value(0) then yields a null QString
    // instead of reading past the end, so this case cancels like the others.
    case OpenFileNames:
        return VLXFileDialog::getOpenFileNames(nullptr, QStringLiteral("Fotos"), QString(), QString(), nullptr,
                                               QFileDialog::Options(), purpose)
            .value(0);
    case SaveFileName:
        return VLXFileDialog::getSaveFileName(nullptr, QStringLiteral("Speichern"), QString(), QString(), nullptr,
                                              QFileDialog::Options(), purpose);
    }
    // Reached only with a value outside the enum; every enumerator returns from the switch.
    return QString();
}

// childKeys() leaves off the group name, so the tests compare with plain keys such as
// "DBSavePath". A group that was never written gives an empty list.
QStringList storedKeys()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("fileDialogPaths"));
    return settings.childKeys();
}

} // namespace

// QTest::addColumn and QFETCH pass the enum through QVariant, which needs this declaration. It has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Function)

class TestVLXFileDialog : public QObject
{
    Q_OBJECT

private:
    // Replaced in init(); dropping the old object removes its folder from disk.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Only builds a name: none of the files or folders the tests choose is created by this.
    QString path(const QString &name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        // A folder an earlier test chose is not to land in this one's settings.
        DeferredSideFiles::settle();
        // Also drops "currentDirectory", which one test sets and which would move the start folder
        // of the others.
        QSettings().clear();
        m_dir = std::make_unique<QTemporaryDir>();
    }

    // Paths in "chosen" and "stored" are relative to the temporary folder. An empty key marks a
    // purpose that remembers nothing, as with 0 and 8.
    void choiceStoresTheFolderOfItsPurpose_data()
    {
        QTest::addColumn<Function>("function");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fromDocuments");   // else from the home folder while nothing is remembered
        QTest::newRow("save as") << SaveFileName << 2 << "Bau/Neu/Haus.wl2" << "DBSavePath" << "Bau/Neu" << false;
        QTest::newRow("open") << OpenFileName << 1 << "Bau/Alt.wl2" << "DBOpenPath" << "Bau" << false;
        QTest::newRow("photo folder itself") << ExistingDirectory << 6 << "Fotos/2012" << "imageAddDirectoryPath"
                                             << "Fotos/2012" << false;
        // The same choice is stored differently by purpose: with 6 the picked folder itself is
        // kept, with 1 the folder above it, so "Fotos/2012" leaves "Fotos".
        QTest::newRow("folder for opening") << ExistingDirectory << 1 << "Fotos/2012" << "DBOpenPath" << "Fotos"
                                            << false;
        QTest::newRow("first of several photos") << OpenFileNames << 5 << "Fotos/2012/a.jpg" << "imageAddPath"
                                                 << "Fotos/2012" << false;
        QTest::newRow("attachment") << OpenFileName << 3 << "Pläne/A.pdf" << "documentAddPath" << "Pläne" << false;
        QTest::newRow("company list") << SaveFileName << 4 << "Export/Firmen.csv" << "importExportPath" << "Export"
                                      << true;
        QTest::newRow("master data") << SaveFileName << 7 << "Folge/Neu.wl2" << "masterDataExportPath" << "Folge"
                                     << false;
        QTest::newRow("no purpose") << OpenFileName << 0 << "Skripte/a.js" << "" << "" << false;
        QTest::newRow("unknown purpose") << SaveFileName << 8 << "Skripte/a.pdf" << "" << "" << false;
    }

    void choiceStoresTheFolderOfItsPurpose()
    {
        QFETCH(Function, function);
        QFETCH(int, purpose);
        QFETCH(QString, chosen);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, fromDocuments);
        tests::ScriptedDialogs dialogs;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        // Only the row for purpose 4 expects the documents folder; the others begin at home.
        const QString start = fromDocuments ? documents : QDir::homePath();

        // Nothing remembered yet: the dialog starts in the home or the documents folder.
        dialogs.answerFile(path(chosen));
        QCOMPARE(choose(function, purpose), path(chosen));
        QCOMPARE(dialogs.last().file.directory, start);
        // The next dialog of the purpose starts there before the settings file has it.
        dialogs.answerFile(QString());
        QCOMPARE(choose(function, purpose), QString());
        // Without a key the second dialog is back at the first start folder, which shows that the
        // choice was not kept in memory either.
        QCOMPARE(dialogs.last().file.directory, key.isEmpty() ? start : path(stored));
        // The settings file has it once what the choice left for later is written, as at the program's end.
        DeferredSideFiles::settle();
        if (key.isEmpty()) {
            QCOMPARE(storedKeys(), QStringList());
            return;
        }
        // Comparing the whole list also proves that the choice wrote no key of another purpose.
        QCOMPARE(storedKeys(), QStringList({key}));
        QCOMPARE(QSettings().value(QStringLiteral("fileDialogPaths/") + key).toString(), path(stored));

        // A cancelled dialog keeps the folder.
        dialogs.answerFile(QString());
        QCOMPARE(choose(function, purpose), QString());
        QCOMPARE(dialogs.last().file.directory, path(stored));
        QCOMPARE(VLXFileDialog::lastDirectory(purpose).absolutePath(), path(stored));
        QCOMPARE(QSettings().value(QStringLiteral("fileDialogPaths/") + key).toString(), path(stored));
    }

    // Three cancelled save dialogs, one for each form of file name. The bare "Haus.wl2" is joined
    // to the remembered folder, a name with a path overrides that folder, and a null name opens
    // the folder alone.
    void startLocationFollowsTheFileName()
    {
        tests::ScriptedDialogs dialogs;
        // Takes a file path but remembers only its folder, as the third dialog shows by starting
        // in "Bau/Neu".
        VLXFileDialog::setLastDirectory(path(QStringLiteral("Bau/Neu/Haus.wl2")), VLXFileDialog::DBSave);
        QString filter = QStringLiteral("Werklog (*.wl2)");
        // One answer is queued per dialog, in the order in which the dialogs open.
        dialogs.answerFile(QString()).answerFile(QString()).answerFile(QString());
        for (const QString &fileName : {QStringLiteral("Haus.wl2"), path(QStringLiteral("Anderswo/Haus.wl2")),
                                        QString()})
            VLXFileDialog::getSaveFileName(nullptr, QStringLiteral("Datei speichern"), fileName, filter, &filter,
                                           QFileDialog::DontUseNativeDialog, VLXFileDialog::DBSave);
        QCOMPARE(dialogs.calls().at(0).file.directory, path(QStringLiteral("Bau/Neu/Haus.wl2")));
        QCOMPARE(dialogs.calls().at(1).file.directory, path(QStringLiteral("Anderswo/Haus.wl2")));
        QCOMPARE(dialogs.calls().at(2).file.directory, path(QStringLiteral("Bau/Neu")));
        QCOMPARE(dialogs.last().file.kind, FileDialogKind::Save);
        QCOMPARE(dialogs.last().file.options, QFileDialog::Options(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialogs.last().file.selectedFilter, QStringLiteral("Werklog (*.wl2)"));
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Datei speichern"));
    }

    // Opening from "Alt" and then saving to "Neu" must leave both folders in place; a single
    // shared folder would answer "Neu" twice.
    void purposesKeepTheirOwnFolders()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(path(QStringLiteral("Alt/A.wl2"))).answerFile(path(QStringLiteral("Neu/B.wl2")));
        choose(OpenFileName, VLXFileDialog::DBOpen);
        choose(SaveFileName, VLXFileDialog::DBSave);
        QCOMPARE(VLXFileDialog::lastDirectory(VLXFileDialog::DBOpen).absolutePath(), path(QStringLiteral("Alt")));
        QCOMPARE(VLXFileDialog::lastDirectory(VLXFileDialog::DBSave).absolutePath(), path(QStringLiteral("Neu")));
        QCOMPARE(dialogs.calls().size(), 2);
    }

    // With no folder remembered, "currentDirectory" takes the place of the home folder, both
    // without a purpose and for a purpose not used so far.
    void currentDirectoryIsTheFallback()
    {
        tests::ScriptedDialogs dialogs;
        QSettings().setValue(QStringLiteral("currentDirectory"), path(QStringLiteral("Arbeit")));
        dialogs.answerFile(QString()).answerFile(QString());
        choose(ExistingDirectory, VLXFileDialog::NoPurpose);
        choose(OpenFileName, VLXFileDialog::ImageAdd);
        QCOMPARE(dialogs.calls().at(0).file.directory, path(QStringLiteral("Arbeit")));
        QCOMPARE(dialogs.calls().at(0).file.options, QFileDialog::Options(QFileDialog::ShowDirsOnly));
        QCOMPARE(dialogs.calls().at(1).file.directory, path(QStringLiteral("Arbeit")));
        // Starting in the fallback folder and cancelling does not turn it into a remembered folder
        // of any purpose.
        QCOMPARE(storedKeys(), QStringList());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
WL_TEST_MAIN(TestVLXFileDialog)
#include "tst_vlxfiledialog.moc"
