/*
 * Checks the fee calculation from the eligible costs through the fee table to the nine work phases
 * and the surcharges. Building and installation costs give an eligible cost for each of three
 * groups of phases, zone and rate pick a fee from the table at that cost, and each phase takes its
 * share of the fee. The currency decides which table applies or whether amounts are converted
 * first. All cases share one environment, but each calculation starts with a new result object.
 */
#include "ramvero/calc/ccalcdatahonorar.h"
#include "ramvero/documents/cdatahonorar.h"
#include "tests/ramvero/calc/calcenvironment.h"
#include "tests/support/testmain.h"

#include <numeric>

namespace {

// Fills only the cost calculation; cost estimate and cost determination keep their defaults, so
// the later groups fall back to it unless a test sets them. By default phase 1 has the whole fee
// and the other phases are left alone.
CDataHonorar record(double zone, double rate, double building, double installations,
                    const QVector<double> &shares = {100})
{
    CDataHonorar input;
    input.m_dHonorarzone = zone;
    input.m_dHonorarsatz = rate;
    input.m_dKostenberechnungBauwerk = building;
    input.m_dKostenberechnungTechnik = installations;
    // Shares are stored from index 0, so phase 1 is entry 0, whereas the result is asked for
    // phases 1 to 9. More than nine shares must not be passed.
    for (int phase = 0; phase < shares.size(); ++phase)
        input.m_dLeistungsphase[phase] = shares.at(phase);
    return input;
}

QVector<double> feesOf(const CCalcDataHonorar &result)
{
    QVector<double> fees;
    for (int phase = 1; phase <= 9; ++phase)
        fees << result.PhaseFee(phase);
    return fees;
}

// The eligible costs of phases 1 to 4, 5 to 7 and 8 to 9, in this order.
QVector<double> eligibleCosts(const CCalcDataHonorar &result)
{
    return {result.m_dAK14, result.m_dAK57, result.m_dAK89};
}

// The shares add up to 100, so the phase fees together come to the group fee apart from rounding.
const QVector<double> shareExample = {2, 7, 15, 3, 25, 10, 4, 32, 2};

} // namespace

// The phase table carries whole records as a column; the type must be registered at global scope
// before that.
Q_DECLARE_METATYPE(CDataHonorar)

class TestCCalcDataHonorar : public QObject
{
    Q_OBJECT

    CalcEnvironment m_environment;

    CCalcDataHonorar calc(const CDataHonorar &input, int currency = CalcEnvironment::euro)
    {
        CCalcDataHonorar result;
        result.Calc(input, currency, m_environment.app);
        return result;
    }

private slots:
    // Everything is zero before the first calculation, so an unused result can be read without
    // garbage.
    void startsEmpty()
    {
        const CCalcDataHonorar result;
        QCOMPARE(feesOf(result), QVector<double>(9, 0));
        QCOMPARE(eligibleCosts(result), QVector<double>(3, 0));
        QCOMPARE(QVector<double>({result.m_dH, result.m_dBL, result.m_dZL, result.m_dSL, result.m_dZH, result.m_dNK,
                                  result.m_dUZ, result.m_dSZ, result.m_dAB, result.m_dZ}),
                 QVector<double>(10, 0));
    }

    // Work phase 1 at 100 % shows the group fee of phases 1 to 4, rounded.
    void groupFee_data()
    {
        QTest::addColumn<int>("currency");
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("building");
        QTest::addColumn<double>("installations");
        QTest::addColumn<double>("eligible");
        QTest::addColumn<double>("fee");

        // The currency comes last here so that it can default to euros, but is streamed first
        // because values have to follow the order of the columns.
        const auto row = [](const char *name, double zone, double rate, double building, double installations,
                            double eligible, double fee, int currency = CalcEnvironment::euro) {
            QTest::newRow(name) << currency << zone << rate << building << installations << eligible << fee;
        };
        const int dm = CalcEnvironment::dm;
        // The installations are exactly a quarter of the building cost and count in full: 400,000
        // + 100,000. Rate 0 gives the lower end of the range and rate 100 the upper.
        row("row 500,000 zone III lower", 3, 0, 400000, 100000, 500000, 62900);
        row("row 500,000 zone III upper", 3, 100, 400000, 100000, 500000, 78449);
        // 100,000 + 25,000 of the installations count: 65,602.7 to 81,819.7.
        row("installations above a quarter, lower", 3, 0, 400000, 150000, 525000, 65603);
        row("installations above a quarter, upper", 3, 100, 400000, 150000, 525000, 81820);
        row("row 1,000,000 zone I lower", 1, 0, 1000000, 0, 1000000, 83182);
        row("row 1,000,000 zone I upper", 1, 100, 1000000, 0, 1000000, 97479);
        row("zone V upper", 5, 100, 1000000, 0, 1000000, 176761);
        // 2,500 count fully, 12,500 by half.
        row("below the first row", 1, 0, 10000, 15000, 18750, 3120);
        row("above the last row", 2, 100, 30000000, 0, 30000000, 1998153);
        // The rate is not held to 0 to 100: 83,182 + 1.5 × (97,479 − 83,182) = 104,627.5, rounded
        // to 104,628.
        row("rate beyond 100", 1, 150, 1000000, 0, 1000000, 104628);
        // Extends the range downwards in the same way: 83,182 − 0.5 × 14,297 = 76,033.5, rounded
        // to 76,034.
        row("negative rate", 1, -50, 1000000, 0, 1000000, 76034);
        // Between 300,000 and 750,000 the row at 500,000 takes part: zone IV at 400,000.
        row("between 300,000 and 500,000", 4, 0, 400000, 0, 400000, 64157);
        // Documents in marks use the older table, in marks and without conversion.
        row("older table", 1, 0, 50000, 0, 50000, 3880, dm);
        row("older table between rows", 2, 50, 55000, 0, 55000, 5803, dm);
        row("older table, last row", 5, 100, 60000000, 0, 60000000, 4518250, dm);
    }

    void groupFee()
    {
        QFETCH(int, currency);
        QFETCH(double, zone);
        QFETCH(double, rate);
        QFETCH(double, building);
        QFETCH(double, installations);
        QFETCH(double, eligible);
        QFETCH(double, fee);

        const CCalcDataHonorar result = calc(record(zone, rate, building, installations), currency);

        // Only the cost calculation is filled, so all three groups must show the same eligible
        // cost.
        QCOMPARE(eligibleCosts(result), QVector<double>(3, eligible));
        QCOMPARE(result.m_dH1, fee);
        QCOMPARE(result.m_dH, fee);
    }

    void phaseFees_data()
    {
        QTest::addColumn<CDataHonorar>("input");
        QTest::addColumn<QVector<double>>("eligible");
        QTest::addColumn<QVector<double>>("fees");

        // Group fee 70,674.5 for all nine phases.
        QTest::newRow("one eligible cost") << record(3, 50, 400000, 100000, shareExample)
                                           << QVector<double>(3, 500000)
                                           << QVector<double>{1413, 4947, 10601, 2120, 17669, 7067, 2827, 22616, 1413};
        CDataHonorar later = record(1, 0, 400000, 100000, QVector<double>(9, 10));
        later.m_dKostenanschlagBauwerk = 1000000;
        // Phases 5 to 9 at 83,182; the cost determination falls back to the cost estimate.
        QTest::newRow("cost estimate") << later << QVector<double>{500000, 1000000, 1000000}
                                       << QVector<double>{4523, 4523, 4523, 4523, 8318, 8318, 8318, 8318, 8318};
        // The row above already holds its own copy of the record, so these changes affect only the
        // next row.
        later.m_dKostenfeststellungBauwerk = 100000;
        later.m_dKostenfeststellungTechnik = 100000;
        // 100,000 + 25,000 + 37,500 for phases 8 and 9.
        QTest::newRow("cost determination") << later << QVector<double>{500000, 1000000, 162500}
                                            << QVector<double>{4523, 4523, 4523, 4523, 8318, 8318, 8318, 1663, 1663};
        // A missing cost estimate falls back to the cost calculation, not forward to the
        // determination: phases 5 to 7 stay at 500,000 while 8 and 9 use 1,000,000.
        CDataHonorar determinationOnly = record(1, 0, 400000, 100000, QVector<double>(9, 10));
        determinationOnly.m_dKostenfeststellungBauwerk = 1000000;
        QTest::newRow("cost determination without estimate")
            << determinationOnly << QVector<double>{500000, 500000, 1000000}
            << QVector<double>{4523, 4523, 4523, 4523, 4523, 4523, 4523, 8318, 8318};
    }

    void phaseFees()
    {
        QFETCH(CDataHonorar, input);
        QFETCH(QVector<double>, eligible);
        QFETCH(QVector<double>, fees);

        const CCalcDataHonorar result = calc(input);

        QCOMPARE(eligibleCosts(result), eligible);
        QCOMPARE(feesOf(result), fees);
        // The total adds the phase fees after rounding. In the first case that is 70,673, not the
        // 70,674.5 of the group fee.
        QCOMPARE(result.m_dH, std::accumulate(fees.begin(), fees.end(), 0.0));
    }

    void additionalFee_data()
    {
        QTest::addColumn<QVector<double>>("percentages");  // rebuilding, other surcharges, deductions
        QTest::addColumn<QVector<double>>("services");     // special, other, additional, time-based, incidental
        QTest::addColumn<QVector<double>>("stored");       // the same order as the percentages, then the services
        QTest::addColumn<double>("fee");

        // Basic fee 70,673: +14,134.6 − 3,533.65.
        QTest::newRow("surcharge and deduction") << QVector<double>{20, 0, 5} << QVector<double>(5, 0)
                                                 << QVector<double>{20, 0, 5, 0, 0, 0, 0, 0} << 10600.95;
        // Halves round away from zero, giving 20, 2 and 5; 20 + 2 − 5 = 17 % of 70,673 is
        // 12,014.41.
        QTest::newRow("percentages to whole percent")
            << QVector<double>{19.5, 2.4, 4.5} << QVector<double>(5, 0) << QVector<double>{20, 2, 5, 0, 0, 0, 0, 0}
            << 12014.41;
        // Each service is rounded by itself before adding: 1,001 + 200 + 30 + 4 + 1 = 1,236, where
        // the unrounded sum would be 1,234.9.
        QTest::newRow("services rounded") << QVector<double>{0, 0, 0} << QVector<double>{1000.5, 200.4, 30, 4, 0.5}
                                          << QVector<double>{0, 0, 0, 1001, 200, 30, 4, 1} << 1236.0;
        // The surcharges of 10 % and 10 % cancel the deduction of 20 %, leaving the services
        // alone.
        QTest::newRow("everything") << QVector<double>{10, 10, 20} << QVector<double>{100, 200, 300, 400, 500}
                                    << QVector<double>{10, 10, 20, 100, 200, 300, 400, 500} << 1500.0;
    }

    void additionalFee()
    {
        QFETCH(QVector<double>, percentages);
        QFETCH(QVector<double>, services);
        QFETCH(QVector<double>, stored);
        QFETCH(double, fee);

        CDataHonorar input = record(3, 50, 400000, 100000, shareExample);
        input.m_dUmbauzuschlag = percentages.at(0);
        input.m_dSonstigeZuschlaege = percentages.at(1);
        input.m_dAbzuege = percentages.at(2);
        input.m_dBesondereLeistungen = services.at(0);
        input.m_dSonstigeLeistungen = services.at(1);
        input.m_dZusaetzlicheLeistungen = services.at(2);
        input.m_dZeithonorar = services.at(3);
        input.m_dNebenkosten = services.at(4);

        const CCalcDataHonorar result = calc(input);

        // The basic fee stays free of surcharges and services; these go into the separate
        // additional fee checked below.
        QCOMPARE(result.m_dH, 70673.0);
        QCOMPARE(QVector<double>({result.m_dUZ, result.m_dSZ, result.m_dAB, result.m_dBL, result.m_dSL, result.m_dZL,
                                  result.m_dZH, result.m_dNK}),
                 stored);
        // The additional fee keeps its cents, unlike the parts stored above, so it is compared
        // with a tolerance.
        QVERIFY2(qAbs(result.m_dZ - fee) < 1e-6, qPrintable(QString::number(result.m_dZ, 'f', 6)));
    }

    // A zone outside 1 to 5 has no fee range; the rest of the calculation still runs.
    void zoneOutsideTheTable_data()
    {
        QTest::addColumn<double>("zone");
        QTest::newRow("6") << 6.0;
        QTest::newRow("0") << 0.0;
        QTest::newRow("between zones") << 2.5;
        QTest::newRow("negative") << -1.0;
    }

    void zoneOutsideTheTable()
    {
        QFETCH(double, zone);
        CDataHonorar input = record(zone, 50, 400000, 100000, shareExample);
        input.m_dBesondereLeistungen = 1000;
        input.m_dUmbauzuschlag = 20;

        const CCalcDataHonorar result = calc(input);

        QCOMPARE(eligibleCosts(result), QVector<double>(3, 500000));
        QCOMPARE(feesOf(result), QVector<double>(9, 0));
        QCOMPARE(result.m_dH, 0.0);
        // The surcharge of 20 % applies to a basic fee of 0 and adds nothing; only the special
        // services remain.
        QCOMPARE(result.m_dZ, 1000.0);
    }

    // A currency without a table of its own is computed in currency 1 with the older table; the
    // half mark makes every amount twice its value in marks.
    void otherCurrency()
    {
        CDataHonorar input = record(1, 0, 50000, 0, {60, 40});
        input.m_dBesondereLeistungen = 1001;  // 500.5 marks, rounded there to 501
        input.m_dUmbauzuschlag = 10;          // a percentage, not converted
        // Keeps the record as it was, to prove at the end that converting the amounts leaves the
        // caller's input untouched.
        CDataHonorar before;
        before.Copy(input);

        const CCalcDataHonorar result = calc(input, CalcEnvironment::halfMark);

        // 25,000 marks are evaluated at the older table's first row, 3,880 marks.
        QCOMPARE(eligibleCosts(result), QVector<double>(3, 50000));
        // Phase 1 takes 60 % of 3,880 marks, 2,328, and is doubled on the way back. Rounding takes
        // place in marks, before that step.
        QCOMPARE(result.m_dH1, 2 * 2328.0);
        QCOMPARE(result.m_dH2, 2 * 1552.0);
        QCOMPARE(result.m_dH, 2 * 3880.0);
        // Rounded to 501 marks first, the service returns as 1,002 and not as the 1,001 entered.
        QCOMPARE(result.m_dBL, 2 * 501.0);
        QCOMPARE(result.m_dUZ, 10.0);
        // The surcharge is 10 % of 3,880 marks, 388; with the services that makes 889 marks, or
        // 1,778 in the document's currency.
        QVERIFY(qAbs(result.m_dZ - 2 * (501 + 388.0)) < 1e-6);
        QVERIFY(input.IsEqual(before));
    }
};

WL_TEST_MAIN(TestCCalcDataHonorar)
#include "tst_ccalcdatahonorar.moc"
