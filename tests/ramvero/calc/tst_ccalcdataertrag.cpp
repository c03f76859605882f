/*
 * Checks the sale and the rental calculation of a project, which share a base holding the use
 * rows, the parking spaces and their sum. One set of inputs fills either kind of record, and the
 * results are flattened into a vector so that one comparison covers a whole row of amounts. The
 * sale needs its record alone, while the rental also takes a currency, the application and the
 * settings that hold the maintenance rate. The rent factor of a rental then goes through the
 * verdict, whose bands are tested separately as well.
 */
#include "ramvero/calc/ccalcdataverkauf.h"
#include "ramvero/calc/ccalcdatavermietung.h"
#include "ramvero/calc/rentfactorverdict.h"
#include "ramvero/documents/cdataverkauf.h"
#include "ramvero/documents/cdatavermietung.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/calc/calcenvironment.h"
#include "tests/support/testmain.h"

namespace {

// One use row: share of the HNF in percent and the price per m² (selling price or monthly rent).
struct Row {
    // A share of 40 in 1,000 m² at 3,000 sells for 0.40 × 1,000 × 3,000 = 1,200,000; the rental
    // takes the price per month and multiplies by 12 too.
    int share;
    double price;
};

// Total cost, equity, interest rate and equity rate (tenths of a percent), HNF, the rows and the
// parking spaces with their price. The use rows are named "Nutzung A" and on.
struct Inputs {
    double total;
    double equity;
    // 65 means 6.5 %, so a loan of 800,000 costs 52,000 a year in the sale.
    int rate;
    int equityRate;
    double hnf;
    QVector<Row> rows;
    // The defaults let an initialiser end after the rows, which then means no parking spaces.
    double spaces = 0;
    double pricePerSpace = 0;

    // Serves both record types because they name these fields alike. Each call builds a new
    // record, and use rows beyond the given ones keep the record's own defaults. The list must not
    // be longer than the record's array of uses, as nothing checks the index.
    template <class Record>
    Record record() const
    {
        Record input;
        input.m_dGesamtkosten = total;
        input.m_dEigenkapital = equity;
        input.m_nZinssatz = rate;
        input.m_nEigenkapitalZinssatz = equityRate;
        input.m_dHauptnutzflaeche = hnf;
        for (int i = 0; i < rows.size(); ++i) {
            input.m_nutzung[i].m_strNutzTyp = CString(QStringLiteral("Nutzung %1").arg(QChar('A' + i)));
            input.m_nutzung[i].m_nAnteil = rows.at(i).share;
            input.m_nutzung[i].m_dPreis = rows.at(i).price;
        }
        input.m_dStellplaetze = spaces;
        input.m_dPreisProStellplatz = pricePerSpace;
        return input;
    }
};

// One use on the whole 500 m² at 2,400 brings 1,200,000, against a loan of 1,000,000 − 200,000 =
// 800,000.
const Inputs financingExample{1000000, 200000, 65, 40, 500, {{100, 2400}}};

// Takes the common base, so sale and rental fill the same first six places. The expected vectors
// of both tables depend on this order.
QVector<double> rowsOf(const CCalcDataErtrag &result)
{
    return {result.m_dNutzenA, result.m_dNutzenB, result.m_dNutzenC, result.m_dNutzenD, result.m_dStellplaetze,
            result.m_dNutzenSumme};
}

// Rows A to D, parking, total; interest, equity interest, investment, total costs, surplus.
QVector<double> saleResults(const CCalcDataVerkauf &result)
{
    // Six shared places and five of the sale make eleven, the length that the vectors of zeros
    // must have too. The yield is left out because it is not a whole amount and needs a tolerance.
    return rowsOf(result) + QVector<double>{result.m_dZins,       result.m_dEKZins, result.m_dInvest,
                                            result.m_dKostenSumme, result.m_dSumme};
}

// Rows A to D, parking, total; financing, maintenance, administration, rent loss, equity interest,
// total costs, surplus, rent factor.
QVector<double> rentalResults(const CCalcDataVermietung &result)
{
    // Six shared places and eight of the rental make fourteen. The rent factor comes last and is
    // already rounded to a whole number.
    return rowsOf(result)
        + QVector<double>{result.m_dZins,    result.m_dInstandhaltung, result.m_dVerwaltung,
                          result.m_dMietausfall, result.m_dEKZins,     result.m_dKostenSumme,
                          result.m_dSumme,   result.m_dMietfaktor};
}

QStringList namesOf(const CCalcDataErtrag &result)
{
    QStringList names;
    for (const CString &name : result.m_strNutzung)
        names << name.ToQString();
    return names;
}

// The texts are compared in full, so a change of wording or punctuation in the verdict has to be
// repeated here.
const QString implausible = QStringLiteral("nicht zu beurteilen. Prüfen Sie bitte die Eingabendaten.");
const QString promising = QStringLiteral("sehr vielversprechend!");
const QString positive = QStringLiteral("durchaus positiv zu bewerten. Nehmen Sie nun genauere Berechnungen vor.");
const QString notUninteresting =
    QStringLiteral("nicht uninteressant und sollte auf Optimierungsmöglichkeiten überprüft werden.");
const QString unpromising =
    QStringLiteral("nicht besonders aussichtsreich. Denken Sie über grundlegende Maßnahmen zur Optimierung nach.");

} // namespace

// Lets the inputs travel through a test table as a column. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first use of the type in a column.
Q_DECLARE_METATYPE(Inputs)

class TestCCalcDataErtrag : public QObject
{
    Q_OBJECT

private slots:
    // Results must be zero, and the four names empty, before any calculation has run.
    void startEmpty()
    {
        const CCalcDataVerkauf sale;
        const CCalcDataVermietung rental;
        QCOMPARE(saleResults(sale), QVector<double>(11, 0));
        QCOMPARE(sale.m_dRendite, 0.0);
        QCOMPARE(rentalResults(rental), QVector<double>(14, 0));
        QCOMPARE(rental.m_dRendite, 0.0);
        QCOMPARE(namesOf(sale), QStringList({"", "", "", ""}));
        QCOMPARE(namesOf(rental), QStringList({"", "", "", ""}));
    }

    void sale_data()
    {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QVector<double>>("expected");
        QTest::addColumn<double>("yield");

        // Costs are 1,000,000 + 52,000 + 8,000 = 1,060,000, the surplus is 140,000, and the yield
        // is 140,000 / 1,060,000 = 13.2 %.
        QTest::newRow("example") << financingExample
                                 << QVector<double>{1200000, 0, 0, 0, 0, 1200000, 52000, 8000, 1000000, 1060000, 140000}
                                 << 13.2075471698;
        // The fractions show where rounding happens: 10 % of 1,000 m² at 1,500.5 gives 150,050,
        // twelve spaces at 20,000.5 give 240,006, and the total cost loses its 0.4. Costs above
        // the proceeds make surplus and yield negative.
        QTest::newRow("four rows and parking")
            << Inputs{3000000.4, 0, 55, 0, 1000, {{40, 3000}, {30, 2500}, {20, 2000}, {10, 1500.5}}, 12, 20000.5}
            << QVector<double>{1200000, 750000, 400000, 150050, 240006, 2740056, 165000, 0, 3000000, 3165000, -424944}
            << -13.4263507109;
        // With no costs there is nothing to divide the surplus by; the yield has to be 0 rather
        // than not a number.
        QTest::newRow("nothing") << Inputs{0, 0, 0, 0, 0, {}} << QVector<double>(11, 0) << 0.0;
    }

    void sale()
    {
        QFETCH(Inputs, inputs);
        QFETCH(QVector<double>, expected);
        QFETCH(double, yield);

        CCalcDataVerkauf result;
        result.Calc(inputs.record<CDataVerkauf>());

        // Vectors are compared for exact equality, so this also proves that the amounts were
        // rounded to whole numbers.
        QCOMPARE(saleResults(result), expected);
        QVERIFY2(qAbs(result.m_dRendite - yield) < 1e-9, qPrintable(QString::number(result.m_dRendite, 'f', 12)));
        // Only as many names are compared as the case has rows; the remaining ones are left
        // unchecked here.
        QCOMPARE(namesOf(result).mid(0, inputs.rows.size()),
                 QStringList({"Nutzung A", "Nutzung B", "Nutzung C", "Nutzung D"}).mid(0, inputs.rows.size()));
    }

    void rental_data()
    {
        QTest::addColumn<Inputs>("inputs");
        QTest::addColumn<QByteArray>("maintenance");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QVector<double>>("expected");
        QTest::addColumn<double>("yield");
        QTest::addColumn<QString>("verdict");

        // Only the first entry, 12.5 per m², enters the cost: 12.5 × 500 = 6,250. The 99 would
        // show up at once if the wrong entry were read.
        const QByteArray maintenance = "|12.5||99|";
        // A plain int, because a value streamed into a row must have exactly the type its column
        // declares, and an enumerator does not.
        const int euro = CalcEnvironment::euro;
        // 800,000 × 1.05 × 6.5 % financing.
        QTest::newRow("financing") << Inputs{1000000, 200000, 65, 40, 500, {{100, 10}}} << maintenance << euro
                                   << QVector<double>{60000, 0, 0, 0, 0, 60000, 54600, 6250, 2400, 3000, 8000, 74250,
                                                      -14250, 17}
                                   << 6.0 << unpromising;
        // 1,000,000 / 80,000.0000001 lies just below 12.5.
        QTest::newRow("rents 80,000") << Inputs{1000000, 0, 0, 0, 1000, {{100, 6.6666667}}} << maintenance << euro
                                      << QVector<double>{80000, 0, 0, 0, 0, 80000, 0, 12500, 3200, 4000, 0, 19700,
                                                         60300, 12}
                                      << 8.0 << positive;
        // Administration is 4 % and rent loss 5 % of the rents, 4,000 and 5,000. With 12,500 for
        // maintenance the costs reach 21,500.
        QTest::newRow("rents 100,000") << Inputs{1000000, 0, 0, 0, 1000, {{100, 8.3333334}}} << maintenance << euro
                                       << QVector<double>{100000, 0, 0, 0, 0, 100000, 0, 12500, 4000, 5000, 0, 21500,
                                                          78500, 10}
                                       << 10.0 << promising;
        // Row A brings 800 × 50 % × 12 × 12 months = 57,600, and the parking 20 × 60 × 12 =
        // 14,400. The factor 2,000,000 / 113,280 = 17.66 rounds up to 18.
        QTest::newRow("four rows and parking")
            << Inputs{2000000, 500000, 70, 30, 800, {{50, 12}, {25, 9.5}, {15, 8}, {10, 7.25}}, 20, 60} << maintenance
            << euro
            << QVector<double>{57600, 22800, 11520, 6960, 14400, 113280, 110250, 10000, 4531, 5664, 15000, 145445,
                               -32165, 18}
            << 5.664 << unpromising;
        // The maintenance preset is converted from euros without the price index.
        QTest::newRow("document in marks") << Inputs{1000000, 200000, 65, 40, 500, {{100, 10}}} << maintenance
                                           << int(CalcEnvironment::dm)
                                           << QVector<double>{60000, 0, 0, 0, 0, 60000, 54600, 12224, 2400, 3000, 8000,
                                                              80224, -20224, 17}
                                           << 6.0 << unpromising;
        // A preset without bars yields no rate, so maintenance is 0 and the costs fall from 74,250
        // to 68,000.
        QTest::newRow("no maintenance entry") << Inputs{1000000, 200000, 65, 40, 500, {{100, 10}}} << QByteArray("0")
                                              << euro
                                              << QVector<double>{60000, 0, 0, 0, 0, 60000, 54600, 0, 2400, 3000, 8000,
                                                                 68000, -8000, 17}
                                              << 6.0 << unpromising;
        // The factor of rents rounding to 0 is large but defined.
        QTest::newRow("no rents") << Inputs{1000000, 0, 0, 0, 1000, {}} << maintenance << euro
                                  << QVector<double>{0, 0, 0, 0, 0, 0, 0, 12500, 0, 0, 0, 12500, -12500, 1e13} << 0.0
                                  << implausible;
    }

    // The settings read the maintenance preset from the ini file when the environment is built, so
    // each case needs an environment of its own.
    void rental()
    {
        QFETCH(Inputs, inputs);
        QFETCH(QByteArray, maintenance);
        QFETCH(int, currency);
        QFETCH(QVector<double>, expected);
        QFETCH(double, yield);
        QFETCH(QString, verdict);

        CalcEnvironment environment(RmvIniFixture::complete().set("VERMIETUNG", "instandhaltungdata", maintenance));
        // The index must not reach the maintenance cost.
        environment.app.m_dBIYear1Value = 250;

        CCalcDataVermietung result;
        result.Calc(inputs.record<CDataVermietung>(), currency, environment.app, *environment.settings);

        QCOMPARE(rentalResults(result), expected);
        // The yield relates the rents to the total cost, 60,000 / 1,000,000 = 6 %, and is not
        // rounded, hence the tolerance.
        QVERIFY2(qAbs(result.m_dRendite - yield) < 1e-9, qPrintable(QString::number(result.m_dRendite, 'f', 12)));
        QCOMPARE(RentFactorVerdict(result.m_dMietfaktor).ToQString(), verdict);
    }

    // Copies are made into fresh objects and read through the same vectors as the originals. Yield
    // and names lie outside those vectors and are compared separately, so a field forgotten in the
    // copy shows.
    void copyResults()
    {
        CalcEnvironment environment;
        // All four rows and the parking are filled with differing amounts, so that swapped or
        // missing fields cannot pass as equal zeros.
        const Inputs inputs{2000000, 500000, 70, 30, 800, {{50, 12}, {25, 9.5}, {15, 8}, {10, 7.25}}, 20, 60};

        CCalcDataVerkauf sale;
        sale.Calc(inputs.record<CDataVerkauf>());
        CCalcDataVerkauf saleCopy;
        saleCopy.CopyResults(sale);
        QCOMPARE(saleResults(saleCopy), saleResults(sale));
        QCOMPARE(saleCopy.m_dRendite, sale.m_dRendite);
        QCOMPARE(namesOf(saleCopy), QStringList({"Nutzung A", "Nutzung B", "Nutzung C", "Nutzung D"}));

        CCalcDataVermietung rental;
        rental.Calc(inputs.record<CDataVermietung>(), CalcEnvironment::euro, environment.app, *environment.settings);
        CCalcDataVermietung rentalCopy;
        rentalCopy.CopyResults(rental);
        QCOMPARE(rentalResults(rentalCopy), rentalResults(rental));
        QCOMPARE(rentalCopy.m_dRendite, rental.m_dRendite);
        QCOMPARE(namesOf(rentalCopy), QStringList({"Nutzung A", "Nutzung B", "Nutzung C", "Nutzung D"}));
    }

    // Both ends of each band are listed: 7 to 10, 11 to 13, 14 to 16 and 17 to 25. Anything
    // outside them counts as implausible. Whole numbers suffice, since the rental rounds its
    // factor first.
    void verdict_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("0") << 0.0 << implausible;
        QTest::newRow("6") << 6.0 << implausible;
        QTest::newRow("7") << 7.0 << promising;
        QTest::newRow("10") << 10.0 << promising;
        QTest::newRow("11") << 11.0 << positive;
        QTest::newRow("13") << 13.0 << positive;
        QTest::newRow("14") << 14.0 << notUninteresting;
        QTest::newRow("16") << 16.0 << notUninteresting;
        QTest::newRow("17") << 17.0 << unpromising;
        QTest::newRow("25") << 25.0 << unpromising;
        QTest::newRow("26") << 26.0 << implausible;
        // This is the factor of a rental without rents, 1,000,000 / 0.0000001. It does not fit a
        // 32-bit integer, so narrowing it before the comparison could land it in a band.
        QTest::newRow("beyond 32 bits") << 1e13 << implausible;
        // The magnitude 12 lies within a valid band, so dropping the sign would give a favourable
        // verdict.
        QTest::newRow("negative") << -12.0 << implausible;
    }

    void verdict()
    {
        QFETCH(double, factor);
        QFETCH(QString, verdict);
        QCOMPARE(RentFactorVerdict(factor).ToQString(), verdict);
    }
};

WL_TEST_MAIN(TestCCalcDataErtrag)
#include "tst_ccalcdataertrag.moc"
