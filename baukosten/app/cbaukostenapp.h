#pragma once

#include "platform/mfc-ui/cwinapp.h"

#include <QString>

// The estimator's application object: the start-up with its one document type, the program
// folder in the registry, the help introduction and the update checker, and the application
// commands. Its profile is Software\Ostrana\Baukosten.
class CBaukostenApp : public CWinApp
{
public:
    CBaukostenApp();

    bool InitInstance() override;

    // The program folder as the registry value "Pfad" holds it; empty when missing.
    static QString GetInstallPath();
    // Writes the folder of the running program file as "Pfad"; a failure goes unnoticed.
    static void SetInstallPath();

    void OnAppAbout();
};
