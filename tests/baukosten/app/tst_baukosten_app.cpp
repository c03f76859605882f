/*
 * Runs the estimator inside the test process and checks what a user or the system would notice:
 * windows, menus, help requests, program starts, settings and printed pages. A test usually builds
 * a BaukostenRun, starts it, sends commands to the frame and then reads the view, the document or
 * the recorders. Answers to dialogs are queued before the command that opens them, because the
 * dialog is answered while that command still runs. Printing goes to a PDF file whose pages are
 * counted.
 */
#include "baukosten/resource.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/resources.h"
#include "platform/registry/cregkey.h"
#include "platform/shell/shell.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/childprocesses.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

using platform::registry::HKEY_CURRENT_USER;

namespace {

const QString profileKey = QStringLiteral("Software\\Ostrana\\Baukosten");

// The path is put together by hand, so the first test can compare it with the one QSettings
// chooses for itself.
QString configFile()
{
    return tests::TestEnvironment::configHome() + QStringLiteral("/Ostrana/Baukosten.conf");
}

// The entries of a menu of the menu bar, "text id" each, separators as "-".
QStringList menuEntries(QMainWindow *window, const QString &title)
{
    // A title that matches no menu leaves the list empty. The title is compared with its
    // ampersand, as "&Datei".
    QStringList entries;
    for (QAction *top : window->menuBar()->actions()) {
        if (top->text() != title)
            continue;
        for (QAction *action : top->menu()->actions())
            entries << (action->isSeparator() ? QStringLiteral("-")
                                              : action->text() + QLatin1Char(' ') + action->data().toString());
    }
    return entries;
}

} // namespace

// Qt Test calls init() before each test function and each data row, so a test can rely on an empty
// configuration folder but not on anything an earlier test left.
class TestBaukostenApp : public QObject
{
    Q_OBJECT

private slots:
    // Settings such as the install path and the recent files would otherwise carry over from test
    // to test. The folder is made again after its removal, so it exists when the application
    // writes its values.
    void init()
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }

    void startsOnTheQuickPageOfANewDocument()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CMainFrame *frame = run.Frame();
        QVERIFY(frame->isVisible());
        QVERIFY(frame->isMaximized());
        QVERIFY(frame->acceptDrops());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Tarvelo - Baukos"));
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(run.View()->m_TabCtrl.GetCurrentPage(), static_cast<MyTabCtrl::CMyTabPage *>(&run.View()->m_Schnell));
        QVERIFY(run.View()->m_Schnell.IsWindow());
        QVERIFY(!run.Document()->IsModified());
        QCOMPARE(run.Document()->m_pView, static_cast<ViewExchange *>(run.View()));

        // The two counts together show that a start asks for the introduction twice and for no
        // other help topic.
        QCOMPARE(introductionRequests(), 2);
        QCOMPARE(HelpHook::Calls().size(), 2);
        QCOMPARE(baukostenSettings().fileName(), configFile());
        // ProgramFolder redirects the module file name into its temporary folder, so this path,
        // the checker's path and its working directory all derive from that folder.
        QCOMPARE(baukostenSettings().value(QStringLiteral("Pfad")).toString(), run.folder.path());
        QCOMPARE(run.shell.started.size(), 1);
        QCOMPARE(run.shell.started.first().program, run.folder.path() + QStringLiteral("/verprobe"));
        QVERIFY(run.shell.started.first().arguments.isEmpty());
        QCOMPARE(run.shell.started.first().workingDirectory, run.folder.path());
        // Qt's own texts are German.
        QCOMPARE(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
                 QStringLiteral("Abbrechen"));
        QCOMPARE(QPrintPreviewDialog().windowTitle(), QStringLiteral("Druckvorschau"));

        // The new document's tip asks for the living area: its caption and the cellar's flash.
        QCOMPARE(run.Document()->m_strSchnellTipp, CString("Wohnfl"));
        // Two captions flash and two others do not, so the check also notices a tip that makes too
        // many labels flash.
        QVERIFY(run.Label(IDC_LBL_WOHNFLAECHE)->IsFlashing());
        QVERIFY(run.Label(IDC_LBL_KELLERFLAECHE)->IsFlashing());
        QVERIFY(!run.Label(IDC_LBL_BAUWERKSTYP)->IsFlashing());
        QVERIFY(!run.Label(IDC_LBL_GEOMETRIE)->IsFlashing());
        QVERIFY(run.dialogs.calls().isEmpty());
    }

    void theFrameHasItsBarsMenusAndKeys()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CMainFrame *frame = run.Frame();
        // The program starts maximised, so its normal position and size can be read only after the
        // window is restored.
        frame->showNormal();
        QCOMPARE(frame->pos(), QPoint(25, 25));
        // At least 540 x 530, and large enough for the page.
        QVERIFY(frame->width() >= 540 && frame->height() >= 530);
        // The comparison is repeated for a while because the layout may settle only after further
        // events are processed.
        QTRY_COMPARE(run.View()->size(), run.View()->sizeHint());

        CToolBar &bar = frame->GetToolBar();
        // Separators count as items of the bar and are compared along with the buttons, so a moved
        // group fails here as well.
        QVector<UINT> items;
        for (int i = 0; i < bar.GetCount(); ++i)
            items << bar.GetItemID(i);
        const QVector<UINT> expected{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_VORSCHAU_SCHNELL,
                                     ID_DIREKTDRUCK_SCHNELL, ID_SEPARATOR, ID_VORSCHAU_DETAIL, ID_DIREKTDRUCK_DETAIL,
                                     ID_SEPARATOR, ID_EINSTELLUNGEN, ID_SEPARATOR, ID_HILFE};
        QCOMPARE(items, expected);
        QCOMPARE(frame->GetStatusBar().GetCount(), 1);
        QCOMPARE(frame->GetStatusBar().GetItemID(0), UINT(ID_SEPARATOR));

        // The ids are written out as numbers, so a command renumbered in the resources fails here
        // even if its menu entry still uses the right name.
        QCOMPARE(menuEntries(frame, QStringLiteral("&Seitenansicht")),
                 (QStringList{"&Schnellrechner 32780", "&Detailrechner 32773"}));
        QCOMPARE(menuEntries(frame, QStringLiteral("D&rucken")),
                 (QStringList{"&Schnellrechner... 32781", "&Detailrechner... 32772"}));
        QCOMPARE(menuEntries(frame, QStringLiteral("&Optionen")), QStringList{"&Einstellungen 32784"});
        QCOMPARE(menuEntries(frame, QStringLiteral("&?")).first(), QStringLiteral("Hilfe... 32777"));
        // This menu is checked for two entries and not as a whole; the text includes the tab and
        // the shortcut shown after it.
        const QStringList file = menuEntries(frame, QStringLiteral("&Datei"));
        QVERIFY(file.contains(QStringLiteral("&Neu\tStrg+N 57600")));
        QVERIFY(file.contains(QStringLiteral("Drucker&einrichtung... 57606")));

        // Status prompts and tips come from the string table; the quick direct print has none.
        QCOMPARE(Resources::QtString(ID_VORSCHAU_SCHNELL),
                 QStringLiteral("Zeigt die Seite des Schnellrechners an.\nSchnellrechner Seitenansicht"));
        QCOMPARE(Resources::QtString(ID_EINSTELLUNGEN),
                 QStringLiteral("Ruft den Dialog für die Einstellungen auf.\nRegional-Einstellungen"));
        QVERIFY(Resources::QtString(ID_DIREKTDRUCK_SCHNELL).isEmpty());

        const QVector<Accelerator> keys = *Resources::Accelerators(IDR_MAINFRAME);
        // The keys are reduced to pairs of key and command so that they can be searched. Two are
        // checked by value and the rest by the total of six.
        QVector<QPair<int, UINT>> pairs;
        for (const Accelerator &key : keys)
            pairs << qMakePair(key.key, key.id);
        QVERIFY(pairs.contains(qMakePair(int(Qt::CTRL | Qt::Key_P), UINT(ID_FILE_PRINT))));
        QVERIFY(pairs.contains(qMakePair(int(Qt::SHIFT | Qt::Key_F6), UINT(ID_PREV_PANE))));
        QCOMPARE(pairs.size(), 6);
    }

    // The update checker that ends while the program runs is reaped by the program: no zombie is left, also where
    // this process would inherit a checker handed off to others.
    void theUpdateCheckerIsReapedWhenItEnds()
    {
        tests::ChildProcesses children;
        BaukostenRun run;
        // The shell recorder of the run is taken out before the start, because this test needs a
        // checker that really runs as a process.
        platform::shell::Shell::install(nullptr);
        const QString checker = run.folder.path() + QStringLiteral("/verprobe");
        // The short-lived program replaces the empty checker file that ProgramFolder wrote, and it
        // has to be there before Start() launches it.
        QVERIFY(tests::ChildProcesses::writeShortLivedProgram(checker));
        QVERIFY(run.Start());
        const qint64 pid = tests::ChildProcesses::waitForShortLivedProgram(checker);
        QVERIFY(pid > 0);
        // The process ends in its own time, so its state is polled until it reads 0; after that no
        // zombie may be left among the children.
        QTRY_COMPARE(tests::ChildProcesses::of(pid).state, char(0));
        QCOMPARE(tests::ChildProcesses::zombies(), QList<qint64>());
    }

    void aFileOnTheCommandLineOpensUnmodified()
    {
        BaukostenRun run;
        const QString path = writeHouse(run.folder.filePath(QStringLiteral("haus.tvl")));
        // A second document opens the same file and supplies the expected texts, so the test holds
        // no prices of its own.
        CBaukostenDoc reference;
        QVERIFY(reference.OnOpenDocument(path));
        // Without this check, the comparisons below could succeed with empty texts on both sides.
        QVERIFY(!reference.m_strSchnellGrundstueck.IsEmpty());

        QVERIFY(run.Start({path}));
        QCOMPARE(run.Frame()->windowTitle(), QStringLiteral("Tarvelo - haus.tvl"));
        QVERIFY(!run.Document()->IsModified());
        QCOMPARE(run.Text(IDC_SCHNELL_BAUKOSTEN), reference.m_strSchnellBaukosten.ToQString());
        QCOMPARE(run.Text(IDC_SCHNELL_GRUNDSTUECK), reference.m_strSchnellGrundstueck.ToQString());
        QCOMPARE(run.Text(IDC_SCHNELL_STEUERN), reference.m_strSchnellSteuern.ToQString());
        QCOMPARE(run.Text(IDC_SCHNELL_GESAMT), reference.m_strSchnellGesamt.ToQString());
        QCOMPARE(run.Text(IDC_WOHNFLAECHE), QStringLiteral("100"));
        // No new document came first: the quantity check is on all the same.
        QCOMPARE(run.Document()->m_bMengenpruefung, 1);
        // The detail page has to be selected before its check box is looked up, since a page has
        // its window only while it is the current one.
        run.View()->m_TabCtrl.SelectPage(1);
        QCOMPARE(dynamic_cast<CButton *>(run.View()->m_Detail.GetDlgItem(IDC_MENGENPRUEFUNG))->GetCheck(),
                 int(BST_CHECKED));
        QCOMPARE(introductionRequests(), 2);
        // The run is ended before the settings are read, because the recent file is looked for
        // after ExitInstance has run.
        run.Finish();
        QCOMPARE(baukostenSettings().value(QStringLiteral("Recent File List/File1")).toString(), path);
    }

    void aFileThatCannotBeOpenedEndsTheStart()
    {
        BaukostenRun run;
        const QString path = run.folder.filePath(QStringLiteral("leer.tvl"));
        // Opening for writing creates a file of zero bytes, and the temporary QFile closes it at
        // the end of the statement.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        // The message box appears inside InitInstance, so its answer must be waiting before
        // Start() is called.
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!run.Start({path}));
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.title, QStringLiteral("Baukosten"));
        // The application object still exists after the failed start but has no main window, so
        // Frame() and View() must not be used here.
        QVERIFY(!run.app->m_pMainWnd);
        QVERIFY(run.shell.started.isEmpty());
        QCOMPARE(introductionRequests(), 0);
    }

    void aPrintFromTheCommandLineGoesToThePrinterAndEnds()
    {
        BaukostenRun run;
        const QString path = writeHouse(run.folder.filePath(QStringLiteral("haus.tvl")));
        const QString pdf = run.folder.filePath(QStringLiteral("druck.pdf"));
        // The application is created by hand instead of through Start(), because the printer needs
        // its output file before InitInstance prints.
        run.app = std::make_unique<CBaukostenApp>();
        run.app->GetPrinter()->setOutputFileName(pdf);
        run.app->m_arguments = QStringList{QStringLiteral("/p"), path};
        // InitInstance returns false although the print succeeded, as there is no session to go on
        // with. The frame exists but is not shown, which lets the test read the view.
        QVERIFY(!run.app->InitInstance());
        QVERIFY(!run.Frame()->isVisible());
        QVERIFY(run.View()->m_bSchnellDruck);
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);
        QVERIFY(run.shell.started.isEmpty());
    }

    void laterDocumentsShowTheQuickPageAndTheIntroductionAgain()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenView *view = run.View();
        // Leaving the quick page first makes the return to it by the next command visible.
        view->m_TabCtrl.SelectPage(1);
        QCOMPARE(view->m_TabCtrl.GetCurrentPage(), static_cast<MyTabCtrl::CMyTabPage *>(&view->m_Detail));
        QVERIFY(!view->m_Schnell.IsWindow());

        // A new document adds one request for the introduction to the two from the start, and the
        // opened file below adds another.
        run.Command(ID_FILE_NEW);
        QCOMPARE(view->m_TabCtrl.GetCurrentPage(), static_cast<MyTabCtrl::CMyTabPage *>(&view->m_Schnell));
        QCOMPARE(introductionRequests(), 3);

        const QString path = writeHouse(run.folder.filePath(QStringLiteral("haus.tvl")));
        run.dialogs.answerFile(path);
        run.Command(ID_FILE_OPEN);
        QVERIFY(run.dialogs.last().file.filter.contains(QStringLiteral("Dateityp Zezore (*.tvl)")));
        QCOMPARE(run.Document()->GetPathName(), path);
        // The view is the same object as before: opening a file replaces the document's contents,
        // not the window, so the pointer taken at the start stays usable.
        QCOMPARE(run.View(), view);
        QCOMPARE(introductionRequests(), 4);

        // A dropped file opens too.
        const QString dropped = writeHouse(run.folder.filePath(QStringLiteral("gezogen.tvl")));
        // The events keep a pointer to this object, so it has to live until both have been
        // delivered.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dropped)});
        // The drag is announced before the drop, in the order a real drag delivers them.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(run.Frame(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(run.Frame(), &drop);
        QCOMPARE(run.Document()->GetPathName(), dropped);
    }

    void theStripStaysCentredAtItsPagesSize()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenView *view = run.View();
        MyTabCtrl::CMyTabCtrl &strip = view->m_TabCtrl;
        const CRect ideal = strip.GetIdealRect();
        QCOMPARE(strip.size(), QSize(ideal.Width(), ideal.Height()));
        // Centred in the view; in a view too small for it the strip starts at its left edge and below the price
        // caption's band (as high as the view's size hint leaves above the strip), and the view scrolls.
        const int captionBand = (view->sizeHint().height() - ideal.Height()) / 2;
        // The expected position is worked out anew at each call, from the current client size and
        // scroll position. With a strip 500 wide, a client of 700 gives x = 100, while one of 300
        // gives -100, which is raised to 0. The scroll offset is subtracted because the strip
        // moves with the contents.
        const auto centred = [&] {
            CRect client;
            view->GetClientRect(&client);
            const QPoint scrolled(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
            return QPoint(qMax(0, (client.Width() - ideal.Width()) / 2),
                          qMax(captionBand, (client.Height() - ideal.Height()) / 2))
                   - scrolled;
        };
        QCOMPARE(strip.pos(), centred());

        run.Frame()->showNormal();
        run.Frame()->resize(300, 200);
        // The new size may arrive with later events, so the test waits until the view is narrower
        // than the strip before it checks positions.
        QTRY_VERIFY(view->width() < ideal.Width());
        QCOMPARE(strip.size(), QSize(ideal.Width(), ideal.Height()));
        QCOMPARE(strip.pos(), centred());
        // The fixed point supplements the computed one: it shows that the view has not scrolled
        // and that both lower limits apply.
        QCOMPARE(strip.pos(), QPoint(0, captionBand));
        // Scrolled to its far corner, the view shows the strip's.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        // right() and bottom() name the last pixel inside the rectangle, so "less than" is exact:
        // a strip 100 wide at 0 has its right edge at 99.
        QVERIFY(strip.geometry().right() < view->viewport()->width());
        QVERIFY(strip.geometry().bottom() < view->viewport()->height());

        // Only a page change of its own strip centres it again.
        strip.move(3, 3);
        // The first parameter tells the strips apart: with 2 the strip stays where the test put
        // it, with 1 it goes back to the centre.
        view->SendMessage(MyTabCtrl::WM_TABPAGECHANGED, 2, 0);
        QCOMPARE(strip.pos(), QPoint(3, 3));
        view->SendMessage(MyTabCtrl::WM_TABPAGECHANGED, 1, 0);
        QCOMPARE(strip.pos(), centred());
    }

    void reportCommandsChooseTheReportForTheFrameworksPrinting()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenView *view = run.View();
        const QString pdf = run.folder.filePath(QStringLiteral("direkt.pdf"));
        // With an output file set, the direct prints below leave a PDF whose pages can be counted.
        run.app->GetPrinter()->setOutputFileName(pdf);

        // The dialogs are rejected throughout, which shows that a command has chosen its report
        // even when nothing is printed or previewed.
        run.dialogs.answerDialog(int(QDialog::Rejected));
        run.Command(ID_VORSCHAU_DETAIL);
        QVERIFY(!view->m_bSchnellDruck);
        QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));

        // Plain Ctrl+P prints the report chosen last.
        run.dialogs.answerDialog(int(QDialog::Rejected));
        run.Command(ID_FILE_PRINT);
        QVERIFY(!view->m_bSchnellDruck);
        QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));

        run.dialogs.answerDialog(int(QDialog::Rejected));
        run.Command(ID_DRUCKEN_SCHNELL);
        QVERIFY(view->m_bSchnellDruck);
        QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));

        // No answer is queued for the two direct prints, since they open no dialog; the total at
        // the end confirms it.
        run.Command(ID_DIREKTDRUCK_DETAIL);
        QVERIFY(!view->m_bSchnellDruck);
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        // The file is removed so that the next page count can come only from the quick report.
        QVERIFY(QFile::remove(pdf));
        run.Command(ID_DIREKTDRUCK_SCHNELL);
        QVERIFY(view->m_bSchnellDruck);
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);

        run.dialogs.answerDialog(int(QDialog::Rejected));
        // This sets the choice back to the detail report, so the preview that follows has
        // something to change.
        run.Command(ID_DRUCKEN_DETAIL);
        run.dialogs.answerDialog(int(QDialog::Rejected));
        run.Command(ID_VORSCHAU_SCHNELL);
        QVERIFY(view->m_bSchnellDruck);
        // Five dialogs are two previews and three print dialogs.
        QCOMPARE(run.dialogs.calls().size(), 5);
    }

    void helpAboutAndTheSettingsCommand()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        // The requests made by the start are dropped, so the single one counted next belongs to
        // the help command.
        HelpHook::Clear();
        run.Command(ID_HILFE);
        QCOMPARE(introductionRequests(), 1);

        QString aboutText;
        // The function runs while the dialog is open, collects the text of each control with a bar
        // after it, and returns the dialog's result. A control without text still leaves its bar,
        // which is why the expected text begins with one.
        run.dialogs.answerDialog([&aboutText](QDialog *dialog) {
            for (CWnd *control : CWnd::FromHandle(dialog)->GetControls()) {
                CString text;
                control->GetWindowText(text);
                aboutText += text.ToQString() + QLatin1Char('|');
            }
            return int(IDOK);
        });
        run.Command(ID_APP_ABOUT);
        QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("CAboutDlg"));
        QCOMPARE(run.dialogs.last().dialogTitle, QStringLiteral("Info über Baukosten"));
        QCOMPARE(aboutText, QStringLiteral("|Tarvelo\nVersion 2014-05|OK|"));

        // The settings dialog is cancelled, since the test is about the command opening the right
        // dialog.
        run.dialogs.answerDialog(int(IDCANCEL));
        run.Command(ID_EINSTELLUNGEN);
        QCOMPARE(run.dialogs.calls().size(), 2);
        QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("CSettings"));
        QCOMPARE(run.dialogs.last().dialogTitle, QStringLiteral("Einstellungen"));
    }

    void closingAsksToSaveAChangedEstimate()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        // The calculation marks the new document as modified, and without that mark closing would
        // not ask.
        run.Document()->CalcSchnell();
        QVERIFY(run.Document()->IsModified());
        // Cancel keeps the window open and the document modified, so the second close asks again
        // and takes the answer No.
        run.dialogs.answer(QMessageBox::Cancel);
        run.Frame()->SendMessage(WM_CLOSE);
        QVERIFY(run.Frame()->isVisible());
        QCOMPARE(run.dialogs.last().message.text, QStringLiteral("Änderungen in Baukos speichern?"));
        run.dialogs.answer(QMessageBox::No);
        run.Frame()->SendMessage(WM_CLOSE);
        QVERIFY(!run.Frame()->isVisible());
        // The window is gone from view, and its document has been closed with it.
        QCOMPARE(run.app->GetDocManager()->GetOpenDocumentCount(), 0);
    }

    void theInstallPathIsTheProgramFolderWhole_data()
    {
        // A length of 0 stands for the plain temporary folder; 300 asks for a path of about that
        // many bytes.
        QTest::addColumn<int>("length");
        QTest::newRow("short") << 0;
        QTest::newRow("300 bytes") << 300;
    }

    void theInstallPathIsTheProgramFolderWhole()
    {
        QFETCH(int, length);
        QTemporaryDir probe;
        QString sub;
        // Folders of 15 characters are added until the length is reached: a temporary path of 20
        // characters needs 19 of them and ends at 305. ProgramFolder makes a temporary folder of
        // its own, so the probe serves only to estimate the length.
        while (length > 0 && probe.path().size() + sub.size() < length)
            sub += QStringLiteral("/Programmordner");
        ProgramFolder folder(length > 0 ? sub : QString());
        if (length > 0)
            QVERIFY(folder.path().toUtf8().size() + 1 >= length);
        // The path is stored and read through static functions, so no application object is
        // needed.
        CBaukostenApp::SetInstallPath();
        QCOMPARE(CBaukostenApp::GetInstallPath(), folder.path());
        QVERIFY(!CBaukostenApp::GetInstallPath().endsWith(QLatin1Char('/')));
    }

    void aMissingValueReadsEmptyAndLeavesTheKey()
    {
        platform::registry::HKEY key = nullptr;
        // The key must not exist yet, which holds because init() has emptied the configuration
        // folder.
        QVERIFY(platform::registry::Registry::openKey(HKEY_CURRENT_USER, profileKey, &key)
                != platform::registry::ERROR_SUCCESS);
        // The read returns an empty path and creates the key as a side effect, which the second
        // attempt to open it shows.
        QCOMPARE(CBaukostenApp::GetInstallPath(), QString());
        QCOMPARE(platform::registry::Registry::openKey(HKEY_CURRENT_USER, profileKey, &key),
                 long(platform::registry::ERROR_SUCCESS));
        platform::registry::Registry::closeKey(key);
        QVERIFY(QFile::exists(configFile()));
        // A value written directly to the registry is returned unchanged, so the reader does not
        // depend on SetInstallPath having run.
        QVERIFY(CRegKey::WriteKeyString(HKEY_CURRENT_USER, profileKey, "Pfad", "/opt/Tarvelo"));
        QCOMPARE(CBaukostenApp::GetInstallPath(), QStringLiteral("/opt/Tarvelo"));
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
WL_TEST_MAIN(TestBaukostenApp)
#include "tst_baukosten_app.moc"
