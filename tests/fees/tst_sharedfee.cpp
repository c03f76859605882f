/*
 * Feeds the same fee case to ArchitectFee and to CCalcDataHonorar and expects the same whole-euro
 * amount from both. A third comparison takes the fee straight from HoaiFeeTable, at the cost the
 * calculator worked out, and rounds it with RoundToUnit. Each row gives zone and rate twice, as
 * text for the estimator and as numbers for the calculator, so both forms must describe the same
 * case.
 */
#include "baukosten/model/architectfee.h"
#include "fees/hoaifeetable.h"
#include "fees/roundtounit.h"
#include "ramvero/calc/ccalcdatahonorar.h"
#include "ramvero/documents/cdatahonorar.h"
#include "tests/ramvero/calc/calcenvironment.h"
#include "tests/support/testmain.h"

// Both calculators take the architect's fee from the one fee table: the estimator's fee of all
// work phases and the calculator's fee of a phase at 100 % agree for the same input.
class TestSharedFee : public QObject
{
    Q_OBJECT

    CalcEnvironment m_environment;

private slots:
    void bothCalculatorsAgree_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("zoneNumber");
        QTest::addColumn<double>("ratePercent");
        QTest::addColumn<double>("construction");
        QTest::addColumn<double>("services");
        QTest::addColumn<double>("fee");

        // Zone III spans 51,440.5 to 64,156.5 at 400,000.
        QTest::newRow("HZ III Mittelsatz at 400,000") << "HZ III" << "Mittelsatz" << 3.0 << 50.0 << 400000.0 << 0.0
                                                      << 57799.0;
        QTest::newRow("HZ III Mindestsatz at 400,000") << "HZ III" << "Mindestsatz" << 3.0 << 0.0 << 400000.0 << 0.0
                                                       << 51441.0;
        // 80,000 of the services count fully, 20,000 by half: 410,000.
        QTest::newRow("HZ V Höchstsatz with services") << "HZ V" << "Höchstsatz" << 5.0 << 100.0 << 320000.0
                                                       << 100000.0 << 80358.0;
    }

    void bothCalculatorsAgree()
    {
        QFETCH(QString, zone);
        QFETCH(QString, rate);
        QFETCH(double, zoneNumber);
        QFETCH(double, ratePercent);
        QFETCH(double, construction);
        QFETCH(double, services);
        QFETCH(double, fee);

        const double estimator = ArchitectFee::Euros(CString(zone.toUtf8().constData()),
                                                     CString(rate.toUtf8().constData()), construction, services);

        CDataHonorar input;
        input.m_dHonorarzone = zoneNumber;
        input.m_dHonorarsatz = ratePercent;
        input.m_dKostenberechnungBauwerk = construction;
        input.m_dKostenberechnungTechnik = services;
        // The phase is given in percent; at 100 its fee is the whole fee, which makes it
        // comparable with the estimator's.
        input.m_dLeistungsphase[0] = 100;
        CCalcDataHonorar calculator;
        calculator.Calc(input, CalcEnvironment::euro, m_environment.app);

        QCOMPARE(estimator, fee);
        QCOMPARE(calculator.m_dH, fee);
        // Reads m_dAK14, so it has to follow Calc. With the calculator's own cost as input, it
        // ties the expected fee to the table itself, not just to two calculators that agree.
        QCOMPARE(RoundToUnit(HoaiFeeTable::Hoai2013().Fee(zoneNumber, ratePercent, calculator.m_dAK14)), fee);
    }
};

WL_TEST_MAIN(TestSharedFee)
#include "tst_sharedfee.moc"
