#include "ramvero/views/formatamount.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

class TestFormatAmount : public QObject
{
    Q_OBJECT

private slots:
    // The German run only counts when the C library there writes a decimal comma.
    void localeOfThisRun()
    {
        if (qgetenv("LC_ALL").startsWith("de_DE"))
            QVERIFY2(germanLocaleInEffect(), "LC_ALL=de_DE.UTF-8 did not reach the C library");
        else
            QVERIFY(!germanLocaleInEffect());
    }

    void format_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<CString>("text");

        QTest::newRow("groups") << 1234567.4 << 0 << CString("1.234.567");
        QTest::newRow("groups, rounded up") << 1234567.8 << 0 << CString("1.234.568");
        QTest::newRow("groups with decimals") << 1234567.8 << 2 << CString("1.234.567,80");
        QTest::newRow("negative six digits") << -123456.0 << 0 << CString("-123.456");
        QTest::newRow("negative three digits") << -123.0 << 0 << CString("-123");
        QTest::newRow("negative four digits") << -1234.4 << 0 << CString("-1.234");
        QTest::newRow("a negative half") << -1234.5 << 0 << CString("-1.235");
        QTest::newRow("three digits") << 999.0 << 0 << CString("999");
        QTest::newRow("four digits") << 1000.0 << 0 << CString("1.000");
        QTest::newRow("zero") << 0.0 << 0 << CString("0");
        QTest::newRow("zero with decimals") << 0.0 << 2 << CString("0,00");
        QTest::newRow("fraction rounded") << 12.999 << 0 << CString("13");
        QTest::newRow("fraction rounded to two") << 12.999 << 2 << CString("13,00");
        QTest::newRow("below a half") << 12.4999 << 0 << CString("12");
        QTest::newRow("a half away from zero") << 2.5 << 0 << CString("3");
        QTest::newRow("a negative half away from zero") << -2.5 << 0 << CString("-3");
        QTest::newRow("a half in the third decimal") << 0.125 << 2 << CString("0,13");
        QTest::newRow("carried into a new group") << 999999.5 << 0 << CString("1.000.000");
        QTest::newRow("a negative return") << -10816.0 / 730816.0 * 100 << 2 << CString("-1,48");
        QTest::newRow("a positive return") << 23040.0 / 688560.0 * 100 << 2 << CString("3,35");
        QTest::newRow("between -1 and 0") << -0.4 << 0 << CString("0");
        QTest::newRow("rounded to -1") << -0.6 << 0 << CString("-1");
        QTest::newRow("between -1 and 0 with decimals") << -0.4 << 2 << CString("-0,40");
        QTest::newRow("rounds to zero with decimals") << -0.004 << 2 << CString("0,00");
        // "%f" rounds to six decimals first.
        QTest::newRow("seventh decimal") << 0.9999999 << 0 << CString("1");
        QTest::newRow("more decimals than printed") << 12.5 << 8 << CString("12,50000000");
        QTest::newRow("negative zero") << -0.0 << 0 << CString("0");
        QTest::newRow("beyond 32 bits") << 1e12 << 0 << CString("1.000.000.000.000");
    }

    void format()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(CString, text);
        QCOMPARE(FormatAmount(value, decimals), text);
    }
};

WL_TEST_MAIN(TestFormatAmount)
#include "tst_formatamount.moc"
