/*
 * Checks the XML settings format in both directions, first in memory and then once through
 * QSettings with a real file. Maps become text in written() and text becomes maps in readBack(),
 * so a case can take either step alone or chain the two. A failed read leaves its message in the
 * global xmlSettingsReadError and a later good read empties it, so a test looks at it right after
 * the read it is about.
 */
#include "diary/sync/xmlsettingsformat.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QByteArray written(const QSettings::SettingsMap &map)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeXmlSettingsFile(buffer, map);
    return buffer.data();
}

bool readBack(const QByteArray &text, QSettings::SettingsMap &map)
{
    QBuffer buffer;
    // The text has to be set before the buffer is opened, as QBuffer ignores setData() while it is
    // open.
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return readXmlSettingsFile(buffer, map);
}

// Compared byte for byte, so the four blanks of indent per level count. The line starting with "w"
// is not indented because the line break before it belongs to the value; blanks added there would
// become part of the text.
const QByteArray Golden = R"(<?xml version="1.0" encoding="UTF-8"?>
<Settings>
    <German>
        <Baustoffe>
            <Baustoff>
                <values>
                    <value_1>
                        <centry>x&lt;y &amp; &quot;z&quot;
w</centry>
                    </value_1>
                    <size>1</size>
                </values>
            </Baustoff>
        </Baustoffe>
        <Zeiterfassung>
            <Personen>
                <enabled>true</enabled>
            </Personen>
        </Zeiterfassung>
    </German>
    <Spanish>
        <No_índice>
            <simple>
                <regIdx>3</regIdx>
            </simple>
        </No_índice>
    </Spanish>
</Settings>
)";

} // namespace

class TestXmlSettingsFormat : public QObject
{
    Q_OBJECT

private slots:
    void writesOneTreeAndReadsItBackAsText()
    {
        // The map sorts its keys, which gives the order of the elements in Golden:
        // "values/1/centry" comes before "values/size" because "1" sorts before "s".
        const QSettings::SettingsMap map = {
            {QStringLiteral("German/Baustoffe/Baustoff/values/1/centry"), QStringLiteral("x<y & \"z\"\nw")},
            {QStringLiteral("German/Baustoffe/Baustoff/values/size"), 1},
            {QStringLiteral("German/Zeiterfassung/Personen/enabled"), true},
            {QStringLiteral("Spanish/Nº índice/simple/regIdx"), 3},
        };
        QCOMPARE(written(map), Golden);

        QSettings::SettingsMap read;
        QVERIFY(readBack(Golden, read));
        QVERIFY(xmlSettingsReadError.isEmpty());
        QCOMPARE(read.keys(), map.keys());
        // Types are lost on the way through the file: the number 1 and the value true come back as
        // the strings "1" and "true", so the values are compared as text.
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            QCOMPARE(read.value(entry.key()).userType(), int(QMetaType::QString));
            QCOMPARE(read.value(entry.key()).toString(), entry.value().toString());
        }
    }

    void keyPartsMapBothWays_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("keyReadBack");
        QTest::newRow("index") << "12" << "value_12" << "12";
        QTest::newRow("blanks") << "Witterung Bewölkung" << "Witterung_Bewölkung" << "Witterung Bewölkung";
        // The element has the same form as Witterung_Bewölkung above, yet its comma returns, so
        // the reader has to treat this name apart from the general change of underscores to
        // blanks.
        QTest::newRow("equipment") << "Equipo, máquina" << "Equipo_máquina" << "Equipo, máquina";
        QTest::newRow("index number") << "Nº índice" << "No_índice" << "Nº índice";
        QTest::newRow("underscore comes back as blank") << "a_b" << "a_b" << "a b";
        // "value_" goes wherever it stands in the name, not just in front of a number: my_value_x
        // becomes my_x and then "my x".
        QTest::newRow("value_ is dropped") << "my value_x" << "my_value_x" << "my x";
    }

    void keyPartsMapBothWays()
    {
        QFETCH(QString, key);
        QFETCH(QString, element);
        QFETCH(QString, keyReadBack);
        const QByteArray text = written({{QStringLiteral("G/") + key, QStringLiteral("v")}});
        QVERIFY2(text.contains("<" + element.toUtf8() + ">v</" + element.toUtf8() + ">"), text.constData());
        QSettings::SettingsMap read;
        QVERIFY(readBack(text, read));
        QCOMPARE(read.keys(), QStringList(QStringLiteral("G/") + keyReadBack));
    }

    void emptyValuesAreWrittenButNotReadBack()
    {
        // The eight blanks checked below are two levels of indent, one for Settings and one for
        // the group "a".
        const QByteArray text = written({{QStringLiteral("a/empty"), QString()}, {QStringLiteral("a/full"), 1}});
        QVERIFY(text.contains("        <empty></empty>\n"));
        QSettings::SettingsMap read;
        QVERIFY(readBack(text, read));
        QCOMPARE(read.keys(), QStringList(QStringLiteral("a/full")));
    }

    void numberedKeysKeepTheirStringOrder()
    {
        // As strings the numbers sort 1, 10, 11, 2, so value_10 is written ahead of value_2.
        // Counting to 11 brings in the two-digit numbers that show this.
        QSettings::SettingsMap map;
        for (int i = 1; i <= 11; ++i)
            map.insert(QStringLiteral("L/values/%1/centry").arg(i), QString::number(i));
        const QByteArray text = written(map);
        QVERIFY(text.indexOf("<value_10>") < text.indexOf("<value_2>"));
        QSettings::SettingsMap read;
        QVERIFY(readBack(text, read));
        QCOMPARE(read, map);
    }

    void elementsOutsideSettingsAreKeysToo()
    {
        QSettings::SettingsMap read;
        // A Settings element adds no part to the key even inside another element, so b becomes
        // "Root/b", while Root itself counts as a part.
        QVERIFY(readBack("<Root><a>1</a><Settings><b>2</b></Settings></Root>", read));
        QCOMPARE(read.keys(), QStringList({QStringLiteral("Root/a"), QStringLiteral("Root/b")}));
    }

    void parseErrorNamesItsLine()
    {
        QSettings::SettingsMap read;
        QVERIFY(!readBack("<?xml version=\"1.0\"?>\n<Settings>\n<a>1</a>\n<b>\n</c>\n</Settings>\n", read));
        QVERIFY2(xmlSettingsReadError.endsWith(QStringLiteral(" at line 5")), qPrintable(xmlSettingsReadError));
        // Entries read ahead of the error stay in the map, so a false result does not mean an
        // empty map.
        QCOMPARE(read.value(QStringLiteral("a")).toString(), QStringLiteral("1"));

        // The next read starts without the error.
        QVERIFY(readBack("<Settings/>", read));
        QVERIFY(xmlSettingsReadError.isEmpty());
    }

    void settingsReadAndWriteTheFileThroughTheFormat()
    {
        QTemporaryDir dir;
        const QSettings::Format format = xmlSettingsFormat();
        // A second call must give the same format again, as settings opened with another one would
        // not use the path set below.
        QCOMPARE(xmlSettingsFormat(), format);
        QSettings::setPath(format, QSettings::UserScope, dir.path());
        {
            // This object lives in its own block because its destructor writes the changed value
            // to the file before the next object is opened.
            QSettings settings(format, QSettings::UserScope, QStringLiteral("Completer"), QString());
            QCOMPARE(settings.fileName(), dir.filePath(QStringLiteral("Completer.xml")));
            settings.setValue(QStringLiteral("German/Case/Key"), 5);
        }
        QSettings settings(format, QSettings::UserScope, QStringLiteral("Completer"), QString());
        QCOMPARE(settings.value(QStringLiteral("German/Case/Key")).toInt(), 5);
        QVERIFY(!settings.contains(QStringLiteral("german/case/key")));
    }
};

WL_TEST_MAIN(TestXmlSettingsFormat)
#include "tst_xmlsettingsformat.moc"
