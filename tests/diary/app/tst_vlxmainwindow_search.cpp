/*
 * Runs a main window through one user path: open a project, search for a word, double-click the
 * hit and look at the print preview. The report scripts are swapped for small ones that create two
 * pages and then throw the ids they were given, so the resulting error box shows which entry the
 * window asked for. The dialogs are scripted beforehand, as the box comes up during the
 * double-click. Every test starts with cleared settings, and the template file made once stays for
 * the whole run.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/editor/vlxentrywidget.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/scriptprint/scriptfolder.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

// A double-click on a search result previews that report in the dock "Druck-Ansicht".
class TestVLXMainWindowSearch : public QObject
{
    Q_OBJECT

private:
    // Kept as a member because QTemporaryDir deletes its folder when destroyed, and the template
    // must outlast the test functions.
    std::unique_ptr<QTemporaryDir> m_templateDir;

private slots:
    void initTestCase()
    {
        m_templateDir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_templateDir->filePath(QStringLiteral("template.wl2")));
    }

    void init() { appfixture::clearSettings(); }

    void doubleClickPreviewsTheReport()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Haus")));
        // There is no WHERE clause, so the word to be found is in the project whichever entry the
        // fixture created.
        ProjectFileWriter(file).execute({QStringLiteral("UPDATE entry SET progress = 'Dach gedeckt'")});

        // The report script names the reports it was given and builds two pages.
        ScriptFolder scripts;
        scripts.write(QStringLiteral("common.js"), QByteArray());
        scripts.write(QStringLiteral("print-common.js"), QByteArray());
        scripts.write(QStringLiteral("print-entries.js"),
                      "print.manager.createOutputPage('');\nprint.manager.createOutputPage('');\n"
                      "throw 'ids ' + task.entry_ids.join(',');\n");

        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        auto *editor = window.findChild<VLXEntryWidget *>();
        // Remembered to show at the end that previewing a hit does not move the editor to another
        // entry.
        const int editorRow = editor->currentRow();
        auto *search = window.findChild<VLXSearchWidget *>();
        search->findChild<QLineEdit *>(QStringLiteral("lineEditSearchText"))->setText(QStringLiteral("Dach"));
        search->findChild<QCheckBox *>(QStringLiteral("checkBoxWholeWord"))->setChecked(true);
        search->findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
        auto *tree = search->findChild<QTreeWidget *>();
        QCOMPARE(tree->topLevelItemCount(), 1);
        // The id comes from the top-level item, while the double-click below goes to its child.
        const int entryId = tree->topLevelItem(0)->data(0, Qt::UserRole).toInt();

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        auto *previewDock = window.findChild<QDockWidget *>(QStringLiteral("dockPrintPreview"));
        QVERIFY(previewDock->isHidden());
        // Emitting the tree's own signal replaces a mouse double-click. The checks follow without
        // a turn of the event loop, so the preview must be complete when the emit returns.
        emit tree->itemDoubleClicked(tree->topLevelItem(0)->child(0), 0);

        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
        QVERIFY2(dialogs.last().message.text.contains(QStringLiteral("ids %1").arg(entryId)),
                 qPrintable(dialogs.last().message.text));
        QVERIFY(dialogs.last().message.text.contains(scripts.filePath(QStringLiteral("print-entries.js"))));
        QVERIFY(!previewDock->isHidden());
        // The pages created before the throw remain: two calls of createOutputPage give page 1 of
        // 2 despite the error.
        QCOMPARE(previewDock->findChild<QLabel *>(QStringLiteral("labelPage"))->text(),
                 QStringLiteral("<b>Seite 1/2</b>"));
        QCOMPARE(editor->currentRow(), editorRow);
    }
};

WL_TEST_MAIN(TestVLXMainWindowSearch)
#include "tst_vlxmainwindow_search.moc"
