#pragma once

#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "tests/ramvero/app/rmvinifixture.h"
#include "tests/support/testenvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// The application's currencies and index, and the settings store over a test rmv.ini with an
// empty registry, as the option dialogs find them: the euro (id 2, the presets' currency) is
// active beside the mark (id 1) and the franc (id 5); base year 1 at index 100 leaves preset
// prices as they are. Everything goes with the fixture.
class OptionsFixture
{
public:
    explicit OptionsFixture(const RmvIniFixture &ini = RmvIniFixture::complete())
    {
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
        app.m_arrWaehrungen = {euro(), mark(), SWaehrungInf("CHF", "Schweizer Franken", 1.2, 5, false)};
        app.m_nWACur = 2;
        app.m_nWABez = 2;
        app.m_nBISelYear = 1;
        app.m_dBIYear1Value = 100;
        settings = std::make_unique<CSettings>(ini.write(m_folder.path()));
        g_pSettings = settings.get();
    }

    ~OptionsFixture()
    {
        if (g_pSettings == settings.get())
            g_pSettings = nullptr;
    }

    static SWaehrungInf euro() { return SWaehrungInf("EUR", "Euro", 1.0, 2, true); }
    static SWaehrungInf mark() { return SWaehrungInf("DM", "Deutsche Mark", 1.95583, 1, true); }

    // The ini's folder, for a changed rmv.ini.
    QString folder() const { return m_folder.path(); }

    CRamveroApp app;
    std::unique_ptr<CSettings> settings;

private:
    QTemporaryDir m_folder;
};
