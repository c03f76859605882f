#pragma once

// The company output formats as the settings group "CompanyOutputFormats" keeps them: each position under its
// field name, each bracket flag as a bool.

// Sets the process-wide format values from the settings; an absent key gives its default.
void loadCompanyOutputFormats();
