/*
 * Checks CFileDialog from two sides: its static filter conversion is called directly with table
 * rows, and whole dialogs run against scripted answers, after which the request they sent is
 * inspected. The scripted answers are used up in the order they were queued, so the accepted
 * dialog has to run before the cancelled one.
 */
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cfiledialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

// The common file dialog: the Windows filter as the dialog's list, the default extension, the
// overwrite prompt and the answer.
class TestCFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void filterBecomesTheDialogsList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("list");
        QTest::newRow("names that show their patterns")
            << "Baukosten-Dokument (*.rbk)|*.rbk|Alle Programm-Dateien (*.r*)|*.r*|Alle Dateien (*.*)|*.*||"
            << "Baukosten-Dokument (*.rbk);;Alle Programm-Dateien (*.r*);;Alle Dateien (*.*)";
        // The name does not show its pattern, so the pattern is appended in brackets with its
        // semicolon kept.
        QTest::newRow("name without its pattern") << "Texte|*.txt;*.tab||" << "Texte (*.txt;*.tab)";
        QTest::newRow("without the closing bars") << "Alle (*.*)|*.*" << "Alle (*.*)";
        QTest::newRow("empty") << "" << "";
    }

    void filterBecomesTheDialogsList()
    {
        QFETCH(QString, filter);
        QFETCH(QString, list);
        QCOMPARE(CFileDialog::QtFilter(CString(filter)), list);
    }

    void dialogsAskThroughTheSeam()
    {
        tests::ScriptedDialogs dialogs;
        // The empty second answer stands for a cancelled dialog and makes the later DoModal return
        // IDCANCEL.
        dialogs.answerFile(QStringLiteral("/tmp/a.rbk")).answerFile(QString());
        CFileDialog open(true, ".rbk", QString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "A (*.a)|*.a|B (*.b)|*.b||");
        QCOMPARE(open.DoModal(), int(IDOK));
        QCOMPARE(open.GetPathName(), QStringLiteral("/tmp/a.rbk"));
        platform::ui::FileRequest request = dialogs.last().file;
        QCOMPARE(request.kind, platform::ui::FileDialogKind::Open);
        QCOMPARE(request.defaultSuffix, QStringLiteral("rbk"));
        QCOMPARE(request.selectedFilter, QStringLiteral("A (*.a)"));
        // The flags did include OFN_OVERWRITEPROMPT, but an open request must not carry the
        // question.
        QVERIFY(!request.confirmOverwrite);

        CFileDialog save(false, "txt", QStringLiteral("/tmp/vorschlag.txt"), OFN_HIDEREADONLY);
        QCOMPARE(save.DoModal(), int(IDCANCEL));
        request = dialogs.last().file;
        QCOMPARE(request.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(request.directory, QStringLiteral("/tmp/vorschlag.txt"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
        QVERIFY(!request.confirmOverwrite);
        // After a cancel the path is still the suggested one, not the empty answer.
        QCOMPARE(save.GetPathName(), QStringLiteral("/tmp/vorschlag.txt"));
    }
};

WL_TEST_MAIN(TestCFileDialog)
#include "tst_mfcui_filedialog.moc"
