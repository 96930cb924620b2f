// Opened without waiting (a pipe's open would block until a writer comes),
// then looked at through the open descriptor, so what is read is what was
// checked.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host/system/regular_file.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

std::string TooLarge(uint64_t limit) {
  return "it is larger than " + std::to_string(limit) + " bytes";
}

// An empty string means the file may be read; a size of exactly limit still passes.
std::string Refusal(const struct stat& info, uint64_t limit) {
  if (S_ISDIR(info.st_mode)) return "it is a directory";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file (a pipe, a device or a socket)";
  if (static_cast<uint64_t>(info.st_size) > limit) return TooLarge(limit);
  return "";
}

}  // namespace

bool ReadRegularFile(const std::string& path, uint64_t limit, std::string& bytes,
                     std::string& reason) {
  int descriptor;
  do {
    // O_NOCTTY keeps a terminal named by path from becoming the program's controlling terminal.
    descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) {
    reason = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (::fstat(descriptor, &info) != 0) {
    reason = std::strerror(errno);
  } else {
    reason = Refusal(info, limit);
  }
  // A failed open has returned by now with bytes untouched; from here on a failure leaves them
  // empty.
  bytes.clear();
  if (reason.empty()) bytes.reserve(static_cast<size_t>(info.st_size));
  std::vector<char> chunk(kChunk);
  // reason also ends the loop: a read error sets it, while EINTR leaves it empty and the read is
  // repeated.
  while (reason.empty()) {
    const ssize_t got = ::read(descriptor, chunk.data(), chunk.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) reason = std::strerror(errno);
      continue;
    }
    bytes.append(chunk.data(), static_cast<size_t>(got));
    // The file may grow after fstat, so what was really read is checked too: with a limit of
    // 100000, the second full chunk makes 131072 and is refused.
    if (bytes.size() > limit) reason = TooLarge(limit);
  }
  ::close(descriptor);
  if (!reason.empty()) bytes.clear();
  return reason.empty();
}

std::string WritableFileProblem(const std::string& path) {
  struct stat info;
  // A path that stat cannot look up, such as a file yet to be created, counts as no problem.
  if (::stat(path.c_str(), &info) != 0) return "";
  if (S_ISDIR(info.st_mode)) return "it is a directory";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file (a pipe, a device or a socket)";
  return "";
}
