// The player's files in the browser: the highscore table lives in the page's
// IndexedDB, mounted at /persist, and is written back there after each save.
#pragma once

#include <cstdint>

constexpr const char* kPersistentFolder = "/persist";

// Called every frame; when the game has rewritten a file in the persistent
// folder, hands it to the browser's storage.
void SyncSavedFiles(uint64_t frame);
