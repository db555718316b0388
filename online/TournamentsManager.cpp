#include "online/TournamentsManager.h"

// The list is empty until the server's tournaments are merged in, and an empty list stores nothing.
void TournamentsManager::saveToSettingsFile() {}
