/*
 * Polls the highscore file's stamp and has the page store the files when it differs from the last
 * one seen.
 */
#include "web_files.h"

#include <emscripten/emscripten.h>
#include <sys/stat.h>

#include <string>

namespace {

constexpr uint64_t kCheckEveryFrames = 35;

struct FileStamp {
  bool exists = false;
  long long modified = 0;
  long long size = 0;
  bool operator!=(const FileStamp& other) const {
    return exists != other.exists || modified != other.modified || size != other.size;
  }
};

FileStamp StampOf(const std::string& path) {
  struct stat info;
  FileStamp stamp;
  if (stat(path.c_str(), &info) == 0) {
    stamp.exists = true;
    stamp.modified = static_cast<long long>(info.st_mtime);
    stamp.size = static_cast<long long>(info.st_size);
  }
  return stamp;
}

FileStamp lastSeen;
bool looked = false;

}  // namespace

void SyncSavedFiles(uint64_t frame) {
  // Looks at frames 0, 35, 70 and so on, sparing the other frames a stat.
  if (frame % kCheckEveryFrames != 0) return;
  const FileStamp now = StampOf(std::string(kPersistentFolder) + "/DIE_ZEPO.HI");
  // The first look only records the stamp; after that, a file that appears or vanishes counts as a
  // change too.
  if (looked && now != lastSeen) {
    EM_ASM({ Module.zepoSyncFiles(); });
  }
  lastSeen = now;
  looked = true;
}
