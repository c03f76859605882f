/*
 * Checks the byte layout of the four kinds of document file in both directions. The helpers text,
 * number, int32 and header put the expected bytes together by hand, while storeDocument and
 * loadDocument run the real classes over files in a temporary folder. A file holds the record with
 * its class header, then the currency, then four project texts and, for the cost estimate, four
 * binary prices. Writer and reader have to keep this order, as nothing in the bytes marks where
 * one part ends. Many sizes and offsets below are sums of field lengths, so a changed field moves
 * several of them.
 */
#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/carchiveexception.h"
#include "platform/mfc-core/cfile.h"
#include "ramvero/app/swaehrunginf.h"
#include "ramvero/documents/archivedouble.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "ramvero/documents/cdatahonorar.h"
#include "ramvero/documents/cdataverkauf.h"
#include "ramvero/documents/cdatavermietung.h"
#include "ramvero/documents/sprojektangaben.h"
#include "ramvero/documents/szeilenpreise.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <functional>

namespace {

enum FileType { Baukosten, Honorar, Verkauf, Vermietung };

// The document file formats, written independently of the archive classes.
QByteArray text(const QByteArray &cp1252)
{
    // A length below 255 takes one byte: "EUR" becomes 03 45 55 52 and an empty text is the single
    // byte 00. Longer texts have another prefix, see projectNamePrefixes_data, so they must not go
    // through this helper.
    return char(cp1252.size()) + cp1252;
}

QByteArray number(double value)
{
    // Numbers are kept as text with a point and six decimals, so 3.5 becomes 08 and "3.500000". A
    // number with one digit before the point takes nine bytes, which the size sums below count on.
    return text(QByteArray::number(value, 'f', 6));
}

QByteArray int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    // The low byte comes first whatever the host's byte order is: 60 becomes 3c 00 00 00.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray header(quint16 schema, const QByteArray &className)
{
    // Tag FFFF, schema and name length are 16 bits each, then the name follows without a
    // terminator. That makes 20 bytes for CDataBaukosten, 18 for CDataHonorar and CDataVerkauf and
    // 21 for CDataVermietung.
    QByteArray bytes(6, '\0');
    qToLittleEndian<quint16>(0xFFFF, bytes.data());
    qToLittleEndian<quint16>(schema, bytes.data() + 2);
    qToLittleEndian<quint16>(quint16(className.size()), bytes.data() + 4);
    return bytes + className;
}

// Name, title, factor, ID and flag of a default currency: 1 + 1 + 9 + 4 + 4 = 19 bytes.
const QByteArray emptyCurrency = text("") + text("") + number(0) + int32(0) + int32(0);
// Four empty texts, each just its zero length byte.
const QByteArray emptyProject = QByteArray(4, '\0');

// One document's parts, as the documents keep them.
struct DocumentParts {
    // Owned here, so a record reached through a temporary DocumentParts lives only until the end
    // of that statement.
    std::unique_ptr<CObject> record;
    SWaehrungInf currency;
    SProjektAngaben project;
    // Read for Baukosten only; for the other types it stays as constructed.
    SZeilenPreise prices;
};

// Gives the class that loadDocument expects in a file and that emptyRecord creates. emptyRecord
// dereferences the result, so a new FileType needs its case here.
const CRuntimeClass *recordClass(FileType type)
{
    switch (type) {
    case Baukosten:
        return RUNTIME_CLASS(CDataBaukosten);
    case Honorar:
        return RUNTIME_CLASS(CDataHonorar);
    case Verkauf:
        return RUNTIME_CLASS(CDataVerkauf);
    case Vermietung:
        return RUNTIME_CLASS(CDataVermietung);
    }
    return nullptr;
}

} // namespace

// Needed for FileType in addColumn and QFETCH. It specialises a Qt template, so it stands outside
// the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(FileType)

class TestDocumentFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    int m_fileNumber = 0;

    // The number goes up before it is used, so no two calls share a file; the first is file1.bin.
    QString nextPath() { return m_folder.filePath(QStringLiteral("file%1.bin").arg(++m_fileNumber)); }

    // Hands an archive on a new file to the callback and returns the bytes the file holds
    // afterwards. The CFile is closed before a second handle reads the file back.
    QByteArray store(const std::function<void(CArchive &)> &write)
    {
        const QString path = nextPath();
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        write(archive);
        file.Close();
        QFile written(path);
        written.open(QIODevice::ReadOnly);
        return written.readAll();
    }

    // Writes a whole document file: record, currency, project texts and, for the cost file, the
    // four row prices.
    QByteArray storeDocument(CObject &record, const SWaehrungInf &currency = SWaehrungInf(),
                             const SProjektAngaben &project = SProjektAngaben(),
                             const SZeilenPreise &prices = SZeilenPreise())
    {
        return store([&](CArchive &archive) {
            archive.WriteObject(record);
            currency.Write(archive);
            project.Write(archive);
            // This condition has to agree with the one at the end of loadDocument. Otherwise the
            // reader would look for 32 bytes that are not there, or leave them unread.
            if (record.IsKindOf(RUNTIME_CLASS(CDataBaukosten)))
                prices.Write(archive);
        });
    }

    DocumentParts loadDocument(const QByteArray &bytes, FileType type)
    {
        const QString path = nextPath();
        QFile input(path);
        input.open(QIODevice::WriteOnly);
        input.write(bytes);
        input.close();
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        DocumentParts parts;
        // A file with another class, schema or tag raises CArchiveException here. loadDocument
        // does not catch it, which unexpectedFormats relies on.
        parts.record = archive.ReadObject(recordClass(type));
        parts.currency.Read(archive);
        parts.project.Read(archive);
        if (type == Baukosten)
            parts.prices.Read(archive);
        return parts;
    }

    static std::unique_ptr<CObject> emptyRecord(FileType type) { return std::unique_ptr<CObject>(recordClass(type)->CreateObject()); }

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void emptyDocuments_data()
    {
        QTest::addColumn<FileType>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("start");
        // The start is spelled out instead of built by header: FFFF, schema 7, name length 14,
        // then the name "CDataBaukosten".
        QTest::newRow("rbk") << Baukosten << 408 << QByteArray::fromHex("FFFF07000E0043446174614261756B6F7374656E");
        // 18 bytes of header, 25 numbers of 9 bytes, 19 for the currency and 4 for the project
        // texts make 266.
        QTest::newRow("rhn") << Honorar << 266 << header(2, "CDataHonorar");
        // The record body takes 109 bytes: three numbers (27), a rate (4), four usage rows of
        // text, share and price (4 x 14 = 56), two numbers (18) and a second rate (4). With 18 +
        // 19 + 4 around it that is 150. The rental file has the same body and a class name three
        // letters longer, hence 153.
        QTest::newRow("rvk") << Verkauf << 150 << header(4, "CDataVerkauf");
        QTest::newRow("rvm") << Vermietung << 153 << header(4, "CDataVermietung");
    }

    void emptyDocuments()
    {
        QFETCH(FileType, type);
        QFETCH(int, size);
        QFETCH(QByteArray, start);
        const std::unique_ptr<CObject> record = emptyRecord(type);
        const QByteArray bytes = storeDocument(*record);
        QCOMPARE(bytes.size(), size);
        QVERIFY(bytes.startsWith(start));
        // Currency and project texts take 23 bytes at the end of the file. In the cost file 32
        // bytes of row prices follow them, so there the compared part starts 55 bytes before the
        // end.
        const int tail = emptyCurrency.size() + emptyProject.size() + (type == Baukosten ? 32 : 0);
        QCOMPARE(bytes.mid(bytes.size() - tail, emptyCurrency.size() + emptyProject.size()),
                 emptyCurrency + emptyProject);
        const DocumentParts parts = loadDocument(bytes, type);
        QCOMPARE(parts.record->GetRuntimeClass(), recordClass(type));
        QVERIFY(parts.currency.IsEqual(SWaehrungInf()));
    }

    void rentalFileMatchesItsFixture()
    {
        CDataVermietung record;
        record.m_dEigenkapital = 100000;
        record.m_dGesamtkosten = 1000000.5;
        record.m_dHauptnutzflaeche = 500;
        // Rates are whole tenths of a percent, so 65 means 6.5 %. The fixture has it as 41 00 00
        // 00.
        record.m_nZinssatz = 65;
        record.m_nutzung[0] = {CString("Wohnen"), 60, 8.5};
        record.m_nutzung[1] = {CString("Büro"), 40, 12.25};
        record.m_dStellplaetze = 10;
        record.m_dPreisProStellplatz = 45.5;
        record.m_nEigenkapitalZinssatz = 40;
        const SWaehrungInf euro("EUR", "Euro", 1, 2, true);
        SProjektAngaben project;
        project.m_strProjekt = "Neubau";
        project.m_strStrasse = "Hauptstr. 1";
        project.m_strOrt = "Köln";
        project.m_strDatum = "01.02.2014";
        // Equity comes before the total cost on disk. The two unused usage rows are still written,
        // each as an empty text, a zero share and "0.000000".
        const QByteArray fixture = QByteArray::fromHex(
            "ffff04000f0043446174615665726d696574756e670d3130303030302e303030"
            "3030300e313030303030302e3530303030300a3530302e303030303030410000"
            "0006576f686e656e3c00000008382e3530303030300442fc726f280000000931"
            "322e323530303030000000000008302e303030303030000000000008302e3030"
            "303030300931302e3030303030300934352e3530303030302800000003455552"
            "044575726f08312e3030303030300200000001000000064e65756261750b4861"
            "7570747374722e2031044bf66c6e0a30312e30322e32303134");
        // Writing and reading are each compared with the literal bytes, so an error made the same
        // way in both directions shows as well.
        QCOMPARE(storeDocument(record, euro, project), fixture);

        const DocumentParts parts = loadDocument(fixture, Vermietung);
        QVERIFY(static_cast<const CDataVermietung &>(*parts.record).IsEqual(record));
        QVERIFY(parts.currency.IsEqual(euro));
        QVERIFY(parts.project.IsEqual(project));
    }

    void costFieldsInDiskOrder()
    {
        CDataBaukosten record;
        // The pointers stand in disk order. The loop gives them 1.5 to 13.5, all different, so two
        // swapped fields change the bytes.
        double *numbers[] = {&record.m_dGrundstueckspreis, &record.m_dGrundstuecksgroesse, &record.m_dBebauteFlaeche,
                             &record.m_dHauptnutzflaeche,  &record.m_dMakler,             &record.m_dNotar,
                             &record.m_dGrunderwerbsteuer, &record.m_dEntschaedigung,     &record.m_dErschliessung,
                             &record.m_dAbbruchFlaeche,    &record.m_dAbbruchPreis,       &record.m_dStellplaetzeAbloese,
                             &record.m_dAbloeseProStellplatz};
        QByteArray expected = header(7, "CDataBaukosten");
        for (int k = 0; k < 13; ++k) {
            *numbers[k] = k + 1.5;
            expected += number(k + 1.5);
        }
        for (int row = 0; row < 4; ++row) {
            // A row is written whole, two integers and then a number: row 0 holds 14, 15 and
            // 16.25, row 3 holds 23, 24 and 25.25.
            record.m_nutzung[row] = {14 + 3 * row, 15 + 3 * row, 16.25 + 3 * row};
            expected += int32(14 + 3 * row) + int32(15 + 3 * row) + number(16.25 + 3 * row);
        }
        record.m_dAussenanlagePreis = 26;
        record.m_dKunstPreis = 27;
        expected += number(26) + number(27);
        for (int row = 0; row < 4; ++row) {
            record.m_dPreisProQm[row] = 28 + row;
            expected += number(28 + row);
        }
        // Boxes ticked and not in turn, the economy low and the location central.
        for (int k = 0; k < CDataBaukosten::MemiCount; ++k) {
            record.m_dMemi[k] = k == CDataBaukosten::Konjunktur ? -1 : (k + 1) % 2;
            expected += number(record.m_dMemi[k]);
        }
        for (int row = 0; row < 4; ++row) {
            // C4 is one byte in code page 1252, so "Nutzung Ä40" has the length prefix 11.
            record.m_strNutzTyp[row] = CString::FromCp1252("Nutzung \xC4" + QByteArray::number(40 + row));
            expected += text(record.m_strNutzTyp[row].Bytes());
        }
        record.m_dNeueStellplaetze = 44;
        record.m_dKostenProNeuemStellplatz = 45;
        expected += number(44) + number(45);

        SZeilenPreise prices;
        prices.m_dPreis = {1.5, 2.25, 0, 1e6};
        QByteArray binaryPrices;
        // Unlike the other numbers, the row prices are raw doubles of eight bytes, low byte first,
        // with no length in front.
        for (double price : prices.m_dPreis) {
            QByteArray bytes(8, '\0');
            qToLittleEndian(price, bytes.data());
            binaryPrices += bytes;
        }
        const QByteArray bytes = storeDocument(record, SWaehrungInf(), SProjektAngaben(), prices);
        QCOMPARE(bytes, expected + emptyCurrency + emptyProject + binaryPrices);

        const DocumentParts parts = loadDocument(bytes, Baukosten);
        QVERIFY(static_cast<const CDataBaukosten &>(*parts.record).IsEqual(record));
        QCOMPARE(parts.prices.m_dPreis, prices.m_dPreis);
    }

    void feeFieldsInDiskOrder()
    {
        CDataHonorar record;
        // The 25 numbers of the record get their disk position as value: 1 to 8 here, 9 to 17 for
        // the phases and 18 to 25 for the extras. One loop can then build the expected bytes.
        double *numbers[] = {&record.m_dHonorarzone,
                             &record.m_dHonorarsatz,
                             &record.m_dKostenberechnungBauwerk,
                             &record.m_dKostenberechnungTechnik,
                             &record.m_dKostenanschlagBauwerk,
                             &record.m_dKostenanschlagTechnik,
                             &record.m_dKostenfeststellungBauwerk,
                             &record.m_dKostenfeststellungTechnik};
        QByteArray expected = header(2, "CDataHonorar");
        for (int k = 0; k < 8; ++k)
            *numbers[k] = k + 1;
        for (int phase = 0; phase < 9; ++phase)
            record.m_dLeistungsphase[phase] = 9 + phase;
        double *extras[] = {&record.m_dBesondereLeistungen, &record.m_dSonstigeLeistungen,
                            &record.m_dZusaetzlicheLeistungen, &record.m_dZeithonorar,
                            &record.m_dUmbauzuschlag,         &record.m_dNebenkosten,
                            &record.m_dSonstigeZuschlaege,    &record.m_dAbzuege};
        for (int k = 0; k < 8; ++k)
            *extras[k] = 18 + k;
        for (int k = 1; k <= 25; ++k)
            expected += number(k);
        const QByteArray bytes = storeDocument(record);
        QCOMPARE(bytes, expected + emptyCurrency + emptyProject);
        CDataHonorar copy;
        // The loaded record is gone after this statement, so the comparison below also shows that
        // the copy stands on its own.
        copy.Copy(static_cast<const CDataHonorar &>(*loadDocument(bytes, Honorar).record));
        QVERIFY(copy.IsEqual(record));
    }

    void numbersKeepSixDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("3.5") << 3.5 << QByteArray("3.500000") << 3.5;
        QTest::newRow("zero") << 0.0 << QByteArray("0.000000") << 0.0;
        QTest::newRow("no grouping") << 250000.0 << QByteArray("250000.000000") << 250000.0;
        QTest::newRow("more decimals") << 1234.56789 << QByteArray("1234.567890") << 1234.56789;
        // The record keeps what the text can hold, so a third comes back as 0.333333.
        QTest::newRow("a third") << 1.0 / 3 << QByteArray("0.333333") << 0.333333;
        QTest::newRow("below the last decimal") << 0.0000004 << QByteArray("0.000000") << 0.0;
        QTest::newRow("negative") << -12.5 << QByteArray("-12.500000") << -12.5;
        // The largest number a file holds, kept to the unit.
        QTest::newRow("fifteen digits") << 999999999999999.0 << QByteArray("999999999999999.000000")
                                        << 999999999999999.0;
    }

    void numbersKeepSixDecimals()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, stored);
        QFETCH(double, read);
        const QByteArray bytes = store([&](CArchive &archive) { ArchiveWriteDouble(archive, value); });
        // This comparison of bytes is exact. QCOMPARE on doubles, used for the value read back,
        // allows a tiny relative difference, though far less than that between a third and
        // 0.333333.
        QCOMPARE(bytes, text(stored));
        CDataVerkauf record;
        record.m_dGesamtkosten = value;
        const DocumentParts parts = loadDocument(storeDocument(record), Verkauf);
        QCOMPARE(static_cast<const CDataVerkauf &>(*parts.record).m_dGesamtkosten, read);
    }

    void numberTextsReadAsAtofDoes()
    {
        QByteArray bytes = storeDocument(*emptyRecord(Honorar));
        const int firstNumber = header(2, "CDataHonorar").size();
        // The first number, 9 bytes as 08 and "0.000000", is replaced by the 4 bytes 03 and "3,5".
        // The reader finds the next field by the length prefix, and the value ends at the comma,
        // giving 3.
        bytes.replace(firstNumber, 9, text("3,5"));
        const DocumentParts parts = loadDocument(bytes, Honorar);
        QCOMPARE(static_cast<const CDataHonorar &>(*parts.record).m_dHonorarzone, 3.0);
    }

    void projectNamePrefixes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("254") << 254 << QByteArray::fromHex("fe");
        // From 255 on the length byte is FF and the real length follows in 16 bits: 255 is ff,
        // then ff 00.
        QTest::newRow("255") << 255 << QByteArray::fromHex("ffff00");
    }

    void projectNamePrefixes()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, prefix);
        SProjektAngaben project;
        project.m_strProjekt = CString::FromCp1252(QByteArray(length, 'P'));
        project.m_strDatum = "heute";
        CDataVerkauf record;
        const QByteArray bytes = storeDocument(record, SWaehrungInf(), project);
        // Header 18, record body 109 and currency 19 put the project name at offset 146.
        const int at = header(4, "CDataVerkauf").size() + 127 - 18 + emptyCurrency.size();
        QCOMPARE(bytes.mid(at, prefix.size()), prefix);
        // The empty file already counts one prefix byte for each text, hence the - 1; the 5 is
        // "heute". That gives 409 bytes for 254 letters and 412 for 255.
        QCOMPARE(bytes.size(), 150 + length + prefix.size() - 1 + 5);
        QVERIFY(loadDocument(bytes, Verkauf).project.IsEqual(project));
    }

    void fixedFlag_data()
    {
        QTest::addColumn<qint32>("stored");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("1") << 1 << true;
        // A stored flag above zero reads as true, so 2 counts as set and -1 does not.
        QTest::newRow("2") << 2 << true;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1") << -1 << false;
    }

    void fixedFlag()
    {
        QFETCH(qint32, stored);
        QFETCH(bool, fixed);
        // The currency is put together by hand because a bool in SWaehrungInf could not carry 2 or
        // -1 into the file. The record body is cut from an empty sale file, 109 bytes after the
        // header of 18.
        const QByteArray bytes = header(4, "CDataVerkauf") + storeDocument(*emptyRecord(Verkauf)).mid(18, 127 - 18)
            + text("EUR") + text("Euro") + number(1) + int32(2) + int32(stored) + emptyProject;
        const DocumentParts parts = loadDocument(bytes, Verkauf);
        QCOMPARE(parts.currency.m_bStatik, fixed);
        QCOMPARE(parts.currency.m_nID, 2);
        QCOMPARE(parts.currency.m_strTitle, CString("Euro"));
    }

    // Project texts code page 1252 cannot hold are stored wide and come back as typed; the others keep their bytes.
    void projectTextsInOtherScriptsComeBackAsTyped()
    {
        SProjektAngaben project;
        project.m_strProjekt = CString(QStringLiteral("Οικία Παπαδόπουλου"));
        project.m_strStrasse = "Hauptstr. 1";
        project.m_strOrt = CString(QStringLiteral("Θεσσαλονίκη"));
        project.m_strDatum = "01.02.2014";
        CDataVerkauf record;
        const QByteArray bytes = storeDocument(record, SWaehrungInf(), project);
        // A wide text starts with ff fe ff, then its length in 16-bit units and the units, low
        // byte first. The place name has 11 letters, hence 0b, and 98 03 is its first letter,
        // U+0398.
        QVERIFY(bytes.contains(QByteArray::fromHex("fffeff0b" "9803b503c303c303b103bb03bf03bd03af03ba03b703")));
        QVERIFY(bytes.contains(text("Hauptstr. 1")));
        const SProjektAngaben read = loadDocument(bytes, Verkauf).project;
        QCOMPARE(read.m_strProjekt.ToQString(), QStringLiteral("Οικία Παπαδόπουλου"));
        QCOMPARE(read.m_strOrt.ToQString(), QStringLiteral("Θεσσαλονίκη"));
        QVERIFY(read.IsEqual(project));
    }

    void wideProjectTextsBecomeCodePage1252()
    {
        // The four empty project texts are cut off and replaced by a wide name of four units and
        // three empty texts. A wide text within code page 1252 reads equal to the ordinary string.
        const QByteArray bytes = storeDocument(*emptyRecord(Vermietung)).left(153 - 4)
            + QByteArray::fromHex("fffeff04" "4200fc0072006f00") + QByteArray(3, '\0');
        QCOMPARE(loadDocument(bytes, Vermietung).project.m_strProjekt, CString("Büro"));
    }

    void recordsCompareExactly()
    {
        CDataBaukosten cost;
        cost.m_strNutzTyp[1] = "Büroraum";
        CDataBaukosten other;
        other.Copy(cost);
        QVERIFY(other.IsEqual(cost));
        // Case counts in the comparison, and changing the copy must leave the source as it was.
        other.m_strNutzTyp[1] = "büroraum";
        QVERIFY(!other.IsEqual(cost));
        QCOMPARE(cost.m_strNutzTyp[1], CString("Büroraum"));
        other.Copy(cost);
        // No tolerance applies either: 1e-12 would vanish in the six decimals of a file, yet the
        // records differ.
        other.m_nutzung[3].m_dAusbau = 1e-12;
        QVERIFY(!other.IsEqual(cost));

        CDataVerkauf sale;
        sale.m_nutzung[2].m_strNutzTyp = "Wohnen";
        CDataVerkauf saleCopy;
        saleCopy.Copy(sale);
        QVERIFY(saleCopy.IsEqual(sale));
        saleCopy.m_nutzung[2].m_strNutzTyp = "WOHNEN";
        QVERIFY(!saleCopy.IsEqual(sale));
        saleCopy.Copy(sale);
        saleCopy.m_nEigenkapitalZinssatz = 1;
        QVERIFY(!saleCopy.IsEqual(sale));

        CDataHonorar fee;
        CDataHonorar feeCopy;
        feeCopy.m_dLeistungsphase[8] = 2;
        QVERIFY(!feeCopy.IsEqual(fee));
        feeCopy.Copy(fee);
        QVERIFY(feeCopy.IsEqual(fee));
    }

    void unexpectedFormats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FileType>("readAs");
        const QByteArray cost = storeDocument(*emptyRecord(Baukosten));
        const QByteArray fee = storeDocument(*emptyRecord(Honorar));
        const QByteArray sale = storeDocument(*emptyRecord(Verkauf));
        const QByteArray rental = storeDocument(*emptyRecord(Vermietung));
        QTest::newRow("fee file as cost estimate") << fee << Baukosten;
        QTest::newRow("cost file as fee") << cost << Honorar;
        QTest::newRow("sale file as rental") << sale << Vermietung;
        QTest::newRow("rental file as sale") << rental << Verkauf;
        QTest::newRow("empty file") << QByteArray() << Baukosten;
        // A zero tag stands where the class header should be; mid(20) drops the 20 bytes of header
        // from the cost file.
        QTest::newRow("null object") << QByteArray(2, '\0') + cost.mid(20) << Baukosten;
        QTest::newRow("older schema") << header(6, "CDataBaukosten") + cost.mid(20) << Baukosten;
        // The prefix ff e8 03 announces 1000 bytes, but only eight follow.
        QTest::newRow("string longer than the file")
            << header(7, "CDataBaukosten") + QByteArray::fromHex("ffe803") + "0.000000" << Baukosten;
        // After the header 80 bytes are left: eight whole numbers and the ninth without its last
        // character.
        QTest::newRow("cut after 100 bytes") << cost.left(100) << Baukosten;
        // The record ends at 353, so a cut at 367 leaves 14 bytes of the currency: two empty
        // texts, the factor and three of the four ID bytes.
        QTest::newRow("cut in the currency") << cost.left(408 - 32 - 4 - 5) << Baukosten;
        // Two of the four project texts are missing.
        QTest::newRow("cut in the project texts") << fee.left(264) << Honorar;
        // The last of the four prices lacks one byte.
        QTest::newRow("cut in the row prices") << cost.left(407) << Baukosten;
    }

    void unexpectedFormats()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FileType, readAs);
        try {
            loadDocument(bytes, readAs);
            // QFAIL returns from the test, so a file that loads without an exception cannot pass.
            QFAIL("the file was read");
        } catch (const CArchiveException &e) {
            QCOMPARE(e.GetErrorMessage(), CString("Unerwartetes Dateiformat."));
        }
    }

    void bytesAfterTheLastFieldAreNotRead()
    {
        // A reader takes the fields it knows and does not ask for the end of the file.
        const QByteArray bytes = storeDocument(*emptyRecord(Honorar)) + "trailing";
        QVERIFY(loadDocument(bytes, Honorar).record);
    }
};

WL_TEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
