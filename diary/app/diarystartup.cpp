#include "diary/app/diarystartup.h"

#include "diary/app/diarylanguage.h"
#include "diary/app/keypresseater.h"
#include "diary/app/screenfit.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/sharedsettings.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxspellchecker.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/writability.h"
#include "platform/shell/shell.h"
#include "platform/system/fontconfigurationpreload.h"
#include "platform/ui/controlfocusrules.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/shownwindowswatch.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSettings>
#include <QSplashScreen>
#include <QSqlDatabase>
#include <QTimer>
#include <QUrl>

#include <future>
#include <new>
#include <optional>

using platform::files::DeferredSideFiles;
using platform::files::Writability;
using platform::shell::Shell;
using platform::system::FontConfigurationPreload;
using platform::ui::ControlFocusRules;
using platform::ui::FileDialog;
using platform::ui::MessageBox;
using platform::ui::ShownWindowsWatch;
using platform::ui::WindowPlacement;

namespace {

constexpr int FinnishLanguage = 36;
// Which OpenGL integration the X11 platform loads with the first window.
constexpr char OpenGlIntegrationVariable[] = "QT_XCB_GL_INTEGRATION";

QString mainText(const char *text)
{
    return QCoreApplication::translate("Main", text);
}

int arraySize(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    const int size = beginReadPresentArray(settings, QStringLiteral("values"));
    settings.endArray();
    settings.endGroup();
    return size;
}

// Whether the settings file can be stored. The settings file is replaced by a new one written beside it.
bool settingsStorable(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    return QDir().mkpath(folder) && Writability::takesNewFiles(folder)
           && (!file.exists() || Writability::isWritable(file.filePath()));
}

// The warning to show when the settings file cannot be stored, naming its folder.
QString settingsWarning(const QString &fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    return mainText("Die Einstellungen können nicht gespeichert werden: Der Ordner\n%1\nist nicht beschreibbar.\n"
                    "Die zuletzt geöffneten Dateien und alle Einstellungen, die Sie bis zum Programmende ändern, "
                    "gehen verloren.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace

QString DiaryStartup::startFile(const QStringList &arguments)
{
    const SharedSettings::Access settings;
    if (settings->contains(QLatin1String(ReopenFileKey))) {
        const QString path = settings->value(QLatin1String(ReopenFileKey)).toString();
        settings->remove(QLatin1String(ReopenFileKey));
        return path;
    }
    QString file;
    const int option = arguments.indexOf(QStringLiteral("-file"));
    // An option is never a file: "--help" or "-x" alone start without one.
    if (arguments.size() == 2 && !arguments.at(1).startsWith(QLatin1Char('-')))
        file = arguments.at(1);
    else if (option >= 0 && option + 1 < arguments.size())
        file = arguments.at(option + 1);
    // File managers that pass addresses give a local file as a file: URL.
    const QUrl url(file);
    return url.scheme() == QLatin1String("file") ? url.toLocalFile() : file;
}

QString DiaryStartup::setUpSpellChecker(int language, const QString &programFolder, bool loadNow)
{
    // A start begins without a checker; one made before (a start-up run again in the same process) goes.
    delete spellChecker;
    spellChecker = nullptr;
    if (language == FinnishLanguage)
        return QString();
    const DiaryLanguage dictionaries(language);
    const QString base = dictionaries.dictionaryBase(programFolder);
    const QString dictionaryFile = base + QLatin1String(DictionaryFileExtension);
    const QString affixFile = base + QLatin1String(AffixFileExtension);
    const bool dictionaryFound = QFile::exists(dictionaryFile);
    const bool affixFound = QFile::exists(affixFile);

    VLXSpellChecker *checker = nullptr;
    bool created = false;
    bool initialised = false;
    if (dictionaryFound && affixFound) {
        checker = new (std::nothrow) VLXSpellChecker(dictionaries.userDictionary(),
                                                     dictionaries.programFolderUserDictionary(programFolder));
        created = checker != nullptr;
        initialised = created && checker->initOnDemand(base);
        if (initialised && loadNow)
            checker->loadAhead();
    }
    // A checker whose dictionary did not load could not answer: no checker means no spell checking.
    if (created && !initialised) {
        delete checker;
        checker = nullptr;
    }
    if (checker) {
        spellChecker = checker;
        spellChecker->setActive(SharedSettings::Access()->value(QStringLiteral("spellCheckerActive"), true).toBool());
    }

    const QString missing = mainText("Wörterbuch-Datei %1 exisitert nicht.");
    if (!dictionaryFound)
        return missing.arg(dictionaryFile);
    if (!affixFound)
        return missing.arg(affixFile);
    if (!created)
        return mainText("Speicherfehler beim Anlegen des Moduls Rechtschreibprüfung. Bitte kontaktieren Sie den "
                        "Softwarehersteller.");
    if (!initialised)
        return mainText("Fehler beim Initialisieren des Moduls Rechtschreibprüfung. Bitte kontaktieren Sie den "
                        "Softwarehersteller.");
    return QString();
}

void DiaryStartup::updateWorkforceList(QSettings &settings, int language)
{
    const QString group = QStringLiteral("completer_%1/").arg(language);
    const QString persons = QLatin1Char('/') + mainText("Personen");
    const QString current = group + mainText("Zeiterfassung") + persons;
    const QString earlier = group + mainText("Bau-Besetzung") + persons;
    if (arraySize(settings, current) > 0)
        return;

    if (arraySize(settings, earlier) > 0) {
        settings.beginGroup(earlier);
        const bool enabled = settings.value(QStringLiteral("enabled"), true).toBool();
        const int regIdx = settings.value(QStringLiteral("regIdx"), -1).toInt();
        QStringList entries;
        const int size = beginReadPresentArray(settings, QStringLiteral("values"));
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            const QString entry = settings.value(QStringLiteral("centry")).toString();
            if (!entry.simplified().isEmpty())
                entries << entry;
        }
        settings.endArray();
        settings.endGroup();

        settings.beginGroup(current);
        settings.setValue(QStringLiteral("enabled"), enabled ? 1 : 0);
        if (regIdx >= 0)
            settings.setValue(QStringLiteral("regIdx"), regIdx);
        writeCompleterValues(settings, entries);
        settings.endGroup();
        settings.remove(earlier);
        return;
    }

    settings.beginGroup(current);
    settings.setValue(QStringLiteral("enabled"), 1);
    settings.setValue(QStringLiteral("regIdx"), 1);
    writeCompleterValues(settings, {mainText("Personen"), mainText("Bauleiter"), mainText("Polier/e"),
                                    mainText("Vorarbeiter"), mainText("Facharbeiter"), mainText("Helfer")});
    settings.endGroup();
}

int DiaryStartup::run(const Environment &environment)
{
    const QString programFolder = QDir::cleanPath(
        environment.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : environment.programFolder);
    // The update checker is a child of this scope: a checker still running when the program ends goes with it.
    // It starts at once, beside the window's making, but held: its box, from a process of its own, comes only once
    // it is let go below, over the painted window and after the start's own boxes.
    QObject children;
    const bool checkerStarted = Shell::startHeldChild(QDir(programFolder).filePath(QStringLiteral("verprobe")),
                                                      {QStringLiteral("-s")}, programFolder, &children);
    // Searched first for Qt's plug-ins: those shipped with the program win over the system's.
    QCoreApplication::addLibraryPath(QDir(programFolder).filePath(QStringLiteral("plugins")));
    // The start reads and writes through this one until the window is made: each settings object made looks for
    // the settings files again, and writes what others stored but did not write yet.
    QSettings settings;
    std::optional<SharedSettings> startSettings(std::in_place, settings);
    // What the start hands over to be written, its settings among them, waits for its own steps, which would
    // else wait for the write.
    std::optional<DeferredSideFiles::Hold> startWritesHeld(std::in_place);
    // Found out beside the start: in a home on a network share each of its looks at the folder is a wait.
    std::future<bool> settingsStored = std::async(std::launch::async, settingsStorable, settings.fileName());
    const int language = languageNumber(settings);
    DiaryLanguage(language).install(QCoreApplication::instance(), programFolder);
    WindowPlacement::install();
    ControlFocusRules::install();

    // The windows are painted without OpenGL: the first window, which settles that for all of them, loads none of
    // its libraries. Programs started later find the environment as it was.
    const bool openGlChosen = qEnvironmentVariableIsSet(OpenGlIntegrationVariable);
    if (!openGlChosen)
        qputenv(OpenGlIntegrationVariable, "none");
    QSplashScreen splash{QPixmap(QLatin1String(SplashPicture))};
    splash.show();
    if (!openGlChosen)
        qunsetenv(OpenGlIntegrationVariable);

    // An empty path, as a restart from an untitled document stores it, keeps the new document.
    const QStringList arguments = environment.arguments.value_or(QCoreApplication::arguments());
    const QString path = startFile(arguments);
    // The untitled document's database is made beside the start.
    if (path.isEmpty())
        VLXDocument::prepareNewDocument();
    // The file's report is shown with its spelling marks: the dictionary loads while the window is being made.
    const QString spellingWarning = setUpSpellChecker(language, programFolder, !path.isEmpty());

    const QStringList drivers = environment.drivers ? environment.drivers() : QSqlDatabase::drivers();
    if (!drivers.contains(QStringLiteral("QSQLITE"))) {
        Shell::releaseHeldChildrenOnceShown(&children);
        MessageBox::critical(nullptr, mainText("Fehler"),
                             mainText("Ihre QT-Installation unterstützt SQLITE nicht. Bitte kontaktieren Sie den "
                                      "Softwarehersteller."));
        return 0;
    }

    if (language == 42 || language == 53)
        setGermanUiFlag();
    // The icon theme's index, which the window's first theme icon (its calendar's arrows) reads, needs no fonts:
    // it is read while their configuration may still be loading.
    QIcon::hasThemeIcon(QStringLiteral("go-previous"));
    FontConfigurationPreload::await();
    // A file to open takes the place of the new document, which a refusal of the file still makes.
    VLXMainWindow window(nullptr, Qt::WindowFlags(), path.isEmpty());
    mainWindow = &window;
    window.restoreGeometry(settings.value(QStringLiteral("MainWindow/geometry")).toByteArray());
    window.restoreState(settings.value(QStringLiteral("MainWindow/windowState")).toByteArray(), 0);
    // Its first size, or one stored on a larger screen, may not fit this one; nor may a dialog's.
    ScreenFit::applyToEveryWindow();
    startSettings.reset();
    window.show();
    splash.activateWindow();
    FileDialog::prepareFor(&window);
    ShownWindowsWatch::waitUntilShown();

    // A file that cannot be opened, for whatever reason, leaves the untitled document a start without one has.
    if (!path.isEmpty() && !window.isHidden() && window.openDocument(path, false, true) != 0 && !window.isHidden())
        window.newDocument();
    // The window closed while its file was being opened has ended the program: no event loop would end it now.
    if (window.isHidden()) {
        mainWindow = nullptr;
        return 0;
    }

    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, &QCoreApplication::quit, Qt::UniqueConnection);
    QTimer::singleShot(SplashMilliseconds, &splash, &QWidget::close);
    // Owned by the application it watches.
    QCoreApplication::instance()->installEventFilter(new KeyPressEater(QCoreApplication::instance()));
    if (!spellingWarning.isEmpty())
        MessageBox::warning(nullptr, mainText("Fehler"), spellingWarning);
    if (!settingsStored.get())
        MessageBox::warning(&window, mainText("Einstellungen"), settingsWarning(settings.fileName()));
    // Once the window is shown and the start's own boxes are answered the checker is let go: its box comes after
    // them rather than over them. The splash leaves with it, before its time is up: the box would come up in front
    // of it, the splash showing around it.
    if (checkerStarted) {
        Shell::releaseHeldChildrenOnceShown(&children);
        new ShownWindowsWatch([shown = QPointer<QSplashScreen>(&splash)] {
            if (shown)
                shown->close();
        });
    }
    // The first open would otherwise wait for the cursor theme; loading it waits for the painted window instead.
    new ShownWindowsWatch(preloadWaitCursor);
    // Without a start file the dictionary loads beside the painted window: the first file opened shows its report
    // with its spelling marks at once, not redrawn once a load it started has ended.
    if (path.isEmpty())
        new ShownWindowsWatch([] {
            if (spellChecker && spellChecker->isActive())
                spellChecker->loadAhead();
        });
    updateWorkforceList(settings, language);
    // What was stored through these settings goes with the start's write.
    QCoreApplication::removePostedEvents(&settings, QEvent::UpdateRequest);
    startWritesHeld.reset();

    const int result = QApplication::exec();
    if (result == RestartCode)
        Shell::startDetached(QCoreApplication::applicationFilePath(), arguments.mid(1));
    mainWindow = nullptr;
    return result;
}
