/*
 * Tracks keys by slot and passes their presses and releases to the FrameDriver. A release goes out
 * directly only when its key was not pressed since the last FrameBegun; otherwise it is queued,
 * and without a further FrameBegun it would not arrive.
 */
#include "host/desktop/held_keys.h"

namespace {

constexpr size_t kExtendedSlots = 128;

InputEvent KeyEvent(InputKind kind, KeyCode key) {
  InputEvent event;
  event.kind = kind;
  event.key = key;
  return event;
}

KeyCode KeyOfSlot(size_t slot) {
  // The inverse of SlotOf: slot 157 is the extended key with make code 29.
  return KeyCode{static_cast<uint8_t>(slot % kExtendedSlots), slot >= kExtendedSlots};
}

}  // namespace

size_t HeldKeys::SlotOf(KeyCode key) {
  return (key.make % kExtendedSlots) + (key.extended ? kExtendedSlots : 0);
}

void HeldKeys::Press(KeyCode key, FrameDriver& driver) {
  const size_t slot = SlotOf(key);
  held_[slot] = true;
  pressedThisFrame_[slot] = true;
  driver.AddLiveEvent(KeyEvent(InputKind::kKeyDown, key));
}

void HeldKeys::Release(KeyCode key, FrameDriver& driver) {
  const size_t slot = SlotOf(key);
  // ReleaseAll tries every slot, so keys that are not down must drop out here without an event.
  if (!held_[slot]) return;
  held_[slot] = false;
  const InputEvent release = KeyEvent(InputKind::kKeyUp, KeyOfSlot(slot));
  if (pressedThisFrame_[slot]) {
    waiting_.push_back(release);
  } else {
    driver.AddLiveEvent(release);
  }
}

void HeldKeys::ReleaseAll(FrameDriver& driver) {
  for (size_t slot = 0; slot < kSlots; ++slot) Release(KeyOfSlot(slot), driver);
}

void HeldKeys::FrameBegun(FrameDriver& driver) {
  for (const InputEvent& release : waiting_) driver.AddLiveEvent(release);
  waiting_.clear();
  pressedThisFrame_.fill(false);
}
