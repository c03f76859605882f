#pragma once

// The company output formats as the settings group "CompanyOutputFormats" keeps them: each position under its
// field name, each bracket flag as a bool.

// Set the process-wide values of a format from the settings; an absent key gives its default.
void loadCompanyOutputFormat2();
void loadCompanyOutputFormat1();
// Both formats.
void loadCompanyOutputFormats();
// Write the process-wide values of a format.
void saveCompanyOutputFormat2();
void saveCompanyOutputFormat1();
