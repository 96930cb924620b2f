// Start-up, the data files and shut-down.
#pragma once

#include <cstdint>

constexpr uint32_t kStagingBufferSize = 64000;

extern uint8_t testRideMode;  // set by "/Radfahrt", never cleared
extern uint8_t StagingBuffer[kStagingBufferSize];

void StartUp();
void LoadGameData();
void LoadPlayfieldData();
void ShutDown();
