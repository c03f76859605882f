#include "diary/app/vlxmainwindow.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// A text of 200,000 characters without a line break, as pasted from a report written elsewhere: known words,
// a word misspelt throughout and ever new ones.
QString longParagraph()
{
    QString text;
    for (int i = 1; text.size() < 200000; ++i)
        text += QStringLiteral("Messung %1: Die Bewehrung der Decke wurde geprüft, die Schalunng ist dicht, "
                               "Achse%2 folgt morgen. ")
                    .arg(i)
                    .arg(QString::number(i, 36));
    text.truncate(200000);
    text[text.size() - 1] = QLatin1Char('.');
    return text;
}

// Puts source on the clipboard and pastes it with Ctrl+V where the keyboard focus is.
void paste(QMimeData *source)
{
    QGuiApplication::clipboard()->setMimeData(source);
    press(Qt::Key_V, Qt::ControlModifier);
}

void pasteText(const QString &text)
{
    auto *source = new QMimeData;
    source->setText(text);
    paste(source);
}

// Pastes text into the edit and waits for its spelling marks (which come a slice at a time while the window
// answers, as tst_vlxspellcheckeredits shows); a wait cursor shows while the text is put in.
void pasteLongParagraph(QTextEdit *edit, const QString &text)
{
    // The cursor the text edit shows once the text is in, before the window takes input again.
    Qt::CursorShape cursorWhenChanged = Qt::ArrowCursor;
    const QMetaObject::Connection changed = QObject::connect(edit, &QTextEdit::textChanged, [&] {
        if (QGuiApplication::overrideCursor())
            cursorWhenChanged = QGuiApplication::overrideCursor()->shape();
    });
    pasteText(text);
    QObject::disconnect(changed);
    QCOMPARE(cursorWhenChanged, Qt::WaitCursor);
    QTRY_VERIFY_WITH_TIMEOUT(markedWords(edit).contains("Schalunng"), 30000);
    // A word far into the text is marked by a later slice.
    QTRY_VERIFY_WITH_TIMEOUT(markedWords(edit).contains("Achse9z"), 30000);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(edit->toPlainText(), text);
}

// Where a flow puts a text: a field of the report form or a cell of a report table, on its page.
struct Target {
    QString page;
    QString name;    // the field's or the table's object name
    QString field;   // the table's column; empty for a field of the form
    QString leaveBy; // the field of the page clicked to leave it; empty: Return
};

// Gives the target the keyboard focus, opening the cell of a new row.
void focusTarget(VLXMainWindow *window, const Target &target)
{
    showPage(window, target.page);
    if (target.field.isEmpty()) {
        click(window->findChild<QWidget *>(target.name));
        return;
    }
    VLXTableView *view = table(window, qPrintable(target.name));
    addRow(view);
    openCell(view, cell(view, 0, qPrintable(target.field)));
}

// Leaving the field or cell hands its text on.
void leaveTarget(VLXMainWindow *window, const Target &target)
{
    if (target.leaveBy.isEmpty())
        press(Qt::Key_Return);
    else
        click(window->findChild<QWidget *>(target.leaveBy));
}

} // namespace

Q_DECLARE_METATYPE(Target)

class TestFlowLongTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // A paragraph of 200,000 characters pasted into a text field and into a table cell: a wait cursor shows while
    // it is put in, the marks of the misspelt words appear, and the text is stored whole.
    void longParagraphPastedInWhole()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Haus.wl2");
        const QString text = longParagraph();

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            saveProjectAs(window, hands, project);

            focusTarget(window, {"Vermerke", "entrydataTests", QString(), QString()});
            pasteLongParagraph(window->findChild<QTextEdit *>("entrydataTests"), text);

            const Target defect{"Störungen", "entrydataDfcy", "description", "entrydataDeficiencies"};
            focusTarget(window, defect);
            auto *editor = qobject_cast<QTextEdit *>(focused());
            QVERIFY(editor);
            pasteLongParagraph(editor, text);
            leaveTarget(window, defect);

            chooseMenu(window, {"Datei", "Speichern"});
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });

        const ProjectFileReader stored(project);
        QCOMPARE(stored.rows("SELECT tests FROM entry"), QStringList{text});
        QCOMPARE(stored.rows("SELECT description FROM entry_progress"), QStringList{text});
    }

    // What is pasted is stored as the field shows it: a long line whole, rich text without its pictures' object
    // characters, no control characters but tab and line break.
    void pastedTextsAreStoredAsShown_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("stored");

        const QString longLine = longParagraph();
        QTest::newRow("weather field, 200,000 characters")
            << Target{"Bautenstand", "entrydataEnvWeather1", QString(), "entrydataEnvWeather2"} << QString() << longLine
            << "SELECT env_weather1 FROM entry" << longLine;
        QTest::newRow("unit cell, 200,000 characters")
            << Target{"Baustoffe", "entrydataConstructionMaterial", "unit", QString()} << QString() << longLine
            << "SELECT unit FROM entry_constructionmaterial" << longLine;

        const QString richText = QStringLiteral("<p>Beton geprüft <img src=\"data:image/png;base64,iVBORw0KGgo=\"> "
                                                "in Ordnung</p><p>") + QChar(0x01) + "Zweite" + QChar(0x07)
                                 + " Zeile" + QChar(0x1b) + "</p>";
        QTest::newRow("test field, rich text with a picture")
            << Target{"Vermerke", "entrydataTests", QString(), "entrydataNotice"} << richText << QString()
            << "SELECT tests FROM entry"
            << "Beton geprüft  in Ordnung\nZweite Zeile";
        // A cell writes runs of blanks as one.
        QTest::newRow("defect cell, rich text with a picture")
            << Target{"Störungen", "entrydataDfcy", "description", "entrydataDeficiencies"} << richText << QString()
            << "SELECT description FROM entry_progress" << "Beton geprüft in Ordnung\nZweite Zeile";
        const QString controls = QStringLiteral("Zeile") + QChar(0x0b) + "eins" + QChar(0x0c) + "\tzwei\r\ndrei"
                                 + QChar(0xfffc);
        QTest::newRow("notes field, control characters")
            << Target{"Vermerke", "entrydataNotice", QString(), "entrydataTests"} << QString() << controls
            << "SELECT notice FROM entry" << "Zeileeins\tzwei\ndrei";
        QTest::newRow("weather field, control characters")
            << Target{"Bautenstand", "entrydataEnvWeather1", QString(), "entrydataEnvWeather2"} << QString()
            << controls << "SELECT env_weather1 FROM entry" << "Zeileeins\tzwei\ndrei";
        QTest::newRow("unit cell, control characters")
            << Target{"Baustoffe", "entrydataConstructionMaterial", "unit", QString()} << QString() << controls
            << "SELECT unit FROM entry_constructionmaterial" << "Zeileeins\tzwei\ndrei";
    }

    void pastedTextsAreStoredAsShown()
    {
        QFETCH(Target, target);
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(QString, query);
        QFETCH(QString, stored);

        QTemporaryDir dir;
        const QString project = dir.filePath("Haus.wl2");
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            saveProjectAs(window, hands, project);
            focusTarget(window, target);
            auto *source = new QMimeData;
            if (!html.isEmpty())
                source->setHtml(html);
            if (!plain.isEmpty())
                source->setText(plain);
            paste(source);
            leaveTarget(window, target);
            chooseMenu(window, {"Datei", "Speichern"});
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });

        QCOMPARE(ProjectFileReader(project).rows(query), QStringList{stored});
    }
};

WL_FLOW_TEST_MAIN(TestFlowLongTexts)
#include "tst_flow_longtexts.moc"
