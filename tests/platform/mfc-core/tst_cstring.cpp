/*
 * Checks CString as a text that counts, compares and edits in code page 1252 bytes but still keeps
 * characters the code page lacks, and NumberText as the conversion between such texts and numbers.
 * The expected values are the same in every locale, and localeOfThisRun() confirms which one the C
 * library really uses. Data rows are built before their test function runs, so for the Format rows
 * the formatting itself happens in the data function.
 */
#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/numbertext.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <limits>


class TestCString : public QObject
{
    Q_OBJECT

private slots:
    // With LC_ALL set to de_DE the C library has to write a decimal comma; in other runs it must
    // not. Otherwise the number tests would pass without having met the comma.
    void localeOfThisRun()
    {
        if (qgetenv("LC_ALL").startsWith("de_DE"))
            QVERIFY2(germanLocaleInEffect(), "LC_ALL=de_DE.UTF-8 did not reach the C library");
        else
            QVERIFY(!germanLocaleInEffect());
    }

    void textsBecomeCodePage1252()
    {
        const CString fromSource("Büro €");
        // The UTF-8 source text has 9 bytes, but the length counts characters of code page 1252,
        // where ü and € take one byte each.
        QCOMPARE(fromSource.GetLength(), 6);
        QCOMPARE(fromSource.Bytes(), QByteArray("B\xFCro \x80"));
        QCOMPARE(fromSource.ToQString(), QStringLiteral("Büro €"));
        QCOMPARE(CString(QStringLiteral("Größe")), fromSource.Left(0) + CString("Größe"));
        // ó exists in the code page as F3, the other two special letters become '?'. The literal
        // is split because the d would otherwise be read as part of the hex escape.
        QCOMPARE(CString(QStringLiteral("Łódź")).Bytes(), QByteArray("?\xF3""d?"));
        QCOMPARE(CString::FromCp1252(QByteArray("K\xF6ln")).ToQString(), QStringLiteral("Köln"));
        // A null pointer is taken as an empty text.
        QVERIFY(CString(static_cast<const char *>(nullptr)).IsEmpty());
        QCOMPARE(CString('x', 3), CString("xxx"));
    }

    // Characters code page 1252 lacks stay in the text while it is copied, joined and trimmed; its bytes show '?'.
    void textsOutside1252KeepTheirCharacters_data()
    {
        QTest::addColumn<CString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("bytes");
        const CString greek(QStringLiteral("Ωμέγα"));
        QTest::newRow("from Qt") << greek << QStringLiteral("Ωμέγα") << QByteArray("?????");
        QTest::newRow("from the source") << CString("Αθήνα") << QStringLiteral("Αθήνα") << QByteArray("?????");
        QTest::newRow("joined after") << CString("Bauherr: ") + greek << QStringLiteral("Bauherr: Ωμέγα")
                                      << QByteArray("Bauherr: ?????");
        // A join keeps the special characters on whichever side they stand, and adding a single
        // char afterwards doesn't lose them either.
        QTest::newRow("joined before") << greek + CString(" Köln") + ';' << QStringLiteral("Ωμέγα Köln;")
                                       << QByteArray("????? K\xF6ln;");
        // Trimming moves the start of the text, and the kept character has to move along with it.
        QTest::newRow("trimmed") << CString(QStringLiteral(" \tΩ \r\n")).Trim() << QStringLiteral("Ω")
                                 << QByteArray("?");
        QTest::newRow("1252 holds it") << CString(QStringLiteral("Größe")) << QStringLiteral("Größe")
                                       << QByteArray("Gr\xF6\xDF" "e");
    }

    void textsOutside1252KeepTheirCharacters()
    {
        QFETCH(CString, text);
        QFETCH(QString, shown);
        QFETCH(QByteArray, bytes);
        QCOMPARE(text.ToQString(), shown);
        QCOMPARE(text.Bytes(), bytes);
        // Both sides must hold the same kept characters, so this also shows that joining and
        // trimming leave the same state as a fresh conversion.
        QCOMPARE(text, CString(shown));
    }

    // Texts whose bytes are alike are told apart by the characters the bytes lack.
    void textsOutside1252CompareByCharacters()
    {
        QVERIFY(CString("Αβ") != CString("Ωμ"));
        QVERIFY(CString("Αβ") < CString("Ωμ"));
        // Real question marks differ from characters that are merely shown as such.
        QVERIFY(CString("??") != CString("Ωμ"));
        QCOMPARE(CString("Αβ"), CString(QStringLiteral("Αβ")));
    }

    void compareByBytes_data()
    {
        QTest::addColumn<CString>("left");
        QTest::addColumn<CString>("right");
        QTest::addColumn<int>("order");
        QTest::newRow("equal") << CString("Büro") << CString("Büro") << 0;
        QTest::newRow("case matters") << CString("büro") << CString("Büro") << 1;
        // Z is 0x5A and a is 0x61, so this is byte order and not the order of a dictionary.
        QTest::newRow("upper case first") << CString("Zebra") << CString("apfel") << -1;
        // ü is 0xFC and z is 0x7A. Compared as signed chars, ü would be negative and come first.
        QTest::newRow("bytes above 127 are large") << CString("ü") << CString("z") << 1;
        QTest::newRow("prefix first") << CString("ab") << CString("abc") << -1;
        QTest::newRow("empty first") << CString() << CString("a") << -1;
    }

    void compareByBytes()
    {
        QFETCH(CString, left);
        QFETCH(CString, right);
        QFETCH(int, order);
        const int compared = left.Compare(right);
        // Reduced to its sign, since the size of the result carries no meaning.
        QCOMPARE(compared < 0 ? -1 : compared > 0 ? 1 : 0, order);
        QCOMPARE(left == right, order == 0);
        QCOMPARE(left < right, order < 0);
        QCOMPARE(left > right, order > 0);
    }

    void findAndCut()
    {
        // Counted from 0, the equals signs are at 1 and 7, the line ends at 3 and 9, and the
        // length is 11.
        const CString text("a=1\r\nbb=2\r\n");
        QCOMPARE(text.Find('='), 1);
        QCOMPARE(text.Find('=', 2), 7);
        // A start equal to the length is allowed and finds nothing.
        QCOMPARE(text.Find('=', 11), -1);
        // The search starts at 4, in the middle of the first line end, so it finds the second one.
        QCOMPARE(text.Find(CString("\r\n"), 4), 9);
        QCOMPARE(text.Find(CString("x")), -1);
        // An empty text is found right at the start position.
        QCOMPARE(text.Find(CString(), 3), 3);
        // A negative start finds nothing, although "a" is at position 0; it isn't moved to 0 as
        // Mid() does below.
        QCOMPARE(text.Find(CString("a"), -1), -1);
        QCOMPARE(text.ReverseFind('='), 7);

        const CString word("Kalkuvo");
        QCOMPARE(word.Mid(3), CString("kuvo"));
        QCOMPARE(word.Mid(3, 2), CString("ku"));
        // The negative start becomes 0 and the count stays 3; it isn't shortened by the two
        // places.
        QCOMPARE(word.Mid(-2, 3), CString("Kal"));
        QCOMPARE(word.Mid(5, 100), CString("vo"));
        // A start beyond the 7 characters gives an empty text, not an error.
        QCOMPARE(word.Mid(9), CString());
        QCOMPARE(word.Mid(2, -1), CString());
        QCOMPARE(word.Left(3), CString("Kal"));
        QCOMPARE(word.Left(-1), CString());
        QCOMPARE(word.Left(50), word);
        QCOMPARE(word.Right(3), CString("uvo"));
        QCOMPARE(word.Right(50), word);
    }

    void edit()
    {
        CString text("1234567");
        // The right-hand point goes in first, so position 1 for the other one isn't shifted.
        // Insert() returns the new length.
        QCOMPARE(text.Insert(4, CString(".")), 8);
        QCOMPARE(text.Insert(1, CString(".")), 9);
        QCOMPARE(text, CString("1.234.567"));
        // A position beyond the end appends.
        QCOMPARE(text.Insert(99, CString("!")), 10);
        // One character is left from position 9 on, so one is deleted although 5 are asked for.
        QCOMPARE(text.Delete(9, 5), 9);
        QCOMPARE(text.Delete(0), 8);
        QCOMPARE(text, CString(".234.567"));
        // A start beyond the end changes nothing and returns the present length.
        QCOMPARE(text.Delete(20, 2), 8);

        CString list("|a||b||c|");
        QCOMPARE(list.Replace('|', ';'), 6);
        QCOMPARE(list, CString(";a;;b;;c;"));
        // The count is the number of places replaced, not of characters; the single semicolons at
        // both ends don't match.
        QCOMPARE(list.Replace(CString(";;"), CString(", ")), 2);
        QCOMPARE(list, CString(";a, b, c;"));
        // An empty search text matches nowhere, so replacing ends at once with 0.
        QCOMPARE(list.Replace(CString(), CString("x")), 0);
        QCOMPARE(list.Replace(CString("ä"), CString("ae")), 0);

        CString umlaut("Größe");
        // Positions count characters, so 2 is the ö even though the source literal has two bytes
        // for it.
        umlaut.SetAt(2, 'o');
        QCOMPARE(umlaut, CString("Große"));
        QCOMPARE(umlaut.GetAt(3), '\xDF');
    }

    void trimRemovesCWhiteSpaceOnly()
    {
        CString text(" \t\r\n\v\f|a| b |\r ");
        // Works on a copy because trimming changes the text itself, and the next lines need the
        // original.
        QCOMPARE(CString(text).TrimLeft(), CString("|a| b |\r "));
        QCOMPARE(CString(text).TrimRight(), CString(" \t\r\n\v\f|a| b |"));
        QCOMPARE(text.Trim(), CString("|a| b |"));
        // A0 is the no-break space of code page 1252. It isn't white space in the C locale, so all
        // 3 characters stay.
        CString noBreak = CString::FromCp1252(QByteArray("\xA0x\xA0"));
        QCOMPARE(noBreak.Trim().GetLength(), 3);
        CString blank("   ");
        QVERIFY(blank.Trim().IsEmpty());
    }

    void formatInTheCLocale_data()
    {
        QTest::addColumn<CString>("formatted");
        QTest::addColumn<CString>("expected");
        // Passes the arguments on with their own types, so the rows can also pair a conversion
        // with a type that doesn't match it.
        auto format = [](const char *pattern, auto... args) {
            CString text;
            text.Format(pattern, args...);
            return text;
        };
        QTest::newRow("%f") << format("%f", 3.5) << CString("3.500000");
        QTest::newRow("%f zero") << format("%f", 0.0) << CString("0.000000");
        QTest::newRow("%f negative") << format("%f", -0.5) << CString("-0.500000");
        QTest::newRow("%f no grouping") << format("%f", 250000.0) << CString("250000.000000");
        QTest::newRow("%f six decimals") << format("%f", 1234.56789) << CString("1234.567890");
        // The value is below half of the last shown digit and rounds to zero.
        QTest::newRow("%f tiny") << format("%f", 0.0000004) << CString("0.000000");
        QTest::newRow("%.2f") << format("%.2f", 12.999) << CString("13.00");
        // The two stars take width 8 and precision 1 from the arguments. 2.25 is exact in binary,
        // so the tie goes to the even digit and gives 2.2.
        QTest::newRow("%*.*f") << format("[%*.*f]", 8, 1, 2.25) << CString("[     2.2]");
        QTest::newRow("%g") << format("%g", 0.5) << CString("0.5");
        QTest::newRow("%e") << format("%e", 1500.0) << CString("1.500000e+03");
        // An int is converted for %f, where the C function would have undefined behaviour.
        QTest::newRow("%f of an int") << format("%f", 2) << CString("2.000000");
        QTest::newRow("%d") << format("%d|%i", -5, 7) << CString("-5|7");
        // The value doesn't fit into 32 bits; it is shown whole because the argument's type counts
        // and not the plain %d.
        QTest::newRow("%d of a long long") << format("%d", 5000000000LL) << CString("5000000000");
        QTest::newRow("%03d and %-4d") << format("%03d|%-4d|", 7, 8) << CString("007|8   |");
        QTest::newRow("%u %x %X %o") << format("%u %x %X %o", 4294967295U, 255, 255, 8) << CString("4294967295 ff FF 10");
        QTest::newRow("%ld and %I64d") << format("%ld %I64d", 3L, 4LL) << CString("3 4");
        // The number 0xFC is taken as a byte of code page 1252, which is ü.
        QTest::newRow("%c") << format("%c%c", 'K', 0xFC) << CString("Kü");
        QTest::newRow("%s of texts") << format("%s, %s!", CString("Büro"), "Größe") << CString("Büro, Größe!");
        QTest::newRow("%5s") << format("[%5s|%-3s]", "ab", "c") << CString("[   ab|c  ]");
        QTest::newRow("%%") << format("100%% von %d", 3) << CString("100% von 3");
        QTest::newRow("umlaut in the pattern") << format("Ä%dÖ", 1) << CString("Ä1Ö");
        QTest::newRow("text after the last conversion") << format("x%dy", 1) << CString("x1y");
        // A percent sign with nothing after it stays in the text.
        QTest::newRow("dangling percent") << format("50%") << CString("50%");
    }

    void formatInTheCLocale()
    {
        QFETCH(CString, formatted);
        QFETCH(CString, expected);
        QCOMPARE(formatted, expected);
    }

    void numberTexts_data()
    {
        QTest::addColumn<CString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<long>("whole");
        QTest::newRow("decimal point") << CString("3.5") << 3.5 << 3L;
        // A comma ends the number even in a German locale, so 12,5 reads as 12.
        QTest::newRow("decimal comma stops") << CString("12,5") << 12.0 << 12L;
        QTest::newRow("leading white space") << CString(" \t\r\n7.25xyz") << 7.25 << 7L;
        QTest::newRow("trailing CR") << CString("2.173\r") << 2.173 << 2L;
        QTest::newRow("no number") << CString("abc") << 0.0 << 0L;
        QTest::newRow("empty") << CString() << 0.0 << 0L;
        // The whole number is cut towards zero, so -0.5 gives 0 and not -1.
        QTest::newRow("negative") << CString("-0.5") << -0.5 << 0L;
        // Atof() knows the exponent, while Atol() stops at the e and returns 1.
        QTest::newRow("exponent") << CString("1e3") << 1000.0 << 1L;
        QTest::newRow("six decimals") << CString("1234.567890") << 1234.56789 << 1234L;
        // Atol() stops at the limits of 32 bits even where long is wider; Atof() gives the full
        // value.
        QTest::newRow("above 32 bits") << CString("3000000000") << 3e9 << long(std::numeric_limits<qint32>::max());
        QTest::newRow("below 32 bits") << CString("-3000000000") << -3e9 << long(std::numeric_limits<qint32>::min());
    }

    void numberTexts()
    {
        QFETCH(CString, text);
        QFETCH(double, number);
        QFETCH(long, whole);
        QCOMPARE(NumberText::Atof(text), number);
        QCOMPARE(NumberText::Atol(text), whole);
    }

    void fixedTextRoundTrips()
    {
        QCOMPARE(NumberText::FormatFixed(1.95583), CString("1.955830"));
        QCOMPARE(NumberText::FormatFixed(-1234.5), CString("-1234.500000"));
        // Six decimals are all that survive: a third is written as 0.333333 and comes back as that
        // number, not as the original.
        QCOMPARE(NumberText::Atof(NumberText::FormatFixed(1.0 / 3)), 0.333333);
    }
};

WL_TEST_MAIN(TestCString)
#include "tst_cstring.moc"
