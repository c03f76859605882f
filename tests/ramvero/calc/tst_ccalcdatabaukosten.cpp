#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "tests/ramvero/calc/calcenvironment.h"
#include "tests/support/testmain.h"

#include <functional>

namespace {

using RecordChange = std::function<void(CDataBaukosten &)>;

// A project whose parts are easy to follow: 200,000 land with 35 ‰ broker, 15 ‰ notary and 50 ‰
// land transfer tax; 1,150,000 of use row and parking spaces; basement ticked on 400 m² built area.
CDataBaukosten example()
{
    CDataBaukosten record;
    record.m_dGrundstueckspreis = 200000;
    record.m_dMakler = 35;
    record.m_dNotar = 15;
    record.m_dGrunderwerbsteuer = 50;
    record.m_dErschliessung = 20000;
    record.m_dAbbruchFlaeche = 100;
    record.m_dAbbruchPreis = 30;
    record.m_dStellplaetzeAbloese = 2;
    record.m_dAbloeseProStellplatz = 5000;
    record.m_dHauptnutzflaeche = 500;
    record.m_nutzung[0].m_nAnteil = 100;
    record.m_dPreisProQm[0] = 2000;
    record.m_dNeueStellplaetze = 10;
    record.m_dKostenProNeuemStellplatz = 15000;
    record.m_dGrundstuecksgroesse = 1000;
    record.m_dBebauteFlaeche = 400;
    record.m_dAussenanlagePreis = 40;
    record.m_dKunstPreis = 10;
    record.m_dMemi[CDataBaukosten::KellerTiefgarage] = 1;
    return record;
}

// The factor prices differ from one another, so that a factor priced from the wrong entry shows.
const QByteArray eightPrices = "|1||2||3||4||50||6||7||8|";

// KG 100 to KG 700, unforeseen costs, taxes, grand total, per m².
QVector<double> roundedResults(const CCalcDataBaukosten &result)
{
    return {result.m_dKG100, result.m_dKG200, result.m_dKG300,   result.m_dKG400,  result.m_dKG500,
            result.m_dKG600, result.m_dKG700, result.m_dUnvorher, result.m_dSteuern, result.m_dGesamt,
            result.m_dInvProQm};
}

const QVector<double> exampleResults = {210000, 33000, 941850, 228150, 24000, 5000,
                                        175500, 80875, 294691, 1993066, 3986};

} // namespace

Q_DECLARE_METATYPE(RecordChange)

class TestCCalcDataBaukosten : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty()
    {
        const CCalcDataBaukosten result;
        QCOMPARE(roundedResults(result), QVector<double>(11, 0));
        QCOMPARE(result.m_dBauwerkBasis + result.m_dMehrMinder + result.m_dBauwerk + result.m_dErwerbNK, 0.0);
    }

    void calc_data()
    {
        QTest::addColumn<RecordChange>("change");
        QTest::addColumn<QByteArray>("memiData");
        QTest::addColumn<QVector<double>>("percentages");
        QTest::addColumn<int>("currency");
        QTest::addColumn<double>("indexValue");
        QTest::addColumn<QVector<double>>("expected");

        const auto row = [](const char *name, const RecordChange &change, const QVector<double> &expected,
                            const QByteArray &memiData = eightPrices, const QVector<double> &percentages = {},
                            int currency = CalcEnvironment::euro, double indexValue = 100) {
            QTest::newRow(name) << change << memiData << percentages << currency << indexValue << expected;
        };
        const RecordChange none = [](CDataBaukosten &) {};
        const QByteArray fivePrices = "|0||0||0||0||50|";

        row("example", none, exampleResults);
        row("land transfer preset plays no part", none, exampleResults, eightPrices,
            {0.805, 0.195, 0.15, 0.05, 0.19, 0.035, 0.04, 0.05});
        row("five factor prices", none, exampleResults, fivePrices);
        row("five factor prices, later factors ticked", [](CDataBaukosten &r) {
            r.m_dMemi[CDataBaukosten::BeengteBaustelle] = 1;
            r.m_dMemi[CDataBaukosten::Konjunktur] = 1;
            r.m_dMemi[CDataBaukosten::Lage] = -1;
        }, exampleResults, fivePrices);
        // Built area for foundation, soil and basement: (1 + 2 + 50) × 400 + (3 + 4 + 6 + 7 + 8) × 500.
        row("every factor ticked", [](CDataBaukosten &r) { r.m_dMemi.fill(1); },
            {210000, 33000, 954086, 231114, 24000, 5000, 177780, 81749, 298179, 2014908, 4030});
        // 20,000 − (7 + 8) × 500; the total, rounded from its own value, is two below the rounded parts.
        row("slump and remote location", [](CDataBaukosten &r) {
            r.m_dMemi[CDataBaukosten::Konjunktur] = -1;
            r.m_dMemi[CDataBaukosten::Lage] = -1;
        }, {210000, 33000, 935813, 226688, 24000, 5000, 174375, 80444, 292971, 1982289, 3965});
        // Demolition, outdoor, art and factor prices double; the use row's price and the amounts do not.
        row("index 200", none, {210000, 36000, 957950, 232050, 48000, 10000, 178500, 83625, 305664, 2061789, 4124},
            eightPrices, {}, CalcEnvironment::euro, 200);
        row("document in marks", none,
            {210000, 35867, 957239, 231878, 46940, 9779, 178367, 83504, 305179, 2058753, 4118}, eightPrices, {},
            CalcEnvironment::dm);
        // Value-added tax on the compensation, not on the land price.
        row("compensation", [](CDataBaukosten &r) { r.m_dEntschaedigung = 10000; },
            {220000, 33000, 941850, 228150, 24000, 5000, 175500, 81375, 296686, 2005561, 4011});
        // Only the taxes follow the document's rate: 3,000 less.
        row("document land transfer rate", [](CDataBaukosten &r) { r.m_dGrunderwerbsteuer = 35; },
            {210000, 33000, 941850, 228150, 24000, 5000, 175500, 80875, 291691, 1990066, 3980});
        // A plot 0.0625 m² smaller than the built area: −2.5 rounds toward zero.
        row("plot smaller than built area", [](CDataBaukosten &r) { r.m_dGrundstuecksgroesse = 399.9375; },
            {210000, 33000, 941850, 228150, -2, 5000, 175500, 79675, 289903, 1963075, 3926});
        // Fractions below one half in several parts: the total is one above the rounded parts.
        row("fractional land price", [](CDataBaukosten &r) { r.m_dGrundstueckspreis = 200000.4; },
            {210000, 33000, 941850, 228150, 24000, 5000, 175500, 80875, 294691, 1993067, 3986});
    }

    void calc()
    {
        QFETCH(RecordChange, change);
        QFETCH(QByteArray, memiData);
        QFETCH(QVector<double>, percentages);
        QFETCH(int, currency);
        QFETCH(double, indexValue);
        QFETCH(QVector<double>, expected);

        CalcEnvironment environment(RmvIniFixture::complete().set("BAUKOSTEN", "memidata", memiData), percentages);
        environment.app.m_dBIYear1Value = indexValue;
        CDataBaukosten record = example();
        change(record);
        CDataBaukosten before;
        before.Copy(record);

        CCalcDataBaukosten result;
        result.Calc(record, currency, environment.app, *environment.settings);

        QCOMPARE(roundedResults(result), expected);
        QVERIFY(record.IsEqual(before));
    }

    // The first four results stay unrounded; the building cost is the base of KG 300, 400 and 700.
    void unroundedParts()
    {
        CalcEnvironment environment(RmvIniFixture::complete().set("BAUKOSTEN", "memidata", eightPrices));
        CDataBaukosten record = example();
        record.m_dGrundstueckspreis = 200000.4;
        record.m_dMemi[CDataBaukosten::Lage] = -1;

        CCalcDataBaukosten result;
        result.Calc(record, CalcEnvironment::euro, environment.app, *environment.settings);

        QCOMPARE(result.m_dBauwerkBasis, 1150000.0);
        QCOMPARE(result.m_dMehrMinder, 20000.0 - 8 * 500);
        QCOMPARE(result.m_dBauwerk, 1166000.0);
        QCOMPARE(result.m_dErwerbNK, 10000.02);
        // With the default shares KG 300 and KG 400 make up the building cost, KG 700 is 15 % of it.
        QCOMPARE(result.m_dKG300 + result.m_dKG400, result.m_dBauwerk);
        QCOMPARE(result.m_dKG700, 174900.0);
    }
};

WL_TEST_MAIN(TestCCalcDataBaukosten)
#include "tst_ccalcdatabaukosten.moc"
