/*
 * Prepares what the tests of the application shell need around a main window and drives that
 * window for them. setUp must run first: it has a document saved once as a template, and
 * projectFile later copies that file and writes the project name into the copy. The helpers for
 * settings, recent files and Dropbox work on stored state shared by all windows, so they belong
 * before the window that reads it. Others reach into a live window through its child objects,
 * answer the dialogs of print commands in advance, or run a step inside the event loop of a
 * start-up.
 */
#include "tests/diary/app/appfixture.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/files/deferredsidefiles.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/support/testenvironment.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace appfixture {

namespace {

// A function-local static handed out by reference, so setUp can assign it and projectFile read it.
// It is empty until setUp has succeeded.
QString &templateFile()
{
    static QString path;
    return path;
}

} // namespace

void setUp(const QString &templatePath)
{
    setUpDiaryApplication();
    VLXDocument maker;
    QVERIFY(maker.newDocument());
    QCOMPARE(maker.saveDocument(templatePath), 0);
    QVERIFY(maker.closeDocument());
    // Recorded last: a failed QVERIFY or QCOMPARE returns from setUp, so the path is only set for
    // a template that was saved and closed. Without it projectFile has nothing to copy and returns
    // false.
    templateFile() = templatePath;
}

bool projectFile(const QString &path, const QString &name)
{
    // QFile::copy does not overwrite, so a file left at path by an earlier call has to go first.
    QFile::remove(path);
    if (!QFile::copy(templateFile(), path))
        return false;
    ProjectFileWriter writer(path);
    // arg fills every %1 with the same name: "Neubau" gives name 'Neubau', headline_center
    // 'Bauherr Neubau' and headline_right 'Bauleitung Neubau'. Row 1 is also the one
    // storedProjectName and renameProject use.
    writer.execute({QStringLiteral("UPDATE vlx SET name = '%1', headline_center = 'Bauherr %1', "
                                   "headline_right = 'Bauleitung %1' WHERE id = 1")
                         .arg(name)});
    return true;
}

QString storedProjectName(const QString &path)
{
    ProjectFileReader reader(path);
    return reader.value(QStringLiteral("SELECT name FROM vlx WHERE id = 1")).toString();
}

VLXDocument *documentOf(QObject *window)
{
    // Searches all descendants of the window, and is null when none of them is a document.
    return window->findChild<VLXDocument *>();
}

void renameProject(QObject *window, const QString &name)
{
    VLXSqlTableModel *project = documentOf(window)->modelVlx();
    QVERIFY(project->setValueById(1, QStringLiteral("name"), name));
    QVERIFY(project->submitAll());
    // The change went straight to the model, so the program's global flag is set here as well.
    documentModified = true;
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // The time can only be set on an open file. ReadWrite keeps the content, where WriteOnly alone
    // would truncate it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

void clearSettings()
{
    // What an earlier window left for later is not to land in this one's settings.
    platform::files::DeferredSideFiles::settle();
    QSettings().clear();
    QString hostDb;
    if (VLXMainWindow::dropboxHostDbPath(hostDb))
        QFile::remove(hostDb);
}

void setDropboxFolder(const QString &folder)
{
    QString hostDb;
    QVERIFY(VLXMainWindow::dropboxHostDbPath(hostDb));
    QVERIFY(QDir().mkpath(QFileInfo(hostDb).path()));
    QFile file(hostDb);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The folder stands on the second line as Base64 of its local 8-bit form: "/tmp/D" becomes
    // "L3RtcC9E".
    file.write("host\n" + folder.toLocal8Bit().toBase64() + "\n");
}

void listSyncFiles(const QVector<QPair<QString, QDateTime>> &files)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("syncFileList"));
    // Passing the size stores it at once, so an empty list is written as an array of size 0.
    // QSettings counts entries from 1 in its keys: index 0 lands under
    // syncFileList/syncFiles/1/filePath.
    settings.beginWriteArray(QStringLiteral("syncFiles"), files.size());
    for (int i = 0; i < files.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("filePath"), files.at(i).first);
        settings.setValue(QStringLiteral("lastSync"), files.at(i).second);
    }
    settings.endArray();
}

QStringList recentFileList()
{
    platform::files::DeferredSideFiles::settle();
    return QSettings().value(QStringLiteral("recentFileList")).toStringList();
}

QAction *formAction(QObject *window, const char *name)
{
    auto *action = window->findChild<QAction *>(QLatin1String(name));
    // QFAIL contains a bare return and cannot be used in a function with a result, hence the
    // direct call. The test is marked as failed, yet the caller still goes on with a null pointer.
    if (!action)
        QTest::qFail(qPrintable(QStringLiteral("no action %1").arg(QLatin1String(name))), __FILE__, __LINE__);
    return action;
}

void printToPdf(QObject *window, const char *command, PrintAsks asks, tests::ScriptedDialogs &dialogs,
                const QString &pdf)
{
    if (asks == PrintAsks::ListDialog) {
        dialogs.answerDialog([&dialogs, pdf](QDialog *dialog) {
            dialog->show();
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text().contains(QStringLiteral("aller Bauberichte"))
                    || button->text().contains(QStringLiteral("ohne Firmenzuordnung"))
                    || button->text().contains(QStringLiteral("Zusätzliche Firmenliste")))
                    button->setChecked(true);
            }
            // Given before the click below, because click() runs the connected slots at once and
            // the printing asks for its file from there.
            dialogs.answerFile(pdf);
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->text() == QStringLiteral("&Drucken"))
                    button->click();
            }
            // Whatever the click left as the dialog's result is passed on, as exec() would return
            // it.
            return dialog->result();
        });
    } else if (asks == PrintAsks::Printer) {
        dialogs.answerDialog([pdf](QDialog *dialog) {
            qobject_cast<QPrintDialog *>(dialog)->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
    } else {
        dialogs.answerFile(pdf);
    }
    // Comes last, since the command asks its questions while trigger() is still running.
    formAction(window, command)->trigger();
}

QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

void whenEventLoopRuns(const std::function<void()> &step)
{
    // A timer, not a posted call: the events the program posts while the step waits are delivered then, as
    // between a person's keys and clicks, only outside the delivery of posted events.
    QTimer::singleShot(1, [step] {
        // Events let through by processEvents run at loop level 0, while a running exec() raises
        // the level. At 0 the step is put off by another timer, again and again until a loop runs.
        if (QThread::currentThread()->loopLevel() > 0)
            step();
        else
            whenEventLoopRuns(step);
    });
}

int runStartup(int exitCode, const std::function<void(VLXMainWindow *)> &look,
               const DiaryStartup::Environment &environment)
{
    // Scheduled before the start-up is run, as that call returns only after its event loop has
    // ended. The global mainWindow is read inside the step, when the window exists.
    // QCoreApplication::exit likewise needs a running loop to have an effect.
    whenEventLoopRuns([exitCode, look] {
        auto *window = static_cast<VLXMainWindow *>(mainWindow);
        look(window);
        window->closeDocument(false);
        QCoreApplication::exit(exitCode);
    });
    return DiaryStartup::run(environment);
}

QString stagedTree(const QTemporaryDir &root, const QStringList &codes, bool withAffixFile)
{
    const QString staged = QDir::cleanPath(tests::TestEnvironment::binFolder() + QStringLiteral("/../Dictionaries"));
    QDir(root.path()).mkpath(QStringLiteral("bin/plugins"));
    QDir(root.path()).mkpath(QStringLiteral("Dictionaries"));
    for (const QString &code : codes) {
        QStringList files{QStringLiteral("vlx_%1.DIC").arg(code)};
        if (withAffixFile)
            files << QStringLiteral("vlx_%1.AFF").arg(code);
        for (const QString &file : files) {
            // The staged files are links themselves, and the new link points to their target
            // rather than to the link. For a file that is no link symLinkTarget is empty, linking
            // fails, and the caller gets the empty string.
            if (!QFile::link(QFileInfo(staged + QLatin1Char('/') + file).symLinkTarget(),
                             root.filePath(QStringLiteral("Dictionaries/") + file)))
                return QString();
        }
    }
    return root.filePath(QStringLiteral("bin"));
}

ReadOnlyFiles::ReadOnlyFiles(const QStringList &paths)
{
    // The check keeps its own copy of paths, since it is called long after the constructor has
    // returned. Paths are compared as plain strings, so they must be spelled as the program passes
    // them. A file that does not exist counts as not writable too.
    platform::files::Writability::install([paths](const QString &path) {
        return !paths.contains(path) && QFile::exists(path);
    });
}

ReadOnlyFiles::~ReadOnlyFiles()
{
    // Installs a default-constructed check, not the one that was there before, so the lifetimes of
    // two such objects should not overlap.
    platform::files::Writability::install(platform::files::Writability::Check());
}

} // namespace appfixture
