#include "platform/gdi/cfont.h"
#include "platform/gdi/crecordingdc.h"
#include "platform/gdi/textrow.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>

namespace {

// The pieces as "line: text left..right".
QStringList described(const QVector<TextRow::Piece> &pieces)
{
    QStringList lines;
    for (const TextRow::Piece &piece : pieces)
        lines << QStringLiteral("%1: %2 %3..%4").arg(piece.line).arg(piece.text.ToQString()).arg(piece.left).arg(piece.right);
    return lines;
}

} // namespace

// A line of texts measured in twips with a 10-point Arial, from x 2000 to x 8580.
class TestTextRow : public QObject
{
    Q_OBJECT

private:
    CRecordingDC m_dc;
    CFont m_font;

    int width(const char *text) const { return m_dc.GetTextExtent(text).cx; }

private slots:
    void initTestCase()
    {
        m_dc.SetMapMode(MM_TWIPS);
        m_font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                          PROOF_QUALITY, FF_ROMAN, "Arial");
        m_dc.SelectObject(&m_font);
    }

    // Texts that keep their distance stay where they are placed, on the row's own line.
    void textsApartStayOnTheLine()
    {
        TextRow row(&m_dc, 2000, 8580, 20);
        QCOMPARE(described(row.PlaceLeft("Honorarzone:", 2000)),
                 QStringList{QStringLiteral("0: Honorarzone: 2000..%1").arg(2000 + width("Honorarzone:"))});
        QCOMPARE(described(row.PlaceRight("Zone III", 8580)),
                 QStringList{QStringLiteral("0: Zone III %1..8580").arg(8580 - width("Zone III"))});
        QCOMPARE(row.LineCount(), 1);
    }

    // A value that would print over its caption stands a line lower at its own place; the texts after it follow
    // it there, never back above it.
    void textMeetingTheOneBeforeGoesALineLower()
    {
        TextRow row(&m_dc, 2000, 8580, 20);
        row.PlaceLeft("Honorarsatz:", 6300);
        const QVector<TextRow::Piece> rate = row.PlaceRight("Dreiviertelsatz", 8580);
        QCOMPARE(described(rate),
                 QStringList{QStringLiteral("1: Dreiviertelsatz %1..8580").arg(8580 - width("Dreiviertelsatz"))});
        QCOMPARE(rate.first().x, 8580 - width("Dreiviertelsatz"));
        QCOMPARE(row.PlaceLeft("Zone", 2000).first().line, 1);
        QCOMPARE(row.LineCount(), 2);
    }

    // Blanks at a text's ends take no room, nor does an empty text, which stays on the line before it.
    void blanksTakeNoRoom()
    {
        TextRow row(&m_dc, 2000, 8580, 20);
        const QVector<TextRow::Piece> text = row.PlaceLeft("betragen brutto       ", 2000);
        QCOMPARE(text.first().right, 2000 + width("betragen brutto"));
        QCOMPARE(row.PlaceLeft("3.986 EUR", 2000 + width("betragen brutto") + 20).first().line, 0);
        QCOMPARE(row.PlaceRight(CString(), 8580).first().line, 0);
        QCOMPARE(row.PlaceRight("Ende", 8580).first().line, 0);
    }

    // A text wider than the room from its place breaks between its words into lines below one another.
    void textWiderThanTheRowBreaksIntoLines()
    {
        TextRow row(&m_dc, 2000, 8580, 20);
        const CString project("Projekt: Neubau eines Wohn- und Geschäftshauses mit Tiefgarage und Kindertagesstätte "
                              "an der Brückenstraße, Brückenstraße 112 bis 118, Hinterhaus Aufgang C");
        const QVector<TextRow::Piece> lines = row.PlaceLeft(project, 2000);
        QVERIFY(lines.size() >= 2);
        QStringList words;
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines.at(i).line, i);
            QCOMPARE(lines.at(i).x, 2000);
            QVERIFY(lines.at(i).right <= 8580);
            words << lines.at(i).text.ToQString();
        }
        QCOMPARE(words.join(QLatin1Char(' ')), project.ToQString());
        // The date finds room after the last line, right-aligned.
        const QVector<TextRow::Piece> date = row.PlaceRight("1.4.2014", 8580);
        QCOMPARE(date.first().line, lines.last().right + 20 <= 8580 - width("1.4.2014") ? lines.size() - 1
                                                                                          : lines.size());
    }

    // Given a limit, a text takes at most that many lines, each within the room; where text is left out, the last
    // line ends in "…". A text that fits is placed whole.
    void aLimitKeepsATextToItsLinesAndRoom_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        const QString sentence = QStringLiteral("Neubau eines Wohn- und Geschäftshauses ");
        QTest::newRow("fits") << sentence.trimmed() << 1 << false;
        QTest::newRow("a megabyte of words") << sentence.repeated((1 << 20) / sentence.size()) << 3 << true;
        QTest::newRow("a word of a megabyte") << QString(1 << 20, QLatin1Char('X')) << 3 << true;
        QTest::newRow("words, then a long word")
            << sentence + QString(1 << 16, QLatin1Char('X')) + QStringLiteral(" Ende") << 3 << true;
    }

    void aLimitKeepsATextToItsLinesAndRoom()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        for (const bool right : {false, true}) {
            TextRow row(&m_dc, 2000, 8580, 20);
            const QVector<TextRow::Piece> pieces = right ? row.PlaceRight(CString(text), 8580, 3)
                                                         : row.PlaceLeft(CString(text), 2000, 3);
            QCOMPARE(pieces.size(), lines);
            QCOMPARE(row.LineCount(), lines);
            bool marked = false;
            for (const TextRow::Piece &piece : pieces) {
                QVERIFY2(piece.left >= 2000 && piece.right <= 8580, qPrintable(described({piece}).first()));
                marked = marked || piece.text.ToQString().endsWith(QChar(0x2026));
            }
            QCOMPARE(marked, cut);
            QVERIFY(text.startsWith(pieces.first().text.ToQString().remove(QChar(0x2026))));
        }
    }
    // A separator after a word that fills the room goes to the next line with the word's last letters, never onto
    // a line of its own: a street as long as the room, or one of 60 letters, with a place after it.
    void separatorsStayWithTheTextBeforeThem_data()
    {
        QTest::addColumn<QString>("street");
        QString fills;
        while (width(qPrintable(fills + QLatin1Char('m'))) <= 6580)
            fills += QLatin1Char('m');
        QTest::newRow("as long as the room") << fills;
        QTest::newRow("60 letters") << QStringLiteral("Grundstückszufahrtsstraßenverlängerungsabschnittsnummerierung").left(60);
    }

    void separatorsStayWithTheTextBeforeThem()
    {
        QFETCH(QString, street);
        const QString project = QStringLiteral("Projekt: Neubau, ") + street + QStringLiteral(", Köln");
        for (const int maxLines : {0, 8}) {
            TextRow row(&m_dc, 2000, 8580, 20);
            const QVector<TextRow::Piece> pieces = row.PlaceLeft(CString(project), 2000, maxLines);
            QString joined;
            for (const TextRow::Piece &piece : pieces) {
                const QString text = piece.text.ToQString();
                QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\w"))), qPrintable(described(pieces).join('|')));
                QVERIFY(piece.right <= 8580);
                joined += text;
            }
            QCOMPARE(joined.remove(QLatin1Char(' ')), QString(project).remove(QLatin1Char(' ')));
        }
    }

    // A word wider than the room breaks inside, each piece within the room, and no letter is lost, with a limit of
    // lines or without one, placed from the left or the right.
    void aWordWiderThanTheRoomBreaksInside_data()
    {
        QTest::addColumn<QString>("text");
        const QString greek = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ").repeated(3).left(60);
        QTest::newRow("60 Greek letters") << greek;
        QTest::newRow("a German compound")
            << QStringLiteral("Projekt: Brandschutzflächenauflagerunterkonstruktionsverstärkungsbemessungs"
                              "nachweisführungsprüfungsgesellschaft, Hauptstraße 1, Köln");
        QTest::newRow("Greek city eight times") << QStringLiteral("Θεσσαλονίκη").repeated(8);
        QTest::newRow("between words") << QStringLiteral("Projekt: ") + greek + QStringLiteral(", ") + greek;
    }

    void aWordWiderThanTheRoomBreaksInside()
    {
        QFETCH(QString, text);
        QString letters = text;
        letters.remove(QLatin1Char(' '));
        for (const int limit : {0, 8}) {
            for (const bool right : {false, true}) {
                TextRow row(&m_dc, 2000, 8580, 20);
                const QVector<TextRow::Piece> pieces = right ? row.PlaceRight(CString(text), 8580, limit)
                                                             : row.PlaceLeft(CString(text), 2000, limit);
                QString placed;
                for (const TextRow::Piece &piece : pieces) {
                    QVERIFY2(piece.left >= 2000 && piece.right <= 8580, qPrintable(described({piece}).first()));
                    placed += piece.text.ToQString();
                }
                placed.remove(QLatin1Char(' '));
                QCOMPARE(placed, letters);
                QCOMPARE(row.LineCount(), pieces.size());
            }
        }
    }
};

WL_TEST_MAIN(TestTextRow)
#include "tst_textrow.moc"
