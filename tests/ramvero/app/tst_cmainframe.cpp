/*
 * Drives the program's main window as a user or a second start would, and checks what comes of it
 * in the title, menus, toolbar, status bar, dialogs and open documents. Commands mainly reach the
 * frame through SendMessage. Modal dialogs are answered by a script held in the run, so an answer
 * has to be queued before the command that opens the dialog. Effects that arrive from the event
 * loop are awaited with the QTRY macros. Every test function gets a run of its own, and the
 * helpers before the class read menus and store hand-over paths.
 */
#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cdocmanager.h"
#include "platform/mfc-ui/cdoctemplate.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/crecentfilelist.h"
#include "platform/mfc-ui/helphook.h"
#include "ramvero/app/registrykeys.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/app/ramveroappfixture.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// Compared in full with the box shown when a command would open a fifth document.
const QString limitMessage = QStringLiteral(
    "Das Öffnen weiterer Dokumente könnte die Systemressourcen überlasten. Schließen Sie ein Dokument um ein "
    "neues zu öffnen oder zu erstellen.");

// The entries of a pop-up as text and command, separators as "-".
QStringList entriesOf(QMenu *menu)
{
    // Opening the menu on screen would emit this signal too, so whatever the frame does on it has
    // happened before the entries are read.
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            entries << QStringLiteral("-");
        else if (action->menu())
            entries << action->text() + QStringLiteral(" >");
        else
            entries << QStringLiteral("%1 %2").arg(action->data().toUInt()).arg(action->text());
    }
    return entries;
}

QMenu *popup(QMainWindow *window, int index)
{
    // The index has to lie within the menu bar, as value() gives a null action otherwise.
    // Positions shift with the menu in use: "&?" is 3 for the frame alone and 4 once a document
    // adds "&Fenster".
    return window->menuBar()->actions().value(index)->menu();
}

QStringList popupTitles(QMainWindow *window)
{
    QStringList titles;
    for (QAction *action : window->menuBar()->actions())
        titles << action->text();
    return titles;
}

// Looks through the top level of the pop-up and not its sub-menus. The result is null if the
// command is absent, while the callers use it directly, so they have to name a command that is
// there.
QAction *entry(QMainWindow *window, int popupIndex, UINT id)
{
    QMenu *menu = popup(window, popupIndex);
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

// The number is the same one that a test passes as the last argument of WM_OPENNOW, which is how
// the frame finds the path.
void storeOpenNow(int number, const QString &path)
{
    ostranaSettings().setValue(QStringLiteral("OpenNow/%1").arg(number), path);
}

} // namespace

// Holds one program run per test function. init() builds and starts it on an empty configuration
// folder, and cleanup() takes it down again together with its dialog script.
class TestCMainFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<RamveroRun> m_run;

    CMainFrame *frame() const { return m_run->Frame(); }
    // Writes a small document into the run's folder and returns its path. The extension decides
    // which list the opened document is expected in, for example .rbk in m_listBaukostenDocs and
    // .rhn in m_listHonorarDocs.
    QString document(const QString &name) const
    {
        return m_run->folder.writeDocument(name, "Inhalt");
    }

private slots:
    void init()
    {
        // Emptied before the run is built, so that nothing an earlier test left in this folder can
        // be read at the start.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        // The recorded help calls are static and not part of the run, so they have to be cleared
        // separately. The help test counts on exactly four.
        HelpHook::Clear();
        m_run = std::make_unique<RamveroRun>();
        // A failure here keeps the test function from running, so the tests can take a started
        // frame for granted.
        QVERIFY(m_run->StartWithoutHint());
    }

    // Without this, the next init() would build its run while the old one still exists, because
    // make_unique finishes before the assignment releases the previous object.
    void cleanup() { m_run.reset(); }

    // The title is the program's name, followed by the active document's title in brackets as long
    // as its window is maximised. A text set from outside does not show.
    void theTitleIsKalkuvoWithAMaximisedDocumentsName()
    {
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kalkuvo"));
        frame()->SetWindowText("irgendein Titel");
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kalkuvo"));
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kalkuvo - [Baukostenüberschlag1]"));
        CMDIChildWnd *child = frame()->MDIGetActive();
        QVERIFY(child->isMaximized());
        child->MDIRestore();
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kalkuvo"));
        child->MDIMaximize();
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kalkuvo - [Baukostenüberschlag1]"));
        // The second document of a type gets the number 2 and, being active, takes the place of
        // the first in the title.
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        QCOMPARE(frame()->windowTitle(), QStringLiteral("Kalkuvo - [Baukostenüberschlag2]"));
    }

    void pictureButtonsCoverTheirToolbarItems()
    {
        CToolBarEx &bar = frame()->GetToolBar();
        QCOMPARE(bar.GetCount(), 13);
        // Commands and widths in pixels by position in the bar, so the index of the loop is also
        // the item's index. The three separators are 8 wide.
        const QVector<QPair<UINT, int>> items = {
            {ID_FILE_OPEN, 22},          {ID_FILE_SAVE, 22},          {ID_FILE_PRINT, 22},
            {ID_FILE_PRINT_PREVIEW, 22}, {ID_SEPARATOR, 8},           {ID_FILE_NEW_BAUKOSTEN, 68},
            {ID_FILE_NEW_VERKAUF, 68},   {ID_FILE_NEW_VERMIETUNG, 68}, {ID_FILE_NEW_HONORAR, 68},
            {ID_SEPARATOR, 8},           {ID_BERECHNEN, 40},          {ID_SEPARATOR, 8},
            {ID_APP_ABOUT, 23}};
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(bar.GetItemID(i), items.at(i).first);
            CRect rect;
            bar.GetItemRect(i, &rect);
            QCOMPARE(rect.Width(), items.at(i).second);
            UINT id = 0;
            UINT style = 0;
            int image = 0;
            bar.GetButtonInfo(i, id, style, image);
            // Only this item has its style and image index compared; the others are checked for
            // command and width.
            if (items.at(i).first == ID_APP_ABOUT) {
                QCOMPARE(style, UINT(TBBS_BUTTON));
                QCOMPARE(image, 16);
            }
            // Items for which ButtonFor() gives null are passed over. A button has to lie exactly
            // on its item's rectangle and carries no text, since it is owner-drawn.
            if (CToolbarButton *button = bar.ButtonFor(items.at(i).first)) {
                QCOMPARE(button->GetDlgCtrlID(), items.at(i).first);
                QCOMPARE(button->geometry(), rect.ToQRect());
                QVERIFY(button->isVisibleTo(&bar));
                QCOMPARE(button->GetButtonStyle(), UINT(BS_OWNERDRAW));
                QVERIFY(button->text().isEmpty());
            }
        }
        CToolbarButton *open = bar.ButtonFor(ID_FILE_OPEN);
        QCOMPARE(open->toolTip(), QStringLiteral("Öffnen"));
        QCOMPARE(open->statusTip(), QStringLiteral("Öffnet eine bestehende Berechnung."));
    }

    void toolbarButtonsFollowTheirCommands()
    {
        // Brought up to date once the events at hand are handled.
        CToolBarEx &bar = frame()->GetToolBar();
        // The wait is needed for the first look after a change. The plain checks that follow rely
        // on the bar having been updated by then.
        QTRY_VERIFY(!bar.ButtonFor(ID_FILE_SAVE)->isEnabled());
        QVERIFY(bar.ButtonFor(ID_FILE_OPEN)->isEnabled());
        QVERIFY(!bar.ButtonFor(ID_BERECHNEN)->isEnabled());
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_HONORAR);
        QTRY_VERIFY(bar.ButtonFor(ID_FILE_SAVE)->isEnabled());
        QVERIFY(bar.ButtonFor(ID_BERECHNEN)->isEnabled());
        // A click sends the command to the frame.
        m_run->dialogs.answerDialog(int(IDOK));
        // The answer is queued first because the box runs inside the click, which returns after
        // the dialog has ended.
        QTest::mouseClick(bar.ButtonFor(ID_APP_ABOUT), Qt::LeftButton);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("CAboutDlg"));
    }

    // Compares the complete menus, first with no document and then with a cost estimate open. The
    // numbers in the expected texts are the command ids stored in the actions, so a changed id
    // fails here as well as a changed text.
    void menusOfTheFrameAndOfTheDocumentTypes()
    {
        QCOMPARE(popupTitles(frame()), (QStringList{"&Datei", "&Optionen", "&Ansicht", "&?"}));
        QCOMPARE(entriesOf(popup(frame(), 0)),
                 (QStringList{"32779 Baukostenüberschlag\tStrg+B", "32782 Verkauf\tStrg+K",
                              "32780 Vermietung\tStrg+M", "32783 Honorar HOAI\tStrg+H", "57601 Ö&ffnen...\tStrg+O",
                              "-", "57606 Drucker&einrichtung...", "-", "57616 Letzte Datei", "-",
                              "57665 &Beenden\tAlt+F4"}));
        QCOMPARE(entriesOf(popup(frame(), 1)),
                 (QStringList{"32776 Baupreisindex", "32785 Voreinstellungen", "32784 Währung"}));
        QCOMPARE(entriesOf(popup(frame(), 2)), (QStringList{"59392 &Symbolleiste", "59393 S&tatusleiste"}));
        QCOMPARE(entriesOf(popup(frame(), 3)), (QStringList{"32791 Hilfe - Honorar", "32792 Hilfe - Baukosten", "-",
                                                            "57664 Inf&o über Kalkuvo..."}));
        // The entry for recent files is disabled while the list is empty, which it is after a
        // start on an empty configuration.
        QVERIFY(!entry(frame(), 0, ID_FILE_MRU_FILE1)->isEnabled());
        for (UINT id : {ID_BAUPREISINDEX, ID_VOREINSTELLUNGEN, ID_WAEHRUNG})
            QVERIFY(entry(frame(), 1, id)->isEnabled());
        QVERIFY(entry(frame(), 2, ID_VIEW_TOOLBAR)->isChecked());
        QVERIFY(!entry(frame(), 2, ID_VIEW_STATUS_BAR)->isChecked());

        // The document's menu now replaces the frame's. "&Fenster" comes in at 3, which moves "&?"
        // to 4.
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        QCOMPARE(popupTitles(frame()), (QStringList{"&Datei", "&Optionen", "&Ansicht", "&Fenster", "&?"}));
        QCOMPARE(entriesOf(popup(frame(), 0)),
                 (QStringList{"32779 Baukostenüberschlag\tStrg+B", "32782 Verkauf\tStrg+K",
                              "32780 Vermietung\tStrg+M", "32783 Honorar HOAI\tStrg+H", "57601 Ö&ffnen...\tStrg+O",
                              "-", "57603 S&peichern\tStrg+S", "57604 Speichern &unter...",
                              "57602 Aktives Dokument schließen\tStrg+F4", "-", "Exportieren >", "-",
                              "57607 &Drucken...\tStrg+P", "57609 Druckvorschau\tStrg+A",
                              "57606 Drucker&einrichtung...", "-", "57616 Letzte Datei", "-",
                              "57665 &Beenden\tAlt+F4"}));
        // Separators count as positions: five commands are 0 to 4, a separator is 5, three
        // commands are 6 to 8, a separator is 9, and so "Exportieren" is 10.
        QCOMPARE(entriesOf(popup(frame(), 0)->actions().at(10)->menu()),
                 (QStringList{"32789 RichText- Format", "32790 TAB-TXT- Format"}));
        QCOMPARE(entriesOf(popup(frame(), 3)), (QStringList{"57650 Über&lappend", "57651 &Nebeneinander",
                                                            "57649 &Symbole anordnen"}));
        QCOMPARE(entriesOf(popup(frame(), 4)),
                 (QStringList{"32792 Hilfe - Baukosten", "-", "57664 Inf&o über Kalkuvo..."}));
        QVERIFY(entry(frame(), 0, ID_FILE_SAVE)->isEnabled());
        QCOMPARE(entry(frame(), 0, ID_FILE_SAVE)->statusTip(), QStringLiteral("Speichert die aktive Berechnung."));
    }

    void eachDocumentTypeHasItsHelpEntries_data()
    {
        // The casts give the cells the exact type of the column, which Qt Test requires when a row
        // is filled. Sale and rental expect the same command 32792 under different texts.
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QStringList>("help");
        QTest::newRow("sale") << UINT(ID_FILE_NEW_VERKAUF) << QStringList{"32792 Hilfe - Verkauf"};
        QTest::newRow("rental") << UINT(ID_FILE_NEW_VERMIETUNG) << QStringList{"32792 Hilfe - Vermietung"};
        QTest::newRow("fee") << UINT(ID_FILE_NEW_HONORAR) << QStringList{"32791 Hilfe - Honorar"};
    }

    void eachDocumentTypeHasItsHelpEntries()
    {
        QFETCH(UINT, command);
        QFETCH(QStringList, help);
        frame()->SendMessage(WM_COMMAND, command);
        const QStringList expected = help + QStringList{"-", "57664 Inf&o über Kalkuvo..."};
        // The separator and the entry for the about box follow the help entry of every type, so
        // the rows name just the part that differs.
        QCOMPARE(entriesOf(popup(frame(), 4)), expected);
        // Closing the last document brings back the frame's own menu.
        frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QCOMPARE(popupTitles(frame()), (QStringList{"&Datei", "&Optionen", "&Ansicht", "&?"}));
    }

    void newCommandsMakeTheirType_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("cost") << UINT(ID_FILE_NEW_BAUKOSTEN) << "Baukostenüberschlag1";
        QTest::newRow("sale") << UINT(ID_FILE_NEW_VERKAUF) << "Verkauf1";
        QTest::newRow("rental") << UINT(ID_FILE_NEW_VERMIETUNG) << "Vermietung1";
        QTest::newRow("fee") << UINT(ID_FILE_NEW_HONORAR) << "Honorar1";
    }

    // Starts with no document open, so the number in the title is 1 for each type and the count
    // afterwards is 1.
    void newCommandsMakeTheirType()
    {
        QFETCH(UINT, command);
        QFETCH(QString, title);
        frame()->SendMessage(WM_COMMAND, command);
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 1);
        QCOMPARE(frame()->MDIGetActive()->GetActiveDocument()->GetTitle(), CString(title));
    }

    // The window's own close (its title bar's button) after the save question, as the user closes.
    void closingAfterTheSaveQuestionEndsTheProgram_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answers");
        QTest::newRow("unchanged") << false << 0;
        QTest::newRow("changed, Nein") << true << 1;
    }

    void closingAfterTheSaveQuestionEndsTheProgram()
    {
        QFETCH(bool, changed);
        QFETCH(int, answers);
        // The frame has to outlive the event loop, since its visibility is asked again after
        // exec() has returned.
        QMainWindow *window = frame();
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        frame()->MDIGetActive()->GetActiveDocument()->SetModifiedFlag(changed);
        if (changed)
            m_run->dialogs.answer(QMessageBox::No);
        // Queued so that the window closes inside exec(). The check posted next runs after it,
        // because queued calls to objects of one thread are delivered in the order they were
        // posted.
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
        // A window left open ends the loop with 1 instead of waiting for ever; a closed one ends it
        // by itself, as the last window of the program.
        QMetaObject::invokeMethod(
            qApp,
            [window] {
                if (window->isVisible())
                    QCoreApplication::exit(1);
            },
            Qt::QueuedConnection);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
        // The unchanged document closes without a question, the changed one after exactly one.
        QCOMPARE(m_run->dialogs.calls().size(), answers);
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 0);
    }

    void acceleratorsSendTheirCommands()
    {
        // Shortcuts take effect in the active window, so the keys may be sent only after the frame
        // has become active.
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(frame(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(m_run->app->m_listBaukostenDocs.size(), 1);
        // A new document can take the focus away from the frame, so the next key goes to the
        // widget that has it, as it would when typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(m_run->app->m_listVerkaufDocs.size(), 1);
        m_run->dialogs.answerFile(QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_run->dialogs.last().file.caption, QStringLiteral("Kalkuvo Öffnen"));
    }

    void enterCalculatesAlsoInAFormField()
    {
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_BAUKOSTEN);
        // The cast is not checked at run time, so the first document of the list really has to be
        // a FamilyDocument. Its counter tells below how often a calculation was asked for.
        auto *document = static_cast<FamilyDocument *>(m_run->app->m_listBaukostenDocs.first());
        auto *field = new CEdit;
        frame()->MDIGetActive()->SetClientWidget(field);
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        // The window's layout shows the field from the event loop.
        QTRY_VERIFY(field->isVisible());
        // The focus can be given once the field is visible. The comparison after it makes sure
        // that the keys really go through the field and not straight to the frame.
        field->SetFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        // One calculation for the Return key and one for Enter on the keypad make two, so a key
        // handled twice would be noticed too.
        QCOMPARE(document->calculated, 2);
        // Without a document nobody calculates, and nothing happens.
        frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        settle();
        QTest::keyClick(frame(), Qt::Key_Return);
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 0);
    }

    void printerSetUpRunsAsAModalDialog()
    {
        m_run->dialogs.answerDialog(int(QDialog::Rejected));
        frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
        // The kind shows that the set-up came through the path for modal dialogs and not as a
        // message or a file request.
        QCOMPARE(m_run->dialogs.last().kind, tests::RecordedDialog::Dialog);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("QPageSetupDialog"));
    }

    // Pane 0 carries the message text, panes 1 to 3 the key indicators. One command shows the
    // hidden bar, and the tick in the menu has to follow it.
    void theStatusBarStartsHiddenAndToggles()
    {
        CStatusBar &bar = frame()->GetStatusBar();
        QVERIFY(bar.isHidden());
        QCOMPARE(bar.GetCount(), 4);
        QCOMPARE(bar.GetPaneText(1), QStringLiteral("UF"));
        QCOMPARE(bar.GetPaneText(2), QStringLiteral("NUM"));
        QCOMPARE(bar.GetPaneText(3), QStringLiteral("RF"));
        QCOMPARE(bar.GetPaneText(0), QStringLiteral("Bereit"));
        frame()->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
        QVERIFY(!bar.isHidden());
        QVERIFY(entry(frame(), 2, ID_VIEW_STATUS_BAR)->isChecked());
    }

    void theClientAreaIsGreenAndOffersTheFileMenu()
    {
        CRmvMDIClient &client = frame()->GetClient();
        // The client is reached in three ways, and they have to lead to the same object. The casts
        // bring both sides of a comparison to one pointer type.
        QCOMPARE(static_cast<QWidget *>(&client), frame()->centralWidget());
        QCOMPARE(frame()->GetMDIClient(), static_cast<CMDIClientWnd *>(&client));
        // The picture is taken of the viewport because a scroll area shows its contents there. The
        // point near the corner is free of documents, as none is open.
        const QImage image = client.viewport()->grab().toImage();
        QCOMPARE(image.pixelColor(5, 5), QColor(208, 234, 219));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        // Sent straight to the viewport, so the position counts from the client area's own corner.
        QCoreApplication::sendEvent(client.viewport(), &press);
        QMenu *file = popup(frame(), 0);
        // The menu that opens is the very one of the menu bar, so its visibility can be asked of
        // the pop-up at position 0.
        QTRY_VERIFY(file->isVisible());
        QCOMPARE(file->title(), QStringLiteral("&Datei"));
        // Closed again so that no open pop-up is left when cleanup() takes the frame down.
        file->hide();
    }

    void helpPagesOpenOnTheWebServer()
    {
        frame()->SendMessage(WM_COMMAND, ID_HILFE_HONORAR);
        frame()->SendMessage(WM_COMMAND, ID_HILFE_BAUKOSTEN);
        frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_VERKAUF);
        // Position 4, because the sale document has brought its own menu. Triggering the entry has
        // to lead to the same page as the command sent to the frame before.
        entry(frame(), 4, ID_HILFE_BAUKOSTEN)->trigger();
        const QList<QUrl> urls = m_run->shell.openedUrls;
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls.at(0).path(), QStringLiteral("/hilfe/hoai2-hilfe.html"));
        QCOMPARE(urls.at(1).path(), QStringLiteral("/hilfe/baukosten-hilfe.html"));
        QCOMPARE(urls.at(2), urls.at(1));
        // The host's name is left open here: the pages just have to share one, and it must not be
        // empty.
        QCOMPARE(urls.at(0).host(), urls.at(1).host());
        QVERIFY(!urls.at(0).host().isEmpty());
    }

    void theFramesHelpCommandsAskTheHelp()
    {
        for (UINT id : {ID_HELP_FINDER, ID_CONTEXT_HELP, ID_HELP, ID_DEFAULT_HELP})
            frame()->SendMessage(WM_COMMAND, id);
        // The calls come in the order of the commands sent, so index 2 belongs to ID_HELP. It asks
        // for the topic of the frame's resource, while the first and the last command both ask for
        // the finder.
        const QVector<HelpCall> calls = HelpHook::Calls();
        QCOMPARE(calls.size(), 4);
        QCOMPARE(calls.at(0).command, UINT(HELP_FINDER));
        QCOMPARE(calls.at(2).command, UINT(HELP_CONTEXT));
        QCOMPARE(calls.at(2).data, quintptr(HID_BASE_RESOURCE + IDR_MAINFRAME));
        QCOMPARE(calls.at(3).command, UINT(HELP_FINDER));
        QCOMPARE(calls.at(0).helpFile, m_run->folder.filePath(QStringLiteral("ramvero.hlp")));
    }

    void theOpenDialogOffersAllTypes()
    {
        // The document is written before the command, because the chosen path is opened as soon as
        // the dialog has ended.
        m_run->dialogs.answerFile(document(QStringLiteral("gewaehlt.rhn")));
        frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        const platform::ui::FileRequest request = m_run->dialogs.last().file;
        QCOMPARE(request.caption, QStringLiteral("Kalkuvo Öffnen"));
        QVERIFY(request.directory.isEmpty());
        QCOMPARE(request.filter,
                 QStringLiteral("Alle Kalkuvo Dateien (*.r*);;Baukosten-Dokument (*.rbk);;"
                                "Vermietung-Dokument (*.rvm);;Verkauf-Dokument (*.rvk);;Honorar-Dokument (*.rhn);;"
                                "Alle Dateien (*.*)"));
        // The dialog offers every type at once, and the chosen .rhn file still has to end up among
        // the fee documents.
        QCOMPARE(m_run->app->m_listHonorarDocs.size(), 1);
    }

    // Opens one document of each type to reach the limit, then tries each way that is refused at
    // it, and after that the two ways that are not bound by it.
    void fourDocumentsAreTheLimit()
    {
        for (UINT command : {ID_FILE_NEW_BAUKOSTEN, ID_FILE_NEW_VERKAUF, ID_FILE_NEW_VERMIETUNG, ID_FILE_NEW_HONORAR})
            frame()->SendMessage(WM_COMMAND, command);
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 4);
        // The recent file is added first, so that ID_FILE_MRU_FILE1 has a file it could open and
        // is refused because of the limit.
        m_run->app->AddToRecentFileList(document(QStringLiteral("zuletzt.rbk")));
        const QVector<UINT> refused = {ID_FILE_NEW_BAUKOSTEN, ID_FILE_NEW_VERMIETUNG, ID_FILE_NEW_VERKAUF,
                                       ID_FILE_NEW_HONORAR, ID_FILE_OPEN, ID_FILE_MRU_FILE1};
        for (UINT command : refused) {
            // Cleared in each round, so the count of one stands for the box of this command alone.
            m_run->dialogs.clear();
            m_run->dialogs.answer(QMessageBox::Ok);
            frame()->SendMessage(WM_COMMAND, command);
            QCOMPARE(m_run->dialogs.calls().size(), 1);
            const platform::ui::MessageRequest shown = m_run->dialogs.last().message;
            QCOMPARE(shown.text, limitMessage);
            QCOMPARE(shown.icon, QMessageBox::Critical);
            QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(m_run->app->GetOpenDocumentCount(), 4);
        }
        // The refused file has to remain in the list of recent files.
        QCOMPARE(m_run->app->GetRecentFileList()->GetCount(), 1);

        // A handed-over file and a dropped one still open.
        storeOpenNow(0, document(QStringLiteral("uebergeben.rbk")));
        QCOMPARE(frame()->SendMessage(WM_OPENNOW, 0, 0), LRESULT(0));
        QTRY_COMPARE(m_run->app->GetOpenDocumentCount(), 5);
        // The events hold just a pointer to this object, so it has to live until the drop has been
        // handled.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(document(QStringLiteral("gezogen.rvm")))});
        // A drop follows a drag that has entered the window, so both events are sent in that
        // order.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame(), &drop);
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 6);
        // One of the two was made by the new command at the beginning, the other comes from the
        // dropped .rvm file.
        QCOMPARE(m_run->app->m_listVermietungDocs.size(), 2);
    }

    void belowTheLimitRecentFilesOpen()
    {
        const QString path = document(QStringLiteral("zuletzt.rbk"));
        m_run->app->AddToRecentFileList(path);
        frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        QCOMPARE(m_run->app->m_listBaukostenDocs.size(), 1);
        QCOMPARE(m_run->app->m_listBaukostenDocs.first()->GetPathName(), path);
    }

    void aHandedOverFileOpens_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("short path") << 0;
        QTest::newRow("path of 300 bytes") << 300;
    }

    void aHandedOverFileOpens()
    {
        QFETCH(int, length);
        QString name = QStringLiteral("uebergabe.rbk");
        if (length > 0) {
            // A folder in between: a file name alone may not be that long.
            const QString folder = QString(120, QLatin1Char('d'));
            QVERIFY(QDir(m_run->folder.path()).mkpath(folder));
            // Counts the folder's path and the slash. If that is 161, then 300 - 161 - 4 = 135
            // letters and the four characters of ".rbk" fill the path to 300. Characters and UTF-8
            // bytes agree as long as the run's folder has an ASCII path.
            const int used = m_run->folder.filePath(folder).size() + 1;
            name = folder + QLatin1Char('/') + QString(length - used - 4, QLatin1Char('x')) + QStringLiteral(".rbk");
        }
        const QString path = document(name);
        if (length > 0)
            QCOMPARE(path.toUtf8().size(), length);
        storeOpenNow(3, path);
        // The 3 selects the value OpenNow/3 stored just before.
        QCOMPARE(frame()->SendMessage(WM_OPENNOW, 0, 3), LRESULT(0));
        // The answer comes first, so that the start that handed the file over ends at once.
        QCOMPARE(m_run->app->m_listBaukostenDocs.size(), 0);
        QTRY_COMPARE(m_run->app->m_listBaukostenDocs.size(), 1);
        QCOMPARE(m_run->app->m_listBaukostenDocs.first()->GetPathName(), path);
        // The value stays.
        QCOMPARE(ostranaSettings().value(QStringLiteral("OpenNow/3")).toString(), path);
    }

    // A file that cannot be read is answered at once too; the box about it comes from the running program after.
    void aDamagedHandedOverFileIsReportedAfterTheAnswer()
    {
        const QString path = m_run->folder.filePath(QStringLiteral("kaputt.rbk"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kein Dokument");
        file.close();
        storeOpenNow(0, path);
        // Queued before the message is sent, although the box is expected only once the event loop
        // runs.
        m_run->dialogs.answer(QMessageBox::Ok);
        QCOMPARE(frame()->SendMessage(WM_OPENNOW, 0, 0), LRESULT(0));
        // An empty list at this point shows that the answer did not wait for the box.
        QCOMPARE(m_run->dialogs.calls().size(), 0);
        QTRY_COMPARE(m_run->dialogs.calls().size(), 1);
        QVERIFY(m_run->dialogs.last().message.text.startsWith(QStringLiteral("Unerwartetes Dateiformat.")));
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 0);
    }

    void aMissingHandOffValueOpensNothing()
    {
        // No value is stored under 7, and the answer tells this with -1 instead of 0.
        QCOMPARE(frame()->SendMessage(WM_OPENNOW, 0, 7), LRESULT(-1));
        QCOMPARE(m_run->app->GetOpenDocumentCount(), 0);
    }

    void aRelativeHandOffPathCountsFromTheCurrentFolder()
    {
        document(QStringLiteral("relativ.rbk"));
        storeOpenNow(0, QStringLiteral("relativ.rbk"));
        const QString current = QDir::currentPath();
        // The current folder belongs to the whole process and is put back as soon as the answer is
        // there, while the document opens later. The relative path therefore has to be resolved
        // during the message itself.
        QDir::setCurrent(m_run->folder.path());
        const LRESULT result = frame()->SendMessage(WM_OPENNOW, 0, 0);
        QDir::setCurrent(current);
        // Compared after the folder has been restored, because a failing QCOMPARE leaves the
        // function at once and would keep the changed folder for later tests.
        QCOMPARE(result, LRESULT(0));
        QTRY_COMPARE(m_run->app->m_listBaukostenDocs.size(), 1);
        QCOMPARE(m_run->app->m_listBaukostenDocs.first()->GetPathName(),
                 m_run->folder.filePath(QStringLiteral("relativ.rbk")));
    }

    void theAboutBoxShowsNameAndVersion()
    {
        CString name;
        CString version;
        // The controls are read while the box is open, and the texts are carried out through the
        // captured variables.
        m_run->dialogs.answerDialog([&](QDialog *dialog) {
            auto *about = dynamic_cast<CDialog *>(dialog);
            about->GetDlgItemText(IDC_PROGRAMMNAME, name);
            for (CWnd *control : about->GetControls()) {
                CString text;
                control->GetWindowText(text);
                // The version is found by its beginning and not by an id: Find() gives 0 if the
                // text starts with the word.
                if (text.Find("Version") == 0)
                    version = text;
            }
            return int(IDOK);
        });
        frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
        QCOMPARE(m_run->dialogs.last().dialogTitle, QStringLiteral("Info über Kalkuvo"));
        QCOMPARE(name, CString("Kalkuvo"));
        QCOMPARE(version, CString("Version 2014-5"));
    }

    void theOptionCommandsOpenTheirDialogs()
    {
        for (UINT id : {ID_BAUPREISINDEX, ID_VOREINSTELLUNGEN, ID_WAEHRUNG}) {
            // One answer is queued for each command, directly before it, since each opens a modal
            // dialog of its own.
            m_run->dialogs.answerDialog(int(IDCANCEL));
            QVERIFY(frame()->SendMessage(WM_COMMAND, id));
        }
        QStringList titles;
        for (const tests::RecordedDialog &call : m_run->dialogs.calls())
            titles << call.dialogClass + QLatin1Char(' ') + call.dialogTitle;
        QCOMPARE(titles, QStringList({"CBaupreisindexDlg Baupreisindex", "CPropertySheetEx2 Voreinstellungen",
                                      "CWaehrungDlg Umrechnung"}));
    }
};

WL_TEST_MAIN(TestCMainFrame)
#include "tst_cmainframe.moc"
