// Runs of video memory: the loops in which the game copies through the
// latches or writes the pixels of an image, each done in one call. A run leaves the
// planes, the latches and the display exactly as its loop of ReadVideo and
// WriteVideo calls does; offsets wrap at 64 KB as they do there.
#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace pc {
namespace {

constexpr uint32_t kOffsets = 65536;

// Whether runs of count bytes from a and from b share no offset.
bool Apart(uint16_t a, uint16_t b, uint16_t count) {
  return static_cast<uint16_t>(b - a) >= count && static_cast<uint16_t>(a - b) >= count;
}

// When no destination writes a byte still to be read, and no two of them
// write one byte at different steps, the copy may go one destination after
// the other, plane by plane. A destination on the source itself only writes
// each byte after it has been read.
bool CopyIsSeparable(uint16_t from, uint16_t count, std::initializer_list<uint16_t> to) {
  for (auto it = to.begin(); it != to.end(); ++it) {
    if (*it != from && !Apart(from, *it, count)) return false;
    for (auto other = it + 1; other != to.end(); ++other) {
      if (*other != *it && !Apart(*it, *other, count)) return false;
    }
  }
  return true;
}

// Most runs are a few bytes long: those are moved a word at a time without a
// library call, the last word of a run overlapping the one before. The two
// sides are the same bytes or apart.
constexpr uint32_t kShortRun = 64;

template <typename Word>
inline void MoveWord(uint8_t* to, const uint8_t* from) {
  Word word;
  std::memcpy(&word, from, sizeof word);
  std::memcpy(to, &word, sizeof word);
}

inline __attribute__((always_inline)) void CopyBytes(uint8_t* to, const uint8_t* from,
                                                     uint32_t count) {
  if (to == from) return;
  if (count > kShortRun) {
    std::memcpy(to, from, count);
  } else if (count >= 8) {
    for (uint32_t done = 0; done + 8 < count; done += 8) MoveWord<uint64_t>(to + done, from + done);
    MoveWord<uint64_t>(to + count - 8, from + count - 8);
  } else if (count >= 4) {
    MoveWord<uint32_t>(to, from);
    MoveWord<uint32_t>(to + count - 4, from + count - 4);
  } else if (count >= 2) {
    MoveWord<uint16_t>(to, from);
    MoveWord<uint16_t>(to + count - 2, from + count - 2);
  } else if (count == 1) {
    *to = *from;
  }
}

bool NoneWraps(uint16_t from, uint16_t count, std::initializer_list<uint16_t> to) {
  if (from + uint32_t{count} > kOffsets) return false;
  for (uint16_t destination : to) {
    if (destination + uint32_t{count} > kOffsets) return false;
  }
  return true;
}

// The bytes that reach a plane where a write of 0 meets the latched bytes.
void CopyPlane(uint8_t* plane, uint16_t from, uint16_t to, uint32_t count, uint8_t fromLatch) {
  while (count > 0) {
    const uint32_t chunk = std::min({count, kOffsets - from, kOffsets - to});
    if (fromLatch == 0xFF) {
      CopyBytes(plane + to, plane + from, chunk);
    } else {
      for (uint32_t i = 0; i < chunk; ++i) plane[to + i] = plane[from + i] & fromLatch;
    }
    from = static_cast<uint16_t>(from + chunk);
    to = static_cast<uint16_t>(to + chunk);
    count -= chunk;
  }
}

void LoadLatches(machine::Vga& vga, uint16_t offset) {
  for (int plane = 0; plane < 4; ++plane) vga.latches[plane] = vga.planes[plane][offset];
}

void StoreLatches(machine::Vga& vga, uint16_t offset, uint8_t planes, uint8_t fromLatch) {
  for (int plane = 0; plane < 4; ++plane) {
    if (planes & (1u << plane)) vga.planes[plane][offset] = vga.latches[plane] & fromLatch;
  }
}

}  // namespace

void CopyVideoThroughLatches(uint16_t from, uint16_t count, std::initializer_list<uint16_t> to) {
  if (count == 0) return;
  machine::EnterCall();
  machine::Vga& vga = machine::PcState.vga;
  const machine::VideoAccess access = vga.access;
  const uint8_t fromLatch = static_cast<uint8_t>(~access.fromCpu);
  const uint16_t last = static_cast<uint16_t>(from + count - 1);
  if (access.fromCpu == 0 && NoneWraps(from, count, to) && CopyIsSeparable(from, count, to)) {
    LoadLatches(vga, last);
    for (int plane = 0; plane < 4; ++plane) {
      if (!(access.writePlanes & (1u << plane))) continue;
      uint8_t* const bytes = vga.planes[plane];
      for (uint16_t destination : to) CopyBytes(bytes + destination, bytes + from, count);
    }
  } else if (CopyIsSeparable(from, count, to)) {
    LoadLatches(vga, last);
    for (uint16_t destination : to) {
      for (int plane = 0; plane < 4; ++plane) {
        if (access.writePlanes & (1u << plane)) {
          CopyPlane(vga.planes[plane], from, destination, count, fromLatch);
        }
      }
    }
  } else {
    for (uint16_t n = 0; n < count; ++n) {
      LoadLatches(vga, static_cast<uint16_t>(from + n));
      for (uint16_t destination : to) {
        StoreLatches(vga, static_cast<uint16_t>(destination + n), access.writePlanes, fromLatch);
      }
    }
  }
  if (access.writePlanes != 0 && to.size() != 0) machine::MarkDisplayChanged();
}

void WriteVideoBytes(uint16_t base, const uint16_t* offsets, const uint8_t* values,
                     uint16_t count) {
  if (count == 0) return;
  machine::EnterCall();
  machine::Vga& vga = machine::PcState.vga;
  const machine::VideoAccess access = vga.access;
  if (access.writePlanes == 0) return;
  const uint8_t fromLatch = static_cast<uint8_t>(~access.fromCpu);
  for (int plane = 0; plane < 4; ++plane) {
    if (!(access.writePlanes & (1u << plane))) continue;
    uint8_t* const bytes = vga.planes[plane];
    if (access.fromCpu == 0xFF) {
      for (uint16_t n = 0; n < count; ++n)
        bytes[static_cast<uint16_t>(base + offsets[n])] = values[n];
    } else {
      const uint8_t latched = vga.latches[plane] & fromLatch;
      for (uint16_t n = 0; n < count; ++n) {
        bytes[static_cast<uint16_t>(base + offsets[n])] =
            static_cast<uint8_t>((values[n] & access.fromCpu) | latched);
      }
    }
  }
  machine::MarkDisplayChanged();
}

}  // namespace pc
