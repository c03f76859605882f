// Project files someone else made, opened through the main window: texts far longer than a field lays out, and
// views or other objects in place of the diary's tables. Each ends in a working window or in one box, with the
// memory the process takes bounded.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/longtext.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxitemdelegate.h"
#include "platform/ui/waitbox.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"
#include "tests/support/waitboxhand.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QTextEdit>

using appfixture::documentOf;

namespace {

// Far beyond what a field shows at once, and small enough for a test under the sanitizers.
const int HugeLength = 3'000'000;

// Words with a line break now and then, as a pasted text has them.
QString hugeText()
{
    QString text;
    text.reserve(HugeLength);
    const QString line = QStringLiteral("Beton Schalung Bewehrung Abdichtung Fenster Estrich\n");
    while (text.size() < HugeLength)
        text += line;
    text.truncate(HugeLength);
    return text;
}

// The process's peak resident memory in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression peak(QStringLiteral("^VmHWM:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong() * 1024;
}

// The diary's tables, as a new project file has them.
QStringList diaryTables()
{
    QStringList tables;
    const QRegularExpression create(QStringLiteral("^CREATE TABLE\\s+(\\w+)"));
    for (const QString &statement : VLXDocument::schemaStatements()) {
        const QRegularExpressionMatch match = create.match(statement);
        if (match.hasMatch())
            tables << match.captured(1);
    }
    return tables;
}

} // namespace

class TestHostileProjectFiles : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // A new project file at path changed by statements.
    void makeFile(const QString &file, const QStringList &statements)
    {
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Fremd")));
        ProjectFileWriter(file).execute(statements);
    }

    // The table model a view shows, also through a proxy.
    static const QSqlTableModel *tableModel(const QAbstractItemView *view)
    {
        const QAbstractItemModel *model = view->model();
        while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
            model = proxy->sourceModel();
        return qobject_cast<const QSqlTableModel *>(model);
    }


private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(path(QStringLiteral("template.wl2")));
        appfixture::clearSettings();
        // As the program's start does.
        VLXItemDelegate::registerFactory();
    }

    void hugeTextOpensShownInPart_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("widget"); // the window's field, table or line
        QTest::newRow("text field") << "entry" << "progress" << "entrydataProgress";
        QTest::newRow("line field") << "entry" << "env_weather1" << "entrydataEnvWeather1";
        QTest::newRow("table cell") << "entry_task" << "description" << "entrydataDirective";
        QTest::newRow("project head line") << "vlx" << "name" << "projectdataName";
    }

    // The report comes up with the text's start and the note; the stored text stays whole through the field's
    // focus changes, the editor's submit and a save, until the user changes the part shown.
    void hugeTextOpensShownInPart()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, widget);
        const QString file = path(QStringLiteral("Langtext.wl2"));
        const QString text = hugeText();
        QStringList statements;
        if (table != QLatin1String("entry_task")) {
            statements << QStringLiteral("UPDATE %1 SET %2 = :text").arg(table, column);
        } else {
            statements << QStringLiteral("INSERT INTO entry_task (id, entry_id, type, description) "
                                         "SELECT 900, id, 1, :text FROM entry");
        }
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Langtext")));
        {
            ProjectFileWriter writer(file);
            writer.insertRows(QStringLiteral("meta"), {QStringLiteral("key"), QStringLiteral("value")},
                              {{QStringLiteral("langtext"), text}});
            writer.execute({statements.first().replace(QLatin1String(":text"),
                                                        QStringLiteral("(SELECT value FROM meta WHERE key = "
                                                                       "'langtext')")),
                            QStringLiteral("DELETE FROM meta WHERE key = 'langtext'")});
        }
        const qint64 before = peakResidentBytes();

        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        QVERIFY(dialogs.calls().isEmpty());
        auto *editor = window.findChild<VLXEntryWidget *>();
        QCOMPARE(editor->currentRow(), 0);

        QString shown;
        if (auto *view = editor->findChild<QAbstractItemView *>(widget)) {
            // The view's page is shown, and the view then bound to the report's rows.
            auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            for (int page = 0; page < tabs->count(); ++page) {
                if (tabs->widget(page)->isAncestorOf(view))
                    tabs->setCurrentIndex(page);
            }
            QCOMPARE(view->model()->rowCount(), 1);
            const QModelIndex cell =
                view->model()->index(0, tableModel(view)->fieldIndex(column));
            const auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(cell));
            QVERIFY(delegate);
            // The view lays its lines out as one paragraph.
            shown = delegate->displayText(cell.data(), QLocale()).replace(QChar::LineSeparator, QLatin1Char('\n'));
            // Its editor shows the part too, and taken back unchanged leaves the text whole.
            QStyleOptionViewItem option;
            option.widget = view;
            QWidget *cellEditor = delegate->createEditor(view->viewport(), option, cell);
            QVERIFY(cellEditor);
            delegate->setEditorData(cellEditor, cell);
            QVERIFY(cellEditor->property("plainText").toString().size() < LongText::MaxShown + 500);
            delegate->setModelData(cellEditor, view->model(), cell);
            delete cellEditor;
        } else if (auto *edit = editor->findChild<QTextEdit *>(widget)) {
            shown = edit->toPlainText();
            edit->setFocus();
        } else if (auto *line = editor->findChild<QLineEdit *>(widget)) {
            shown = line->text();
            line->setFocus();
        } else if (auto *label = window.findChild<QLabel *>(widget)) {
            shown = label->text();
        } else {
            QFAIL("no such field");
        }
        QVERIFY2(shown.size() < LongText::MaxShown + 500, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(text.left(1000)));
        QVERIFY(shown.contains(QStringLiteral("Gekürzt angezeigt")));

        // Focus leaving the field and the editor's submit keep the stored text whole.
        window.setFocus();
        editor->actionAskForSubmit();
        editor->actionSubmit();
        documentModified = true;
        QCOMPARE(window.saveDocument(false, true), 0);
        const QString stored =
            ProjectFileReader(file)
                .value(QStringLiteral("SELECT %1 FROM %2 ORDER BY id LIMIT 1").arg(column, table))
                .toString();
        QCOMPARE(stored.size(), text.size());
        QVERIFY(stored == text);

        // The window held the text a few times over, not more.
        const qint64 grown = peakResidentBytes() - before;
        QVERIFY2(grown < 400LL * 1024 * 1024, qPrintable(QString::number(grown)));
        QVERIFY(window.closeDocument(false));
    }

    // A field showing a long text in part stores what it shows once the user changes it.
    void editedPartReplacesTheText()
    {
        const QString file = path(QStringLiteral("Geaendert.wl2"));
        QVERIFY(appfixture::projectFile(file, QStringLiteral("Geaendert")));
        {
            ProjectFileWriter writer(file);
            writer.insertRows(QStringLiteral("meta"), {QStringLiteral("key"), QStringLiteral("value")},
                              {{QStringLiteral("langtext"), hugeText()}});
            writer.execute({QStringLiteral("UPDATE entry SET notice = (SELECT value FROM meta WHERE key = "
                                           "'langtext')"),
                            QStringLiteral("DELETE FROM meta WHERE key = 'langtext'")});
        }
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        auto *editor = window.findChild<VLXEntryWidget *>();
        auto *notice = editor->findChild<QTextEdit *>(QStringLiteral("entrydataNotice"));
        QVERIFY(notice);
        notice->moveCursor(QTextCursor::End);
        notice->insertPlainText(QStringLiteral(" Ende."));
        const QString edited = notice->toPlainText();
        QVERIFY(edited.size() < LongText::MaxShown + 500);
        editor->actionSubmit();
        documentModified = true;
        QCOMPARE(window.saveDocument(false, true), 0);
        QCOMPARE(ProjectFileReader(file).value(QStringLiteral("SELECT notice FROM entry")).toString(), edited);
        QVERIFY(window.closeDocument(false));
    }

    void abbrechenEndsALongOpen_data()
    {
        QTest::addColumn<bool>("projectBefore");
        QTest::newRow("project open before") << true;
        QTest::newRow("none before") << false;
    }

    // A project whose report holds a text of over a hundred million characters takes long to open: the wait box
    // comes up, and "Abbrechen" ends the open with nothing of the file left behind. The project open before comes
    // back as it was.
    void abbrechenEndsALongOpen()
    {
        QFETCH(bool, projectBefore);
        const QString before = path(QStringLiteral("Vorher.wl2"));
        QVERIFY(appfixture::projectFile(before, QStringLiteral("Vorher")));
        const QString file = path(QStringLiteral("Riesig.wl2"));
        makeFile(file, {"UPDATE entry SET progress = replace(hex(zeroblob(20000000)), '00', 'Beton ')"});

        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        if (projectBefore)
            QCOMPARE(window.openDocument(before, false, true), 0);
        tests::WaitBoxHand hand(0);
        QCOMPARE(window.openDocument(file, false, true), projectBefore ? 1 : 2);
        QVERIFY2(hand.clickedAfterMs >= platform::ui::WaitBox::ShowDelayMs,
                 qPrintable(QString::number(hand.clickedAfterMs)));
        QCOMPARE(hand.title, QStringLiteral("Dokument öffnen"));
        QVERIFY(dialogs.calls().isEmpty());

        VLXDocument *document = documentOf(&window);
        QCOMPARE(document->state_valid(), projectBefore);
        if (projectBefore) {
            QCOMPARE(document->filepath(), before);
            QCOMPARE(window.findChild<QLabel *>(QStringLiteral("projectdataName"))->text(), QStringLiteral("Vorher"));
            QVERIFY(window.closeDocument(false));
        }
        // The copy begun beside the open ends, and goes with what marked the file as this diary's.
        QTRY_VERIFY(QDir(m_dir->path()).entryList({QStringLiteral("*Riesig*")}, QDir::Files | QDir::Hidden)
                    == QStringList{QStringLiteral("Riesig.wl2")});
    }

    void objectInPlaceOfTableIsRefused_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("named");
        for (const QString &table : diaryTables()) {
            QTest::newRow(qPrintable(QStringLiteral("view ") + table))
                << QStringList{QStringLiteral("ALTER TABLE %1 RENAME TO %1_rows").arg(table),
                               QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1_rows").arg(table)}
                << QStringLiteral("die Sicht „%1“").arg(table);
        }
        // SQLite's names ignore the letter case.
        QTest::newRow("view COMPANY, endless")
            << QStringList{"ALTER TABLE company RENAME TO company_rows",
                           "CREATE VIEW COMPANY AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                           "SELECT company_rows.* FROM company_rows, r"}
            << QStringLiteral("die Sicht „COMPANY“");
        QTest::newRow("index entry_concern")
            << QStringList{"DROP TABLE entry_concern", "CREATE INDEX entry_concern ON company (company)"}
            << QStringLiteral("der Index „entry_concern“");
        QTest::newRow("virtual table entry_equipment")
            << QStringList{"DROP TABLE entry_equipment", "CREATE VIRTUAL TABLE entry_equipment USING fts4(comment)"}
            << QStringLiteral("die virtuelle Tabelle „entry_equipment“");
    }

    // Refused at the open with one box naming the object, before any of the diary's queries runs on it; nothing
    // of the open is left behind.
    void objectInPlaceOfTableIsRefused()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, named);
        const QString file = path(QStringLiteral("Sicht.wl2"));
        makeFile(file, statements);
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(window.openDocument(file, false, true), 2);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Datei-Fehler"));
        QVERIFY2(dialogs.last().message.text.contains(named), qPrintable(dialogs.last().message.text));
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("kein Werklog-Projekt")));
        QVERIFY(!documentOf(&window)->state_valid());
        QVERIFY(!QFile::exists(file + QStringLiteral(".workingcopy")));
    }

    // A statement over a file that would run on and on ends as interrupted, also on the open document's
    // connection.
    void endlessStatementIsInterrupted()
    {
        const QString file = path(QStringLiteral("Endlos.wl2"));
        makeFile(file, {});
        tests::ScriptedDialogs dialogs;
        VLXMainWindow window;
        QCOMPARE(window.openDocument(file, false, true), 0);
        QSqlQuery query(VLXDocument::database());
        QVERIFY(!query.exec(QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                                           ") SELECT count(*) FROM r")));
        QVERIFY2(query.lastError().text().contains(QStringLiteral("interrupt")), qPrintable(query.lastError().text()));
        // The document's own statements go on.
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM entry")));
        QVERIFY(query.next());
        QVERIFY(window.closeDocument(false));
    }
};

WL_TEST_MAIN(TestHostileProjectFiles)

#include "tst_hostileprojectfiles.moc"
