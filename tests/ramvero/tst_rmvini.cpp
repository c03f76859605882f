/*
 * Checks the shipped settings file by loading it once through CSettings and comparing what comes
 * back with fixed expectations. One test looks at the raw bytes; the others share the single
 * CSettings object, so initTestCase has to succeed before they run. FindSection selects a section
 * and the GetStringList and GetValue calls after it read from there, which is why a section is
 * selected before values are asked for. The currency and preset tests go through the loaders and
 * check the filled arrays.
 */
#include "platform/mfc-core/numbertext.h"
#include "platform/registry/cregkey.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/registrykeys.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QFile>

#include <memory>

using platform::registry::ERROR_SUCCESS;
using platform::registry::HKEY_CURRENT_USER;

namespace {

// As a QStringList the names can be searched with contains() and compared by QCOMPARE, where order
// and length count as well.
QStringList texts(const CStringArray &array)
{
    QStringList list;
    for (const CString &text : array)
        list << text.ToQString();
    return list;
}

} // namespace

// The rmv.ini shipped beside the program.
class TestRmvIni : public QObject
{
    Q_OBJECT

    QString m_path;
    // Created in initTestCase, once the path is known. Tests change its selected section, so a
    // test must not rely on the section an earlier one left.
    std::unique_ptr<CSettings> m_settings;

    // Every name list of the section with its data list of the same length and a default that
    // names one of its entries.
    void checkChoiceLists(const CString &section, const QStringList &keys)
    {
        for (const QString &key : keys) {
            // Selected again for each key, so a lookup does not depend on where the reads for the
            // previous key ended. For the key zs the names read are zs, zsdata and zsdefault.
            QVERIFY(m_settings->FindSection(section));
            const CString name(key);
            CStringArray names;
            CStringArray values;
            // A failed check leaves only this helper, so the calling test goes on with its next
            // section; the message names the key.
            QVERIFY2(m_settings->GetStringList(name, names), qPrintable(key));
            QVERIFY2(m_settings->GetStringList(name + "data", values), qPrintable(key));
            QVERIFY2(names.size() == values.size(), qPrintable(key));
            // Read as the documents read it, the last line of a section included.
            const CString chosen = m_settings->GetValue(name + "default");
            QVERIFY2(texts(names).contains(chosen.ToQString()), qPrintable(key));
        }
    }

private slots:
    void initTestCase()
    {
        m_path = tests::TestEnvironment::binFolder() + "/rmv.ini";
        QVERIFY(QFile::exists(m_path));
        m_settings = std::make_unique<CSettings>(m_path);
    }

    void isCodePage1252WithCrLf()
    {
        // Opened without the Text flag, so that carriage returns reach the counts below unchanged.
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.contains('\0'));
        // Equal counts mean that no line feed or carriage return stands alone: two lines ending in
        // CR LF and LF would give two line feeds but one pair.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        // The byte FC is ü in code page 1252; UTF-8 would store C3 BC and miss this match. The
        // escape ends before the r, which is not a hex digit.
        QVERIFY(bytes.contains("|B\xFCroraum|"));
        QVERIFY(bytes.endsWith("\r\n"));
    }

    void version()
    {
        QVERIFY(m_settings->FindSection("INFO"));
        // A lower bound, so a file with a higher version number passes too.
        QVERIFY(NumberText::Atof(m_settings->GetValue("Version")) >= 2.173);
    }

    void currencies()
    {
        CRamveroApp app;
        CRegKey key;
        QCOMPARE(key.Create(HKEY_CURRENT_USER, RegistryKeys::settings), long(ERROR_SUCCESS));
        QVERIFY(app.ReadCurrencies(key, *m_settings));
        QCOMPARE(app.m_arrWaehrungen.size(), 2);
        // FindCurrency takes the number that stands fourth in SWaehrungInf, not an array position:
        // 2 is the euro, 1 the mark at 1.95583 to the euro.
        QVERIFY(app.FindCurrency(2)->IsEqual(SWaehrungInf("EUR", "Euro", 1, 2, true)));
        QVERIFY(app.FindCurrency(1)->IsEqual(SWaehrungInf("DM", "Deutsche Mark", 1.95583, 1, true)));
        QCOMPARE(app.GetActiveCurrency()->m_nID, 2);
    }

    void presets()
    {
        CStringArray names;
        CArray<double> prices;
        QVERIFY(m_settings->LoadNutzTypDefaults(names, prices));
        QCOMPARE(texts(names),
                 (QStringList{"Einfamilienhaus", "Mehrfamilienhaus", "Reihenhaus", "Wohnetagenhaus", "Büroraum",
                              "Geschäft / Laden", "Verbrauchermarkt", "Gaststätte", "Praxis / Labor", "Hotel",
                              "Schule", "Kindergarten", "Sporthalle", "Bibliothek", "Lagerhalle", "Werkhalle",
                              "Produktionshalle", "Wohnheim", "Altenheim", "Pflegeheim", "Krankenhaus", "Joker{}"}));
        for (double price : prices)
            QVERIFY(price > 0 && price < 10000);

        CStringArray aussenflNamen, kunstwNamen, abbruchkostNamen;
        CArray<double> aussenfl, kunstw, abbruchkost, memi, instandhaltung;
        QVERIFY(m_settings->LoadSonstigesDefaults(aussenflNamen, aussenfl, kunstwNamen, kunstw, abbruchkostNamen,
                                                  abbruchkost, memi, instandhaltung));
        const QStringList grades{"minimal", "- standard -", "hochwertig", "exquisit"};
        QCOMPARE(texts(aussenflNamen), grades);
        QCOMPARE(texts(kunstwNamen), grades);
        QCOMPARE(texts(abbruchkostNamen), (QStringList{"normal", "diffizil"}));
        QCOMPARE(memi.size(), 8);
        QVERIFY(!instandhaltung.isEmpty());
    }

    void documentChoiceLists()
    {
        checkChoiceLists("BAUKOSTEN", {"aussenfl", "kunstw", "abbruchkost", "makler", "notar", "grewst", "anteil",
                                       "ausbau"});
        checkChoiceLists("HONORAR", {"honorarzone", "honorarsatz", "lphase1", "lphase2", "lphase3", "lphase4",
                                     "lphase5", "lphase6", "lphase7", "lphase8", "lphase9", "uz", "sz", "ab"});
        checkChoiceLists("VERKAUF", {"zs", "ekzinssatz", "anteil", "nutztyp"});
        checkChoiceLists("VERMIETUNG", {"zs", "ekzinssatz", "anteil", "nutztyp"});
        // The use types of a new cost estimate are left for the user to choose.
        QVERIFY(m_settings->FindSection("BAUKOSTEN"));
        // In this section nutztyp is left out of the list check, which wants the default to be one
        // of the names. Here it only has to hold more than blanks.
        CString useTypeDefault = m_settings->GetValue("nutztypdefault");
        QVERIFY(!useTypeDefault.Trim().IsEmpty());
    }
};

WL_TEST_MAIN(TestRmvIni)
#include "tst_rmvini.moc"
