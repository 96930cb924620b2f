// Start-up, the data files and shut-down.
#pragma once

#include <cstdint>

void StartUp();
void LoadGameData();
void ShutDown();
