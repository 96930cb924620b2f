// Whole-file loading and saving into fixed buffers, silent on failure.
#pragma once

#include <cstdint>

// Returns the bytes read; a missing file leaves the buffer untouched.
uint32_t LoadFile(const char* name, uint32_t count, void* buffer);
// Returns the bytes written. The file is replaced only once every byte is
// written, so a failed save keeps the old file.
uint32_t SaveFile(const char* name, uint32_t count, const void* buffer);
