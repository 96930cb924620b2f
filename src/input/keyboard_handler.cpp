// The game's own keyboard interrupt: every key event is recorded as its raw
// scan code, and while the keyboard drives controller 0 the six control words
// follow the mapped keys. Nothing is passed on to the BIOS.
#include "input/keyboard_handler.h"

#include <cstring>

namespace {

constexpr KeyStateRecord kInitialKeyState = {
    {kKeyboardSource, kKeyboardSource}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

}  // namespace

KeyStateRecord KeyState = kInitialKeyState;

uint16_t KeyMap[kControls][2] = {
    {0x48, 0x11},  // up: cursor up / W
    {0x50, 0x2C},  // down: cursor down / the key left of X
    {0x4B, 0x1E},  // left: cursor left / A
    {0x4D, 0x1F},  // right: cursor right / S
    {0x38, 0x10},  // fire1: Alt / Q
    {0x39, 0x20},  // fire2: Space / D
};

volatile uint8_t LastScanCode = 0;
pc::InterruptHandler savedKeyboardVector = nullptr;

namespace {

// The key map as the program was loaded, for ResetKeyboardState.
struct KeyMapCopy {
  uint16_t words[kControls][2];
};
KeyMapCopy CopyLoadedKeyMap() {
  KeyMapCopy copy;
  std::memcpy(copy.words, KeyMap, sizeof copy.words);
  return copy;
}
const KeyMapCopy kDefaultKeyMap = CopyLoadedKeyMap();

}  // namespace

void ResetKeyboardState() {
  KeyState = kInitialKeyState;
  std::memcpy(KeyMap, kDefaultKeyMap.words, sizeof KeyMap);
  LastScanCode = 0;
  savedKeyboardVector = nullptr;
}

namespace {

constexpr uint8_t kKeyboardVector = 0x09;
constexpr uint8_t kCriticalErrorVector = 0x24;
constexpr uint16_t kKeyboardData = 0x60;
constexpr uint16_t kInterruptController = 0x20;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kBreakBit = 0x80;
constexpr uint8_t kFailTheCall = 3;

// BIOS data area: head and tail of the keyboard buffer.
constexpr uint16_t kBiosKeyboardHead = 0x1A;
constexpr uint16_t kBiosKeyboardTail = 0x1C;

// Extended-key prefixes, left Shift, Ctrl and NumLock make and break: the
// cursor block's fake shifts and the Pause key's sequence vanish with them.
constexpr uint8_t kDroppedCodes[] = {0xE0, 0x2A, 0xAA, 0xE1, 0x1D, 0x45, 0x9D, 0xC5};

bool IsDropped(uint8_t code) {
  for (uint8_t dropped : kDroppedCodes) {
    if (code == dropped) return true;
  }
  return false;
}

// The words of controller 0 in the order of KeyMap: up, down, left, right,
// fire1, fire2.
int16_t* const kMappedWords[kControls] = {&KeyState.up[0],    &KeyState.down[0],
                                          &KeyState.left[0],  &KeyState.right[0],
                                          &KeyState.fire1[0], &KeyState.fire2[0]};

void EmptyBiosKeyboardBuffer() {
  pc::WriteBiosWord(kBiosKeyboardHead, pc::ReadBiosWord(kBiosKeyboardTail));
}

}  // namespace

void KeyboardHandler(pc::InterruptFrame&) {
  const uint8_t scanCode = pc::In(kKeyboardData);
  if (!IsDropped(scanCode)) {
    LastScanCode = scanCode;
    const int16_t value = (scanCode & kBreakBit) ? 0 : -1;
    const uint8_t code = scanCode & ~kBreakBit;
    if (KeyState.source[0] < 0) {
      for (int control = 0; control < kControls; ++control) {
        if ((KeyMap[control][0] & 0xFF) == code) {
          *kMappedWords[control] = value;
          break;
        }
      }
    }
  }
  pc::Out(kInterruptController, kEndOfInterrupt);
}

void InstallKeyboardHandler() {
  pc::Cli();
  EmptyBiosKeyboardBuffer();
  savedKeyboardVector = pc::DosGetVector(kKeyboardVector);
  pc::DosSetVector(kKeyboardVector, KeyboardHandler);
  pc::Sti();
}

void RemoveKeyboardHandler() {
  pc::DosSetVector(kKeyboardVector, savedKeyboardVector);
  pc::Cli();
  EmptyBiosKeyboardBuffer();
  pc::Sti();
}

void InstallCriticalErrorHandler() { pc::DosSetVector(kCriticalErrorVector, CriticalErrorHandler); }

void CriticalErrorHandler(pc::InterruptFrame& frame) {
  pc::Sti();
  frame.al = kFailTheCall;
}
