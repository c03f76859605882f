/*
 * Checks how CRamveroApp loads, stores and looks up its currencies and price index values,
 * converts amounts with them and merges a document's currency into its list. The loading tests put
 * values into the Settings store through QSettings or into an ini file, then let the app read them
 * through a registry key on that same store. The arithmetic and lookup tests skip loading and fill
 * the app's members directly. The reconciliation tests queue answers for the message box and the
 * dialog before the call that opens them. init() runs ahead of each test and each data row, so
 * stored values do not carry over from one to the next.
 */
#include "platform/registry/cregkey.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/registrykeys.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/app/rmvinifixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDateTime>
#include <QDialog>

#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using platform::registry::ERROR_SUCCESS;
using platform::registry::HKEY_CURRENT_USER;

namespace {

// The arguments are name, title, factor, id and static flag. The factor is the amount of this
// currency per unit of the base, so the euro with 1.0 is the base and 100 EUR give 195.583 DM. The
// ids 2 and 1 deliberately differ from the list positions 0 and 1.
const SWaehrungInf euro("EUR", "Euro", 1.0, 2, true);
const SWaehrungInf mark("DM", "Deutsche Mark", 1.95583, 1, true);

// Reads through a QSettings object of its own, so a test sees what reached the store and not what
// the app still holds in memory.
QVariant storedSetting(const QString &name)
{
    return QSettings("Ostrana", "Ostrana").value("Settings/" + name);
}

} // namespace

// QtTest carries data columns in QVariant, so addColumn and QFETCH need the record registered as a
// metatype. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(SWaehrungInf)

class TestCRamveroApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    // Writes the fixture into the temporary folder and opens the settings on the resulting file.
    // It needs the folder that init() creates.
    std::unique_ptr<CSettings> settingsFrom(const RmvIniFixture &ini)
    {
        return std::make_unique<CSettings>(ini.write(m_folder->path()));
    }

    // Reads the currencies as the start-up does, with the Settings key open.
    bool readCurrencies(CRamveroApp &app, const RmvIniFixture &ini = RmvIniFixture::complete())
    {
        const auto settings = settingsFrom(ini);
        CRegKey key;
        // Create also succeeds when the key does not exist yet, which is the normal case after
        // init() has emptied the store.
        if (key.Create(HKEY_CURRENT_USER, RegistryKeys::settings) != ERROR_SUCCESS)
            return false;
        return app.ReadCurrencies(key, *settings);
    }

    // Gives the app a known list, with the euro as active currency, and the three year values, so
    // that the expected index results can be worked out by hand. It changes the app passed in and
    // returns the same pointer.
    static CRamveroApp *withIndex(CRamveroApp *app, int year)
    {
        app->m_arrWaehrungen = {euro, mark};
        app->m_nWACur = 2;
        app->m_nBISelYear = year;
        app->m_dBIYear1Value = 168.18;
        app->m_dBIYear2Value = 135.01;
        app->m_dBIYear3Value = 124.4;
        return app;
    }

private slots:
    void init()
    {
        // Removes the settings files of the previous test. Without this, a currency list stored
        // there would be read in place of the ini defaults.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        // Replacing the pointer destroys the previous QTemporaryDir, which deletes its folder
        // along with the ini file in it.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
    }

    // Pins the state before any reading. These year values differ from the defaults that
    // ReadPriceIndex falls back to, 168.18, 135.01 and 124.4, and the selected year is 0, not 3.
    void startsWithTheConstructorValues()
    {
        const CRamveroApp app;
        QCOMPARE(app.m_dBIYear1Value, 171.75);
        QCOMPARE(app.m_dBIYear2Value, 137.87);
        QCOMPARE(app.m_dBIYear3Value, 124.0);
        QCOMPARE(app.m_nBISelYear, 0);
        QCOMPARE(app.m_nWACur, 0);
        QVERIFY(app.m_arrWaehrungen.isEmpty());
        QVERIFY(!app.GetActiveCurrency());
    }

    void currencyDefaultsFromRmvIni()
    {
        // A stored count of 0 counts as no list, so the ini defaults apply. The stored active id 1
        // must then lose to the ini's 5.
        QSettings("Ostrana", "Ostrana").setValue("Settings/WA_Count", 0);
        QSettings("Ostrana", "Ostrana").setValue("Settings/WA_Cur", 1);
        CRamveroApp app;
        // The lists are matched by position and an id of 0 drops its entry. From the ids 2, 0 and
        // 5 the first and third currency remain, so CHF with id 5 moves up to index 1.
        const RmvIniFixture ini = RmvIniFixture::complete()
                                      .set("SETTINGS", "waehrungid", "|2||0||5|")
                                      .set("SETTINGS", "waehrungaktuell", "5")
                                      .set("SETTINGS", "waehrungstandard", "1");
        QVERIFY(readCurrencies(app, ini));
        QCOMPARE(app.m_arrWaehrungen.size(), 2);
        QVERIFY(app.m_arrWaehrungen.at(0).IsEqual(euro));
        QVERIFY(app.m_arrWaehrungen.at(1).IsEqual(SWaehrungInf("CHF", "Schweizer Franken", 1.2, 5, false)));
        QCOMPARE(app.m_nWACur, 5);
        QCOMPARE(app.m_nWABez, 1);
        QCOMPARE(app.GetActiveCurrency()->m_strName, CString("CHF"));
    }

    // Each row spoils one list of an otherwise complete ini. The lists belong together by
    // position, so a list that is shorter or longer than the others, or an empty id list, makes
    // the whole read fail.
    void unusableCurrencyDefaultsFail_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("fewer names") << QByteArray("waehrungname") << QByteArray("|EUR||DM|");
        QTest::newRow("more titles") << QByteArray("waehrungtitle") << QByteArray("|a||b||c||d|");
        QTest::newRow("fewer factors") << QByteArray("waehrungfaktor") << QByteArray("|1|");
        QTest::newRow("fewer flags") << QByteArray("waehrungstatik") << QByteArray("|true|");
        QTest::newRow("fewer ids") << QByteArray("waehrungid") << QByteArray("|2||1|");
        QTest::newRow("empty ids") << QByteArray("waehrungid") << QByteArray("");
    }

    // A failed read must leave the list empty, with no entries from the part that could be parsed.
    void unusableCurrencyDefaultsFail()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        CRamveroApp app;
        QVERIFY(!readCurrencies(app, RmvIniFixture::complete().set("SETTINGS", key, value)));
        QVERIFY(app.m_arrWaehrungen.isEmpty());

        // With all seven currency keys gone there is no default to fall back to, and the read must
        // fail as well.
        RmvIniFixture withoutSection = RmvIniFixture::complete();
        for (const char *name : {"waehrungid", "waehrungname", "waehrungtitle", "waehrungfaktor", "waehrungstatik",
                                 "waehrungaktuell", "waehrungstandard"})
            withoutSection.remove("SETTINGS", name);
        QVERIFY(!readCurrencies(app, withoutSection));
    }

    // Covers a stored list with gaps. The count of 3 sets how many entries are looked at, not how
    // many end up in the list.
    void currenciesFromTheRegistry()
    {
        QSettings store("Ostrana", "Ostrana");
        store.beginGroup("Settings");
        store.setValue("WA_Count", 3);
        store.setValue("WA_0_Name", "DM");
        store.setValue("WA_0_Title", "Deutsche Mark");
        store.setValue("WA_0_Faktor", "1.955830");
        store.setValue("WA_0_ID", 1);
        store.setValue("WA_0_Statik", 1);
        // This entry has no id and is skipped, so the one stored as number 2 lands at index 1.
        store.setValue("WA_1_Name", "ohne Id");
        store.setValue("WA_1_Faktor", "3.000000");
        store.setValue("WA_2_Name", "Złoty");
        // Stored factors use a decimal point. Parsing stops at the comma, so "4,5" is read as 4.
        store.setValue("WA_2_Faktor", "4,5");
        store.setValue("WA_2_ID", 9);
        store.setValue("WA_Cur", 9);
        store.setValue("WA_Bez", 1);
        store.endGroup();
        store.sync();
        CRamveroApp app;
        QVERIFY(readCurrencies(app));
        QCOMPARE(app.m_arrWaehrungen.size(), 2);
        QVERIFY(app.m_arrWaehrungen.at(0).IsEqual(mark));
        // The missing title becomes an empty text and the missing static flag becomes false;
        // neither makes the entry unusable.
        QVERIFY(app.m_arrWaehrungen.at(1).IsEqual(SWaehrungInf(CString(QStringLiteral("Złoty")), "", 4, 9, false)));
        // The byte form has no character for the ł and puts a question mark there, while the text
        // itself keeps it, as the next check shows.
        QCOMPARE(app.m_arrWaehrungen.at(1).m_strName.Bytes(), QByteArray("Z?oty"));
        QCOMPARE(app.m_arrWaehrungen.at(1).m_strName.ToQString(), QStringLiteral("Złoty"));
        QCOMPARE(app.m_nWACur, 9);
        QCOMPARE(app.m_nWABez, 1);
    }

    void priceIndexDefaults_data()
    {
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QVariant>("selectedYear");
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("year");
        // Fallbacks for years 1 to 3. They differ from the constructor values, so the rows using
        // them prove that ReadPriceIndex really set the members.
        const QVector<double> defaults{168.18, 135.01, 124.4};
        QTest::newRow("nothing stored") << QVariantList{QVariant(), QVariant(), QVariant()} << QVariant() << defaults << 3;
        // An empty text counts like a missing value, and a stored year 0 like no selection, which
        // gives year 3.
        QTest::newRow("empty texts, year 0") << QVariantList{"", "", ""} << QVariant(0) << defaults << 3;
        QTest::newRow("stored") << QVariantList{"171.750000", "137.870000", "130.100000"} << QVariant(2)
                                << QVector<double>{171.75, 137.87, 130.1} << 2;
        // Each value falls back on its own: the two stored values of 100 stay and just the third
        // takes its default 124.4.
        QTest::newRow("year 3 missing") << QVariantList{"100", "100", QVariant()} << QVariant(1)
                                        << QVector<double>{100, 100, 124.4} << 1;
    }

    void priceIndexDefaults()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QVariant, selectedYear);
        QFETCH(QVector<double>, values);
        QFETCH(int, year);
        QSettings store("Ostrana", "Ostrana");
        for (int i = 0; i < 3; ++i) {
            // An invalid QVariant in a row means that the value is not written at all, which is a
            // different case from storing an empty text.
            if (stored.at(i).isValid())
                store.setValue(QStringLiteral("Settings/BI_Year%1Value").arg(i + 1), stored.at(i));
        }
        if (selectedYear.isValid())
            store.setValue("Settings/BI_SelYear", selectedYear);
        store.sync();
        CRamveroApp app;
        CRegKey key;
        QCOMPARE(key.Create(HKEY_CURRENT_USER, RegistryKeys::settings), long(ERROR_SUCCESS));
        app.ReadPriceIndex(key);
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of macro arguments.
        QCOMPARE((QVector<double>{app.m_dBIYear1Value, app.m_dBIYear2Value, app.m_dBIYear3Value}), values);
        QCOMPARE(app.m_nBISelYear, year);
    }

    // Writes the state, checks its stored form, then reads it into a second app. The complete ini
    // is present during the read too, so the test also shows that a stored list takes precedence
    // over the ini.
    void writtenStateReadsBackEqual()
    {
        CRamveroApp written;
        // The factors have at most six decimals, the precision of the stored text, so they survive
        // the round trip exactly as IsEqual demands.
        written.m_arrWaehrungen = {euro, mark, SWaehrungInf("Fr.", "Schweizer Franken", 1.204711, 77, false)};
        written.m_nWACur = 77;
        written.m_nWABez = 2;
        written.m_dBIYear1Value = 171.75;
        written.m_dBIYear2Value = 140.5;
        written.m_dBIYear3Value = 126.25;
        written.m_nBISelYear = 2;
        {
            CRegKey key;
            QCOMPARE(key.Create(HKEY_CURRENT_USER, RegistryKeys::settings), long(ERROR_SUCCESS));
            written.WriteCurrenciesAndIndex(key);
        }
        QCOMPARE(storedSetting("WA_Count").toInt(), 3);
        // Numbers are stored as text with a decimal point and six places, whatever the length of
        // the value: 1.95583 becomes "1.955830".
        QCOMPARE(storedSetting("WA_1_Faktor").toString(), QStringLiteral("1.955830"));
        QCOMPARE(storedSetting("WA_1_Statik").toInt(), 1);
        QCOMPARE(storedSetting("WA_2_Statik").toInt(), 0);
        QCOMPARE(storedSetting("BI_Year3Value").toString(), QStringLiteral("126.250000"));
        QCOMPARE(storedSetting("BI_SelYear").toInt(), 2);

        CRamveroApp read;
        QVERIFY(readCurrencies(read));
        CRegKey key;
        QCOMPARE(key.Create(HKEY_CURRENT_USER, RegistryKeys::settings), long(ERROR_SUCCESS));
        read.ReadPriceIndex(key);
        QCOMPARE(read.m_arrWaehrungen.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(read.m_arrWaehrungen.at(i).IsEqual(written.m_arrWaehrungen.at(i)), qPrintable(QString::number(i)));
        QCOMPARE(read.m_nWACur, 77);
        QCOMPARE(read.m_nWABez, 2);
        QCOMPARE(read.m_dBIYear2Value, 140.5);
        QCOMPARE(read.m_dBIYear3Value, 126.25);
        QCOMPARE(read.m_nBISelYear, 2);

        // A shorter list leaves the values of the dropped entries behind; they no longer count.
        written.m_arrWaehrungen.removeLast();
        written.WriteCurrenciesAndIndex(key);
        QCOMPARE(storedSetting("WA_2_Name").toString(), QStringLiteral("Fr."));
        QVERIFY(readCurrencies(read));
        QCOMPARE(read.m_arrWaehrungen.size(), 2);
    }

    void lookups()
    {
        CRamveroApp app;
        // Two entries share id 1 to show that the lookups differ: FindCurrency returns the first,
        // DM, while GetConversionFactor takes the factor of the last, 2.0.
        app.m_arrWaehrungen = {euro, mark, SWaehrungInf("DM2", "", 2.0, 1, false)};
        QCOMPARE(app.FindCurrency(1)->m_strName, CString("DM"));
        QVERIFY(!app.FindCurrency(3));
        app.m_nWACur = 1;
        QCOMPARE(app.GetActiveCurrency()->m_strName, CString("DM"));
        // An active id that is not in the list falls back to the first entry. Just an empty list
        // gives no currency at all.
        app.m_nWACur = 42;
        QCOMPARE(app.GetActiveCurrency()->m_strName, CString("EUR"));
        // The last entry of an id gives its factor.
        QCOMPARE(app.GetConversionFactor(1, 2), 2.0);
        // An unknown id on either side gives the factor 0, so a caller must check for it before
        // multiplying or dividing.
        QCOMPARE(app.GetConversionFactor(2, 42), 0.0);
        QCOMPARE(app.GetConversionFactor(42, 2), 0.0);
        app.m_arrWaehrungen.clear();
        QVERIFY(!app.GetActiveCurrency());
        QCOMPARE(app.GetConversionFactor(2, 2), 0.0);
    }

    // The expected value is the amount times a fixed factor of the year times the year value /
    // 100, then times the currency factor. Year 1 has no fixed factor: 1000 * 168.18 / 100 =
    // 1681.8.
    void indexFactors_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("currency");
        QTest::addColumn<double>("expected");
        QTest::newRow("year 3, preset currency") << 3 << 2 << 1000 * 1.4347539 * 1.244;
        QTest::newRow("year 3, DM") << 3 << 1 << 1000 * 1.4347539 * 1.244 * 1.95583;
        QTest::newRow("year 2") << 2 << 2 << 1000 * 1.24528954191876 * 1.3501;
        QTest::newRow("year 1") << 1 << 2 << 1681.8;
        QTest::newRow("unknown year uses year 1") << 7 << 2 << 1681.8;
        // Id 99 is not in the list, so the indexed amount stays in the base currency instead of
        // becoming 0.
        QTest::newRow("missing currency is not converted") << 3 << 99 << 1000 * 1.4347539 * 1.244;
    }

    void indexFactors()
    {
        QFETCH(int, year);
        QFETCH(int, currency);
        QFETCH(double, expected);
        CRamveroApp app;
        withIndex(&app, year);
        const double indexed = app.GetIndexFactor(1000, currency);
        QVERIFY2(std::fabs(indexed - expected) < 1e-9, qPrintable(QString::number(indexed, 'f', 10)));
        // Repeats the first row with a literal, 1000 * 1.4347539 * 1.244 = 1784.8338516, so that
        // the check does not rest on the same formula alone.
        if (year == 3 && currency == 2)
            QVERIFY(std::fabs(indexed - 1784.8338516) < 1e-9);
    }

    void indexFactorsBackward()
    {
        CRamveroApp app;
        withIndex(&app, 3);
        // The two directions of year 3 use different factors and are not exact inverses.
        const double back = app.GetIndexFactorInverse(app.GetIndexFactor(1000, 2), 2);
        // The way back divides by 1.434753965 instead of 1.4347539, so 1000 returns as about
        // 999.99995. That gap is far above the tolerance of 1e-9 used below.
        QVERIFY(back != 1000);
        QVERIFY(std::fabs(back - 1000 * 1.4347539 / 1.434753965) < 1e-9);
        // The same indexed amount given in DM is first divided by 1.95583 and so has to lead to
        // the same result.
        QVERIFY(std::fabs(app.GetIndexFactorInverse(1784.8338516 * 1.95583, 1) - back) < 1e-9);
        app.m_nBISelYear = 2;
        // Year 2 uses one factor for both directions, so the round trip restores 1000, here
        // including the conversion to DM and back.
        QVERIFY(std::fabs(app.GetIndexFactorInverse(app.GetIndexFactor(1000, 1), 1) - 1000) < 1e-9);
        QVERIFY(std::fabs(app.GetIndexFactorInverse(1000, 99) - 1000 * 100 / 1.24528954191876 / 135.01) < 1e-9);
        // A year value of 0 would be a divisor on the way back. The inverse returns the amount
        // unchanged in that case, while the forward direction simply yields 0.
        app.m_dBIYear2Value = 0;
        QCOMPARE(app.GetIndexFactorInverse(1000, 2), 1000.0);
        QCOMPARE(app.GetIndexFactor(1000, 2), 0.0);
    }

    // The result is amount * target factor / source factor: 100 EUR to DM is 100 * 1.95583 / 1.
    // The target -1 stands for the active currency, DM here. A missing id or a factor of 0 on
    // either side leaves the amount as it is.
    void conversions_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("expected");
        QTest::newRow("EUR to DM") << 2 << 1 << 195.583;
        QTest::newRow("DM to EUR") << 1 << 2 << 100 / 1.95583;
        QTest::newRow("same currency") << 1 << 1 << 100.0;
        QTest::newRow("to the active one") << 2 << -1 << 195.583;
        QTest::newRow("to a missing id") << 2 << 99 << 100.0;
        QTest::newRow("from a missing id") << 99 << 1 << 100.0;
        QTest::newRow("to a factor of 0") << 2 << 7 << 100.0;
        QTest::newRow("from a factor of 0") << 7 << 2 << 100.0;
    }

    void conversions()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, expected);
        CRamveroApp app;
        app.m_arrWaehrungen = {euro, mark, SWaehrungInf("Null", "", 0, 7, false)};
        app.m_nWACur = 1;
        const double converted = app.ConvertCurrency(100, from, to);
        QVERIFY(std::isfinite(converted));
        QVERIFY2(std::fabs(converted - expected) < 1e-9, qPrintable(QString::number(converted, 'f', 10)));
        // Id 7 has the factor 0, which the inverse would divide by. Neither direction may return
        // infinity or NaN for it.
        QVERIFY(std::isfinite(app.GetIndexFactor(1000, 7)));
        QVERIFY(std::isfinite(app.GetIndexFactorInverse(1000, 7)));
    }

    void documentCurrencyIsReconciledWithTheList_data()
    {
        QTest::addColumn<SWaehrungInf>("document");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<SWaehrungInf>("expected");
        QTest::addColumn<int>("listIndex");
        const QString otherValue = QStringLiteral("Es wurde in dem Dokument eine vorhandene Währung mit einem anderen "
                                                  "Wert gefunden. Im folgenden Dialog können Sie den Wert bearbeiten.");
        QTest::newRow("equal entry") << mark << QStringList() << mark << 1;
        // Same name and factor: no question, the entry takes the document's title, the document the id.
        QTest::newRow("other title") << SWaehrungInf("DM", "Mark", 1.95583, 7, true) << QStringList()
                                     << SWaehrungInf("DM", "Mark", 1.95583, 1, true) << 1;
        // A different factor brings up the message and then the dialog. The 2.5 entered there
        // replaces both the document's 2 and the list's 1.95583, and the document takes over the
        // list's id 1.
        QTest::newRow("other factor") << SWaehrungInf("DM", "Deutsche Mark", 2, 7, false) << QStringList{otherValue}
                                      << SWaehrungInf("DM", "Deutsche Mark", 2.5, 1, false) << 1;
        // Of two entries with the name the last counts.
        QTest::newRow("name twice") << SWaehrungInf("EUR", "Euro", 3, 2, true) << QStringList{otherValue}
                                    << SWaehrungInf("EUR", "Euro", 2.5, 4, true) << 2;
    }

    // ReconcileDocCurrency changes both sides: the record passed in and the matching list entry
    // must be equal afterwards. Entries are matched by name, not by id, as the row with EUR twice
    // shows: the document has id 2 but ends up with id 4.
    void documentCurrencyIsReconciledWithTheList()
    {
        QFETCH(SWaehrungInf, document);
        QFETCH(QStringList, messages);
        QFETCH(SWaehrungInf, expected);
        QFETCH(int, listIndex);
        CRamveroApp app;
        app.m_arrWaehrungen = {euro, mark, SWaehrungInf("EUR", "Euro", 1.0, 4, true)};
        tests::ScriptedDialogs dialogs;
        if (!messages.isEmpty()) {
            // The answers are used in the order they are queued, first the message box, then the
            // dialog. The dialog takes a decimal comma, unlike the stored factors, so "2,5" means
            // 2.5. Sending IDOK runs the dialog's own OK handling before its result is returned.
            dialogs.answer(QMessageBox::Ok).answerDialog([](QDialog *dialog) {
                auto *value = dynamic_cast<CWaehrungAddEditDlg *>(dialog);
                value->SetDlgItemText(IDC_WAEHRUNG_FAKTOR, "2,5");
                value->SendMessage(WM_COMMAND, IDOK);
                return dialog->result();
            });
        }
        app.ReconcileDocCurrency(document);
        // Two calls mean one message and one dialog. A currency that differs in title or id alone
        // must open neither.
        QCOMPARE(dialogs.calls().size(), messages.isEmpty() ? 0 : 2);
        if (!messages.isEmpty())
            QCOMPARE(dialogs.calls().first().message.text, messages.first());
        QVERIFY(document.IsEqual(expected));
        // The matching entry is updated in place, so the list must not grow.
        QCOMPARE(app.m_arrWaehrungen.size(), 3);
        QVERIFY(app.m_arrWaehrungen.at(listIndex).IsEqual(expected));
    }

    void unknownCurrencyJoinsTheList()
    {
        CRamveroApp app;
        app.m_arrWaehrungen = {euro, mark};
        // The id 2 already belongs to the euro in the list, so the new entry cannot be recognised
        // by it and gets an id of its own.
        SWaehrungInf document("ATS", "Schilling", 13.7603, 2, false);
        tests::ScriptedDialogs dialogs;
        CString shown;
        // Accepts the dialog without changes, after noting the factor it was opened with. The
        // document's 13.7603 must be preset there with a decimal comma and come back unaltered.
        dialogs.answer(QMessageBox::Ok).answerDialog([&shown](QDialog *dialog) {
            auto *value = dynamic_cast<CWaehrungAddEditDlg *>(dialog);
            value->GetDlgItemText(IDC_WAEHRUNG_FAKTOR, shown);
            value->SendMessage(WM_COMMAND, IDOK);
            return dialog->result();
        });
        // The times before and after the call enclose the moment the id is made, so the check
        // holds even if the second changes in between.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        app.ReconcileDocCurrency(document);
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(dialogs.calls().first().message.text,
                 QStringLiteral("Es wurde eine neue Währung in dem Dokument gefunden. Im folgenden Dialog können Sie "
                                "den Wert bearbeiten."));
        QCOMPARE(dialogs.calls().first().message.icon, QMessageBox::Warning);
        QCOMPARE(shown, CString("13,7603"));
        QCOMPARE(document.m_dFaktor, 13.7603);
        // A new id: the time in seconds plus a random number.
        const qint64 offset = qint64(quint32(document.m_nID)) - qint64(quint32(before));
        // Time plus random number can exceed the range of a signed 32-bit id: 1,700,000,000 +
        // 1,000,000,000 would be stored as -1,594,967,296. Going through quint32 restores the sum
        // before the difference is taken.
        QVERIFY(offset >= 0 && offset <= qint64(RAND_MAX) + (after - before));
        QCOMPARE(app.m_arrWaehrungen.size(), 3);
        QVERIFY(app.m_arrWaehrungen.last().IsEqual(document));
    }

    // Changes one field at a time to show that title, static flag and factor each count in the
    // comparison. Factors are compared without a usable tolerance: a difference of 0.000000001
    // already makes two records unequal.
    void currencyRecords()
    {
        SWaehrungInf copy(mark);
        QVERIFY(copy.IsEqual(mark));
        QVERIFY(!(copy != mark));
        copy.m_strTitle = "deutsche Mark";
        QVERIFY(copy != mark);
        copy = mark;
        copy.m_bStatik = false;
        QVERIFY(!copy.IsEqual(mark));
        copy = mark;
        copy.m_dFaktor = 1.955830001;
        QVERIFY(!copy.IsEqual(mark));
        const SWaehrungInf empty;
        QVERIFY(empty.m_strName.IsEmpty() && empty.m_dFaktor == 0 && empty.m_nID == 0 && !empty.m_bStatik);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the class.
WL_TEST_MAIN(TestCRamveroApp)
#include "tst_cramveroapp.moc"
