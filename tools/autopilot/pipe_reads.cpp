/*
 * Repeats read until the buffer is full, since a pipe may hand over a report in pieces.
 */
#include "pipe_reads.h"

#include <unistd.h>

#include <cerrno>

bool ReadWhole(int fd, void* buffer, size_t size) {
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(fd, bytes, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}
