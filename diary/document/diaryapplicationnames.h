#pragma once

// Organisation, domain and application name of the diary: every QSettings of the program without a file
// name reads and writes their store, and AppDataLocation is named after them. Set once the application
// object exists.
void setDiaryApplicationNames();
