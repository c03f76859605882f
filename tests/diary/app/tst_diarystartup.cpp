#include "diary/app/diarylanguage.h"
#include "diary/app/diarystartup.h"
#include "diary/app/keypresseater.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxspellchecker.h"
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/shownwindowswatch.h"
#include "tests/diary/app/appfixture.h"
#include "tests/platform/files/withoutrootsfilerights.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSpinBox>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using appfixture::runStartup;
using appfixture::stagedTree;

// Names that come close to the driver the diary needs without being it: one with a further
// character, one in lower case. A check that compared by prefix or without regard to case would
// take them for SQLite and go on to make a window.
QStringList noSqlite()
{
    return {QStringLiteral("QMYSQL"), QStringLiteral("QSQLITE2"), QStringLiteral("qsqlite")};
}

// Has to run before the start, which reads the number from the settings; init() removes it again.
// Many tests pass 36 because that number yields neither a spell checker nor a warning about a
// missing dictionary, so the boxes they count are those of their own subject.
void setLanguage(int number)
{
    QSettings().setValue(QStringLiteral("language"), number);
}

// Notes, for each box asked, whether the windows shown by then were on the screen: a box over a window the window
// manager is still placing may leave both unpainted.
class DialogsNotingShownWindows : public tests::ScriptedDialogs
{
public:
    // The look at the windows comes before the base class answers, so it records the state at the
    // moment of asking. Windows that are not visible do not count against the result, and with no
    // window at all the entry is true as well.
    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        overShownWindows << std::all_of(windows.begin(), windows.end(),
                                        [](QWindow *window) { return !window->isVisible() || window->isExposed(); });
        return ScriptedDialogs::message(request);
    }

    // One entry for each box, in the order asked, so a comparison with a list of one true also
    // proves that a single box came.
    QVector<bool> overShownWindows;
};

// Counts the writes of one file as a whole-file save makes them: each gives the name a new file, linked or
// renamed into place. Counted from the construction, which needs the file's folder, on.
class FileWrites
{
public:
    // The folder is watched, not the file: a watch on the file would stay with the old file when a
    // save puts a new one under the name. The descriptor is non-blocking so that count() returns
    // once the queued events are read instead of waiting for the next.
    explicit FileWrites(const QString &path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
        , m_watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // A failed inotify_init1 leaves -1 and skips the second call. If the folder cannot be
        // watched, for instance because it does not exist yet, the descriptor is given back and
        // set to -1 too, so isWatching() covers both failures and the destructor closes nothing
        // twice.
        if (m_watch >= 0
            && inotify_add_watch(m_watch, QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                 IN_CREATE | IN_MOVED_TO) < 0) {
            close(m_watch);
            m_watch = -1;
        }
    }
    ~FileWrites()
    {
        if (m_watch >= 0)
            close(m_watch);
    }
    // The object owns its descriptor; a copy would close the same number a second time.
    FileWrites(const FileWrites &) = delete;
    FileWrites &operator=(const FileWrites &) = delete;

    // To be asked before count() is relied on: without a watch count() gives 0, which looks the
    // same as a file nobody wrote.
    bool isWatching() const { return m_watch >= 0; }

    // The writes since the last call.
    int count()
    {
        // Reads until the queue is empty. The read then fails instead of blocking, which ends the
        // loop, and since events are used up by reading, the next call starts from zero.
        int writes = 0;
        // Events are read in place through an inotify_event pointer, so the bytes need that type's
        // alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        while ((length = read(m_watch, buffer, sizeof buffer)) > 0) {
            // Records have different lengths: a fixed head followed by len bytes of name, padded
            // with zeros. With a head of 16 bytes, the name Werklog.conf takes 12 characters and a
            // zero, padded to 16, and the next record begins 32 bytes further on.
            for (const char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // An event about the folder itself carries no name and has len 0. The comparison
                // reads the name up to its first zero, so the padding does no harm, and temporary
                // or lock files beside the watched one do not match.
                if (event->len > 0 && m_name == event->name)
                    ++writes;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return writes;
    }

private:
    // The bare file name in the file system's encoding, since events name files relative to the
    // watched folder.
    QByteArray m_name;
    // The inotify descriptor, or -1 when nothing is watched.
    int m_watch;
};

// Reads a completer list back as QSettings stores an array, with the text of each element under
// centry. A missing group or array has size 0 and gives an empty list. Array and group are closed
// in reverse order of opening, so the caller can go on using full keys on the same object.
QStringList storedEntries(QSettings &settings, const QString &group)
{
    QStringList entries;
    settings.beginGroup(group);
    const int size = settings.beginReadArray(QStringLiteral("values"));
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        entries << settings.value(QStringLiteral("centry")).toString();
    }
    settings.endArray();
    settings.endGroup();
    return entries;
}

} // namespace

// A method whose name ends in _data fills the table for the test of the same name without the
// ending. Qt Test runs the test once for each row, with init() before and cleanup() after it, so
// rows must not rely on what an earlier one left.
class TestDiaryStartup : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the template and the project files made by the tests
    // share one folder. Several tests write the same Haus.wl2 into it.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    void initTestCase()
    {
        // The folder has to exist before setUp() is given a path inside it.
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
    }

    // The three flags are globals that outlive a test, so a value left by one row would be taken
    // for the result of the next. The completer groups go for the same reason: the fresh row of
    // the workforce test expects completer_42 to start out empty, while the starts run here in
    // language 42 may have filled it.
    void init()
    {
        appfixture::clearSettings();
        QSettings().remove(QStringLiteral("language"));
        QSettings().remove(QStringLiteral("completer_42"));
        QSettings().remove(QStringLiteral("completer_36"));
        documentModified = false;
        germanUiFlag = false;
        completerListsModified = false;
    }

    // Installing a language changes the default locale and Qt's own texts for the whole process.
    // Both go back to the C locale, so that the next test does not begin in the language of this
    // one.
    void cleanup()
    {
        QLocale::setDefault(QLocale::c());
        platform::ui::QtTranslations::install(QLocale::c());
    }

    void startFileComesFromTheRestartOrTheCommandLine_data()
    {
        QTest::addColumn<QVariant>("reopen");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // An invalid value means that no restart was asked for and the key is not written. It
        // differs from the empty string of the last row, which is a stored restart without a file
        // and still wins over the command line.
        const QVariant none;
        QTest::newRow("nothing") << none << QStringList({"vlxdiary"}) << "";
        QTest::newRow("single argument") << none << QStringList({"vlxdiary", "x.wl2"}) << "x.wl2";
        QTest::newRow("single argument -file") << none << QStringList({"vlxdiary", "-file"}) << "";
        QTest::newRow("an option alone is no file") << none << QStringList({"vlxdiary", "--help"}) << "";
        // With more than one argument a bare name no longer counts: a and b are passed over and
        // the argument after -file is taken. The -FILE row fails on the same rule, because the
        // option is matched with its case and c.wl2 is then just one of two arguments.
        QTest::newRow("after -file") << none << QStringList({"vlxdiary", "a", "b", "-file", "c.wl2"}) << "c.wl2";
        QTest::newRow("first -file counts") << none << QStringList({"vlxdiary", "-file", "c.wl2", "-file", "d.wl2"})
                                            << "c.wl2";
        QTest::newRow("-file last") << none << QStringList({"vlxdiary", "a", "-file"}) << "";
        // A file URL is decoded, so %20 becomes a blank and %C3%BC becomes ü. A plain path is
        // taken literally, which the row with 50%20.wl2 pins down: decoding it as well would look
        // for a file with a blank in its name.
        QTest::newRow("file URL") << none << QStringList({"vlxdiary", "file:///bau/Haus%20M%C3%BCller.wl2"})
                                  << "/bau/Haus Müller.wl2";
        QTest::newRow("file URL after -file") << none << QStringList({"vlxdiary", "a", "-file", "file:///bau/b.wl2"})
                                              << "/bau/b.wl2";
        QTest::newRow("path with a percent sign") << none << QStringList({"vlxdiary", "/bau/50%20.wl2"})
                                                  << "/bau/50%20.wl2";
        QTest::newRow("-FILE is no option") << none << QStringList({"vlxdiary", "-FILE", "c.wl2"}) << "";
        QTest::newRow("restart wins") << QVariant("/bau/Haus.wl2") << QStringList({"vlxdiary", "x.wl2"})
                                      << "/bau/Haus.wl2";
        QTest::newRow("restart of an untitled document") << QVariant("") << QStringList({"vlxdiary", "x.wl2"}) << "";
    }

    void startFileComesFromTheRestartOrTheCommandLine()
    {
        QFETCH(QVariant, reopen);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // Tests for validity, not for emptiness, so that the row with the empty string does store
        // the key.
        if (reopen.isValid())
            QSettings().setValue(QStringLiteral("file/reopenFilename"), reopen);
        QCOMPARE(DiaryStartup::startFile(arguments), expected);
        // Reading the start file uses up the restart's key, even when it was empty. If it stayed,
        // each later start would open that file again and ignore its command line.
        QVERIFY(!QSettings().contains(QStringLiteral("file/reopenFilename")));
    }

    // Dates, numbers and Qt's texts follow the language of the program's texts: the chosen one where the program
    // has a translation into it, else German, in which its texts are written.
    void languageNumberChoosesLocaleAndTranslations_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("localeLanguage");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("translated");   // the program's translation file of code and suffix is there
        QTest::addColumn<int>("shownLanguage");
        QTest::addColumn<QString>("cancel");    // Qt's standard button; not compared when empty
        const int german = QLocale::German;
        const int english = QLocale::English;
        const int spanish = QLocale::Spanish;
        QTest::newRow("German") << 42 << german << "de_DE" << "" << false << german << "Abbrechen";
        QTest::newRow("English") << 31 << english << "en" << "" << true << english << "Cancel";
        // The number still maps to English and its code, but without a translation file the shown
        // locale and Qt's button fall back to German. Otherwise German texts would stand beside
        // English dates and buttons.
        QTest::newRow("English, no translation") << 31 << english << "en" << "" << false << german << "Abbrechen";
        QTest::newRow("Spanish") << 111 << spanish << "es_ES" << "" << true << spanish << "Cancelar";
        QTest::newRow("Spanish, no translation") << 111 << spanish << "es_ES" << "" << false << german << "";
        QTest::newRow("Greek") << 43 << int(QLocale::Greek) << "gr" << "" << false << german << "";
        QTest::newRow("Romanian") << 95 << int(QLocale::Romanian) << "rm" << "" << false << german << "";
        QTest::newRow("Russian") << 96 << int(QLocale::Russian) << "ru" << "" << true << int(QLocale::Russian) << "";
        QTest::newRow("Finnish") << 36 << int(QLocale::Finnish) << "fi" << "" << false << german << "";
        // The numbers 51 to 55 are variants that share a locale language with others and differ in
        // code or suffix. Both 51 and 52 give English and the code usa, but the first looks for
        // vlx_usa.qm and the second for vlx_usa_user.qm.
        QTest::newRow("US English") << 51 << english << "usa" << "" << true << english << "Cancel";
        QTest::newRow("US English, user") << 52 << english << "usa" << "_user" << false << german << "";
        QTest::newRow("German, user") << 53 << german << "de" << "_user" << true << german << "Abbrechen";
        QTest::newRow("German, user, no translation") << 53 << german << "de" << "_user" << false << german
                                                      << "Abbrechen";
        QTest::newRow("Spanish, user") << 54 << spanish << "es" << "_user" << true << spanish << "Cancelar";
        QTest::newRow("English, user") << 55 << english << "en" << "_user" << false << german << "";
        QTest::newRow("French, from the system") << int(QLocale::French) << int(QLocale::French) << "fr_FR" << ""
                                                 << true << int(QLocale::French) << "Annuler";
        QTest::newRow("French, no translation") << int(QLocale::French) << int(QLocale::French) << "fr_FR" << ""
                                                << false << german << "Abbrechen";
    }

    void languageNumberChoosesLocaleAndTranslations()
    {
        QFETCH(int, number);
        QFETCH(int, localeLanguage);
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        QFETCH(bool, translated);
        QFETCH(int, shownLanguage);
        QFETCH(QString, cancel);
        const DiaryLanguage language(number);
        // The mapping from the number is checked before anything is installed: it must hold
        // whether or not a translation file is there.
        QCOMPARE(int(language.localeLanguage()), localeLanguage);
        QCOMPARE(language.translationCode(), code);
        QCOMPARE(language.translationSuffix(), suffix);

        // The translations stand in a folder beside bin, and install() is handed bin, so the test
        // lays out both under one root. For code es and suffix _user the file is
        // Translations/vlx_es_user.qm.
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Translations")));
        // The same translation file is copied under each name, whatever the row's language.
        // Finding the text Error below therefore proves that a file of exactly this name was
        // loaded, not that it is in the language of the row.
        if (translated)
            QVERIFY(QFile::copy(QStringLiteral(WL_TRANSLATION),
                                root.filePath(QStringLiteral("Translations/vlx_%1%2.qm").arg(code, suffix))));
        language.install(QCoreApplication::instance(), root.filePath(QStringLiteral("bin")));
        QCOMPARE(int(QLocale().language()), shownLanguage);
        // A text without a translation comes back as its source text, so Fehler shows that no file
        // was loaded.
        QCOMPARE(QCoreApplication::translate("Main", "Fehler"),
                 translated ? QStringLiteral("Error") : QStringLiteral("Fehler"));
        if (!cancel.isEmpty())
            QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), cancel);
        // German is also the fallback, so these checks run for rows such as Greek without a
        // translation too. They cover a window title from Qt's own texts, the short date with a
        // two-digit year, and the week's first day.
        if (shownLanguage == QLocale::German) {
            QCOMPARE(QPrintPreviewDialog().windowTitle(), QStringLiteral("Druckvorschau"));
            QCOMPARE(QLocale().toString(QDate(2026, 12, 13), QLocale::ShortFormat), QStringLiteral("13.12.26"));
            QCOMPARE(QLocale().firstDayOfWeek(), Qt::Monday);
        }
        // The translators the language installed are children of the application and would go on
        // translating in the next row, so they are taken out and deleted here. The loop runs over
        // a list made beforehand, which deleting the children does not change.
        const QList<QTranslator *> installed = QCoreApplication::instance()->findChildren<QTranslator *>();
        for (QTranslator *translator : installed) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void keyMarksTheDocumentOnlyWhenItChangesAnInput_data()
    {
        // The name in the first column selects a widget from the map in the test. The text column
        // is what the widget holds after the key, and it is compared for the line, the text and
        // the spin box alone.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<QString>("text");

        const int none = Qt::NoModifier;
        QTest::newRow("letter in a field") << "line" << int(Qt::Key_A) << none << true << "a";
        QTest::newRow("blank in a field") << "line" << int(Qt::Key_Space) << none << true << " ";
        // The mark follows the kind of key, not a comparison of contents: Backspace in an empty
        // field marks the document although the field stays empty, and the row for pasting
        // likewise expects a mark with no text.
        QTest::newRow("backspace in a field") << "line" << int(Qt::Key_Backspace) << none << true << "";
        QTest::newRow("paste in a field") << "line" << int(Qt::Key_V) << int(Qt::ControlModifier) << true << "";
        QTest::newRow("letter in a read-only field") << "read-only line" << int(Qt::Key_A) << none << false << "";
        QTest::newRow("Alt of Alt+F4") << "line" << int(Qt::Key_Alt) << int(Qt::AltModifier) << false << "";
        QTest::newRow("Control with a letter") << "line" << int(Qt::Key_S) << int(Qt::ControlModifier) << false << "";
        QTest::newRow("Tab") << "line" << int(Qt::Key_Tab) << none << false << "";
        QTest::newRow("Escape") << "line" << int(Qt::Key_Escape) << none << false << "";
        QTest::newRow("arrow in a field") << "line" << int(Qt::Key_Left) << none << false << "";
        QTest::newRow("F4 in a field") << "line" << int(Qt::Key_F4) << none << false << "";
        // Return depends on the widget: a single-line field takes in no character, while a text
        // gains a line break. The same holds for Tab, which moves the focus in the one and is
        // inserted in the other.
        QTest::newRow("Return in a field") << "line" << int(Qt::Key_Return) << none << false << "";
        QTest::newRow("Return in a text") << "text" << int(Qt::Key_Return) << none << true << "\n";
        QTest::newRow("Tab in a text") << "text" << int(Qt::Key_Tab) << none << true << "\t";
        QTest::newRow("arrow in a spin box") << "spin" << int(Qt::Key_Up) << none << true << "1";
        QTest::newRow("blank on a check box") << "check" << int(Qt::Key_Space) << none << true << "";
        QTest::newRow("Return on a button") << "button" << int(Qt::Key_Return) << none << false << "";
        QTest::newRow("blank on a button") << "button" << int(Qt::Key_Space) << none << false << "";
        // A search text, a file name: typed into a window that does not edit the document.
        QTest::newRow("letter in a field of another window") << "other line" << int(Qt::Key_A) << none << false
                                                            << "";
        QTest::newRow("blank on a check box of another window") << "other check" << int(Qt::Key_Space) << none
                                                                << false << "";
    }

    // The key still reaches its widget. The fields stand in the report editor, which edits the document.
    void keyMarksTheDocumentOnlyWhenItChangesAnInput()
    {
        QFETCH(QString, widget);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, marks);
        QFETCH(QString, text);

        // The fields hang below a VLXEntryWidget, while the other line and check box stand in a
        // plain window of their own. The same key in the same kind of widget thus has to give
        // different results, by the window alone.
        VLXEntryWidget editor;
        auto *form = new QWidget(&editor);
        auto *layout = new QVBoxLayout(form);
        auto *line = new QLineEdit;
        auto *readOnly = new QLineEdit;
        readOnly->setReadOnly(true);
        auto *textEdit = new QTextEdit;
        auto *spin = new QSpinBox;
        auto *check = new QCheckBox(QStringLiteral("Probe"));
        auto *button = new QPushButton(QStringLiteral("OK"));
        QWidget otherWindow;
        auto *otherLayout = new QVBoxLayout(&otherWindow);
        auto *otherLine = new QLineEdit;
        auto *otherCheck = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"));
        otherLayout->addWidget(otherLine);
        otherLayout->addWidget(otherCheck);
        const QMap<QString, QWidget *> widgets = {{"line", line},   {"read-only line", readOnly}, {"text", textEdit},
                                                  {"spin", spin},   {"check", check},             {"button", button},
                                                  {"other line", otherLine}, {"other check", otherCheck}};
        // The two widgets of the other window are left out: adding them to this layout would move
        // them into the editor and turn their rows around.
        for (QWidget *each : QVector<QWidget *>{line, readOnly, textEdit, spin, check, button})
            layout->addWidget(each);
        form->raise();
        editor.show();
        otherWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));

        KeyPressEater eater;
        // Installed on the application, the filter sees each event before the widget it is meant
        // for. It goes in after the windows are shown, and the flag is cleared after that, so that
        // only the key click can set it.
        QCoreApplication::instance()->installEventFilter(&eater);
        documentModified = false;
        QTest::keyClick(widgets.value(widget), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(documentModified, marks);
        if (widget == QLatin1String("line"))
            QCOMPARE(line->text(), text);
        if (widget == QLatin1String("text"))
            QCOMPARE(textEdit->toPlainText(), text);
        if (widget == QLatin1String("spin"))
            QCOMPARE(spin->text(), text);
        // The box starts unchecked, so being checked now shows that the blank got through to it.
        if (widget == QLatin1String("check"))
            QVERIFY(check->isChecked());
        // The row's text column is not used for this widget. The letter has to arrive here
        // although the document stays unmarked: the filter decides about the mark and does not
        // hold the key back.
        if (widget == QLatin1String("other line"))
            QCOMPARE(otherLine->text(), QStringLiteral("a"));

        // A click into a field changes no content, so it must not mark the document either.
        documentModified = false;
        QTest::mouseClick(line, Qt::LeftButton);
        QVERIFY(!documentModified);
        QCoreApplication::instance()->removeEventFilter(&eater);
    }

    void startupOpensTheStoredFileAndRestoresTheLayout()
    {
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        {
            // A window made and closed before the start supplies the layout to restore. The second
            // dock is hidden, which a window without a stored layout need not show, and the block
            // ends the window's life before the start makes its own.
            VLXMainWindow earlier;
            earlier.findChildren<QDockWidget *>().at(1)->hide();
            // The version number 0 is part of the saved state; QMainWindow refuses a state that
            // was saved under another version than the one it is restored with.
            QSettings().setValue(QStringLiteral("MainWindow/windowState"), earlier.saveState(0));
            QVERIFY(earlier.closeDocument(false));
        }
        QSettings().setValue(QStringLiteral("file/reopenFilename"), file);
        setLanguage(36);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;

        // These values are taken inside the callback because the window no longer exists when
        // runStartup() returns; mainWindow is null by then.
        QString title;
        bool dateDockHidden = false;
        bool modifiedByKey = false;
        const int result = runStartup(0, [&](VLXMainWindow *window) {
            title = window->windowTitle();
            // isHidden() tells whether the dock itself was hidden, whereas isVisible() would also
            // be false for a dock whose window is not on screen.
            dateDockHidden = window->findChildren<QDockWidget *>().at(1)->isHidden();
            // The typed key marks the document only if the start has put the key filter in place,
            // so this covers the wiring that the test of KeyPressEater does by hand.
            QTest::keyClick(window->findChild<QLineEdit *>(QStringLiteral("entrydataEnvTemperature")), Qt::Key_X);
            modifiedByKey = documentModified;
        });
        QCOMPARE(result, 0);
        QCOMPARE(title, QStringLiteral("Haus.wl2 - Werklog"));
        QVERIFY(dateDockHidden);
        QVERIFY(modifiedByKey);
        QVERIFY(!QSettings().contains(QStringLiteral("file/reopenFilename")));
        // Opening the start file also enters it in the list of recent files.
        QCOMPARE(appfixture::recentFileList(), QStringList({file}));
        QCOMPARE(mainWindow, nullptr);
        QCOMPARE(shell.started.size(), 0);
        QCOMPARE(shell.heldChildren.size(), 1);
        QCOMPARE(shell.releases, 1);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    // The window closed by its user while the start's file is still being opened (the open lets the window's
    // events through once the report is read): the program ends, its file closed, rather than running on unseen.
    void windowClosedWhileTheStartFileOpensEndsTheProgram()
    {
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        QSettings().setValue(QStringLiteral("file/reopenFilename"), file);
        setLanguage(36);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;

        bool closedDuringTheOpen = false;
        QTimer user;
        user.setInterval(1);
        connect(&user, &QTimer::timeout, this, [&] {
            // Polls each millisecond until there is a window and its document has a valid state;
            // before that there would be nothing whose closing could interrupt the open.
            if (!mainWindow || !appfixture::documentOf(mainWindow)->state_valid())
                return;
            // Stopped before the window closes, so that events handled during the closing cannot
            // bring the timer back in here.
            user.stop();
            // Level 0 means that no event loop has been entered yet, so the timer was served from
            // within the open. If the loop were already running, the window would just be closed
            // in the usual way and the test would prove nothing, which is why the flag is checked
            // below.
            closedDuringTheOpen = QThread::currentThread()->loopLevel() == 0;
            mainWindow->close();
        });
        user.start();
        // A program left running unseen is ended here instead of waiting for ever.
        QTimer stuck;
        stuck.setSingleShot(true);
        // The code 99 differs from the expected 0, so a run ended this way fails the comparison
        // below.
        connect(&stuck, &QTimer::timeout, this, [] { QCoreApplication::exit(99); });
        stuck.start(20000);
        QCOMPARE(DiaryStartup::run(DiaryStartup::Environment()), 0);
        QVERIFY(closedDuringTheOpen);
        QCOMPARE(mainWindow, nullptr);
        // The update checker, started held, is never let go: it ends with the program, without its box.
        QCOMPARE(shell.heldChildren.size(), 1);
        QCOMPARE(shell.releases, 0);
        QCOMPARE(dialogs.calls().size(), 0);
        // An open project has a working copy beside its file; its absence shows that the document
        // was closed properly and not just abandoned.
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".workingcopy")));
    }

    void refusedStartFileLeavesTheUntitledDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("reason");   // as the box names it
        // A null QByteArray stands for a file that is not made, an empty one for a file of length
        // 0. The test tells them apart with isNull(), since both have size 0.
        QTest::newRow("missing") << "Fehlt.wl2" << QByteArray() << true << "Fehler"
                                 << "Die Datei wurde nicht gefunden.";
        QTest::newRow("empty") << "Leer.wl2" << QByteArray("") << true << "Datei-Fehler"
                               << "ist leer und enthält kein Werklog-Dokument";
        QTest::newRow("not a project") << "Kaputt.wl2" << QByteArray("kein Werklog") << true << "Datei-Fehler"
                                       << "ist kein Werklog-Projekt";
        // Same content as the row before, with the right to read taken away: the box has to name
        // the missing right, not the content it could not see.
        QTest::newRow("unreadable") << "Gesperrt.wl2" << QByteArray("kein Werklog") << false << "Datei-Fehler"
                                    << "konnte nicht geöffnet werden: Sie haben keine Leserechte für die Datei.";
    }

    // Whatever keeps the start's file from opening, one box, shown over a window already on the screen, names it and
    // the window goes on with the untitled document a start without a file has: its data can be edited, and its head
    // shows no placeholder texts.
    void refusedStartFileLeavesTheUntitledDocument()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        QFETCH(QString, boxTitle);
        QFETCH(QString, reason);
        const QString file = m_dir->filePath(name);
        if (!content.isNull()) {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly) && made.write(content) == content.size());
        }
        // Set after the content is written, as the file then allows its owner nothing but writing.
        if (!readable)
            QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        // Root reads files whatever their permissions say, so the unreadable row would open the
        // file after all. The rights stay given up until the end of the test, and where that does
        // not work this row is skipped while the others still run.
        const tests::WithoutRootsFileRights asAUser;
        if (!readable && !asAUser.isEffective())
            QSKIP("Root's rights to read any file cannot be given up here");
        QSettings().setValue(QStringLiteral("file/reopenFilename"), file);
        setLanguage(36);
        DialogsNotingShownWindows dialogs;
        dialogs.answer(QMessageBox::Ok);
        tests::ShellRecorder shell;

        // The commands are listed in the order in which the loop below asks for them, so the
        // collected list equals this one when all of them are enabled, and a difference names
        // those that are not.
        const QStringList projectCommands{"actionSettingsProjectData", "actionSettingsCompanyList",
                                          "actionFormatCompany"};
        QString title;
        QStringList offered;
        QStringList head;
        const int result = runStartup(0, [&](VLXMainWindow *window) {
            title = window->windowTitle();
            for (const QString &command : projectCommands) {
                if (appfixture::formAction(window, qPrintable(command))->isEnabled())
                    offered << command;
            }
            for (const char *label : {"projectdataName", "projectdataBuldingOwner", "projectdataConstructionManagement"})
                head << window->findChild<QLabel *>(QLatin1String(label))->text();
        });
        QCOMPARE(result, 0);
        QCOMPARE(title, QStringLiteral("Neues Dokument - Werklog"));
        QCOMPARE(offered, projectCommands);
        // The first label shows the name of the new document, the other two must be empty rather
        // than show the placeholder texts of the form.
        QCOMPARE(head, QStringList({QStringLiteral("Neues Werklog"), QString(), QString()}));
        QCOMPARE(dialogs.messageTexts().size(), 1);
        QCOMPARE(dialogs.last().message.title, boxTitle);
        QVERIFY(dialogs.last().message.text.contains(QDir::toNativeSeparators(file)));
        QVERIFY2(dialogs.last().message.text.contains(reason), qPrintable(dialogs.last().message.text));
        QCOMPARE(dialogs.overShownWindows, QVector<bool>{true});
        // The refused file must be left as it was. For the missing file both sides are 0, because
        // QFileInfo gives size 0 for a file that does not exist.
        QCOMPARE(QFileInfo(file).size(), qint64(content.size()));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".workingcopy")));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(file);
    }

    // Settings that cannot be stored are told once, in one box that names their folder; the program goes on.
    void unwritableSettingsFolderIsTold()
    {
        setLanguage(36);
        // The language has to reach the file while the folder can still be written; afterwards it
        // could no longer be stored and the start would not run in language 36.
        QSettings().sync();
        const QString folder = QFileInfo(QSettings().fileName()).absolutePath();
        // The right to enter the folder stays, so that the settings in it can still be read and
        // writing is all that fails.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // A guard, because a failed check or a skip leaves the method early and the later tests
        // need the folder writable. It is declared before the object that gives up root's rights
        // and therefore runs after those rights are back.
        const auto writableAgain = qScopeGuard([&folder] {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        const tests::WithoutRootsFileRights asAUser;
        if (!asAUser.isEffective())
            QSKIP("Root's rights to write any folder cannot be given up here");
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        tests::ShellRecorder shell;

        QString title;
        const int result = runStartup(0, [&](VLXMainWindow *window) { title = window->windowTitle(); });
        QCOMPARE(result, 0);
        QCOMPARE(title, QStringLiteral("Neues Dokument - Werklog"));
        // Comparing the whole list proves three things at once: a single box, its title before the
        // colon, and the folder named in its text.
        QCOMPARE(dialogs.messageTexts(),
                 QStringList({QStringLiteral("Einstellungen:Die Einstellungen können nicht gespeichert werden: Der "
                                             "Ordner\n%1\nist nicht beschreibbar.\nDie zuletzt geöffneten Dateien "
                                             "und alle Einstellungen, die Sie bis zum Programmende ändern, gehen "
                                             "verloren.")
                                  .arg(folder)}));
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
    }

    // The update checker is let go once the windows are on screen, and its box comes from a process of its own: the
    // splash screen has left by then, rather than showing around the box for the rest of its time.
    void splashLeavesAsTheUpdateCheckerStarts()
    {
        setLanguage(36);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        bool onScreen = false;
        // Starts as true, so that the final check fails if the look at the windows never takes
        // place.
        bool splashShown = true;
        QCOMPARE(runStartup(0,
                            [&](VLXMainWindow *) {
                                // Looked at once the start's own watch, which sees the same windows on screen,
                                // has had its turn.
                                new platform::ui::ShownWindowsWatch([&] {
                                    // A timer of 0 milliseconds fires on a later turn of the event
                                    // loop, after what the other watch does on the same occasion.
                                    QTimer::singleShot(0, [&] {
                                        onScreen = true;
                                        splashShown = false;
                                        // The splash screen may still exist as an object; what
                                        // counts is whether it is visible.
                                        for (QWidget *widget : QApplication::topLevelWidgets()) {
                                            if (qobject_cast<QSplashScreen *>(widget) && widget->isVisible())
                                                splashShown = true;
                                        }
                                    });
                                });
                                // Keeps the callback waiting, with events handled meanwhile, until
                                // the look has been taken; returning sooner would let the run end
                                // before the windows are on screen.
                                QVERIFY(QTest::qWaitFor([&onScreen] { return onScreen; }));
                            }),
                 0);
        QVERIFY(!splashShown);
        QCOMPARE(shell.heldChildren.size(), 1);
        QCOMPARE(shell.releases, 1);
        QVERIFY(dialogs.calls().isEmpty());
    }

    // Started without a file, the dictionary is loaded beside the painted window, so that the first file opened
    // shows its spelling marks at once; not while spell checking is off. With a start file it loads from the start.
    void dictionaryLoadsBesideThePaintedWindow_data()
    {
        QTest::addColumn<bool>("startFile");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("loading");
        QTest::newRow("without a file") << false << true << true;
        QTest::newRow("without a file, spell checking off") << false << false << false;
        QTest::newRow("with a file") << true << true << true;
    }

    void dictionaryLoadsBesideThePaintedWindow()
    {
        QFETCH(bool, startFile);
        QFETCH(bool, active);
        QFETCH(bool, loading);
        QTemporaryDir root;
        const QString bin = stagedTree(root);
        QVERIFY(!bin.isEmpty());
        // Language 42 is used here instead of 36, because a dictionary is needed for there to be
        // anything to load.
        setLanguage(42);
        QSettings().setValue(QStringLiteral("spellCheckerActive"), active);
        const QString file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        // The list is built like a real command line, with the program first. The file is then the
        // single argument after it, which the start takes as its file.
        QStringList arguments{QCoreApplication::applicationFilePath()};
        if (startFile) {
            QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
            arguments << file;
        }
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        bool onScreen = false;
        bool started = false;
        QCOMPARE(runStartup(0,
                            [&](VLXMainWindow *) {
                                // Looked at once the start's own watches, which see the same windows, have run.
                                new platform::ui::ShownWindowsWatch([&] {
                                    QTimer::singleShot(0, [&] {
                                        onScreen = true;
                                        started = spellChecker && spellChecker->loadStarted();
                                    });
                                });
                                QVERIFY(QTest::qWaitFor([&onScreen] { return onScreen; }));
                            },
                            {bin, nullptr, arguments}),
                 0);
        // The checker is made in all three rows, also while checking is off. What the setting
        // decides is whether its dictionary starts loading, and that is compared next.
        QVERIFY(spellChecker);
        QCOMPARE(started, loading);
        QVERIFY(dialogs.calls().isEmpty());
    }

    void restartCodeStartsTheProgramAgain()
    {
        setLanguage(36);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        QString title;
        // The first argument is the code the event loop ends with. The start hands it back as its
        // own result and, for this code, starts the program once more.
        QCOMPARE(runStartup(DiaryStartup::RestartCode, [&title](VLXMainWindow *window) { title = window->windowTitle(); }),
                 1000);
        QCOMPARE(title, QStringLiteral("Neues Dokument - Werklog"));
        QCOMPARE(shell.started.size(), 1);
        QCOMPARE(shell.started.first().program, QCoreApplication::applicationFilePath());
        // The program's own path is cut off, since it is recorded as the program and would
        // otherwise arrive as an additional argument, to be taken for a file.
        QCOMPARE(shell.started.first().arguments, QCoreApplication::arguments().mid(1));
        QCOMPARE(shell.started.first().workingDirectory, QString());
    }

    void beendenWithTheDesignerOpenEndsTheEventLoop()
    {
        setLanguage(36);
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        // Becomes null by itself when the designer is deleted, so the check after the run accepts
        // a designer that is gone as well as one that is merely hidden.
        QPointer<NCRDMainWindow> designer;
        bool designerShown = false;
        // A loop still running long after Beenden is ended with another code.
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        appfixture::whenEventLoopRuns([&] {
            auto *window = static_cast<VLXMainWindow *>(mainWindow);
            // As after the splash screen's time.
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<QSplashScreen *>(widget))
                    widget->close();
            }
            appfixture::formAction(window, "actionBerichte_bearbeiten")->trigger();
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *shown = qobject_cast<NCRDMainWindow *>(widget); shown && shown->isVisible())
                    designer = shown;
            }
            // Remembered as a plain bool, because the pointer may already be null after the run
            // although the designer was shown.
            designerShown = designer;
            // The designer is a second visible window at this moment, so closing the main window
            // alone would not be the closing of the last one. If the loop went on because of it,
            // the timer would end the run with 2 instead of 0.
            appfixture::formAction(window, "actionFileExit")->trigger();
            stillRunning.start(10000);
        });
        QCOMPARE(DiaryStartup::run(), 0);
        QVERIFY(designerShown);
        QVERIFY(!designer || !designer->isVisible());
        QVERIFY(dialogs.calls().isEmpty());
    }

    // The user's words are written in the user's data folder; the list beside the dictionaries is still read.
    void languageNamesItsDictionaries_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("userWords");
        QTest::addColumn<QString>("programFolderWords");
        // For a language without a dictionary the base is the program's folder itself and there is
        // no list of the user's words. That is where the name bin.DIC comes from in the warnings
        // the spell checker tests expect.
        const QString none = QStringLiteral("/opt/werklog/bin");
        // Builds a row from the dictionary code: DE gives the base
        // /opt/werklog/Dictionaries/vlx_DE, to which the endings .DIC and .AFF belong, and the
        // word list vlx_userDict_DE.txt both in the user's data folder and beside the
        // dictionaries.
        const auto row = [](const char *name, int number, const char *code) {
            const QString folder = QStringLiteral("/opt/werklog/Dictionaries/");
            const QString words = QStringLiteral("vlx_userDict_%1.txt").arg(QLatin1String(code));
            QTest::newRow(name) << number << folder + QStringLiteral("vlx_") + QLatin1String(code)
                                << QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(words)
                                << folder + words;
        };
        row("German", 42, "DE");
        row("English", 31, "EN");
        row("Spanish", 111, "ES");
        row("Greek", 43, "GR");
        row("Romanian", 95, "RM");
        row("Russian", 96, "RU");
        row("US English", 51, "USA");
        // The user variants share the dictionary of their language, so 53 reads the same files as
        // 42. The US English variant 52 is different: it has none, while 51 has its own.
        row("German, user", 53, "DE");
        row("Spanish, user", 54, "ES");
        row("English, user", 55, "EN");
        QTest::newRow("Finnish") << 36 << none << "" << none;
        QTest::newRow("US English, user") << 52 << none << "" << none;
        QTest::newRow("French") << int(QLocale::French) << none << "" << none;
    }

    void languageNamesItsDictionaries()
    {
        QFETCH(int, number);
        QFETCH(QString, base);
        QFETCH(QString, userWords);
        QFETCH(QString, programFolderWords);
        // The folder is given with a slash at its end here and without one below. Both must lead
        // to the same Dictionaries folder, and no slash may remain when the folder itself is the
        // result.
        QCOMPARE(DiaryLanguage(number).dictionaryBase(QStringLiteral("/opt/werklog/bin/")), base);
        QCOMPARE(DiaryLanguage(number).userDictionary(), userWords);
        QCOMPARE(DiaryLanguage(number).programFolderUserDictionary(QStringLiteral("/opt/werklog/bin")),
                 programFolderWords);
    }

    void spellCheckerNeedsBothDictionaryFiles_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("affixFile");
        QTest::addColumn<QString>("warning");   // %1: the root of the staged tree
        QTest::addColumn<bool>("checker");
        QTest::newRow("German") << 42 << true << "" << true;
        QTest::newRow("German, user") << 53 << true << "" << true;
        // With the .DIC file there and the .AFF file missing, the warning names the .AFF file.
        // Where both are missing, as for English in this tree, it names the .DIC file.
        QTest::newRow("affix file missing") << 42 << false
                                            << "Wörterbuch-Datei %1/Dictionaries/vlx_DE.AFF exisitert nicht." << false;
        QTest::newRow("English, no pair") << 31 << true
                                          << "Wörterbuch-Datei %1/Dictionaries/vlx_EN.DIC exisitert nicht." << false;
        QTest::newRow("language without dictionary") << 37 << true
                                                      << "Wörterbuch-Datei %1/bin.DIC exisitert nicht." << false;
        QTest::newRow("US English, user") << 52 << true << "Wörterbuch-Datei %1/bin.DIC exisitert nicht." << false;
        // No dictionary and yet no warning: 36 is treated differently from the other languages
        // without one, such as 37, which get a box.
        QTest::newRow("Finnish") << 36 << true << "" << false;
    }

    void spellCheckerNeedsBothDictionaryFiles()
    {
        QFETCH(int, number);
        QFETCH(bool, affixFile);
        QFETCH(QString, warning);
        QFETCH(bool, checker);
        QTemporaryDir root;
        const QString bin = stagedTree(root, {"DE"}, affixFile);
        QVERIFY(!bin.isEmpty());
        // The checker must be made and able to judge words while checking is switched off; the
        // setting shows in isActive() and not in the answers of spell().
        QSettings().setValue(QStringLiteral("spellCheckerActive"), false);

        // The root is put in only where the text has a place for it, because QString::arg()
        // complains about a string without a placeholder.
        QCOMPARE(DiaryStartup::setUpSpellChecker(number, bin), warning.isEmpty() ? warning : warning.arg(root.path()));
        QCOMPARE(spellChecker != nullptr, checker);
        if (checker) {
            QVERIFY(spellChecker->spell(QStringLiteral("Baustelle")));
            QVERIFY(!spellChecker->spell(QStringLiteral("Bausetlle")));
            QVERIFY(!spellChecker->isActive());
        }
    }

    void startupSetsUpLanguageCheckerAndUpdateChecker_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("affixFile");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("german");
        QTest::addColumn<int>("localeLanguage");   // the staged program has no translation
        QTest::addColumn<QString>("word");        // spelt right in the language
        QTest::addColumn<QString>("misspelt");
        const QString noWarning;
        QTest::newRow("German") << 42 << true << noWarning << true << int(QLocale::German) << "Baustelle"
                                << "Bausetlle";
        QTest::newRow("German, user") << 53 << true << noWarning << true << int(QLocale::German) << "Baustelle"
                                      << "Bausetlle";
        // The flag for a German interface follows the chosen number, while the locale falls back
        // to German for want of a translation. English therefore expects false beside a German
        // locale.
        QTest::newRow("English") << 31 << true << noWarning << false << int(QLocale::German) << "building"
                                 << "buidling";
        QTest::newRow("Spanish") << 111 << true << noWarning << false << int(QLocale::German) << "edificio"
                                 << "edifcio";
        QTest::newRow("affix file missing") << 42 << false << "Wörterbuch-Datei %1/Dictionaries/vlx_DE.AFF exisitert nicht."
                                            << true << int(QLocale::German) << "" << "";
        QTest::newRow("no dictionary") << 37 << true << "Wörterbuch-Datei %1/bin.DIC exisitert nicht." << false
                                       << int(QLocale::German) << "" << "";
        QTest::newRow("Finnish") << 36 << true << noWarning << false << int(QLocale::German) << "" << "";
    }

    void startupSetsUpLanguageCheckerAndUpdateChecker()
    {
        QFETCH(int, number);
        QFETCH(bool, affixFile);
        QFETCH(QString, warning);
        QFETCH(bool, german);
        QFETCH(int, localeLanguage);
        QFETCH(QString, word);
        QFETCH(QString, misspelt);
        QTemporaryDir root;
        const QString bin = stagedTree(root, {"DE", "EN", "ES"}, affixFile);
        QVERIFY(!bin.isEmpty());
        setLanguage(number);
        // Values that differ from the 200 and 0 expected at the end, so the test shows that the
        // start overwrites a stored position and does not merely fill in a missing one.
        QSettings().setValue(QStringLiteral("spellCheckerDialogX"), 7);
        QSettings().setValue(QStringLiteral("spellCheckerDialogY"), 8);
        tests::ScriptedDialogs dialogs;
        // An answer is prepared just for the rows that expect a box; the number of boxes is
        // compared after the run.
        if (!warning.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        tests::ShellRecorder shell;

        int shownLanguage = -1;
        bool germanWhenMade = false;
        // Asked at the first pass of the event loop, while the dictionary may still be loading.
        bool misspellingFound = false;
        QCOMPARE(runStartup(0,
                            [&](VLXMainWindow *) {
                                shownLanguage = QLocale().language();
                                germanWhenMade = germanUiFlag;
                                // Both words are needed: a checker that accepts everything fails
                                // on the misspelt one, a checker that rejects everything fails on
                                // the right one.
                                misspellingFound = spellChecker && !spellChecker->spell(misspelt)
                                                   && spellChecker->spell(word);
                            },
                            {bin, nullptr}),
                 0);
        QCOMPARE(shownLanguage, localeLanguage);
        QCOMPARE(germanWhenMade, german);
        // A warning means that a dictionary file was missing and no checker was made. The number
        // 36 has to be named as well, since it has neither a warning nor a checker.
        QCOMPARE(spellChecker != nullptr, warning.isEmpty() && number != 36);
        QCOMPARE(misspellingFound, spellChecker != nullptr);
        if (spellChecker)
            QVERIFY(spellChecker->isActive());
        QCOMPARE(dialogs.calls().size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty()) {
            QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Fehler"));
            QCOMPARE(dialogs.last().message.text, warning.arg(root.path()));
            QVERIFY(!dialogs.last().message.parent);
        }
        QCOMPARE(QSettings().value(QStringLiteral("spellCheckerDialogX")).toInt(), 200);
        QCOMPARE(QSettings().value(QStringLiteral("spellCheckerDialogY")).toInt(), 0);
        // The update checker is recorded, not run: it would be started from the staged program's
        // folder, with that folder as its working directory.
        QCOMPARE(shell.heldChildren.size(), 1);
        QCOMPARE(shell.heldChildren.first().program, bin + QStringLiteral("/verprobe"));
        QCOMPARE(shell.heldChildren.first().arguments, QStringList{"-s"});
        QCOMPARE(shell.heldChildren.first().workingDirectory, bin);
        QVERIFY(shell.started.isEmpty());
    }

    void withoutSqliteNoWindowIsMade()
    {
        QTemporaryDir root;
        const QString bin = stagedTree(root);
        setLanguage(42);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        tests::ShellRecorder shell;
        // Called directly, not through runStartup(), because no window is made for a callback to
        // look at.
        QCOMPARE(DiaryStartup::run({bin, noSqlite}), 0);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Fehler"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Ihre QT-Installation unterstützt SQLITE nicht. Bitte "
                                                             "kontaktieren Sie den Softwarehersteller."));
        QVERIFY(!mainWindow);
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<VLXMainWindow *>(widget));
        // Started before the check, like the program it belongs to, and let go before the box.
        QCOMPARE(shell.heldChildren.size(), 1);
        QCOMPARE(shell.releases, 1);
    }

    void programStartsOnACopyOfTheStagedTree_data()
    {
        QTest::addColumn<QStringList>("dictionaries");
        QTest::addColumn<bool>("affixFiles");
        QTest::addColumn<QVariant>("language");
        QTest::addColumn<QString>("systemLocale");   // empty: the test's own
        QTest::addColumn<QString>("box");            // %1: the root of the staged tree
        QTest::addColumn<int>("startLanguage");
        const QStringList all{"DE", "EN", "ES"};
        QTest::newRow("German without affix file")
            << QStringList{"DE"} << false << QVariant(42) << ""
            << "Wörterbuch-Datei %1/Dictionaries/vlx_DE.AFF exisitert nicht." << 42;
        // With no language stored the system's locale decides. English leads to 31, while the C
        // locale and French both lead to 42; the number shows in the name of the completer group
        // the start writes.
        QTest::newRow("no language, C locale") << all << true << QVariant() << "C" << "" << 42;
        QTest::newRow("no language, French locale") << all << true << QVariant() << "fr_FR.UTF-8" << "" << 42;
        QTest::newRow("no language, English locale") << all << true << QVariant() << "en_GB.UTF-8" << "" << 31;
    }

    void programStartsOnACopyOfTheStagedTree()
    {
        QFETCH(QStringList, dictionaries);
        QFETCH(bool, affixFiles);
        QFETCH(QVariant, language);
        QFETCH(QString, systemLocale);
        QFETCH(QString, box);
        QFETCH(int, startLanguage);
        QTemporaryDir root;
        const QString bin = stagedTree(root, dictionaries, affixFiles);
        QVERIFY(!bin.isEmpty());
        const QString program = bin + QStringLiteral("/vlxdiary");
        // The program is copied into the tree because the paths checked below, those of the update
        // checker, the dictionaries and the plug-ins, all lie around the staged bin folder.
        QVERIFY(QFile::copy(tests::TestEnvironment::binFolder() + QStringLiteral("/vlxdiary"), program));
        const QString config = root.filePath(QStringLiteral("config"));
        const QString settingsFile = config + QStringLiteral("/Ostrana - Software/Werklog.conf");
        // The block matters: the settings object writes its file when it is destroyed, so the
        // stored language is on disk before the writes are counted and before the program reads
        // it.
        if (language.isValid()) {
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("language"), language);
        }
        // Without a stored language nothing has made this folder yet, and the watch below cannot
        // be set on a folder that does not exist.
        QVERIFY(QDir().mkpath(QFileInfo(settingsFile).absolutePath()));
        FileWrites settingsWrites(settingsFile);
        QVERIFY(settingsWrites.isWatching());
        const QString record = root.filePath(QStringLiteral("record.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The program started below writes what it does into this file, one line for each step,
        // and the test compares the lines after it has ended.
        environment.insert(QStringLiteral("WL_STARTUP_RECORD"), record);
        // These folders lead the program's settings and data into the temporary tree, away from
        // those of the user running the test. The settings path above relies on it.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("HOME"), root.path());
        // Makes Qt list on the error output the folders it searches for plug-ins; the last check
        // reads them from there.
        environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WERKLOG_DEBUG"), QStringLiteral("1"));
        if (!systemLocale.isEmpty()) {
            // LC_ALL comes before the other locale variables, so the row's locale holds whatever
            // else the test's own environment sets.
            environment.insert(QStringLiteral("LC_ALL"), systemLocale);
            environment.insert(QStringLiteral("LANG"), systemLocale);
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(program, QStringList());
        // Nothing here closes the program, so it has to end by itself. The call also returns false
        // if the program could not be started.
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitCode(), 0);

        QFile lines(record);
        QVERIFY(lines.open(QIODevice::ReadOnly));
        // The update checker starts first, held; its box, from a process of its own, may come only once it is let
        // go, after the start's own box.
        QStringList expected{QStringLiteral("held child\t%1/verprobe\t-s\t%1").arg(bin)};
        if (!box.isEmpty())
            expected << QStringLiteral("box\tFehler\t") + box.arg(root.path());
        expected << QStringLiteral("release held children");
        // The whole record is compared, so an additional box, a second child or another order of
        // the steps fails too.
        QCOMPARE(QString::fromUtf8(lines.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
        // The start of a new user writes its settings file once, whatever it stores.
        QCOMPARE(settingsWrites.count(), 1);
        QSettings written(settingsFile, QSettings::IniFormat);
        QCOMPARE(written.value(QStringLiteral("spellCheckerDialogX")).toInt(), 200);
        QCOMPARE(written.value(QStringLiteral("spellCheckerDialogY")).toInt(), 0);
        // A new user gets the six default entries of the workforce list; size is the count that
        // QSettings keeps with a stored array.
        QCOMPARE(written.value(QStringLiteral("completer_%1/Zeiterfassung/Personen/values/size").arg(startLanguage))
                     .toInt(),
                 6);
        // Qt looks for its plug-ins in the program's own folder too.
        const QString plugins = QDir(bin + QStringLiteral("/plugins")).canonicalPath();
        QVERIFY2(QString::fromLocal8Bit(child.readAllStandardError())
                     .contains(QStringLiteral("checking directory path \"%1/").arg(plugins)),
                 qPrintable(plugins));
    }

    void workforceListIsBroughtUpToDate_data()
    {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("earlier");
        QTest::addColumn<QVariant>("earlierEnabled");
        QTest::addColumn<QVariant>("earlierRegIdx");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QVariant>("enabled");
        QTest::addColumn<QVariant>("regIdx");
        const QVariant none;
        const QStringList defaults{"Personen", "Bauleiter", "Polier/e", "Vorarbeiter", "Facharbeiter", "Helfer"};
        QTest::newRow("fresh") << QStringList() << QStringList() << none << none << defaults << QVariant(1)
                               << QVariant(1);
        // An entry of blanks alone is dropped in the move, so three become two. The switched-off
        // state comes along as 0, while the index -1 is not carried over and leaves no key.
        QTest::newRow("moved") << QStringList() << QStringList{"Maurer", "  ", "Kranführer"} << QVariant(false)
                               << QVariant(-1) << QStringList{"Maurer", "Kranführer"} << QVariant(0) << none;
        // Blanks around a word are kept, since only wholly blank entries go. A missing enabled
        // becomes 1, and the index 3 is taken over.
        QTest::newRow("moved with its tab") << QStringList() << QStringList{"", " ", " Kran "} << none << QVariant(3)
                                            << QStringList{" Kran "} << QVariant(1) << QVariant(3);
        // An existing current list wins as it is: nothing is merged, neither enabled nor regIdx is
        // added, and the earlier group stays where it was.
        QTest::newRow("current kept") << QStringList{"Polier"} << QStringList{"Maurer"} << none << none
                                      << QStringList{"Polier"} << none << none;
    }

    void workforceListIsBroughtUpToDate()
    {
        QFETCH(QStringList, current);
        QFETCH(QStringList, earlier);
        QFETCH(QVariant, earlierEnabled);
        QFETCH(QVariant, earlierRegIdx);
        QFETCH(QStringList, entries);
        QFETCH(QVariant, enabled);
        QFETCH(QVariant, regIdx);
        const QString currentGroup = QStringLiteral("completer_42/Zeiterfassung/Personen");
        const QString earlierGroup = QStringLiteral("completer_42/Bau-Besetzung/Personen");
        {
            QSettings settings;
            for (const auto &[group, values] : {std::pair{currentGroup, current}, std::pair{earlierGroup, earlier}}) {
                // An empty list stands for a group that is not there, so nothing is written for
                // it, not even an array of size 0.
                if (values.isEmpty())
                    continue;
                settings.beginGroup(group);
                writeCompleterValues(settings, values);
                settings.endGroup();
            }
            if (earlierEnabled.isValid())
                settings.setValue(earlierGroup + QStringLiteral("/enabled"), earlierEnabled);
            if (earlierRegIdx.isValid())
                settings.setValue(earlierGroup + QStringLiteral("/regIdx"), earlierRegIdx);
        }

        QSettings settings;
        DiaryStartup::updateWorkforceList(settings, 42);
        // Writes the changes out before the file is opened through a second object, so the checks
        // look at what was stored.
        settings.sync();
        QSettings file(settings.fileName(), QSettings::IniFormat);
        QCOMPARE(storedEntries(file, currentGroup), entries);
        // An INI file holds its values as text, so the expected number is compared as a string, 1
        // as "1". An invalid expectation stays invalid and means that the key must be missing.
        QCOMPARE(file.value(currentGroup + QStringLiteral("/enabled")), enabled.isValid() ? QVariant(enabled.toString()) : enabled);
        QCOMPARE(file.value(currentGroup + QStringLiteral("/regIdx")), regIdx.isValid() ? QVariant(regIdx.toString()) : regIdx);
        QCOMPARE(file.childGroups().contains(QStringLiteral("completer_42")), true);
        file.beginGroup(QStringLiteral("completer_42"));
        // The earlier group goes once its entries have been moved. It remains only where both
        // lists were there, as nothing was moved then; in the fresh row it never existed.
        QCOMPARE(file.childGroups().contains(QStringLiteral("Bau-Besetzung")), !current.isEmpty() && !earlier.isEmpty());
        file.endGroup();
        // Bringing the list up to date stores it straight away and must not leave the lists marked
        // as changed.
        QVERIFY(!completerListsModified);
    }
};

WL_TEST_MAIN(TestDiaryStartup)
#include "tst_diarystartup.moc"
