#include "screen_answers.h"

#include "host/core/key_codes.h"

namespace {

constexpr uint64_t kAnswerDelay = 50;  // frames a screen is left before it is answered
constexpr uint64_t kKeyHeld = 4;
constexpr uint64_t kTyping = 20;  // frames between the name and its Enter

InputEvent Key(const char* name, bool down) {
  InputEvent event;
  event.kind = down ? InputKind::kKeyDown : InputKind::kKeyUp;
  event.key = *KeyCodeFromName(name);
  return event;
}

// A key pressed `at` frames into the screen and let go a little later.
void Tap(const char* key, uint64_t at, uint64_t in, std::vector<InputEvent>& events) {
  if (in == at) events.push_back(Key(key, true));
  if (in == at + kKeyHeld) events.push_back(Key(key, false));
}

}  // namespace

std::vector<InputEvent> AnswerScreen(GameScreen screen, uint64_t in, const std::string& name) {
  std::vector<InputEvent> events;
  switch (screen) {
    case GameScreen::kTitle:
      Tap("enter", kAnswerDelay, in, events);
      break;
    case GameScreen::kInstructions0:
      Tap("esc", kAnswerDelay, in, events);
      break;
    case GameScreen::kCrash:
    case GameScreen::kResult:
    case GameScreen::kHighscores:
      Tap("space", kAnswerDelay, in, events);
      break;
    case GameScreen::kNameEntry:
      if (in == kAnswerDelay) {
        InputEvent text;
        text.kind = InputKind::kText;
        text.text = name;
        events.push_back(text);
      }
      Tap("enter", kAnswerDelay + kTyping, in, events);
      break;
    default:
      break;
  }
  return events;
}
