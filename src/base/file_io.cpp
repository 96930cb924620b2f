// Whole-file reading and writing in pieces that never cross the end of a
// 64 KB window. A save goes to a temporary file beside the target first and
// replaces the target only when every byte is written, so a full disk or a
// write error never costs the old file.
#include "base/file_io.h"

#include <cstring>

#include "platform/pc.h"

namespace {

constexpr uint32_t kPieceBytes = 65520;
constexpr uint8_t kReadAccess = 0;
constexpr uint16_t kNormalAttribute = 0;
constexpr char kTemporaryExtension[] = "$$$";
constexpr size_t kMaxPath = 128;

// "DIE_ZEPO.HI" -> "DIE_ZEPO.$$$": the same name with the extension "$$$".
// False when the name does not fit.
bool TemporaryName(const char* name, char (&temporary)[kMaxPath]) {
  const size_t length = std::strlen(name);
  size_t stem = length;
  for (size_t i = length; i > 0; --i) {
    const char c = name[i - 1];
    if (c == '\\' || c == ':') break;
    if (c == '.') {
      stem = i - 1;
      break;
    }
  }
  if (stem + 1 + sizeof kTemporaryExtension > kMaxPath) return false;
  std::memcpy(temporary, name, stem);
  temporary[stem] = '.';
  std::memcpy(temporary + stem + 1, kTemporaryExtension, sizeof kTemporaryExtension);
  return true;
}

uint16_t NextPiece(uint32_t remaining) {
  return static_cast<uint16_t>(remaining > kPieceBytes ? kPieceBytes : remaining);
}

// Writes all pieces; true only when every byte went out.
bool WritePieces(int handle, uint32_t count, const uint8_t* bytes) {
  uint32_t remaining = count;
  do {
    const uint16_t piece = NextPiece(remaining);
    if (pc::DosWrite(handle, bytes, piece) != piece) return false;
    bytes += piece;
    remaining -= piece;
  } while (remaining > 0);
  return true;
}

}  // namespace

uint32_t LoadFile(const char* name, uint32_t count, void* buffer) {
  const int handle = pc::DosOpen(name, kReadAccess);
  if (handle < 0) return 0;
  uint8_t* position = static_cast<uint8_t*>(buffer);
  uint32_t remaining = count;
  uint32_t total = 0;
  do {
    const uint16_t piece = NextPiece(remaining);
    const int read = pc::DosRead(handle, position, piece);
    if (read > 0) total += static_cast<uint32_t>(read);
    position += piece;
    remaining -= piece;
  } while (remaining > 0);
  pc::DosClose(handle);
  return total;
}

uint32_t SaveFile(const char* name, uint32_t count, const void* buffer) {
  char temporary[kMaxPath];
  if (!TemporaryName(name, temporary)) return 0;
  const int handle = pc::DosCreate(temporary, kNormalAttribute);
  if (handle < 0) return 0;
  const bool written = WritePieces(handle, count, static_cast<const uint8_t*>(buffer));
  const bool closed = pc::DosClose(handle) >= 0;
  if (written && closed && pc::DosRename(temporary, name) >= 0) return count;
  pc::DosDelete(temporary);
  return 0;
}
