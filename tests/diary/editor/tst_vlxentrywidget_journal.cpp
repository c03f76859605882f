#include "diary/document/diaryglobals.h"
#include "diary/document/fieldjournal.h"
#include "diary/document/workingcopy.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxitemdelegate.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/childprocesses.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Names the project file that a child process edits until it is killed.
const char KilledEditor[] = "WL_KILLED_EDITOR";
const QStringList WorkforceColumns{"id", "entry_id", "company_id", "comment", "person_count", "person_type",
                                   "man_hours", "pos"};

} // namespace

// The editor keeps what the user leaves in a field or cell beside the working copy until the report is submitted or
// reverted, and shows it again after a crash.
class TestVLXEntryWidgetJournal : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_file;
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    std::unique_ptr<VLXDocument> m_document;
    std::unique_ptr<VLXEntryWidget> m_editor;

    QString journal() const { return WorkingCopy::fieldJournalOf(m_file + QStringLiteral(".workingcopy")); }

    template <typename T = QWidget>
    T *child(const char *name)
    {
        auto *found = m_editor->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }

    // A document and its editor as the main window makes them, shown and active, the file opened.
    bool openInEditor(const QString &file)
    {
        m_document = std::make_unique<VLXDocument>();
        m_editor = std::make_unique<VLXEntryWidget>();
        connect(m_document.get(), &VLXDocument::documentOpened, m_editor.get(), &VLXEntryWidget::slotDocumentOpened);
        connect(m_document.get(), &VLXDocument::documentClosed, m_editor.get(), &VLXEntryWidget::slotDocumentClosed);
        m_editor->resize(1200, 800);
        m_editor->show();
        QApplication::setActiveWindow(m_editor.get());
        return QTest::qWaitForWindowActive(m_editor.get()) && m_document->openDocument(file);
    }

    // Types into the field or the cell (the workforce's first comment) in place of its text, then leaves it with
    // Tab, as a user does.
    void typeAndTab(const QString &where, const QString &text)
    {
        if (where == QLatin1String("field")) {
            QWidget *field = child("entrydataEnvWeather1");
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
        } else {
            child<QTabWidget>("tabWidget")->setCurrentWidget(child("tabData2"));
            auto *view = child<QAbstractItemView>("entrydataWorkforce");
            auto *model = qobject_cast<VLXSqlTableModel *>(view->model());
            QVERIFY(model);
            view->setFocus();
            view->setCurrentIndex(model->indexOf(0, QStringLiteral("comment")));
            QTRY_VERIFY(view->hasFocus());
            QTest::keyClick(view, Qt::Key_F2);
            QTRY_VERIFY(QApplication::focusWidget() != view);
        }
        QWidget *edit = QApplication::focusWidget();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    // The value the editor shows where typeAndTab typed.
    QString shown(const QString &where)
    {
        if (where == QLatin1String("field"))
            return child<QLineEdit>("entrydataEnvWeather1")->text();
        return m_document->modelEntryWorkforce(2)->value(0, QStringLiteral("comment")).toString();
    }

    // In the child: edits the second report in the editor, tells so and works on until it is killed.
    [[noreturn]] void editUntilKilled(const QString &file, const QString &where)
    {
        if (!openInEditor(file))
            qFatal("not opened");
        m_editor->actionGoto(1);
        typeAndTab(where, QStringLiteral("Nebel"));
        std::fputs("left\n", stdout);
        std::fflush(stdout);
        for (;;)
            QTest::qWait(1000);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        m_file = m_folder.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1String(".wl2"));
        if (qEnvironmentVariableIsSet(KilledEditor))
            return;
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        QVERIFY(!projectfixture::savedNewDocument(m_file).isEmpty());
        VLXDocument document;
        QVERIFY(document.openDocument(m_file));
        projectfixture::setReports(&document, projectfixture::reports({"001 (Entwurf)", "002 (Entwurf)"}));
        projectfixture::insertRows(&document, QStringLiteral("entry_workforce"), WorkforceColumns,
                                   {{200, 2, QVariant(), "Rohbau", 2, "Maurer", 8, 1}});
        QCOMPARE(document.saveDocument(QString()), 0);
        QVERIFY(document.closeDocument());
    }

    void cleanup()
    {
        if (m_document)
            m_document->closeDocument();
        m_editor.reset();
        m_document.reset();
        QCOMPARE(m_dialogs->calls().size(), 0);
        m_dialogs.reset();
        QVERIFY(!QFileInfo::exists(journal()));
        QFile::remove(m_file);
    }

    // A value typed into a field or cell and left with Tab is in the report again after the diary was killed: shown,
    // not submitted, the report and the document marked changed.
    void killedAfterLeavingKeepsTheValue_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("field") << "field";
        QTest::newRow("cell") << "cell";
    }

    void killedAfterLeavingKeepsTheValue()
    {
        QFETCH(QString, where);
        if (qEnvironmentVariableIsSet(KilledEditor))
            editUntilKilled(qEnvironmentVariable(KilledEditor), where);

        QProcess editing;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(KilledEditor), m_file);
        editing.setProcessEnvironment(environment);
        editing.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("killedAfterLeavingKeepsTheValue:") + where});
        QVERIFY(editing.waitForStarted(30000));
        QVERIFY(tests::ChildProcesses::waitForLine(editing, "left\n"));
        // Nothing is submitted: the field left reaches the journal alone.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(journal()), 10000);
        editing.kill();
        QVERIFY(editing.waitForFinished(30000));
        QCOMPARE(editing.exitStatus(), QProcess::CrashExit);
        {
            const ProjectFileReader workingCopy(m_file + QStringLiteral(".workingcopy"));
            QCOMPARE(workingCopy.value(QStringLiteral("SELECT env_weather1 || '/' || comment FROM entry, entry_workforce "
                                                      "WHERE entry.id = 2 AND entry_workforce.id = 200"))
                         .toString(),
                     QStringLiteral("/Rohbau"));
        }

        // One box tells that the typed value of report 002 came back.
        m_dialogs->answer(QMessageBox::Ok);
        QVERIFY(openInEditor(m_file));
        QCOMPARE(m_dialogs->calls().size(), 1);
        QVERIFY2(m_dialogs->last().message.text.contains(
                     QStringLiteral("- Bericht 002 (Entwurf) vom 06.05.2024: Ihre Eingaben, die noch nicht übernommen "
                                    "waren, stehen wieder in ihren Feldern")),
                 qPrintable(m_dialogs->last().message.text));
        m_dialogs->clear();
        QCOMPARE(m_editor->currentRow(), 1);
        QVERIFY(documentModified);
        QVERIFY(m_document->modelEntryAll()->isDirty() || m_document->modelEntryWorkforce(2)->isDirty());
        QCOMPARE(shown(where), QStringLiteral("Nebel"));
        // The report counts as changed: the next submit writes it.
        QVERIFY(m_editor->actionAskForSubmit());
        QVERIFY(!QFileInfo::exists(journal()));
        QCOMPARE(projectfixture::queryValue(where == QLatin1String("field")
                                                ? QStringLiteral("SELECT env_weather1 FROM entry WHERE id = 2")
                                                : QStringLiteral("SELECT comment FROM entry_workforce WHERE id = 200"))
                     .toString(),
                 QStringLiteral("Nebel"));
    }

    // The journal goes with whatever ends the report's changes.
    void journalGoesWithTheChanges_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("submitted") << "submit";
        QTest::newRow("reverted") << "revert";
        QTest::newRow("another report shown") << "move";
        QTest::newRow("document closed") << "close";
    }

    void journalGoesWithTheChanges()
    {
        QFETCH(QString, end);
        QVERIFY(openInEditor(m_file));
        typeAndTab(QStringLiteral("field"), QStringLiteral("Sturm"));
        QTRY_VERIFY(QFileInfo::exists(journal()));
        if (end == QLatin1String("submit"))
            QVERIFY(m_editor->actionSubmit());
        else if (end == QLatin1String("revert"))
            m_editor->actionRevert();
        else if (end == QLatin1String("move"))
            m_editor->actionGoto(1);
        else
            QVERIFY(m_document->closeDocument());
        QVERIFY(!QFileInfo::exists(journal()));
        // Nothing noted before is written after.
        QTest::qWait(400);
        QVERIFY(!QFileInfo::exists(journal()));
    }
};

WL_TEST_MAIN(TestVLXEntryWidgetJournal)
#include "tst_vlxentrywidget_journal.moc"
