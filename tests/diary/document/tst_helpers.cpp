/*
 * Runs Qt Test checks over the small helpers around a diary document: names shown for attachments,
 * text joining, widget sizes, the wait cursor, SQL error boxes, settings, completer lists and the
 * settings exchange file. The free functions ahead of the class read a result back from where the
 * helper left it: the application's cursor stack, a written file or a settings array. The settings
 * tests work on one default QSettings store, so what one of them leaves there is seen by the next
 * unless it clears or overwrites it. The exchange file tests fill that store, write the file into
 * a temporary folder and compare its lines by position.
 */
#include "diary/document/completerlists.h"
#include "diary/document/cwlsettings.h"
#include "diary/document/helpers.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/document/vlxoverridecursor.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCursor>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QSqlError>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Qt shows just the top of its cursor stack, so the stack has to be emptied to be counted. Only
// the shapes are put back: a cursor made from a pixmap would not survive the call.
int overrideCursorDepth()
{
    // Counts by removing; the caller's stack is rebuilt from the shapes seen.
    QList<Qt::CursorShape> shapes;
    while (const QCursor *cursor = QGuiApplication::overrideCursor()) {
        // The pointer leads into Qt's own stack, so the shape is taken before the cursor is
        // removed. Prepending turns the order round: the cursor found last, the lowest, ends up
        // first in the list.
        shapes.prepend(cursor->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    // Pushed from the lowest to the highest, so that the former top is on top again.
    for (Qt::CursorShape shape : qAsConst(shapes))
        QGuiApplication::setOverrideCursor(QCursor(shape));
    return shapes.size();
}

// A file that does not open gives an empty list, just as an empty file does, so a caller comparing
// with expected lines fails instead of stopping here.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Splitting "a\nb\n" gives "a", "b" and an empty piece after the last line feed. One such
    // piece is dropped, so a blank last line that was really written stays: "a\n\n" gives "a" and
    // "".
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Reads the "centry" of each element of the array "values" below the group. Both levels are closed
// again, so the caller's settings object stands in the group it had before.
QStringList arrayValues(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    QStringList values;
    // The count is the stored "values/size", not the number of keys present, so elements left
    // beyond it are not returned.
    const int count = settings.beginReadArray(QStringLiteral("values"));
    for (int i = 0; i < count; ++i) {
        // The index counts from 0 but the stored keys from 1: index 0 reads "values/1/centry".
        settings.setArrayIndex(i);
        values << settings.value(QStringLiteral("centry")).toString();
    }
    settings.endArray();
    settings.endGroup();
    return values;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot named before that ending, which then runs once per row.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once ahead of the other slots, so they can rely on the application being
    // set up.
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // What stays is the text before the last underscore, a point and the last suffix:
    // "Lageplan.v2_00017.tar.gz" loses "_00017.tar" as a whole. Without a suffix the point is
    // still added, giving "notiz.". A name with nothing before its underscore is left as it is,
    // and a leading folder is dropped.
    void attachmentDisplayNameDropsTheCounter_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("counter") << "Plan_A_12.pdf" << "Plan_A.pdf";
        QTest::newRow("no underscore") << "Bericht.pdf" << "Bericht.pdf";
        QTest::newRow("underscore first") << "_3.pdf" << "_3.pdf";
        QTest::newRow("no suffix") << "notiz_2" << "notiz.";
        QTest::newRow("several points") << "Lageplan.v2_00017.tar.gz" << "Lageplan.v2.gz";
        QTest::newRow("with folder") << "/daten/Haus_files/Foto_00003.jpg" << "Foto.jpg";
        QTest::newRow("empty") << "" << "";
    }

    void attachmentDisplayNameDropsTheCounter()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        QCOMPARE(attachmentDisplayName(fileName), shown);
    }

    // The parentheses appear only where both texts are there. If one is empty the other stands
    // alone, and asking for a new line then adds none.
    void joinParenthesized_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("main");
        QTest::addColumn<bool>("newline");
        QTest::addColumn<QString>("joined");
        QTest::newRow("same line") << "Bau GmbH" << "Meier" << false << "Meier (Bau GmbH)";
        QTest::newRow("new line") << "Bau GmbH" << "Meier" << true << "Meier\n(Bau GmbH)";
        QTest::newRow("no main") << "Bau GmbH" << "" << true << "Bau GmbH";
        QTest::newRow("no extra") << "" << "Meier" << false << "Meier";
    }

    void joinParenthesized()
    {
        QFETCH(QString, extra);
        QFETCH(QString, main);
        QFETCH(bool, newline);
        QFETCH(QString, joined);
        // The leading colons reach the free function; without them the name would mean this slot,
        // which takes no arguments.
        QCOMPARE(::joinParenthesized(extra, main, newline), joined);
    }

    // Text that is no number becomes 0 and keeps its place, so both lists stay equally long. The
    // way back is therefore not exact: "x" returns as "0".
    void numberListsConvert()
    {
        QCOMPARE(stringListToIntList({"3", "x", "-1"}), QList<int>({3, 0, -1}));
        QCOMPARE(intListToStringList({3, 0, -1}), QStringList({"3", "0", "-1"}));
        QCOMPARE(stringListToIntList({}), QList<int>());
    }

    void sizesFollowTheDesktop()
    {
        // Fixes the area the percentages refer to, so the numbers below do not depend on the
        // screen of the machine: 80 % of 1280 is 1024, and 70 % of 984 is 688.8, cut to 688.
        overrideDesktopAvailableSize(QSize(1280, 984));
        QWidget widget;
        resizeToDesktop(&widget, 80, 70, false);
        QCOMPARE(widget.size(), QSize(1024, 688));
        resizeToDesktop(&widget, 80, 70, true);
        // Half of what is left on either side: (1280 - 1024) / 2 = 128 and (984 - 688) / 2 = 148.
        QCOMPARE(widget.pos(), QPoint(128, 148));

        widget.resize(300, 200);
        // Only the width follows the desktop: 33 % of 1280 is 422.4, cut to 422, while the height
        // of 200 is kept.
        resizeWidthToDesktop(&widget, 33, false);
        QCOMPARE(widget.size(), QSize(422, 200));

        // Wider than the area: the halving rounds toward minus infinity.
        widget.resize(1301, 985);
        // The exact halves are (1280 - 1301) / 2 = -10.5 and (984 - 985) / 2 = -0.5. Plain integer
        // division would cut them to -10 and 0, one pixel off the expected place.
        centerOnDesktop(&widget);
        QCOMPARE(widget.pos(), QPoint(-11, -1));

        // An invalid size ends the override, so the real screen counts again, for the tests after
        // this one too.
        overrideDesktopAvailableSize(QSize());
        QCOMPARE(desktopAvailableSize(), QGuiApplication::primaryScreen()->availableGeometry().size());
    }

    void waitCursorIsNeverStacked()
    {
        // The depths below are absolute, so the test needs a stack that earlier tests left empty.
        QCOMPARE(overrideCursorDepth(), 0);
        setWaitCursor();
        setWaitCursor();
        QCOMPARE(overrideCursorDepth(), 1);
        restoreCursor();
        QCOMPARE(overrideCursorDepth(), 0);

        // The second wait cursor is left out only when one is already on top. Over another shape
        // it is pushed, and then each restoreCursor() takes one cursor away, first the wait cursor
        // and then the cross.
        QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        setWaitCursor();
        QCOMPARE(overrideCursorDepth(), 2);
        restoreCursor();
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        restoreCursor();
        QCOMPARE(overrideCursorDepth(), 0);

        QWidget widget;
        // Freezing joins two states, stopped updates and the wait cursor, and unfreezing has to
        // undo both.
        freezeWidget(&widget);
        QVERIFY(!widget.updatesEnabled());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        unfreezeWidget(&widget);
        QVERIFY(widget.updatesEnabled());
        QCOMPARE(overrideCursorDepth(), 0);
    }

    void waitCursorHandlesPendingEventsUnlessUnpainted_data()
    {
        QTest::addColumn<bool>("unpainted");
        QTest::addColumn<bool>("handled");
        QTest::newRow("painted") << false << true;
        QTest::newRow("unpainted") << true << false;
    }

    void waitCursorHandlesPendingEventsUnlessUnpainted()
    {
        QFETCH(bool, unpainted);
        QFETCH(bool, handled);
        // A pending repaint of the window stands for what is pending.
        bool ran = false;
        // A queued call runs when events are processed and not before, so "ran" tells whether
        // setting the cursor processed them. It refers to a local variable and therefore has to
        // run before this slot ends.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
        // The second call meets the wait cursor of the first one; the depth of 1 checked below
        // shows that neither variant stacks another.
        for (int twice = 0; twice < 2; ++twice)
            unpainted ? setWaitCursorUnpainted() : setWaitCursor();
        QCOMPARE(ran, handled);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QCOMPARE(overrideCursorDepth(), 1);
        // In the unpainted row the queued call is still waiting here; restoring the cursor is what
        // lets it run.
        restoreCursor();
        QVERIFY(ran);
        QCOMPARE(overrideCursorDepth(), 0);
    }

    void overrideCursorAlwaysPushesAndRemoves()
    {
        setWaitCursor();
        {
            // Unlike setWaitCursor(), the object adds its cursor even over an equal one, and its
            // destructor takes away just that one. The inner braces end its life before the next
            // depth is read.
            VLXOverrideCursor cursor(Qt::WaitCursor);
            QCOMPARE(overrideCursorDepth(), 2);
        }
        QCOMPARE(overrideCursorDepth(), 1);
        restoreCursor();
        QCOMPARE(overrideCursorDepth(), 0);
    }

    // Each part of the message is left out when it has nothing to say: a database text equal to
    // the driver's, an empty class name, a line of -1. The last row has texts but the type
    // NoError, which alone keeps the box away. The type travels as int and is turned back into the
    // enum in the test.
    void sqlErrorBox_data()
    {
        QTest::addColumn<QString>("driverText");
        QTest::addColumn<QString>("databaseText");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text"); // empty: no box
        QTest::newRow("equal texts once, no line")
            << "no such table: vlx" << "no such table: vlx" << int(QSqlError::StatementError) << "VLXPrintout" << -1
            << "no such table: vlx\nClass name: VLXPrintout\nFunction name: print";
        QTest::newRow("both texts and the line")
            << "Unable to execute statement" << "no such column: x" << int(QSqlError::StatementError) << "" << 120
            << "Unable to execute statement\nno such column: x\nFunction name: print\nLine: 120";
        QTest::newRow("error not set") << "text" << "text" << int(QSqlError::NoError) << "C" << 1 << "";
    }

    void sqlErrorBox()
    {
        QFETCH(QString, driverText);
        QFETCH(QString, databaseText);
        QFETCH(int, type);
        QFETCH(QString, className);
        QFETCH(int, line);
        QFETCH(QString, text);
        tests::ScriptedDialogs dialogs;
        // An answer is laid ready only for rows that expect a box.
        if (!text.isEmpty())
            dialogs.answer(QMessageBox::Ok);
        const QSqlError error(driverText, databaseText, QSqlError::ErrorType(type));
        // The result is 0 with and without a box, so only the number of recorded calls shows
        // whether one appeared.
        QCOMPARE(showSqlError(error, className, QStringLiteral("print"), line), 0);
        QCOMPARE(dialogs.calls().size(), text.isEmpty() ? 0 : 1);
        if (text.isEmpty())
            return;
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.text, text);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.title.isEmpty());
        QVERIFY(box.parent == nullptr);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void sqlErrorWithoutAnyTextShowsNothing()
    {
        tests::ScriptedDialogs dialogs;
        // The type does say there is an error, unlike the NoError row above; here it is the lack
        // of any text, name or line that leaves nothing to show.
        QCOMPARE(showSqlError(QSqlError(QString(), QString(), QSqlError::UnknownError), QString(), QString(), -1), 0);
        QCOMPARE(dialogs.calls().size(), 0);
    }

    void settingsTellWhetherTheyWorked()
    {
        CWlSettings settings;
        QVERIFY(settings.set(QStringLiteral("Printout/Left Margin"), 25));
        QVariant out = QStringLiteral("vorher");
        QVERIFY(settings.get(QStringLiteral("Printout/Left Margin"), out));
        QCOMPARE(out.toInt(), 25);
        // A key that is missing also resets the output: the 25 read before must not remain and
        // pass for the value of this key.
        QVERIFY(!settings.get(QStringLiteral("Printout/fehlt"), out));
        QVERIFY(!out.isValid());
        // Written through to the store that every other settings object reads.
        QCOMPARE(QSettings().value(QStringLiteral("Printout/Left Margin")).toInt(), 25);
    }

    void completerListIsWrittenUnderTheLanguage()
    {
        QSettings settings;
        // Without a stored language the group name falls back to the language of a first start;
        // once 42 is stored, that number is used.
        settings.remove(QStringLiteral("language"));
        QCOMPARE(completerGroupName(settings), QStringLiteral("completer_%1").arg(firstStartLanguage()));
        settings.setValue(QStringLiteral("language"), 42);
        QCOMPARE(completerGroupName(settings), QStringLiteral("completer_42"));
        // Clears what an earlier run or test may have stored in this group, so the values read
        // below come from the calls in this test.
        settings.remove(QStringLiteral("completer_42"));

        completerListsModified = false;
        // The empty third argument files the list under "simple"; a text given there, such as
        // "Einheit" further down, takes that place in the key. The first argument is kept beside
        // the values as "regIdx".
        writeCompleterList(3, QStringLiteral("Witterung Wind"), QString(), {"windstill", "windig", "böig"});
        QVERIFY(completerListsModified);
        QCOMPARE(settings.value(QStringLiteral("completer_42/Witterung Wind/simple/regIdx")).toInt(), 3);
        QCOMPARE(arrayValues(settings, QStringLiteral("completer_42/Witterung Wind/simple")),
                 QStringList({"windstill", "windig", "böig"}));

        // A shorter list leaves the older entries beyond its count, which readers ignore.
        writeCompleterList(3, QStringLiteral("Witterung Wind"), QString(), {"stürmisch"});
        QCOMPARE(arrayValues(settings, QStringLiteral("completer_42/Witterung Wind/simple")), QStringList({"stürmisch"}));
        // Read by its full key, past the array's size, which is now 1: the third entry of the
        // first list is still stored.
        QCOMPARE(settings.value(QStringLiteral("completer_42/Witterung Wind/simple/values/3/centry")).toString(),
                 QStringLiteral("böig"));
    }

    void exchangeFileOfAnEmptyStore()
    {
        QSettings().clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Einstellungen.sxf"));
        QVERIFY(writeSettingsExchangeFile(path));
        // A value line carries no key of its own; its distance from the heading above tells what
        // it is. So defaults are written out and empty values keep a blank line. The user texts
        // and completer texts vary in length and have an end line instead.
        const QStringList expected = {
            "$VLX$TOK_ExportCompanylistSettings", "",
            "$VLX$TOK_PrintoutTableSettings", "", "", "", "", "", "", "", "",
            "$VLX$TOK_SelectedCompanies", "",
            "$VLX$NumberOfBackups", "4",
            "$VLX$FileSize4Warning", "100",
            "$VLX$ImageSize", "600",
            "$VLX$TipSetting", "false", "-1",
            "$VLX$TOK_PhotoalbumUploadSettings", "0", "", "", "", "",
            // The language in effect, which an empty store takes from the system.
            "$VLX$Language", QString::number(languageNumber()),
            "$VLX$PrintSettings", "Arial, 10,-1,5,75,0,0,0,0,0", "Arial,17,-1,5,75,0,0,0,0,0",
            "Arial,9,-1,5,50,0,0,0,0,0", "Arial, 7,-1,5,50,0,0,0,0,0", "20", "15", "10", "15",
            "$VLX$UserTexts", "$VLX$UserTextsEnd",
            "$VLX$CompleterTexts", "$VLX$CompleterTextsEnd",
            "$VLX$TOK_CompanyFormatSettings", "empty", "company", "type", "false", "false",
            "empty", "lastname", "company", "type", "false", "false"};
        QCOMPARE(readLines(path), expected);
    }

    void exchangeFileCarriesTheSettings()
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("exportoptions_companylist"), QStringLiteral("Größe;Ort"));
        settings.setValue(QStringLiteral("MangelPrintDialog/Firms"), QStringList({"Alpha", "Beta"}));
        settings.setValue(QStringLiteral("MangelPrintDialog/fromDate"), QDate(2024, 2, 29));
        settings.setValue(QStringLiteral("file/FileSize"), 250);
        settings.setValue(QStringLiteral("language"), 42);
        settings.setValue(QStringLiteral("printTexts_31/version"), 2);
        // The index 0 below becomes the key "printTexts_31/values/1/centry". The text spans three
        // lines on purpose, to show how line feeds inside a value are carried.
        settings.beginWriteArray(QStringLiteral("printTexts_31/values"), 1);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("centry"), QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
        settings.endArray();
        settings.sync();
        // The list goes into the group of the language stored above, 42, so that value has to be
        // set before this call.
        writeCompleterList(5, QStringLiteral("Baustoffe"), QStringLiteral("Einheit"), {"m²"});

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Einstellungen.sxf"));
        QVERIFY(writeSettingsExchangeFile(path));
        QFile raw(path);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Looks at the raw bytes, since readLines() already decodes UTF-8. The literal is split
        // before the "e" because a hex escape takes in every hex digit that follows, and "e" is
        // one.
        QVERIFY(raw.readAll().contains("Gr\xc3\xb6\xc3\x9f" "e;Ort\n"));
        const QStringList lines = readLines(path);

        // Each name is followed by a semicolon, the last one too. value() gives an empty string
        // for an index past the end, so a file cut short fails the comparison instead of stopping
        // the program.
        QCOMPARE(lines.value(lines.indexOf("$VLX$TOK_SelectedCompanies") + 1), QStringLiteral("Alpha;Beta;"));
        QCOMPARE(lines.value(lines.indexOf("$VLX$TOK_PrintoutTableSettings") + 7), QStringLiteral("2024-02-29"));
        QCOMPARE(lines.value(lines.indexOf("$VLX$FileSize4Warning") + 1), QStringLiteral("250"));
        QCOMPARE(lines.value(lines.indexOf("$VLX$Language") + 1), QStringLiteral("42"));

        const int userTexts = lines.indexOf("$VLX$UserTexts");
        // Version 2, then the array name and its count 1, then the text, whose three lines are
        // closed by the string end line. After it comes an empty text with an end line of its own,
        // before the group ends.
        QCOMPARE(lines.mid(userTexts, 13),
                 QStringList({"$VLX$UserTexts", "printTexts_31", "2", "values", "1", "Zeile 1", "Zeile 2", "Zeile 3",
                              "$VLX$StringEnd", "", "$VLX$StringEnd", "$VLX$GroupEnd", "$VLX$UserTextsEnd"}));

        const int completer = lines.indexOf("$VLX$CompleterTexts");
        const int completerEnd = lines.indexOf("$VLX$CompleterTextsEnd");
        // The lines strictly between heading and end line: the difference of the two positions
        // counts one of them as well, hence the - 1.
        const QStringList entries = lines.mid(completer + 1, completerEnd - completer - 1);
        const int entry = entries.indexOf("completer_42/Baustoffe/Einheit/values/1/centry");
        // Checked before use: with -1 the next comparison would silently read from the first entry
        // on.
        QVERIFY(entry >= 0);
        QCOMPARE(entries.mid(entry + 1, 3), QStringList({"QString", "m²", "$VLX$StringEnd"}));
        QVERIFY(entries.contains("completer_42/Baustoffe/Einheit/regIdx"));

        // Written again, the file is replaced as a whole.
        settings.clear();
        settings.sync();
        QVERIFY(writeSettingsExchangeFile(path));
        // The same 55 lines that the test of the empty store lists one by one; nothing of the
        // longer file is left behind them.
        QCOMPARE(readLines(path).size(), 55);
    }

    // The INI store gives numbers back as text: the integer keys of the lists still say "int", so that a reader
    // can take the larger of two array sizes; other values are text with an end line.
    void exchangeFileTypesTheListKeys()
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("completer_36/init"), 1);
        settings.setValue(QStringLiteral("completer_36/Baustoffe/Einheit/regIdx"), 5);
        // No size is given, so QSettings derives it from the highest index written and stores
        // "values/size" as 1, which turns up in the file below.
        settings.beginWriteArray(QStringLiteral("completer_36/Baustoffe/Einheit/values"));
        settings.setArrayIndex(0);
        // Digits in an entry do not make it a number: "centry" is written as QString, because the
        // key decides and not the look of the value.
        settings.setValue(QStringLiteral("centry"), QStringLiteral("12"));
        settings.endArray();
        // The opposite case: the key is one of those written as int, but the value does not
        // convert, so it goes out as text.
        settings.setValue(QStringLiteral("completer_36/size"), QStringLiteral("viele"));
        // A group with a version but no array, one with neither: count 0, version -1.
        settings.setValue(QStringLiteral("printTexts_95/version"), 2);
        settings.setValue(QStringLiteral("printTexts_111/other"), QStringLiteral("x"));
        settings.sync();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Einstellungen.sxf"));
        QVERIFY(writeSettingsExchangeFile(path));
        const QStringList lines = readLines(path);
        const int userTexts = lines.indexOf("$VLX$UserTexts");
        // The groups come in text order, "printTexts_111" before "printTexts_95", since "1" sorts
        // before "9". Joining the lines makes a failure show the whole section instead of the
        // first differing element.
        QCOMPARE(lines.mid(userTexts, 12).join('|'),
                 QStringList({"$VLX$UserTexts", "printTexts_111", "-1", "values", "0", "$VLX$GroupEnd",
                              "printTexts_95", "2", "values", "0", "$VLX$GroupEnd", "$VLX$UserTextsEnd"}).join('|'));
        // In the order the store lists the keys.
        const int completer = lines.indexOf("$VLX$CompleterTexts");
        QCOMPARE(lines.mid(completer, 19).join('|'),
                 QStringList({"$VLX$CompleterTexts",
                              "completer_36/Baustoffe/Einheit/regIdx", "int", "5",
                              "completer_36/Baustoffe/Einheit/values/1/centry", "QString", "12", "$VLX$StringEnd",
                              "completer_36/Baustoffe/Einheit/values/size", "int", "1",
                              "completer_36/init", "int", "1",
                              "completer_36/size", "QString", "viele", "$VLX$StringEnd",
                              "$VLX$CompleterTextsEnd"}).join('|'));
    }

    void exchangeFileThatCannotBeWrittenFails()
    {
        QTemporaryDir dir;
        QVERIFY(!writeSettingsExchangeFile(QString()));
        QVERIFY(!writeSettingsExchangeFile(dir.filePath(QStringLiteral("fehlt/Einstellungen.sxf"))));
        // The missing folder is not made on the way; the failed call leaves the disk as it was.
        QVERIFY(!QDir(dir.filePath(QStringLiteral("fehlt"))).exists());
        // A folder in the way: the write fails and the folder stays.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("belegt.sxf")));
        QVERIFY(!writeSettingsExchangeFile(dir.filePath(QStringLiteral("belegt.sxf"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("belegt.sxf"))).isDir());
    }
};

WL_TEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
