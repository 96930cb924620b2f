// Files the host reads on the user's word (input scripts, recordings): only
// regular files of a bounded size. A directory, a pipe or a device is refused
// at once instead of being read as empty, waited on or read without end.
#pragma once

#include <cstdint>
#include <string>

// Reads the whole file into bytes. False with the reason, in words for a
// message: the system's own, "it is a directory", "it is not a regular file
// (a pipe, a device or a socket)" or "it is larger than N bytes".
bool ReadRegularFile(const std::string& path, uint64_t limit, std::string& bytes,
                     std::string& reason);

// Why the host may not write path (--record, --trace, --shot), or "": an
// existing entry must be a regular file, never a directory, a pipe or a
// device (writing to which would fail or wait without end).
std::string WritableFileProblem(const std::string& path);
