// Reading a child's report from its pipe.
#pragma once

#include <cstddef>

// Reads exactly `size` bytes; false when the pipe ends or fails first.
bool ReadWhole(int fd, void* buffer, size_t size);
