// The part of a long text a printout prints, and the note after it.

#include "diary/document/longtext.h"
#include "tests/support/testmain.h"

#include <QLocale>

class TestLongText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }

    void printed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        const QString words = QStringLiteral("Beton Schalung\n");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("at the bound") << words.repeated(LongText::MaxShown / words.size() + 1).left(LongText::MaxShown)
                                      << false;
        QTest::newRow("one over the bound") << QString(LongText::MaxShown + 1, QLatin1Char('x')) << true;
        QTest::newRow("huge") << words.repeated(200000) << true;
        // A character outside the basic plane at the cut, a pair of surrogates.
        QString pairs;
        while (pairs.size() < 2 * LongText::MaxShown)
            pairs += QString::fromUcs4(U"\U0001F3D7");
        QTest::newRow("pairs of surrogates") << pairs << true;
        pairs.prepend(QLatin1Char('a'));
        QTest::newRow("pairs of surrogates, shifted") << pairs << true;
    }

    // A text up to the bound prints whole; a longer one prints its start and the note naming its length and the
    // characters printed, never more than the bound and never half a character; printed again it stays so.
    void printed()
    {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        const QString printed = LongText::printed(text);
        QCOMPARE(LongText::printed(printed), printed);
        if (!cut) {
            QCOMPARE(printed, text);
            return;
        }
        QVERIFY(printed.size() <= LongText::MaxShown);
        const int note = printed.indexOf(QStringLiteral(" … [Gekürzt gedruckt: "));
        QVERIFY(note > LongText::MaxShown - 100);
        QCOMPARE(printed.left(note), text.left(note));
        QVERIFY(!printed.at(note - 1).isHighSurrogate());
        QCOMPARE(printed.mid(note), QStringLiteral(" … [Gekürzt gedruckt: Der Text hat %1 Zeichen, hier stehen die "
                                                   "ersten %2.]")
                                        .arg(QLocale().toString(text.size()), QLocale().toString(note)));
    }

    // A start of any length names the length of the whole text.
    void printedStart()
    {
        QCOMPARE(LongText::printedStart(QStringLiteral("Abdichtung Keller"), 10, 250000),
                 QStringLiteral("Abdichtung … [Gekürzt gedruckt: Der Text hat 250.000 Zeichen, hier stehen die ersten "
                                "10.]"));
        QCOMPARE(LongText::printedStart(QStringLiteral("Abdichtung"), 0, 10),
                 QStringLiteral(" … [Gekürzt gedruckt: Der Text hat 10 Zeichen, hier stehen die ersten 0.]"));
    }
};

WL_TEST_MAIN(TestLongText)
#include "tst_longtext.moc"
