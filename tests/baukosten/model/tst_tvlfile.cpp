/*
 * Checks how CBaukostenDoc writes and reads *.tvl files, byte for byte, and how it behaves when a
 * file or a save fails. Expected files are put together by small encoders here and compared with
 * what OnSaveDocument leaves on disk, so a mistake shared by the program's writer and reader still
 * shows. The table fileOrder lists the document's members in file order and drives both the
 * generated file and the field-by-field comparisons. Opening also runs the estimate, which
 * overwrites the region factor, so a file comes back unchanged only if its stored factor is the
 * one of its region. The tests share one temporary folder and give their files names of their own,
 * while the rows of one test write the same names again.
 */
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/model/detailpricing.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace {

// The *.tvl encodings, written independently of the archive classes.
QByteArray text(const QByteArray &cp1252)
{
    // One length byte: a longer text would be written with a longer length field.
    if (cp1252.size() >= 255)
        QTest::qFail(qPrintable(QStringLiteral("text of %1 bytes for one length byte").arg(cp1252.size())), __FILE__,
                     __LINE__);
    // The length goes in front as a single byte, so an empty text is one zero byte and "Planer"
    // takes 7 bytes. qFail only records the failure and the function still returns, here with a
    // length byte that does not fit.
    return char(cp1252.size()) + cp1252;
}

QByteArray int32(qint32 value)
{
    // The byte order is fixed to little endian whatever the host uses: 100 becomes 64 00 00 00.
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray int32s(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 value : values)
        bytes += int32(value);
    return bytes;
}

QByteArray real(double value)
{
    // The bits are copied into an integer of the same size because the byte order can be set on
    // integers, and a pointer cast between the two types would be undefined behaviour. 1.0 ends up
    // as six zero bytes followed by F0 3F.
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

// A new document's file up to its project name, and from its project place on.
QByteArray newDocumentHead()
{
    // The 13 zero bytes are the 13 empty texts from m_strGeometrie to m_strKonjunktur, one length
    // byte each. With the 52 bytes before them the region factor starts at offset 65 and the first
    // number of the Baugrube group at 73.
    return text("Einfamilienhaus") + int32s({0, 0, 0, 0, 0}) + text("5,0 %") + text("1,5 %") + int32(1)
           + QByteArray(13, '\0') + real(1.0)
           + int32s({0, 100, 0, 0, 0, 0, 0, 0})          // Baugrube
           + int32s({0, 100, 0, 0, 0, 0, 0, 0})          // Gründung
           + int32s({0, 100, 0, 100, 0, 0, 0, 0})        // Außenwände
           + int32s({0, 100, 0, 0, 100, 0, 100, 0, 0})   // Innenwände
           + int32s({0, 100, 0, 100, 0, 0, 0, 0})        // Decken
           + int32s({0, 100, 100, 100, 100, 0, 0, 0})    // Dächer
           + int32s({0, 100, 100, 100, 100, 100, 100})   // Technik
           + int32s({0, 1}) + text("5,0 %") + text("1,5 %") + int32s({0, 0, 100, 0, 100})
           + text("Mindestsatz") + text("HZ III") + text("6,0 %");
}

QByteArray newDocumentTail()
{
    // The two closing numbers are the region and the currency. Tests that patch a file count back
    // from its end: the region is 8 bytes before it, the currency 4, and the planner's text ends
    // where the region starts.
    return text("Projektort") + text("Bauherr") + text("Planer") + int32s({0, 1});
}

QByteArray newDocumentFile()
{
    return newDocumentHead() + text("Projektname") + newDocumentTail();
}

using Text = CString CBaukostenDoc::*;
using Number = int CBaukostenDoc::*;
using Real = double CBaukostenDoc::*;
using Field = std::variant<Text, Number, Real>;
using D = CBaukostenDoc;

// The fields of a *.tvl file in their order.
const std::vector<Field> fileOrder = {
    &D::m_strBauwerkstyp, &D::m_nGrundstueck, &D::m_nKellerflaeche, &D::m_nWohnflaeche, &D::m_nErschliessung,
    &D::m_nFreiflaechen, &D::m_strMakler, &D::m_strNotar, &D::m_bGrunderwerbsteuer, &D::m_strGeometrie,
    &D::m_strGeschosse, &D::m_strDachform, &D::m_strGrundrisse, &D::m_strGruendung, &D::m_strBaukonstruktion,
    &D::m_strFertigteile, &D::m_strWintergarten, &D::m_strGlasanteil, &D::m_strAusbau, &D::m_strZuwegung,
    &D::m_strLage, &D::m_strKonjunktur, &D::m_dRegionFaktor,
    &D::m_nBgMenge, &D::m_nBgBodenklasse, &D::m_bBgGrundwasser, &D::m_bBgNachbarbebauung,
    &D::m_bBgOhneFundamentgraeben, &D::m_bBgBodenLagern, &D::m_bBgDeckenhoehe, &D::m_nBgDeckenhoeheCm,
    &D::m_nGrMenge, &D::m_nGrBauweise, &D::m_bGrTiefgruendung, &D::m_bGrWuBeton, &D::m_bGrDaemmung,
    &D::m_bGrLeitungen, &D::m_bGrOhneFilterschicht, &D::m_nGrDaemmflaeche,
    &D::m_nAwMenge, &D::m_nAwGlasanteil, &D::m_bAwDrainage, &D::m_nAwVerspruenge, &D::m_bAwGrosseSteine,
    &D::m_bAwThermohaut, &D::m_nAwThermohautFlaeche, &D::m_bAwSonnenschutz,
    &D::m_nIwMenge, &D::m_nIwWandstaerken, &D::m_bIwLeichtbau, &D::m_nIwLeichtbauFlaeche, &D::m_nIwVerspruenge,
    &D::m_bIwGrosseSteine, &D::m_nIwTueren, &D::m_bIwKellerPutz, &D::m_nIwKellerPutzFlaeche,
    &D::m_nDeMenge, &D::m_nDeTreppen, &D::m_bDeOptimierbar, &D::m_nDeVerspruenge, &D::m_bDeFertigteile,
    &D::m_bDeHolzbalken, &D::m_nDeBodenbelagFlaeche, &D::m_bDeBodenbelag,
    &D::m_nDaMenge, &D::m_nDaKonstruktion, &D::m_nDaBelag, &D::m_nDaGauben, &D::m_nDaVerspruenge,
    &D::m_bDaUeberstand, &D::m_bDaSchraegen, &D::m_nDaSchraegenFlaeche,
    &D::m_nTeMenge, &D::m_nTeAbwasser, &D::m_nTeWaerme, &D::m_nTeLueftung, &D::m_nTeStrom, &D::m_nTeTelefon,
    &D::m_nTeEinbauten,
    &D::m_nNonGrundstueck, &D::m_bNonGrunderwerbsteuer, &D::m_strNonMakler, &D::m_strNonNotar,
    &D::m_nNonErschliessung, &D::m_nNonFreiflaechen, &D::m_nNonFreiflaechenQualitaet, &D::m_nNonAusstattung,
    &D::m_nNonAusstattungQualitaet, &D::m_strNonHonorarsatz, &D::m_strNonHonorarzone, &D::m_strNonNebenkosten,
    &D::m_strProjektname, &D::m_strProjektort, &D::m_strBauherr, &D::m_strPlaner, &D::m_nRegion, &D::m_nWaehrung,
};

// The yes/no boxes of the file and its currency, which hold 0 or 1.
const std::vector<Number> yesNoFields = {
    &D::m_bGrunderwerbsteuer, &D::m_bBgGrundwasser, &D::m_bBgNachbarbebauung, &D::m_bBgOhneFundamentgraeben,
    &D::m_bBgBodenLagern, &D::m_bBgDeckenhoehe, &D::m_bGrTiefgruendung, &D::m_bGrWuBeton, &D::m_bGrDaemmung,
    &D::m_bGrLeitungen, &D::m_bGrOhneFilterschicht, &D::m_bAwDrainage, &D::m_bAwGrosseSteine, &D::m_bAwThermohaut,
    &D::m_bAwSonnenschutz, &D::m_bIwLeichtbau, &D::m_bIwGrosseSteine, &D::m_bIwKellerPutz, &D::m_bDeOptimierbar,
    &D::m_bDeFertigteile, &D::m_bDeHolzbalken, &D::m_bDeBodenbelag, &D::m_bDaUeberstand, &D::m_bDaSchraegen,
    &D::m_bNonGrunderwerbsteuer, &D::m_nWaehrung,
};

// A value of its own for every field as far as the field allows: texts with a character outside
// ASCII, numbers of both signs, boxes alternating, sliders stepping through their ranges. The
// region is a real one with its own factor, since every open runs the estimate, which takes the
// factor from the region.
struct DistinctValues {
    // The index makes each text differ from the others, so two swapped texts are noticed. The ö
    // and ß take one byte each in code page 1252, so they also show whether the conversion is
    // right.
    static CString textAt(int index) { return CString(QStringLiteral("Feld %1 größer").arg(index)); }
    static qint32 numberAt(int index, Number member)
    {
        // The order of the checks matters: region, boxes and sliders are restricted when a file is
        // opened or estimated, and only what is left may take the free numbers at the end.
        if (member == &D::m_nRegion)
            return 2;
        if (std::find(yesNoFields.begin(), yesNoFields.end(), member) != yesNoFields.end())
            return index % 2;
        // Both ends of a slider's range belong to it, hence the + 1. A range of 10 to 14 has five
        // values, so index 23 would give 10 + 23 % 5 = 13.
        if (const std::optional<DetailPricing::SliderRange> slider = DetailPricing::SliderRangeOf(member))
            return slider->low + index % (slider->high - slider->low + 1);
        // Odd places get a positive number and even places a negative one: m_nWohnflaeche at index
        // 3 holds 1003, m_nKellerflaeche at index 2 holds -2.
        return index % 2 ? 1000 + index : -index;
    }
    // Has to be the factor that the estimate finds for region 2. With any other value the document
    // would hold a different factor after opening, and the file saved again would differ from the
    // one read.
    static double realAt() { return 1.08; }

    static QByteArray file()
    {
        // Walks fileOrder and encodes each field by its type, so a field added to the table gets
        // its place and its value here without further changes. Bytes() supplies the code page
        // 1252 form that text() expects.
        QByteArray bytes;
        for (int i = 0; i < int(fileOrder.size()); ++i) {
            if (std::holds_alternative<Text>(fileOrder[i]))
                bytes += text(textAt(i).Bytes());
            else if (const Number *member = std::get_if<Number>(&fileOrder[i]))
                bytes += int32(numberAt(i, *member));
            else
                bytes += real(realAt());
        }
        return bytes;
    }
};

QByteArray readAll(const QString &path)
{
    // A missing file and an empty one both give an empty array. Callers that need to tell them
    // apart must check for that themselves.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    // Opening with WriteOnly truncates, so a shorter file leaves no remains of a longer one
    // written under the same name before.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs the private slots as test functions in the order of their declaration and calls a
// slot ending in _data first to fetch the rows for the test of that name. The helpers stand
// outside the slots section so that they are not run as tests.
class TestTvlFile : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is deleted with its contents at the end. Files
    // therefore stay from one row of a test to the next.
    QTemporaryDir m_folder;

    QString pathOf(const QString &name) const { return m_folder.filePath(name); }

    QByteArray saved(CBaukostenDoc &doc, const QString &name)
    {
        // A failed save gives an empty array, which then fails the comparison with the expected
        // bytes. Callers that ignore the result notice a failure when they open the file.
        const QString path = pathOf(name);
        return doc.OnSaveDocument(path) ? readAll(path) : QByteArray();
    }

private slots:
    void localeOfThisRun()
    {
        // A locale that is not installed is silently not applied by the C library. Without this
        // check a run meant for German number formats would pass without having tested them.
        if (qgetenv("LC_ALL").startsWith("de_DE"))
            QVERIFY2(germanLocaleInEffect(), "LC_ALL=de_DE.UTF-8 did not reach the C library");
        else
            QVERIFY(!germanLocaleInEffect());
    }

    void fileOrderHoldsEveryStoredField()
    {
        // Guards the table against a lost or doubled entry. The counts give the size of a file
        // with empty texts: 25 + 71 * 4 + 8 = 317. The texts of a new document add 91 characters,
        // which makes 408.
        int texts = 0, numbers = 0, reals = 0;
        for (const Field &field : fileOrder) {
            texts += std::holds_alternative<Text>(field);
            numbers += std::holds_alternative<Number>(field);
            reals += std::holds_alternative<Real>(field);
        }
        QCOMPARE(texts, 25);
        QCOMPARE(numbers, 71);
        QCOMPARE(reals, 1);
        QCOMPARE(newDocumentFile().size(), 408);
    }

    // Empty texts and zeros only: one length byte per text, four bytes per number, eight for
    // the double.
    void emptyDocumentIs317Bytes()
    {
        // OnNewDocument is left out on purpose, as it would fill in the default texts and
        // percentages. The result is only saved, not opened again: its region factor is 0, and
        // such a factor is refused on opening.
        CBaukostenDoc doc;
        const QByteArray file = saved(doc, "leer.tvl");
        QCOMPARE(file.size(), 317);
        QCOMPARE(file, QByteArray(317, '\0'));
    }

    void newDocumentWritesTheFieldTable()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        const QByteArray file = saved(doc, "neu.tvl");
        QCOMPARE(file.size(), 408);
        // The literal is split because a hex escape takes every hex digit that follows, and the E
        // of the name would be read as part of the length byte. 0x0F is 15, the length of the
        // name.
        QVERIFY(file.startsWith("\x0F" "Einfamilienhaus"));
        QCOMPARE(file, newDocumentFile());
        QVERIFY(!doc.IsModified());
    }

    void textLengthPrefix_data()
    {
        // The rows stand on both sides of each change of form: one byte up to 254, then FF and two
        // bytes, then FF FF FF and four bytes.
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("254") << 254 << QByteArray("\xFE");
        // The size is passed explicitly because the prefix contains a zero byte, at which a plain
        // C string would end. After the FF, the two bytes FF 00 are 255 in little endian.
        QTest::newRow("255") << 255 << QByteArray("\xFF\xFF\x00", 3);
        QTest::newRow("65533") << 65533 << QByteArray("\xFF\xFD\xFF", 3);
        // 65534 would fit two bytes as FE FF, but FF FE FF is the mark of a wide text. The length
        // therefore moves on to the four-byte form one value earlier than its range demands.
        QTest::newRow("65534") << 65534 << QByteArray("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7);
    }

    // Long project names take the longer length forms, and read back whole.
    void textLengthPrefix()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, prefix);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        const QByteArray name(length, 'n');
        doc.m_strProjektname = CString::FromCp1252(name);
        const QByteArray file = saved(doc, "lang.tvl");
        // The prefix is joined by hand since text() handles one length byte only. The tail behind
        // it shows that the fields after a long text still land in their place.
        QCOMPARE(file, newDocumentHead() + prefix + name + newDocumentTail());

        CBaukostenDoc reread;
        QVERIFY(reread.OnOpenDocument(pathOf("lang.tvl")));
        QCOMPARE(reread.m_strProjektname.Bytes(), name);
    }

    // Every field comes from its place in the file and goes back to it.
    void roundTripKeepsEveryField()
    {
        const QString path = pathOf("alle.tvl");
        QVERIFY(writeAll(path, DistinctValues::file()));

        CBaukostenDoc doc;
        // The document starts with its defaults, so the open has to replace values that are
        // already there and not merely fill empty fields.
        QVERIFY(doc.OnNewDocument());
        QVERIFY(doc.OnOpenDocument(path));
        for (int i = 0; i < int(fileOrder.size()); ++i) {
            const QByteArray field = QByteArray::number(i);
            // member points to an entry of the table, which is itself a pointer to a member.
            // `doc.**member` is therefore `.*` applied to `*member`. The index is passed as the
            // failure message and tells which entry of fileOrder is wrong.
            if (const Text *member = std::get_if<Text>(&fileOrder[i]))
                QVERIFY2(doc.**member == DistinctValues::textAt(i), field);
            else if (const Number *member = std::get_if<Number>(&fileOrder[i]))
                QVERIFY2(doc.**member == DistinctValues::numberAt(i, *member), field);
            else
                QVERIFY2(doc.*std::get<Real>(fileOrder[i]) == DistinctValues::realAt(), field);
        }
        // Checks one text against literal bytes, independent of the conversion that both sides of
        // the loop above use. Planer is entry 94, counted from 0. The literal is split because the
        // e after \xDF is a hex digit.
        QCOMPARE(doc.m_strPlaner.Bytes(), QByteArray("Feld 94 gr\xF6\xDF" "er"));

        QCOMPARE(saved(doc, "wieder.tvl"), DistinctValues::file());
    }

    void roundTripOfAnEditedDocument()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_strBauwerkstyp = "Doppelhaus";
        doc.m_nWohnflaeche = 140;
        doc.m_strDachform = "Krüppelwalmdach";
        doc.m_nTeEinbauten = 116;
        doc.m_strNonHonorarzone = "HZ V";
        doc.m_strPlaner = "Müller & Söhne";
        doc.m_nRegion = 16;
        doc.m_nWaehrung = 0;
        // As after the settings dialog: the estimate takes the region's factor.
        doc.CalcSchnell();
        // Saving writes the factor as it stands. Without the estimate before it, this file would
        // hold region 16 with the factor 1.0 of a new document, while the reopened document would
        // save 0.98, and the last comparison would fail.
        const QByteArray first = saved(doc, "bearbeitet.tvl");

        CBaukostenDoc reread;
        QVERIFY(reread.OnNewDocument());
        QVERIFY(reread.OnOpenDocument(pathOf("bearbeitet.tvl")));
        QCOMPARE(reread.m_strDachform, CString("Krüppelwalmdach"));
        QCOMPARE(reread.m_strPlaner, CString("Müller & Söhne"));
        QCOMPARE(reread.m_dRegionFaktor, 0.98);
        // This text is not in fileOrder, so it cannot have been read from the file.
        QCOMPARE(reread.m_strSchnellTipp, CString("Geomet"));
        QCOMPARE(saved(reread, "nochmal.tvl"), first);
    }

    // The estimate runs on the values read; the quantity check and the plausibility report
    // are not part of the file and stay as they were.
    void openRunsTheEstimate_data()
    {
        QTest::addColumn<int>("quantityCheck");
        QTest::newRow("quantity check off") << 0;
        QTest::newRow("quantity check on") << 1;
    }

    void openRunsTheEstimate()
    {
        QFETCH(int, quantityCheck);
        CBaukostenDoc source;
        QVERIFY(source.OnNewDocument());
        source.m_nWohnflaeche = 100;
        saved(source, "haus.tvl");

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Both members are set before opening to values that the checks at the end can recognise;
        // a reset or a new report during the open would change them.
        doc.m_bMengenpruefung = quantityCheck;
        doc.m_strPruefung = "Bericht";
        QVERIFY(doc.OnOpenDocument(pathOf("haus.tvl")));

        // The amounts are compared as text, so they must come out with a decimal comma and a point
        // between thousands in whichever locale the tests run.
        QCOMPARE(doc.m_strSchnellBaukosten, CString("117.825,43 EUR"));
        QCOMPARE(doc.m_strSchnellGesamt, CString("140.212,27 EUR"));
        QCOMPARE(doc.m_strRegion, CString("Durchschnitt"));
        QCOMPARE(doc.m_strSchnellTipp, CString("Geomet"));
        QVERIFY(!doc.IsModified());
        QCOMPARE(doc.m_bMengenpruefung, quantityCheck);
        QCOMPARE(doc.m_strPruefung, CString("Bericht"));
    }

    // The region read decides the factor; the factor stored is overwritten by the estimate.
    void regionOutsideTheTableOpensAsAverage()
    {
        QByteArray file = newDocumentFile();
        // The region is the last number but one: 408 - 8 = 400.
        const int regionOffset = file.size() - 8;
        qToLittleEndian<qint32>(17, file.data() + regionOffset);
        // Finds the factor by its bytes. The zero bytes of the empty texts in front of it cannot
        // cause an earlier match, because the pattern ends in F0 3F. The patched 1.5 has to be a
        // value the reader accepts, or the file would be refused before the estimate replaces it.
        const int factorOffset = newDocumentFile().indexOf(real(1.0));
        file.replace(factorOffset, 8, real(1.5));
        QVERIFY(writeAll(pathOf("region.tvl"), file));

        CBaukostenDoc doc;
        QVERIFY(doc.OnOpenDocument(pathOf("region.tvl")));
        QCOMPARE(doc.m_nRegion, 17);
        QCOMPARE(doc.m_strRegion, CString("Durchschnitt"));
        QCOMPARE(doc.m_dRegionFaktor, 1.0);
    }

    // A text code page 1252 holds keeps its bytes; any other goes in the archive's wide form, which
    // older readers take too. Either opens again as typed.
    void projectTextsKeepTheirCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("Umlaute") << QStringLiteral("Köln") << QByteArray("\x04K\xF6ln");
        // FF FE FF marks the wide form, 05 counts characters and not bytes, and each character
        // follows as two bytes, low byte first: Α is U+0391, hence 91 03. That makes 3 + 1 + 5 * 2
        // = 14 bytes.
        QTest::newRow("griechisch") << QStringLiteral("Αθήνα")
                                    << QByteArray("\xFF\xFE\xFF\x05\x91\x03\xB8\x03\xAE\x03\xBD\x03\xB1\x03", 14);
        // Code page 1252 has the ß but not the Ω. One such character puts the whole text into the
        // wide form, so the ß is stored as DF 00.
        QTest::newRow("gemischt") << QStringLiteral("Ωß")
                                  << QByteArray("\xFF\xFE\xFF\x02\xA9\x03\xDF\x00", 8);
    }

    void projectTextsKeepTheirCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, stored);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_strProjektort = CString(typed);
        const QByteArray file = saved(doc, "ort.tvl");
        QByteArray expected = newDocumentFile();
        const int place = text("Projektort").size();
        // The search includes the length byte, and the replacement may be longer or shorter than
        // the 11 bytes it takes out, since the texts carry their own lengths and nothing in the
        // file refers to offsets.
        const int at = expected.indexOf(text("Projektort"));
        QVERIFY(at > 0);
        expected.replace(at, place, stored);
        QCOMPARE(file, expected);

        CBaukostenDoc reread;
        QVERIFY(reread.OnNewDocument());
        QVERIFY(reread.OnOpenDocument(pathOf("ort.tvl")));
        QCOMPARE(reread.m_strProjektort.ToQString(), typed);
        // The reread text must choose the same form again, so that opening and saving does not
        // alter the file.
        QCOMPARE(saved(reread, "ort-wieder.tvl"), file);
    }

    void wideTextsAreRead()
    {
        // The program would save this name in the one-byte form, as code page 1252 holds all of
        // it. The wide form is built by hand to show that the reader goes by the mark and not by
        // the characters.
        QByteArray wide("\xFF\xFE\xFF\x06", 4);
        // The high byte is wrapped in a QByteArray because adding two char values would give a
        // number instead of two bytes. ü is U+00FC and becomes FC 00.
        for (QChar c : QStringLiteral("Müller"))
            wide += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
        QByteArray file = newDocumentFile();
        const int planer = text("Planer").size();
        // The planner's text starts 8 + 7 bytes before the end, at 408 - 15 = 393.
        file.replace(file.size() - 8 - planer, planer, wide);
        QVERIFY(writeAll(pathOf("breit.tvl"), file));

        CBaukostenDoc doc;
        QVERIFY(doc.OnOpenDocument(pathOf("breit.tvl")));
        QCOMPARE(doc.m_strPlaner, CString("Müller"));
        // An untouched document has currency 0, so the 1 comes from the file. It is read after the
        // wide text and shows that the reader consumed exactly the bytes of that text.
        QCOMPARE(doc.m_nWaehrung, 1);
    }

    // An unreadable percentage counts as none: the file opens and its estimate shows.
    void unreadableBrokerTextOpens()
    {
        CBaukostenDoc source;
        QVERIFY(source.OnNewDocument());
        source.m_strMakler = "x";
        source.m_nGrundstueck = 100000;
        saved(source, "makler.tvl");

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        QVERIFY(doc.OnOpenDocument(pathOf("makler.tvl")));
        QCOMPARE(doc.m_strMakler, CString("x"));
        QCOMPARE(doc.m_strSchnellMakler, CString("0,00 EUR"));
        // The notary's share still counts: the default of 1,5 % on 100000 is 1500. Only the text
        // that cannot be read drops out.
        QCOMPARE(doc.m_strSchnellNotar, CString("1.500,00 EUR"));
        QVERIFY(!doc.IsModified());
    }

    void unreadableFileLeavesTheDocument_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("message");
        // The framework's line, then the file and what is wrong with it.
        const QString cut = QStringLiteral("Die Datei endet vorzeitig.");
        const QString foreign = QStringLiteral("Die Datei ist beschädigt oder keine Baukosten-Datei (*.tvl).");
        // Byte 100 lies inside a number: the Baugrube group starts at 73, six whole numbers reach
        // to 97, and three bytes of m_bBgDeckenhoehe are left.
        QTest::newRow("cut after 100 bytes") << "cut" << false << cut;
        QTest::newRow("cut after 100 bytes, modified") << "cut" << true << cut;
        QTest::newRow("cut inside the last number") << "last" << false << cut;
        QTest::newRow("empty") << "empty" << true << QStringLiteral("Die Datei ist leer.");
        // The prefix put in front for this row, FF F0 FF, announces a text of 65520 bytes, far
        // more than the file has.
        QTest::newRow("first text longer than the file") << "long text" << false << foreign;
        // The E at the start is read as a length of 69, which the 540 bytes of this file easily
        // cover. The file has to be recognised as foreign by what follows.
        QTest::newRow("a text file") << "text" << false << foreign;
        QTest::newRow("a box of 2") << "box" << false << foreign;
        // No text is expected here, so the test checks only that one box appeared.
        QTest::newRow("missing") << "missing" << false << QString();
    }

    // The document keeps what it held, under its name and path, with its modified flag: a
    // later save must not write one file's values over another.
    void unreadableFileLeavesTheDocument()
    {
        QFETCH(QString, damage);
        QFETCH(bool, modified);
        QFETCH(QString, message);

        const QString goodPath = pathOf("gut.tvl");
        QVERIFY(writeAll(goodPath, DistinctValues::file()));
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        QVERIFY(doc.OnOpenDocument(goodPath));
        // Opening through OnOpenDocument alone does not give the document the path in MFC; the
        // framework's caller does that afterwards. The false keeps the file out of the list of
        // recent files.
        doc.SetPathName(goodPath, false);
        // Has to come after the open, which clears the flag.
        doc.SetModifiedFlag(modified);
        const CString results = doc.m_strSchnellGesamt + doc.m_strSchnellTipp;

        // Its values differ from those of the good file, so a value taken over before the reader
        // reaches the damage shows in the comparisons.
        CBaukostenDoc other;
        QVERIFY(other.OnNewDocument());
        other.m_nWohnflaeche = 100;
        const QByteArray otherFile = saved(other, "anders.tvl");
        // The rows share this name. The row for a missing file must therefore delete what the row
        // before it wrote.
        const QString badPath = pathOf("kaputt.tvl");
        if (damage == "cut")
            QVERIFY(writeAll(badPath, otherFile.left(100)));
        else if (damage == "last")
            QVERIFY(writeAll(badPath, otherFile.left(otherFile.size() - 1)));
        else if (damage == "empty")
            QVERIFY(writeAll(badPath, QByteArray()));
        else if (damage == "long text")
            QVERIFY(writeAll(badPath, "\xFF\xF0\xFF" + otherFile));
        else if (damage == "text")
            QVERIFY(writeAll(badPath, QByteArray("Einkaufsliste: Milch, Brot\n").repeated(20)));
        else if (damage == "box")
            QVERIFY(writeAll(badPath, otherFile.left(otherFile.size() - 4) + QByteArray("\x02\0\0\0", 4)));
        else
            QFile::remove(badPath);

        tests::ScriptedDialogs dialogs;
        // One answer is prepared for the one box expected; the count below confirms that there was
        // no second.
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!doc.OnOpenDocument(badPath));

        QCOMPARE(dialogs.calls().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Unerwartetes Dateiformat.\nDatei: %1\n%2").arg(badPath, message));
        QCOMPARE(doc.GetPathName(), goodPath);
        QCOMPARE(doc.GetTitle(), CString("gut.tvl"));
        QCOMPARE(doc.IsModified(), modified);
        QCOMPARE(doc.m_strSchnellGesamt + doc.m_strSchnellTipp, results);
        // Comes last because a successful save clears the modified flag checked above.
        QCOMPARE(saved(doc, "gerettet.tvl"), DistinctValues::file());
    }

    // A number the program cannot hold is refused as a damaged file is, and the document stays as it was; the
    // ends of a slider's range and of the boxes open.
    void numbersOutOfRangeAreRefused_data()
    {
        QTest::addColumn<int>("field"); // index into fileOrder
        // One column serves both the whole numbers and the region factor. A double holds each
        // 32-bit integer exactly, so nothing is lost when the test converts it back.
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("opens");
        // Rows name the member and not a number, so they stay right if fileOrder changes. A member
        // missing from the table would give the index one past its end.
        const auto at = [](Field field) { return int(std::find(fileOrder.begin(), fileOrder.end(), field) - fileOrder.begin()); };
        QTest::newRow("slider at its low end") << at(&D::m_nBgBodenklasse) << 86.0 << true;
        QTest::newRow("slider at its high end") << at(&D::m_nNonAusstattungQualitaet) << 320.0 << true;
        QTest::newRow("slider above its range") << at(&D::m_nBgBodenklasse) << 117.0 << false;
        QTest::newRow("slider below its range") << at(&D::m_nNonAusstattungQualitaet) << 31.0 << false;
        // Five of them multiply to a factor of 4e36 per cent.
        QTest::newRow("slider at the top of int") << at(&D::m_nTeWaerme) << 2147483647.0 << false;
        QTest::newRow("box ticked") << at(&D::m_bGrWuBeton) << 1.0 << true;
        QTest::newRow("box neither 0 nor 1") << at(&D::m_bGrWuBeton) << 2.0 << false;
        QTest::newRow("box below 0") << at(&D::m_bNonGrunderwerbsteuer) << -1.0 << false;
        QTest::newRow("currency 2") << at(&D::m_nWaehrung) << 2.0 << false;
        // Amounts and quantities are whatever was typed, any whole number the file holds.
        QTest::newRow("quantity below 0") << at(&D::m_nAwMenge) << -5.0 << true;
        QTest::newRow("living area below 0") << at(&D::m_nWohnflaeche) << -1.0 << true;
        QTest::newRow("living area of seven digits") << at(&D::m_nWohnflaeche) << 1000000.0 << true;
        QTest::newRow("land price of ten digits") << at(&D::m_nNonGrundstueck) << 1500000000.0 << true;
        QTest::newRow("largest land price") << at(&D::m_nGrundstueck) << 2147483647.0 << true;
        QTest::newRow("smallest quantity") << at(&D::m_nDaMenge) << -2147483648.0 << true;
        QTest::newRow("cellar height reduction below 0") << at(&D::m_nBgDeckenhoeheCm) << -10.0 << true;
        // Unlike a slider or a box, the region has no range that is checked on opening; the
        // estimate treats a number outside its table as the average.
        QTest::newRow("region outside the table") << at(&D::m_nRegion) << 40.0 << true;
        QTest::newRow("region factor of the table") << at(&D::m_dRegionFaktor) << 1.21 << true;
        // The stored factor is checked although the estimate replaces it anyway.
        QTest::newRow("region factor 0") << at(&D::m_dRegionFaktor) << 0.0 << false;
        QTest::newRow("region factor huge") << at(&D::m_dRegionFaktor) << 9.9e21 << false;
        // Not-a-number is neither below nor above any limit. A check that asks only whether the
        // value is too small or too large would let it pass.
        QTest::newRow("region factor not a number") << at(&D::m_dRegionFaktor) << std::nan("") << false;
    }

    void numbersOutOfRangeAreRefused()
    {
        QFETCH(int, field);
        QFETCH(double, value);
        QFETCH(bool, opens);
        CBaukostenDoc source;
        QVERIFY(source.OnNewDocument());
        // The value goes straight into the member and is saved as it stands, since the range is
        // checked on opening and not on saving.
        if (const Number *member = std::get_if<Number>(&fileOrder[size_t(field)]))
            source.**member = int(value);
        else
            source.*std::get<Real>(fileOrder[size_t(field)]) = value;
        saved(source, "bereich.tvl");

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // The file holds 0 for this field unless the row sets it, so 140 after a refused open
        // shows that the document kept its own value.
        doc.m_nWohnflaeche = 140;
        tests::ScriptedDialogs dialogs;
        if (!opens)
            dialogs.answer(QMessageBox::Ok);
        QCOMPARE(doc.OnOpenDocument(pathOf("bereich.tvl")), opens);
        QCOMPARE(dialogs.calls().size(), opens ? 0 : 1);
        if (!opens) {
            QCOMPARE(dialogs.last().message.text,
                     QStringLiteral("Unerwartetes Dateiformat.\nDatei: %1\nDie Datei ist beschädigt oder keine "
                                    "Baukosten-Datei (*.tvl).")
                         .arg(pathOf("bereich.tvl")));
            QCOMPARE(doc.m_nWohnflaeche, 140);
        }
    }

    // Every file a version of the program writes opens with what it holds, without a box: typed fields at the
    // largest and the smallest number of the file, the fuzz corpus' huge and cancelling quantities and a file
    // of the previous version. Saved again, each is the same file, field by field.
    void filesOfEveryVersionOpen_data()
    {
        QTest::addColumn<QString>("file"); // none: every typed field at `typed`, saved here
        QTest::addColumn<qint32>("typed");
        QTest::newRow("typed fields at the largest") << QString() << std::numeric_limits<qint32>::max();
        QTest::newRow("typed fields at the smallest") << QString() << std::numeric_limits<qint32>::min();
        QTest::newRow("insulation of 2e9") << "tvl-corpus/daemmflaeche-2e9.tvl" << 0;
        QTest::newRow("quantities that cancel") << "tvl-corpus/mengen-heben-sich-auf.tvl" << 0;
        QTest::newRow("previous version") << "previous-version/haus-grundstueck-999999999.tvl" << 0;
        QTest::newRow("areas of 2e9 in DM") << "previous-version/flaechen-2e9.tvl" << 0;
    }

    void filesOfEveryVersionOpen()
    {
        QFETCH(QString, file);
        QFETCH(qint32, typed);
        QString path = QStringLiteral(TEST_DATA "/") + file;
        QByteArray expected = readAll(path);
        std::vector<Number> typedFields;
        if (file.isEmpty()) {
            // Picks the numbers that a user types: what is left after taking out the region, the
            // sliders, the boxes and the currency, whose ranges the extreme values would leave or
            // whose meaning they would change.
            for (const Field &field : fileOrder) {
                const Number *member = std::get_if<Number>(&field);
                if (member && *member != &D::m_nRegion && !DetailPricing::SliderRangeOf(*member)
                    && std::find(yesNoFields.begin(), yesNoFields.end(), *member) == yesNoFields.end())
                    typedFields.push_back(*member);
            }
            CBaukostenDoc source;
            QVERIFY(source.OnNewDocument());
            for (Number member : typedFields)
                source.*member = typed;
            expected = saved(source, "getippt.tvl");
            path = pathOf("getippt.tvl");
        }
        // Catches a test file that is not there, so that the failure points to the file and not to
        // the open.
        QVERIFY(!expected.isEmpty());

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // No answer is prepared, as no box may appear.
        tests::ScriptedDialogs dialogs;
        QVERIFY(doc.OnOpenDocument(path));
        QVERIFY(dialogs.calls().isEmpty());
        // The list is empty for the rows with a stored file; for those the byte comparison below
        // does the checking.
        for (Number member : typedFields)
            QCOMPARE(doc.*member, typed);
        QCOMPARE(saved(doc, "wieder.tvl"), expected);
    }

    void failedSaveKeepsTheDocumentModified()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_nWohnflaeche = 100;
        doc.CalcSchnell();

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        // The folder "fehlt" does not exist, so the file cannot be created. This needs no special
        // file permissions, which would not stop a run with administrator rights.
        QVERIFY(!doc.OnSaveDocument(pathOf("fehlt/haus.tvl")));
        QCOMPARE(dialogs.calls().size(), 1);
        QVERIFY(doc.IsModified());
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
WL_TEST_MAIN(TestTvlFile)
#include "tst_tvlfile.moc"
