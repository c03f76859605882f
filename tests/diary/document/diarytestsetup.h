#pragma once

// What the diary's main() does before a document can exist: the settings scope of the program and the
// compiled-in schema and pictures.
void setUpDiaryApplication();
