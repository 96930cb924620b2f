// The BIOS data area at 0040:0000 and the BIOS keyboard: its interrupt 9
// handler and the keyboard buffer it fills for DOS console input.
//
// The buffer is a ring of 16 words at 0x1E..0x3D of the data area (each word
// a scan code in the high byte and a character in the low byte), with the
// offsets of its head at 0x1A and of its tail at 0x1C; head = tail is empty,
// and a key that would make the tail reach the head is dropped. A head or tail
// that a program has left pointing outside the ring empties the buffer.
#include <cstring>

#include "platform/machine.h"

namespace pc {
namespace machine {
namespace {

constexpr uint16_t kBufferHead = 0x1A;
constexpr uint16_t kBufferTail = 0x1C;
constexpr uint16_t kBufferStart = 0x1E;
constexpr uint16_t kBufferEnd = 0x3E;

struct KeyTranslation {
  uint8_t scanCode;
  uint8_t character;
};

// The keys whose characters the BIOS handler makes from scan codes; a
// character of 0 is an extended key. Every other character comes from the
// host's typed text, in the player's own keyboard layout.
constexpr KeyTranslation kTranslations[] = {
    {0x01, 0x1B},  // Esc
    {0x0E, 0x08},  // Backspace
    {0x0F, 0x09},  // Tab
    {0x1C, 0x0D},  // Enter
    {0x48, 0x00},  // cursor up
    {0x4B, 0x00},  // cursor left
    {0x4D, 0x00},  // cursor right
    {0x50, 0x00},  // cursor down
};

uint16_t DataWord(uint16_t offset) {
  uint8_t low = offset < kBiosDataSize ? PcState.biosData[offset] : 0;
  uint8_t high = offset + 1u < kBiosDataSize ? PcState.biosData[offset + 1u] : 0;
  return static_cast<uint16_t>(high << 8 | low);
}

void SetDataWord(uint16_t offset, uint16_t value) {
  if (offset < kBiosDataSize) PcState.biosData[offset] = static_cast<uint8_t>(value);
  if (offset + 1u < kBiosDataSize) PcState.biosData[offset + 1u] = static_cast<uint8_t>(value >> 8);
}

bool InRing(uint16_t pointer) {
  return pointer >= kBufferStart && pointer < kBufferEnd && (pointer & 1) == 0;
}

uint16_t NextInRing(uint16_t pointer) {
  pointer = static_cast<uint16_t>(pointer + 2);
  return pointer == kBufferEnd ? kBufferStart : pointer;
}

// Head and tail as the ring can use them.
void RingPointers(uint16_t& head, uint16_t& tail) {
  head = DataWord(kBufferHead);
  tail = DataWord(kBufferTail);
  if (InRing(head) && InRing(tail)) return;
  head = tail = kBufferStart;
  SetDataWord(kBufferHead, head);
  SetDataWord(kBufferTail, tail);
}

}  // namespace

bool PutBiosKey(uint16_t word) {
  uint16_t head, tail;
  RingPointers(head, tail);
  uint16_t next = NextInRing(tail);
  if (next == head) return false;
  SetDataWord(tail, word);
  SetDataWord(kBufferTail, next);
  return true;
}

bool TakeBiosKey(uint16_t& word) {
  uint16_t head, tail;
  RingPointers(head, tail);
  if (head == tail) return false;
  word = DataWord(head);
  SetDataWord(kBufferHead, NextInRing(head));
  return true;
}

void BiosKeyboardHandler(InterruptFrame&) {
  uint8_t code = In(kKeyboardDataPort);
  for (const KeyTranslation& key : kTranslations) {
    if (key.scanCode == code) PutBiosKey(static_cast<uint16_t>(key.scanCode << 8 | key.character));
  }
  Out(kPicCommandPort, kNonSpecificEoi);
}

void ResetBiosData() {
  std::memset(PcState.biosData, 0, sizeof PcState.biosData);
  SetDataWord(kBufferHead, kBufferStart);
  SetDataWord(kBufferTail, kBufferStart);
}

}  // namespace machine

uint16_t ReadBiosWord(uint16_t offset) {
  machine::EnterCall();
  return machine::DataWord(offset);
}

void WriteBiosWord(uint16_t offset, uint16_t value) {
  machine::EnterCall();
  machine::SetDataWord(offset, value);
}

}  // namespace pc
