#include <cstring>

#include "base/current_screen.h"
#include "base/flow_status.h"
#include "display/page_set.h"
#include "display/palette.h"
#include "display/playfield_data.h"
#include "input/keyboard_handler.h"
#include "platform/pc.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"
#include "screens/text_output.h"
#include "sprites/compiled_sprite.h"
#include "sprites/sprite_numbers.h"

namespace {

constexpr uint16_t kEnter = 13;
constexpr uint16_t kEsc = 27;
constexpr int16_t kNameX = 103, kNameY = 128;
const char kDefaultName[] = "Die Zepo";

// Scan codes that DOS hands over after the 0 of an extended key.
constexpr uint8_t kExtendedLeft = 0x4B;
constexpr uint8_t kExtendedRight = 0x4D;
constexpr uint8_t kExtendedUp = 0x48;
constexpr uint8_t kExtendedDown = 0x50;

// Draws the name over the clean window and returns the x behind the marker,
// or behind the name when the marker is left out.
int16_t DrawName(bool withMarker) {
  CopyCleanToBack();
  SetTextCursor(kNameX, kNameY);
  PrintText(NameEntry.name);
  if (withMarker) PrintText("_");
  return GetTextX();
}

}  // namespace

uint16_t ReadConsoleKey() {
  uint8_t character = 0;
  if (!pc::DosDirectConsoleInput(character)) return 0;
  if (character != 0) return character;
  if (!pc::DosDirectConsoleInput(character)) return 0;
  switch (character) {
    case kExtendedLeft:
      return kConsoleKeyLeft;
    case kExtendedRight:
      return kConsoleKeyRight;
    case kExtendedUp:
      return kConsoleKeyUp;
    case kExtendedDown:
      return kConsoleKeyDown;
    default:
      return 0;
  }
}

// The keyboard handler is out for the whole entry, so the BIOS collects the
// typed characters; one of them is taken per frame.
int16_t EnterHighscoreName() {
  OpenScreen(GameScreen::kNameEntry, kNameEntryBox);
  DrawObjectSprite(kMasthead, 32, 20);
  DrawObjectSprite(kInputField, 96, 124);
  CopyBackToClean();
  flowStatus = kScreenWaiting;
  std::memset(&NameEntry, 0, sizeof NameEntry);
  RemoveKeyboardHandler();
  bool firstPass = true;
  do {
    const int16_t markerEnd = DrawName(true);
    FlipPages();
    if (firstPass) {
      FadeIn();
      firstPass = false;
    }
    const uint16_t key = ReadConsoleKey();
    ApplyNameKey(key, markerEnd);
    if (key == kEsc) flowStatus = kScreenEscape;
    if (key == kEnter) flowStatus = kScreenAnswered;
  } while (flowStatus == kScreenWaiting);
  InstallKeyboardHandler();
  DrawName(false);
  FlipPages();
  FadeOut();
  LoadPlayfieldData();
  if (NameEntry.length == 0) {
    std::memcpy(NameEntry.name, kDefaultName, sizeof kDefaultName);
    NameEntry.length = sizeof kDefaultName - 1;
  }
  InsertHighscore(score, NameEntry.name);
  SaveHighscores();
  return flowStatus;
}
