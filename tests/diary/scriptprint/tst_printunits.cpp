/*
 * Checks how PrintManager turns lengths and rectangles into the unit its backend reports, and how
 * it fills page numbers into texts. Each test slot builds a fresh FakeBackend with a PrintManager
 * on top and takes its rows from the _data slot of the same name. The length tests build on each
 * other: convertUnit pins the factors, toDeviceUnits adds a percentage step before the conversion,
 * and positions covers four edges at once. Results are integers, so many rows fix where a value is
 * truncated.
 */
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/fakebackend.h"
#include "tests/support/testmain.h"

#include <QLocale>

#include <limits>

using namespace print;
using helper::Position;
using helper::Scale;
using helper::Unit;

// Test columns are stored in QVariant, so addColumn and QFETCH need both types declared as
// metatypes.
Q_DECLARE_METATYPE(print::helper::Scale)
Q_DECLARE_METATYPE(print::helper::Position)

// Lengths and rectangles into the backend's device unit, and the page-number variables in texts.
class TestPrintUnits : public QObject
{
    Q_OBJECT

private slots:
    void convertUnit_data()
    {
        // Units travel as plain ints, so that a row can hold a number outside the enumeration, as
        // "unknown unit number" does.
        QTest::addColumn<int>("deviceUnit");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");

        QTest::newRow("mm") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_MILLIMETRE) << 3 << 300;
        QTest::newRow("lometric") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_LOMETRIC) << 45 << 450;
        // A point counts 353 himetric, so 2 become 706; a pixel uses the same factor.
        QTest::newRow("point counts 3.53 mm") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_POINT) << 2 << 706;
        QTest::newRow("pixel as point") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_PIXEL) << 1 << 353;
        QTest::newRow("cm") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_CENTIMETRE) << 3 << 3000;
        QTest::newRow("himetric itself") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_HIMETRIC) << -17 << -17;
        QTest::newRow("negative mm") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_MILLIMETRE) << -4 << -400;
        // Units that are no length give 0 instead of passing the value through.
        QTest::newRow("undefined") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_UNDEFINED) << 5 << 0;
        QTest::newRow("percent") << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_PERCENT) << 50 << 0;
        QTest::newRow("unknown unit number") << int(helper::UNIT_HIMETRIC) << 9 << 5 << 0;
        // A coarser device unit truncates the ratio of the factors: finer units are lost.
        QTest::newRow("lometric into mm") << int(helper::UNIT_MILLIMETRE) << int(helper::UNIT_LOMETRIC) << 70 << 0;
        // 353 / 100 is cut to 3 before multiplying, so 2 points give 6; multiplying first would
        // give 706 / 100 = 7.
        QTest::newRow("point into mm") << int(helper::UNIT_MILLIMETRE) << int(helper::UNIT_POINT) << 2 << 6;
        QTest::newRow("cm into mm") << int(helper::UNIT_MILLIMETRE) << int(helper::UNIT_CENTIMETRE) << 3 << 30;
        // Equal units return the value untouched, even when the unit has no factor of its own.
        QTest::newRow("same unit, even percent") << int(helper::UNIT_PERCENT) << int(helper::UNIT_PERCENT) << 25 << 25;
        QTest::newRow("into a device unit without factor")
            << int(helper::UNIT_PERCENT) << int(helper::UNIT_MILLIMETRE) << 25 << 0;
        // 3000000 cm are 3000000000 himetric, above the int maximum of 2147483647, so the result
        // stops at that limit.
        QTest::newRow("beyond the integer range is clipped")
            << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_CENTIMETRE) << 3000000
            << std::numeric_limits<int>::max();
        QTest::newRow("below the integer range is clipped")
            << int(helper::UNIT_HIMETRIC) << int(helper::UNIT_CENTIMETRE) << -3000000
            << std::numeric_limits<int>::min();
    }

    void convertUnit()
    {
        QFETCH(int, deviceUnit);
        QFETCH(int, unit);
        QFETCH(int, value);
        QFETCH(int, expected);
        FakeBackend backend{Unit(deviceUnit)};
        PrintManager manager(backend);
        QCOMPARE(int(manager.deviceUnit()), deviceUnit);
        QCOMPARE(manager.convertUnit(value, Unit(unit)), expected);
    }

    void toDeviceUnits_data()
    {
        QTest::addColumn<Scale>("length");
        QTest::addColumn<Scale>("reference");
        QTest::addColumn<int>("expected");

        const Scale frame160(helper::UNIT_MILLIMETRE, 160);
        // 25 % of 160 mm is 40 mm, and 40 * 100 = 4000 himetric.
        QTest::newRow("percent of mm") << Scale(helper::UNIT_PERCENT, 25) << frame160 << 4000;
        // The share is an integer in the reference's own unit: 0.75 mm becomes 0. Converting first
        // would give 300 and then 75.
        QTest::newRow("percent truncated before converting")
            << Scale(helper::UNIT_PERCENT, 25) << Scale(helper::UNIT_MILLIMETRE, 3) << 0;
        QTest::newRow("half of 3 mm is 1 mm")
            << Scale(helper::UNIT_PERCENT, 50) << Scale(helper::UNIT_MILLIMETRE, 3) << 100;
        QTest::newRow("percent of a device-unit width")
            << Scale(helper::UNIT_PERCENT, 50) << Scale(helper::UNIT_HIMETRIC, 10001) << 5000;
        // -1.5 becomes -1; rounding down would give -2.
        QTest::newRow("percent of a negative reference truncates toward zero")
            << Scale(helper::UNIT_PERCENT, 50) << Scale(helper::UNIT_HIMETRIC, -3) << -1;
        QTest::newRow("absolute length ignores the reference") << Scale(helper::UNIT_MILLIMETRE, 20) << frame160 << 2000;
        QTest::newRow("undefined length") << Scale(helper::UNIT_UNDEFINED, 5) << frame160 << 0;
        QTest::newRow("default length") << Scale() << frame160 << 0;
        QTest::newRow("percent of an undefined reference")
            << Scale(helper::UNIT_PERCENT, 50) << Scale(helper::UNIT_UNDEFINED, 160) << 0;
    }

    void toDeviceUnits()
    {
        QFETCH(Scale, length);
        QFETCH(Scale, reference);
        QFETCH(int, expected);
        // Without an argument the backend works in himetric, the unit of the expected numbers.
        FakeBackend backend;
        PrintManager manager(backend);
        QCOMPARE(manager.toDeviceUnits(length, reference), expected);
    }

    void positions_data()
    {
        QTest::addColumn<Position>("position");
        QTest::addColumn<Position>("expected");

        // Edges in field order: left, bottom, right, top.
        QTest::newRow("mm") << Position(helper::UNIT_MILLIMETRE, 10, 30, 200, 20)
                            << Position(helper::UNIT_HIMETRIC, 1000, 3000, 20000, 2000);
        QTest::newRow("already in device units") << Position(helper::UNIT_HIMETRIC, 1, 2, 3, 4)
                                                 << Position(helper::UNIT_HIMETRIC, 1, 2, 3, 4);
        // A rectangle comes with no reference to take a share of, so percent edges become 0, while
        // the unit still changes to the device's.
        QTest::newRow("percent is not supported") << Position(helper::UNIT_PERCENT, 10, 90, 90, 10)
                                                  << Position(helper::UNIT_HIMETRIC, 0, 0, 0, 0);
        QTest::newRow("undefined") << Position(helper::UNIT_UNDEFINED, 10, 90, 90, 10)
                                   << Position(helper::UNIT_HIMETRIC, 0, 0, 0, 0);
    }

    void positions()
    {
        QFETCH(Position, position);
        QFETCH(Position, expected);
        FakeBackend backend;
        PrintManager manager(backend);

        // Both ways of converting must agree: one fills a separate target, the other overwrites
        // its argument, unit included.
        Position target;
        manager.toDevicePosition(position, target);
        QCOMPARE(target, expected);

        Position inPlace = position;
        manager.convertPosition(inPlace);
        QCOMPARE(inPlace, expected);
    }

    void substituteVariables_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("both") << 7 << 3 << "Blatt ${page.cur} von ${page.count}" << "Blatt 3 von 7";
        QTest::newRow("at the start") << 5 << 2 << "${page.cur}/${page.count}" << "2/5";
        QTest::newRow("twice in a row") << 12 << 1 << "${page.count}${page.count}" << "1212";
        // A name that is not set stays in the text, and the search goes on to the variable after
        // it.
        QTest::newRow("unknown name") << 7 << 3 << "${nirgends} ${page.cur}" << "${nirgends} 3";
        QTest::newRow("unclosed") << 7 << 3 << "${page.cur" << "${page.cur";
        // Just the inner ${page.cur} is replaced; the extra dollar sign and brace stay as text.
        QTest::newRow("braces around") << 7 << 3 << "$${page.cur}}" << "$3}";
        QTest::newRow("no variables") << 7 << 3 << "Bautagebuch" << "Bautagebuch";
        QTest::newRow("empty") << 7 << 3 << "" << "";
        // With German grouping the first number would read 1.234.567. The columns give count
        // before current, the reverse of their order in this text.
        QTest::newRow("negative, no grouping") << -5 << 1234567 << "${page.cur} ${page.count}" << "1234567 -5";
    }

    void substituteVariables()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Numbers are written without the locale's grouping.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FakeBackend backend;
        PrintManager manager(backend);
        manager.setPageVariables(count, current);
        QCOMPARE(manager.variables().size(), std::size_t(2));
        QCOMPARE(manager.variables().at(QStringLiteral("page.cur")), QString::number(current));
        manager.substituteVariables(text);
        QCOMPARE(text, expected);
        // The default locale is process-wide, so German must not stay in force for code that runs
        // later.
        QLocale::setDefault(QLocale::c());
    }
};

WL_TEST_MAIN(TestPrintUnits)
#include "tst_printunits.moc"
