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

        QTest::newRow("groups") << 1234567.8 << 0 << CString("1.234.567");
        QTest::newRow("groups with decimals") << 1234567.8 << 2 << CString("1.234.567,80");
        QTest::newRow("negative six digits") << -123456.0 << 0 << CString("-123.456");
        QTest::newRow("negative three digits") << -123.0 << 0 << CString("-123");
        QTest::newRow("negative four digits") << -1234.5 << 0 << CString("-1.234");
        QTest::newRow("three digits") << 999.0 << 0 << CString("999");
        QTest::newRow("four digits") << 1000.0 << 0 << CString("1.000");
        QTest::newRow("zero") << 0.0 << 0 << CString("0");
        QTest::newRow("zero with decimals") << 0.0 << 2 << CString("0,00");
        QTest::newRow("fraction cut") << 12.999 << 0 << CString("12");
        QTest::newRow("fraction cut to two") << 12.999 << 2 << CString("12,99");
        QTest::newRow("between -1 and 0") << -0.4 << 0 << CString("-0");
        QTest::newRow("between -1 and 0 with decimals") << -0.4 << 2 << CString("-0,40");
        // "%f" rounds to six decimals before anything is cut.
        QTest::newRow("seventh decimal") << 0.9999999 << 0 << CString("1");
        QTest::newRow("more decimals than printed") << 12.5 << 8 << CString("12,50000000");
        QTest::newRow("negative zero") << -0.0 << 0 << CString("-0");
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
