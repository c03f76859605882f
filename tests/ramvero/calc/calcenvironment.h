#pragma once

#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "tests/ramvero/app/rmvinifixture.h"
#include "tests/support/testenvironment.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What a calculation reads besides its record: the currencies and the price index of the
// application, and a settings store made from a small rmv.ini on an empty registry, so that the
// presets come from the file. Percentage presets, when given, are stored in the registry first.
// The index starts at base year 1 with the value 100: preset prices pass unchanged in euros.
class CalcEnvironment
{
public:
    enum CurrencyId { dm = 1, euro = 2, franc = 5, halfMark = 7 };

    explicit CalcEnvironment(const RmvIniFixture &ini = RmvIniFixture::complete(),
                             const QVector<double> &percentages = {})
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        if (!percentages.isEmpty())
            StorePercentages(percentages);
        settings = std::make_unique<CSettings>(ini.write(m_folder.path()));
        app.m_arrWaehrungen = {
            SWaehrungInf("EUR", "Euro", 1.0, euro, true),
            SWaehrungInf("DM", "Deutsche Mark", 1.95583, dm, true),
            SWaehrungInf("CHF", "Schweizer Franken", 1.2, franc, false),
            // Worth half a mark, so that amounts in it are easy to follow through currency 1.
            SWaehrungInf("HM", "Halbe Mark", 2 * 1.95583, halfMark, false),
        };
        app.m_nWACur = euro;
        app.m_nBISelYear = 1;
        app.m_dBIYear1Value = 100;
    }

    CRamveroApp app;
    std::unique_ptr<CSettings> settings;

private:
    // The eight percentage presets as the registry holds them, in their accessor order.
    static void StorePercentages(const QVector<double> &values)
    {
        static const QStringList names = {"AnteilKg3", "AnteilKg4", "Baunebenkosten", "Unvorher",
                                          "MWSteuer",  "GrErwerbssteuer", "VW", "MA"};
        QSettings registry("Ostrana", "Ostrana");
        for (int i = 0; i < names.size(); ++i)
            registry.setValue("Voreinstellungen/prozent/" + names.at(i), QString::number(values.at(i), 'f', 6));
    }

    QTemporaryDir m_folder;
};
