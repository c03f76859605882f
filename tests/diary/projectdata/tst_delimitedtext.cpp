/*
 * The tests cover both directions of DelimitedText: cutting text into records and fields, and
 * preparing values so that they survive being written and read again. Quoting guards separators,
 * quotes and line breaks, while asText() and fromText() add and remove an apostrophe in front of
 * cells that a spreadsheet would run as formulas. The reader is used as a loop over next(), which
 * fills the field list and tells records, empty lines, malformed input and the end apart.
 */
#include "diary/projectdata/delimitedtext.h"
#include "tests/support/testmain.h"

namespace {

// Each record of text as its fields in brackets, an empty line as "-", a malformed record as "!" and the
// number of characters a record took after "@".
QStringList records(const QString &text, QChar separator = QLatin1Char(';'))
{
    DelimitedText reader(text, separator);
    QStringList seen;
    QStringList fields;
    // The loop ends only at End, so the reader must report it after a malformed record as well;
    // otherwise this would not stop.
    for (DelimitedText::Result result; (result = reader.next(&fields)) != DelimitedText::End;) {
        if (result == DelimitedText::EmptyLine) {
            seen << QStringLiteral("-");
            continue;
        }
        if (result == DelimitedText::Malformed) {
            seen << QStringLiteral("!");
            continue;
        }
        QString record;
        for (const QString &field : qAsConst(fields)) {
            // QCOMPARE would not notice a null field, because a null QString equals an empty one.
            // The check turns it into a visible difference.
            if (field.isNull())
                return {QStringLiteral("null field")};
            record += QLatin1Char('[') + field + QLatin1Char(']');
        }
        // The length belongs to the record just read, so it is taken before next() is called
        // again.
        seen << record + QLatin1Char('@') + QString::number(reader.recordLength());
    }
    return seen;
}

} // namespace

class TestDelimitedText : public QObject
{
    Q_OBJECT

private slots:
    void recordsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty middle") << "x;;y" << QStringList{"[x][][y]@4"};
        // A separator at the end closes the last field and opens no new one: "x;y;" has two
        // fields, yet all 4 characters count.
        QTest::newRow("trailing separator") << "x;y;" << QStringList{"[x][y]@4"};
        QTest::newRow("leading empty") << ";y" << QStringList{"[][y]@2"};
        QTest::newRow("quoted separator") << "\"p;q\";r" << QStringList{"[p;q][r]@7"};
        QTest::newRow("quoted last") << "r;\"p;q\"" << QStringList{"[r][p;q]@7"};
        QTest::newRow("quoted empty") << "\"\";r" << QStringList{"[][r]@4"};
        // The length counts the raw text, including the outer and the doubled quotes: 20
        // characters for the quoted field, then the separator and "x", make 22.
        QTest::newRow("doubled quotes") << "\"Wasser \"\"Blau\"\" KG\";x" << QStringList{"[Wasser \"Blau\" KG][x]@22"};
        QTest::newRow("only a quote") << "\"\"\"\"" << QStringList{"[\"]@4"};
        // Quotes have a meaning only at the start of a field; further in they are ordinary
        // characters and are kept.
        QTest::newRow("quote inside a plain field") << "Dach \"Ziegel\";x" << QStringList{"[Dach \"Ziegel\"][x]@15"};
        QTest::newRow("text after quote") << "\"p\"q;r\nx" << QStringList{"!"};
        QTest::newRow("unclosed quote") << "\"p\nq;r\n" << QStringList{"!"};
        // Each kind of line end closes a record, CR LF counts as one, and none of them is part of
        // the length. The last record needs no line end.
        QTest::newRow("line ends") << "a\r\nb\nc\rd" << QStringList{"[a]@1", "[b]@1", "[c]@1", "[d]@1"};
        QTest::newRow("empty lines") << "\r\n\r\na;b\r\n\n\r\n" << QStringList{"-", "-", "[a][b]@3", "-", "-"};
        // Inside quotes line breaks are kept as they are and counted: 18 characters, the separator
        // and 7 more make 26.
        QTest::newRow("quoted line breaks")
            << "\"Zeile 1\r\nZeile 2\";\"a\nb\rc\"\r\nx" << QStringList{"[Zeile 1\r\nZeile 2][a\nb\rc]@26", "[x]@1"};
        // A malformed record ends the reading. The line "d" is not reported, since the reader does
        // not look for a new start.
        QTest::newRow("after a malformed record nothing")
            << "a\n\"b\"c\nd\n" << QStringList{"[a]@1", "!"};
        // 18 times "a;" and a last "a" give 18 * 2 + 1 = 37 characters.
        QTest::newRow("19 fields") << QString("a;").repeated(18) + "a"
                                   << QStringList{QString("[a]").repeated(19) + "@37"};
    }

    void recordsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(records(text), expected);
    }

    void quotedValuesReadBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("quoted");

        for (const QString separator : {";", "\t", "|"}) {
            const QString name = separator == "\t" ? QStringLiteral("tab") : separator;
            QTest::addRow("plain, %s", qPrintable(name)) << "Müller Bau" << separator << false;
            QTest::addRow("empty, %s", qPrintable(name)) << "" << separator << false;
            QTest::addRow("separator, %s", qPrintable(name)) << "Dach" + separator + " Co" << separator << true;
            QTest::addRow("quotes, %s", qPrintable(name)) << "\"Ziegel\" & \"\"" << separator << true;
            QTest::addRow("line feed, %s", qPrintable(name)) << "Zeile 1\nZeile 2" << separator << true;
            QTest::addRow("carriage return, %s", qPrintable(name)) << "Zeile 1\r\nZeile 2\r" << separator << true;
        }
        // Only the separator in use calls for quotes, so with a tab the semicolon and the bar stay
        // plain.
        QTest::newRow("other separators stay plain") << "a;b|c" << "\t" << false;
    }

    void quotedValuesReadBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, separator);
        QFETCH(bool, quoted);

        const QString field = DelimitedText::quoted(value, separator.at(0));
        QCOMPARE(field.startsWith(QLatin1Char('"')), quoted);
        // The field is read back in two places: in front of a separator and alone on its line.
        DelimitedText reader(field + separator + "x\r\n" + field + "\r\n", separator.at(0));
        QStringList fields;
        QCOMPARE(reader.next(&fields), DelimitedText::Record);
        QCOMPARE(fields, (QStringList{value, "x"}));
        // An empty value is written without quotes, so alone on a line it cannot be told from an
        // empty line.
        QCOMPARE(reader.next(&fields), value.isEmpty() ? DelimitedText::EmptyLine : DelimitedText::Record);
        if (!value.isEmpty())
            QCOMPARE(fields, QStringList{value});
        QCOMPARE(reader.next(&fields), DelimitedText::End);
    }

    // A spreadsheet runs a cell as a formula when it starts with one of "=+-@", a tab or a carriage return.
    void formulaCellsAreWrittenAsText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cell");

        QTest::newRow("formula") << "=HYPERLINK(\"http://x.example\";\"Plan\")"
                                 << "'=HYPERLINK(\"http://x.example\";\"Plan\")";
        QTest::newRow("command") << "+1+cmd|' /C calc'!A0" << "'+1+cmd|' /C calc'!A0";
        QTest::newRow("phone number") << "+49 30 1234567" << "'+49 30 1234567";
        QTest::newRow("negative number") << "-5" << "'-5";
        QTest::newRow("at") << "@SUMME(A1)" << "'@SUMME(A1)";
        QTest::newRow("tab") << "\t=1" << "'\t=1";
        QTest::newRow("carriage return") << "\r\n-2" << "'\r\n-2";
        // A value that already has an apostrophe before a formula character gets one more.
        // fromText() takes one off again and returns "'=1+1"; without the addition it would return
        // "=1+1".
        QTest::newRow("apostrophe before a formula") << "'=1+1" << "''=1+1";
        QTest::newRow("apostrophes before a sign") << "''-" << "'''-";
        // Apostrophes alone do not count: one is added only if a formula character follows them,
        // so "'" and "'s Hertogenbosch" stay unchanged.
        QTest::newRow("apostrophe alone") << "'" << "'";
        QTest::newRow("apostrophe before a name") << "'s Hertogenbosch" << "'s Hertogenbosch";
        QTest::newRow("sign inside") << "Bau-Meier + Söhne" << "Bau-Meier + Söhne";
        QTest::newRow("line feed first") << "\n=1" << "\n=1";
        QTest::newRow("blank first") << " =1" << " =1";
        QTest::newRow("empty") << "" << "";
    }

    void formulaCellsAreWrittenAsText()
    {
        QFETCH(QString, value);
        QFETCH(QString, cell);
        QCOMPARE(DelimitedText::asText(value), cell);
        QCOMPARE(DelimitedText::fromText(cell), value);
    }

    // Files of earlier versions wrote every value as it stood.
    void earlierExportsReadAsTheyStand_data()
    {
        QTest::addColumn<QString>("field");
        // None of these has an apostrophe directly before a formula character, so fromText() must
        // not remove anything, not even the leading apostrophe of "'s Hertogenbosch".
        for (const char *field : {"-5", "+49 30 1234567", "=1+1", "@x", "\tx", "'s Hertogenbosch", "'", ""})
            QTest::newRow(field) << QString::fromUtf8(field);
    }

    void earlierExportsReadAsTheyStand()
    {
        QFETCH(QString, field);
        QCOMPARE(DelimitedText::fromText(field), field);
    }
};

WL_TEST_MAIN(TestDelimitedText)
#include "tst_delimitedtext.moc"
