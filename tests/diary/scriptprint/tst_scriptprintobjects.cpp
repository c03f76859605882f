/*
 * Runs small script programs against the global print object and checks what they leave in the
 * print engine. PrintGlobal bundles a picture, the Qt adapter, the PrintManager and the script
 * engine; a test runs a program through it and then reads the manager's pages, colours, fonts and
 * layouts directly. The tests fix how script lists become lengths, rectangles and colours, which
 * defaults apply to omitted arguments, and how the script objects are parented.
 */
#include "diary/scriptprint/print/adapter/printqtadapter.h"
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/elements/page.h"
#include "diary/scriptprint/print/helper/color.h"
#include "diary/scriptprint/print/helper/font.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/output/flow/flowtableitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "diary/scriptprint/print/scriptenv/scriptflowtableitem.h"
#include "diary/scriptprint/print/scriptenv/scriptprintmanager.h"
#include "tests/support/testmain.h"

#include <QPicture>
#include <QScriptEngine>
#include <QScriptValueIterator>

namespace {

// "print" installed on a manager that records into a picture.
struct PrintGlobal {
    // The order matters: the adapter is built from the picture and the manager from the adapter.
    // The engine, declared last, is destroyed first, while the manager registered with it still
    // exists.
    QPicture picture;
    print::adapter::PrintQTAdapter adapter{picture};
    print::PrintManager manager{adapter};
    QScriptEngine engine;

    PrintGlobal() { print::scriptenv::registerScriptObjects(&engine, &manager); }

    void run(const QString &program)
    {
        // An uncaught script exception fails the running test with the script's own message.
        engine.evaluate(program);
        QVERIFY2(!engine.hasUncaughtException(), qPrintable(engine.uncaughtException().toString()));
    }

    // The page's only fixed item.
    template <class Item>
    Item *onlyItem(const QString &page) const
    {
        // The page must exist, because it is dereferenced at once. Another number of items or
        // another item type gives null, which callers check before use.
        const auto &items = manager.page(page)->items();
        return items.size() == 1 ? dynamic_cast<Item *>(items.front().get()) : nullptr;
    }
};

} // namespace

class TestScriptPrintObjects : public QObject
{
    Q_OBJECT

private slots:
    void flagsAreTheEngineConstants()
    {
        PrintGlobal global;
        global.run(QString());
        const QScriptValue flags = global.engine.evaluate(QStringLiteral("print.flags"));
        QCOMPARE(flags.property("UNIT_MILLIMETRE").toInt32(), int(print::helper::UNIT_MILLIMETRE));
        QCOMPARE(flags.property("UNIT_UNDEFINED").toInt32(), int(print::helper::UNIT_UNDEFINED));
        QCOMPARE(flags.property("VALIGN_BOTTOM").toInt32(), int(print::helper::VALIGN_BOTTOM));
        QCOMPARE(flags.property("POSITION_RIGHT").toInt32(), int(print::helper::POSITION_RIGHT));
        QCOMPARE(flags.property("FITTING_MANUAL").toInt32(), int(print::helper::FITTING_MANUAL));
        // Counting the properties catches a flag that was added or dropped without being named
        // above; a new flag needs a new number here.
        int count = 0;
        QScriptValueIterator it(flags);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
        QCOMPARE(count, 19);
    }

    void lengthsReachTheEngineInDeviceUnits_data()
    {
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<int>("deviceUnits");
        QTest::newRow("5 mm") << "[print.flags.UNIT_MILLIMETRE, 5]" << 500;
        // 4.6 is rounded to 5 before the conversion; converting first would give 460.
        QTest::newRow("rounded") << "[print.flags.UNIT_MILLIMETRE, 4.6]" << 500;
        // A length is a list of exactly unit and value; the other shapes tried here count as 0 and
        // raise no script error.
        QTest::newRow("one element") << "[5]" << 0;
        QTest::newRow("three elements") << "[print.flags.UNIT_MILLIMETRE, 5, 1]" << 0;
        QTest::newRow("no list") << "5" << 0;
    }

    void lengthsReachTheEngineInDeviceUnits()
    {
        QFETCH(QString, thickness);
        QFETCH(int, deviceUnits);
        PrintGlobal global;
        // The script lists a rectangle as unit, left, top, right, bottom, while Position takes
        // left, bottom, right, top, so 20 and 30 change places in the check below.
        global.run(QStringLiteral("print.manager.createPage('p').createLine([print.flags.UNIT_MILLIMETRE, 10, 20, "
                                  "200, 30], 'c', %1);")
                       .arg(thickness));
        auto *line = global.onlyItem<print::output::fixed::FixedLineItem>(QStringLiteral("p"));
        QVERIFY(line);
        QCOMPARE(global.manager.toDeviceUnits(line->thickness, print::helper::Scale()), deviceUnits);
        QCOMPARE(line->pos, print::helper::Position(print::helper::UNIT_MILLIMETRE, 10, 30, 200, 20));
    }

    void coloursFillMissingComponents()
    {
        PrintGlobal global;
        // The list for 'c' lacks blue, which becomes 0. In 'd' 1.6 is rounded to 2 and the fourth
        // number is ignored, so alpha stays 255.
        global.run(QStringLiteral("print.manager.createColor('c', [10, 20]);"
                                  "print.manager.createColor('d', [1.6, 2, 3, 99]);"
                                  "print.manager.createFont('f', 'Sans', [print.flags.UNIT_LOMETRIC, 40], true, false);"));
        QCOMPARE(global.manager.color(QStringLiteral("c"))->color(), QColor(10, 20, 0, 255));
        QCOMPARE(global.manager.color(QStringLiteral("d"))->color(), QColor(2, 2, 3, 255));
        QVERIFY(global.manager.font(QStringLiteral("f")));
    }

    void pageTextDefaults_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("useVars");
        QTest::addColumn<bool>("singleLine");
        // Rows are named after the number of arguments; with six, useVars defaults to true and
        // singleLine to false.
        QTest::newRow("six") << "" << true << false;
        QTest::newRow("seven") << ", false" << false << false;
        QTest::newRow("eight") << ", true, true" << true << true;
    }

    void pageTextDefaults()
    {
        QFETCH(QString, extra);
        QFETCH(bool, useVars);
        QFETCH(bool, singleLine);
        PrintGlobal global;
        global.run(QStringLiteral("print.manager.createPage('p').createText([print.flags.UNIT_MILLIMETRE, 0, 0, 10, "
                                  "10], 'f', 'c', 1, 2, 'S. ${page.count}'%1);")
                       .arg(extra));
        auto *text = global.onlyItem<print::output::fixed::FixedTextItem>(QStringLiteral("p"));
        QVERIFY(text);
        // The placeholder is stored as written; creating the item substitutes nothing.
        QCOMPARE(text->content, QStringLiteral("S. ${page.count}"));
        // The plain numbers 1 and 2 in the call arrive as centre and bottom.
        QCOMPARE(text->align, print::helper::ALIGN_CENTER);
        QCOMPARE(text->valign, print::helper::VALIGN_BOTTOM);
        QCOMPARE(text->useVars, useVars);
        QCOMPARE(text->singleLine, singleLine);
    }

    void facesReachTheirEngineObjects()
    {
        PrintGlobal global;
        // Calls that find no cell, such as a text before the first row or in column 1 of a
        // one-column table, must be dropped without an exception, or run would fail.
        global.run(QStringLiteral(
            "var layout = print.manager.createLayout('l', 'l', '', 'e');"
            "layout.createElement('e', '', [print.flags.UNIT_MILLIMETRE, 10, 10, 200, 280]);"
            "var output = print.manager.createOutputLayout('l');"
            "var table = output.createTable(print.flags.POSITION_LEFT, [print.flags.UNIT_PERCENT, 100]);"
            "table.addColumn([print.flags.UNIT_PERCENT, 40]);"
            "table.createText(0, 'f', 'c', 'before any row');"
            "table.addRow();"
            "table.createText(0, 'f', 'c', 'in the cell');"
            "table.createTextRightAligned(0, 'f', 'c', 'right');"
            "table.createText(1, 'f', 'c', 'no such column');"
            "var lost = table.createTable(1, 0, [print.flags.UNIT_PERCENT, 50]);"
            "lost.addColumn([print.flags.UNIT_PERCENT, 100]); lost.addRow(); lost.createText(0, 'f', 'c', 'x');"
            "print.manager.setFlowHighlightColor('hit');"));
        QVERIFY(global.manager.layout(QStringLiteral("l"))->element(QStringLiteral("e")));
        QCOMPARE(global.manager.highlightColor(), QStringLiteral("hit"));

        // The table is the output's one item; only the two texts of its row's first cell went in.
        const QScriptValue tableFace = global.engine.evaluate(QStringLiteral("table"));
        QVERIFY(tableFace.isQObject());
        const QScriptValue lostFace = global.engine.evaluate(QStringLiteral("lost"));
        QVERIFY(lostFace.isQObject());
        // The nested table that found no place still gets a usable object, a child of the table's
        // object, so the script can go on calling it.
        QCOMPARE(lostFace.toQObject()->parent(), tableFace.toQObject());
        const auto *table = qobject_cast<print::scriptenv::ScriptFlowTableItem *>(tableFace.toQObject())->table();
        QCOMPARE(table->columns.size(), std::size_t(1));
        QCOMPARE(table->rows.size(), std::size_t(1));
        // 'in the cell' and 'right' make two; anything else placed in this cell would be a third.
        QCOMPARE(table->rows.front().at(0).size(), std::size_t(2));
        // The parent chain runs from table to output to manager, so deleting the manager's object
        // deletes the others too. The comparison needs print.manager to yield the same object on
        // each access.
        QCOMPARE(tableFace.toQObject()->parent()->parent(), global.engine.evaluate("print.manager").toQObject());
    }
};

WL_TEST_MAIN(TestScriptPrintObjects)
#include "tst_scriptprintobjects.moc"
