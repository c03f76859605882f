/*
 * Pins down RoundToUnit with tables of doubles, each row run through one of two checks. The
 * expected values all fit adding 0.5 and then cutting the fraction toward zero, so negative
 * numbers are not mirrored: 2.5 gives 3, but -2.7 becomes -2.2 and gives -2.
 */
#include "fees/roundtounit.h"
#include "tests/support/testmain.h"

#include <cmath>

class TestRoundToUnit : public QObject
{
    Q_OBJECT

private slots:
    void round_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("half up") << 2.5 << 3.0;
        QTest::newRow("below half") << 2.49 << 2.0;
        QTest::newRow("negative half toward zero") << -2.5 << -2.0;
        QTest::newRow("negative") << -2.7 << -2.0;
        QTest::newRow("negative below half") << -2.51 << -2.0;
        QTest::newRow("negative beyond half") << -3.6 << -3.0;
        QTest::newRow("whole") << 70673.0 << 70673.0;
        QTest::newRow("beyond 32 bits") << 1e12 << 1e12;
        // Adding the half gives 2147483648, one more than a signed 32-bit integer holds, so
        // rounding by way of such an integer would fail here.
        QTest::newRow("just beyond 32 bits") << 2147483647.5 << 2147483648.0;
        QTest::newRow("far below 32 bits") << -3e9 - 0.7 << -3e9;
    }

    void round()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundToUnit(value), rounded);
    }

    // As a whole number, -0.7 rounds to a plain 0, which the amount format shows without a sign.
    void noNegativeZero_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("-0.7") << -0.7;
        QTest::newRow("-1.4") << -1.4;
        QTest::newRow("-0") << -0.0;
    }

    void noNegativeZero()
    {
        QFETCH(double, value);
        const double rounded = RoundToUnit(value);
        QCOMPARE(rounded, 0.0);
        // The comparison above takes -0.0 and 0.0 as equal; only the sign bit tells them apart.
        QVERIFY(!std::signbit(rounded));
    }
};

WL_TEST_MAIN(TestRoundToUnit)
#include "tst_roundtounit.moc"
