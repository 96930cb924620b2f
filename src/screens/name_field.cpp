/*
 * Holds the name being typed and edits it one key at a time; drawing and reading keys are left to
 * the caller.
 */
#include "screens/highscores.h"

NameEntryRecord NameEntry;

namespace {

constexpr uint16_t kBackspace = 8;
constexpr int16_t kMarkerLimit = 212;  // keeps even a last W inside the input field

}  // namespace

bool IsNameCharacter(uint16_t key) {
  return key == ' ' || key == '-' || key == '.' || (key >= 'A' && key <= 'Z') ||
         (key >= 'a' && key <= 'z');
}

void ApplyNameKey(uint16_t key, int16_t markerEnd) {
  if (key == kBackspace) {
    if (NameEntry.length > 0) NameEntry.name[--NameEntry.length] = '\0';
    return;
  }
  if (IsNameCharacter(key) && NameEntry.length < kHighscoreNameLength && markerEnd < kMarkerLimit) {
    // No terminator is written: the bytes behind the name are already zero, from the clearing
    // before entry and from Backspace.
    NameEntry.name[NameEntry.length++] = static_cast<char>(key);
  }
}
