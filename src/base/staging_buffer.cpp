/*
 * Defines the shared load buffer, zero-filled at start like all static storage.
 */
#include "base/staging_buffer.h"

uint8_t StagingBuffer[kStagingBufferSize];
