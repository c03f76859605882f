// Every window and dialog of the diary, made once and shown offscreen, shows each of its texts whole.

#include "diary/app/vlxbackupconfigdialog.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/app/vlxfilesizedialog.h"
#include "diary/app/vlxlanguagewidget.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/app/vlxsynclistdialog.h"
#include "diary/app/vlxtipswidget.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/completereditor.h"
#include "diary/editor/vlxcompanydialog.h"
#include "diary/editor/vlxentryinsertdialog.h"
#include "diary/editor/vlxentrynumberdialog.h"
#include "diary/editor/vlxentryselectorwidget.h"
#include "diary/editor/vlxspellchecker.h"
#include "diary/editor/vlxspellcheckerdialog.h"
#include "diary/editor/vlxtableview.h"
#include "diary/editor/vlxtableviewdialog.h"
#include "diary/editor/vlxtimepickerwidget.h"
#include "diary/editor/vlxtimerecordingwidget.h"
#include "diary/printing/cwlconfigdialog.h"
#include "diary/printing/cwlprintoutsettings.h"
#include "diary/printing/cwlprintpreview.h"
#include "diary/printing/cwlprojectlogodialog.h"
#include "diary/printing/vlxprintpreviewwidget.h"
#include "diary/printing/vlxprinttextseditor.h"
#include "diary/projectdata/vlxexchangesettingsdialog.h"
#include "diary/projectdata/vlxexportoptionsdialog.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "diary/report/cwlmangellistedialog.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "diary/sync/vlxmaildialog.h"
#include "diary/sync/vlxphotoalbumdialog.h"
#include "diary/sync/vlxphotoalbumuploaddialog.h"
#include "diary/sync/vlxphotoalbumuploadsuccessdialog.h"
#include "diary/sync/vlxsyncshorthelpdialog.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/reportkit/ncreportpreviewwindow.h"
#include "tests/diary/app/appfixture.h"
#include "tests/support/formwalker.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testmain.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// A window to walk: made for the check and deleted after it, or one the main window keeps.
struct Form {
    QWidget *widget = nullptr;
    bool owned = true;
};

using FormMaker = std::function<Form(VLXMainWindow &window)>;

template <typename Dialog, typename... Arguments>
FormMaker made(Arguments... arguments)
{
    return [arguments...](VLXMainWindow &window) { return Form{new Dialog(arguments..., &window)}; };
}

FormMaker kept(const std::function<QWidget *(VLXMainWindow &window)> &find)
{
    return [find](VLXMainWindow &window) { return Form{find(window), false}; };
}

// The main window's window of that class; of several, the one at index.
template <typename Window>
FormMaker keptChild(int index = 0)
{
    return kept([index](VLXMainWindow &window) -> QWidget * { return window.findChildren<Window *>().value(index); });
}

// The dock of the main window holding a widget of that class, shown as the command shows it.
template <typename Content>
FormMaker dockOf()
{
    return kept([](VLXMainWindow &window) -> QWidget * {
        auto *dock = qobject_cast<QDockWidget *>(window.findChild<Content *>()->parentWidget());
        return dock;
    });
}

int currentEntry()
{
    return currentDocument->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
}

// The German pair the build stages, as start-up makes its checker.
VLXSpellChecker *stagedChecker()
{
    static VLXSpellChecker checker(tests::TestEnvironment::tempFolder() + QStringLiteral("/userDict.txt"));
    static const bool ready =
        checker.init(tests::TestEnvironment::binFolder() + QStringLiteral("/../Dictionaries/vlx_DE"));
    Q_UNUSED(ready)
    return &checker;
}

const QVector<QPair<const char *, FormMaker>> &forms()
{
    static const QVector<QPair<const char *, FormMaker>> table = {
        {"Hauptfenster", kept([](VLXMainWindow &window) -> QWidget * { return &window; })},
        {"Druck-Ansicht (Dock)", dockOf<VLXPrintPreviewWidget>()},
        {"Volltextsuche", dockOf<VLXSearchWidget>()},
        {"Projektdaten", keptChild<VLXProjectDataWidget>()},
        {"Fotos", keptChild<VLXImageManagerWidget>(1)},
        {"Tipps und Tricks", keptChild<VLXTipsWidget>()},
        {"Sprache", keptChild<VLXLanguageWidget>()},
        {"E-Mail senden", keptChild<VLXMailDialog>()},
        {"Schriftarten ändern", made<CWlConfigDialog>()},
        {"Druckeinstellungen", made<CWlPrintoutSettings>()},
        {"Logo bearbeiten", made<CWlProjectLogoDialog>()},
        {"Drucktexte ändern", made<VLXPrintTextsEditor>()},
        {"Druck-Ansicht", [](VLXMainWindow &window) { return Form{new CWlPrintPreview(&window, {})}; }},
        {"Vorschlagtexte", made<CompleterEditor>()},
        {"Dateigröße", made<VLXFileSizeConfigDialog>()},
        {"Dateigröße überschritten",
         [](VLXMainWindow &window) {
             return Form{new VLXFileSizeDialog(&window, VLXMainWindow::tr("Diese Datei hat eine Größe von %1 MB.\n"
                                                                         "Sie können eine Folgedatei anlegen, "
                                                                         "die nur die Stammdaten enthält.")
                                                             .arg(120))};
         }},
        {"Anzahl Sicherungen", made<VLXBackupConfigDialog>()},
        {"Fotogröße", made<VLXFotoConfigDialog>()},
        {"Firmenliste exportieren",
         [](VLXMainWindow &window) { return Form{new VLXExportoptionsDialog(currentDocument, 0, &window)}; }},
        {"Firmenliste importieren",
         [](VLXMainWindow &window) { return Form{new VLXExportoptionsDialog(currentDocument, 1, &window)}; }},
        {"Einstellungen austauschen", made<VLXExchangeSettingsDialog>()},
        {"Fotoalbum",
         [](VLXMainWindow &window) { return Form{new VLXPhotoAlbumDialog(&window, currentDocument)}; }},
        {"Fotoalbum hochladen",
         [](VLXMainWindow &window) { return Form{new VLXPhotoAlbumUploadDialog(&window, currentDocument)}; }},
        {"Fotoalbum hochgeladen",
         [](VLXMainWindow &window) {
             return Form{new VLXPhotoAlbumUploadSuccessDialog(&window, QStringLiteral("http://www.example.org/fotos/"
                                                                                      "Neubau/index.htm"))};
         }},
        {"Synchronisierte Dateien", made<VLXSyncListDialog>()},
        {"Kurzanleitung", made<VLXSyncShortHelpDialog>()},
        {"Berichte auswählen", made<VLXEntrySelectorWidget>()},
        {"Bericht einfügen", made<VLXEntryInsertDialog>()},
        {"Berichtsnummer", made<VLXEntryNumberDialog>()},
        {"Projektbeteiligter", made<VLXCompanyDialog>(1)},
        {"Gewerk / Firma", made<VLXCompanyDialog>(2)},
        {"Rechtschreibung",
         [](VLXMainWindow &window) { return Form{new VLXSpellCheckerDialog(stagedChecker(), &window)}; }},
        {"Tabelle", made<VLXTableViewDialog>()},
        {"Uhrzeit", made<VLXTimePickerWidget>()},
        {"Zeiterfassung",
         [](VLXMainWindow &window) {
             auto *dialog = new VLXTimeRecordingWidget(&window);
             VLXDocument *document = currentDocument;
             const int entry = currentEntry();
             dialog->setWorkforceId(document->appendEntryWorkforce(entry));
             dialog->setEntryId(entry);
             dialog->setDocument(document);
             dialog->setTimeRecordingModel(document->modelEntryTimeRecording(entry));
             return Form{dialog};
         }},
        {"Berichtseditor", [](VLXMainWindow &) { return Form{new NCRDMainWindow}; }},
        {"Bericht erstellen", [](VLXMainWindow &) { return Form{new NCReportPreviewWindow}; }},
    };
    return table;
}

// The list printouts' dialog, one form per kind of list.
constexpr int ListKinds = 10;

Form listDialog(VLXMainWindow &window, int kind)
{
    return Form{new CWlMangelListeDialog(&window, currentEntry(), kind, false)};
}

} // namespace

class TestDiaryForms : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<VLXMainWindow> m_window;

    void checkForm(const Form &form)
    {
        QVERIFY(form.widget);
        const std::unique_ptr<QWidget> owner(form.owned ? form.widget : nullptr);
        tests::FormWalker::showWidestEntries(form.widget);
        QVERIFY2(tests::FormWalker::reportCuts(tests::FormWalker::cutTextsAtDefaultAndMinimumSize(form.widget)),
                 "texts do not show whole");
    }

private slots:
    void initTestCase()
    {
        // The forms are checked with their German texts, in the font a desktop without settings of its own gives the
        // programs (that of Qt's generic theme); the offscreen platform's own is a larger one.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
        appfixture::clearSettings();
        m_window = std::make_unique<VLXMainWindow>();
        mainWindow = m_window.get();
    }

    void cleanupTestCase()
    {
        m_window->closeDocument(false);
        mainWindow = nullptr;
        m_window.reset();
    }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<int>("form");
        for (int i = 0; i < forms().size(); ++i)
            QTest::newRow(forms().at(i).first) << i;
    }

    void everyTextShowsWhole()
    {
        QFETCH(int, form);
        checkForm(forms().at(form).second(*m_window));
    }

    // With a project open the main window takes 800 x 700 when asked, as a laptop's screen with a panel leaves,
    // but no less than 800 wide; there every text shows whole and every column within reach.
    void mainWindowFitsALaptopScreen()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QVERIFY(currentDocument);
        m_window->resize(800, 700);
        QCOMPARE(m_window->size(), QSize(800, 700));
        const QStringList cuts = tests::FormWalker::cutTexts(m_window.get());
        m_window->resize(600, 400);
        const QSize smallest = m_window->size();
        m_window->hide();
        QVERIFY2(tests::FormWalker::reportCuts(cuts), "texts do not show whole at 800 x 700");
        QCOMPARE(smallest.width(), 800);
        QCOMPARE(smallest.height(), 400);
    }

    // A time as it is typed into a report table's cell shows whole in the cell's editor.
    void typedTimesFitTheirCells_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("equipment in") << "entrydataEquipment" << "entry_time" << "07:30";
        QTest::newRow("equipment out") << "entrydataEquipment" << "exit_time" << "16:45";
        QTest::newRow("operating time") << "entrydataEquipment" << "operating_time" << "10:30";
        QTest::newRow("downtime") << "entrydataEquipment" << "downtime" << "1:15";
        QTest::newRow("measure from") << "entrydataConstructionMeasures" << "timefrom" << "07:30";
        QTest::newRow("measure to") << "entrydataConstructionMeasures" << "timeto" << "16:45";
        QTest::newRow("telephone") << "entrydataTelephoneNotice" << "time" << "11:05";
    }

    void typedTimesFitTheirCells()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        auto *view = m_window->findChild<VLXTableView *>(table);
        QVERIFY(view);
        auto *tabs = m_window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (QWidget *page = view; page; page = page->parentWidget()) {
            if (tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        }
        auto *model = qobject_cast<VLXSqlTableModel *>(view->model());
        QVERIFY(model);
        if (model->rowCount() == 0) {
            const int entry = currentEntry();
            if (table == QLatin1String("entrydataEquipment"))
                currentDocument->appendEntryEquipment(entry);
            else if (table == QLatin1String("entrydataConstructionMeasures"))
                currentDocument->appendEntryConstructionmeasure(entry);
            else
                currentDocument->appendEntryTelephoneNotice(entry);
        }
        QVERIFY(model->rowCount() > 0);
        const QModelIndex cell = model->index(0, model->fieldIndex(field));
        view->setCurrentIndex(cell);
        view->edit(cell);
        QLineEdit *editor = nullptr;
        for (QLineEdit *edit : view->viewport()->findChildren<QLineEdit *>()) {
            if (edit->isVisible())
                editor = edit;
        }
        QVERIFY(editor);
        editor->setText(typed);
        const QStringList cuts = tests::FormWalker::cutTexts(editor);
        view->closePersistentEditor(cell);
        QVERIFY2(tests::FormWalker::reportCuts(cuts), "typed time does not show whole");
    }

    void everyListDialogShowsItsTextsWhole_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < ListKinds; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("Liste %1").arg(kind))) << kind;
    }

    void everyListDialogShowsItsTextsWhole()
    {
        QFETCH(int, kind);
        checkForm(listDialog(*m_window, kind));
    }
};

WL_TEST_MAIN(TestDiaryForms)
#include "tst_diaryforms.moc"
