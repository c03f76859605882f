/*
 * Checks the fee calculation from its parts up: the bounds in the table rows, the fee for a zone
 * and rate between them, the range of costs a table covers, and the eligible cost itself. The flag
 * hoai2013 in the data picks one of the two shared tables. Expected values are written out as
 * numbers, so a changed table entry or rule shows up as a failing row.
 */
#include "fees/eligiblecost.h"
#include "fees/hoaifeetable.h"
#include "tests/support/testmain.h"

// The fee tables for buildings, the fee of a zone at a rate, and the eligible costs with the rule
// for technical installations.
class TestHoaiFeeTable : public QObject
{
    Q_OBJECT

private slots:
    void feeTables_data()
    {
        QTest::addColumn<bool>("hoai2013");
        QTest::addColumn<double>("eligible");
        QTest::addColumn<QVector<double>>("bounds");  // the six bounds of the row

        QTest::newRow("2013 first") << true << 25000.0 << QVector<double>{3120, 3657, 4339, 5412, 6094, 6631};
        QTest::newRow("2013 row 500,000") << true << 500000.0
                                          << QVector<double>{45232, 53006, 62900, 78449, 88343, 96118};
        QTest::newRow("2013 last") << true << 25000000.0
                                   << QVector<double>{1436874, 1683837, 1998153, 2492079, 2806395, 3053358};
        QTest::newRow("older first") << false << 50000.0 << QVector<double>{3880, 4720, 5850, 7540, 8670, 9510};
        QTest::newRow("older last") << false << 50000000.0
                                    << QVector<double>{2594350, 2882940, 3267720, 3844890, 4229670, 4518250};
    }

    // At a row's cost every zone spans that row's two columns.
    void feeTables()
    {
        QFETCH(bool, hoai2013);
        QFETCH(double, eligible);
        QFETCH(QVector<double>, bounds);
        const HoaiFeeTable &table = hoai2013 ? HoaiFeeTable::Hoai2013() : HoaiFeeTable::Older();
        // Zones count from 1 but the list from 0, so zone 3 lies between the entries 2 and 3.
        for (int zone = 1; zone <= 5; ++zone) {
            const HoaiFeeTable::Range range = table.RangeAt(zone, eligible);
            QCOMPARE(range.lower, bounds.at(zone - 1));
            QCOMPARE(range.upper, bounds.at(zone));
        }
    }

    void feeAtARate_data()
    {
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("eligible");
        QTest::addColumn<double>("fee");

        // Halfway between the rows at 300,000 and 500,000: zone III spans 51,440.5 to 64,156.5.
        QTest::newRow("zone III lower bound") << 3.0 << 0.0 << 400000.0 << 51440.5;
        // The rate is a percentage of the way through the zone: 51,440.5 + 0.5 * (64,156.5 -
        // 51,440.5) = 57,798.5.
        QTest::newRow("zone III middle") << 3.0 << 50.0 << 400000.0 << 57798.5;
        QTest::newRow("zone III upper bound") << 3.0 << 100.0 << 400000.0 << 64156.5;
        QTest::newRow("zone I at a row") << 1.0 << 50.0 << 1000000.0 << 90330.5;
        // The rate is not cut off at 100. From 50 to 150 the fee grows by the full span of the
        // zone: 90,330.5 + 14,297 = 104,627.5.
        QTest::newRow("beyond the upper bound") << 1.0 << 150.0 << 1000000.0 << 104627.5;
        QTest::newRow("below the table at its first row") << 1.0 << 0.0 << 18750.0 << 3120.0;
        // The zones end at 5; another number gives a fee of 0 and no error.
        QTest::newRow("no zone") << 6.0 << 50.0 << 400000.0 << 0.0;
    }

    void feeAtARate()
    {
        QFETCH(double, zone);
        QFETCH(double, rate);
        QFETCH(double, eligible);
        QFETCH(double, fee);
        QCOMPARE(HoaiFeeTable::Hoai2013().Fee(zone, rate, eligible), fee);
    }

    void coversItsRowsOnly_data()
    {
        QTest::addColumn<bool>("hoai2013");
        QTest::addColumn<double>("eligible");
        QTest::addColumn<bool>("covered");
        // Both ends belong to the table, and the cost is not rounded before the comparison:
        // 24,999.5 is still outside. Fee() gives a value below the first row all the same, so a
        // caller has to ask Covers() to tell the difference.
        QTest::newRow("2013 below") << true << 24999.5 << false;
        QTest::newRow("2013 first row") << true << 25000.0 << true;
        QTest::newRow("2013 last row") << true << 25000000.0 << true;
        QTest::newRow("2013 above") << true << 25000001.0 << false;
        QTest::newRow("older below") << false << 49999.0 << false;
        QTest::newRow("older last row") << false << 50000000.0 << true;
    }

    void coversItsRowsOnly()
    {
        QFETCH(bool, hoai2013);
        QFETCH(double, eligible);
        QFETCH(bool, covered);
        const HoaiFeeTable &table = hoai2013 ? HoaiFeeTable::Hoai2013() : HoaiFeeTable::Older();
        QCOMPARE(table.Covers(eligible), covered);
    }

    void eligibleCost_data()
    {
        QTest::addColumn<double>("building");
        QTest::addColumn<double>("installations");
        QTest::addColumn<double>("eligible");
        QTest::newRow("no installations") << 400000.0 << 0.0 << 400000.0;
        QTest::newRow("a quarter counts fully") << 400000.0 << 100000.0 << 500000.0;
        // A quarter of 400,000 is 100,000, which counts fully; of the other 50,000 half counts, so
        // 400,000 + 100,000 + 25,000 = 525,000.
        QTest::newRow("beyond a quarter by half") << 400000.0 << 150000.0 << 525000.0;
        // A quarter of no building cost is 0, so the whole 10,000 is beyond it and counts by half.
        QTest::newRow("installations alone by half") << 0.0 << 10000.0 << 5000.0;
        QTest::newRow("rounded to a unit") << 1000.4 << 0.0 << 1000.0;
        // The sum is rounded, not its parts: 1000.25 + 0.25 = 1000.5 goes up to 1001, while parts
        // rounded singly would give 1000.
        QTest::newRow("half a unit up") << 1000.25 << 0.25 << 1001.0;
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0;
    }

    void eligibleCost()
    {
        QFETCH(double, building);
        QFETCH(double, installations);
        QFETCH(double, eligible);
        QCOMPARE(EligibleCost(building, installations), eligible);
    }
};

WL_TEST_MAIN(TestHoaiFeeTable)
#include "tst_hoaifeetable.moc"
