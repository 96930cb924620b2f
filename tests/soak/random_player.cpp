/*
 * Turns a seed into everything one random game needs: its length, arguments, clock, input script
 * and sometimes a damaged highscore file. All choices come from the single generator inside
 * Script, in the order the code asks for them, so adding, dropping or moving a draw changes the
 * games that known seeds stand for. MakeRandomGame settles the game's setup first, then steps
 * through the frames and lets AddAction queue events. These may lie ahead of the current frame, so
 * the script is sorted and written out only at the end.
 */
#include "soak/random_player.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace soak {

namespace {

// Pieces a player may type into the name field: letters the table keeps, and
// digits, umlauts and signs that it must refuse.
const char* const kTypedPieces[] = {
    "a",        "Z",        "e",        "M",        "W",        "i",        " ",        "-",
    ".",        "0",        "7",        "9",        "\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x9F",
    "\xC3\x84", "\xC3\x96", "\xC3\x9C", "\xC3\xA9", "!",        "#",        "_",
};

const char* const kOtherKeys[] = {"a", "q",     "z",     "x",   "m",  "1",    "5",
                                  "0", "space", "enter", "alt", "up", "down", "0x36"};

class Script {
 public:
  explicit Script(uint64_t seed) : random_(seed) {}

  // n must be at least 1, because for 0 the upper bound n - 1 would wrap round to the largest
  // 64-bit number.
  uint64_t Below(uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n - 1)(random_); }
  // Both ends are included: Between(1, 4) is 1 + Below(4), so 1 to 4. low must not exceed high.
  uint64_t Between(uint64_t low, uint64_t high) { return low + Below(high - low + 1); }
  template <size_t N>
  const char* Pick(const char* const (&names)[N]) {
    return names[Below(N)];
  }

  void Add(uint64_t frame, const std::string& event) { events_.emplace_back(frame, event); }
  void Tap(uint64_t frame, const std::string& key) { Add(frame, "key tap " + key); }
  void Hold(uint64_t frame, uint64_t frames, const std::string& key) {
    Add(frame, "key down " + key);
    Add(frame + frames, "key up " + key);
  }

  std::string Text() {
    // A hold queues its release ahead of actions added later, so the events are not yet in frame
    // order. The stable sort compares frames alone and keeps events of one frame in the order they
    // were added.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [frame, event] : events_) text += std::to_string(frame) + " " + event + "\n";
    return text;
  }

 private:
  std::mt19937_64 random_;
  std::vector<std::pair<uint64_t, std::string>> events_;
};

void AddSteering(Script& s, uint64_t t) {
  const char* side = s.Below(2) ? "left" : "right";
  if (s.Below(10) == 0) {
    s.Add(t, std::string("key down ") + side);  // held until the end of the game
  } else {
    s.Hold(t, s.Between(1, 160), side);
  }
}

void AddPause(Script& s, uint64_t t) {
  s.Tap(t, "p");
  s.Tap(t + s.Between(1, 250), s.Pick(kOtherKeys));
}

void AddTypedName(Script& s, uint64_t t) {
  std::string typed;
  // At least one piece is drawn, so front() below has a character to read. Up to 24 pieces can
  // overrun a name, which has room for 20 characters.
  for (uint64_t n = s.Between(1, 24); n > 0; --n) typed += s.Pick(kTypedPieces);
  // " M" becomes "x M", which keeps the blank inside the text.
  if (typed.front() == ' ') typed.insert(0, "x");  // the script drops the blank after "text"
  s.Add(t, "text " + typed);
}

void AddBackspaces(Script& s, uint64_t t) {
  for (uint64_t n = s.Between(1, 24); n > 0; --n) {
    s.Tap(t, "backspace");
    t += s.Between(2, 6);
  }
}

void AddControllerKey(Script& s, uint64_t t) {
  const char* const keys[] = {"j", "k", "t"};
  s.Tap(t, s.Pick(keys));
}

void AddPadEvent(Script& s, uint64_t t) {
  // The pad's state is not tracked, so axes and buttons may also move before a connect or after a
  // disconnect.
  switch (s.Below(4)) {
    case 0:
      s.Add(t, s.Below(3) ? "pad connect" : "pad disconnect");
      break;
    case 1:
      s.Add(t,
            std::string("pad x ") + (s.Below(2) ? "-" : "") + "0." + std::to_string(s.Below(10)));
      break;
    case 2:
      s.Add(t,
            std::string("pad y ") + (s.Below(2) ? "-" : "") + "0." + std::to_string(s.Below(10)));
      break;
    default:
      s.Add(t, "pad button " + std::to_string(s.Between(1, 4)) + " down");
      s.Add(t + s.Between(1, 40), "pad button " + std::to_string(s.Between(1, 4)) + " up");
      break;
  }
}

// One action of the player at frame t, drawn by weight.
void AddAction(Script& s, uint64_t t) {
  // The bounds below add up, so an action's weight is the distance to the bound before it: enter
  // has 26 in 100, esc 1, steering 50 - 27 = 23.
  const uint64_t roll = s.Below(100);
  if (roll < 26) {
    s.Tap(t, "enter");
  } else if (roll < 27) {
    s.Tap(t, "esc");
  } else if (roll < 50) {
    AddSteering(s, t);
  } else if (roll < 55) {
    s.Tap(t, "space");
  } else if (roll < 60) {
    AddPause(s, t);
  } else if (roll < 70) {
    AddTypedName(s, t);
  } else if (roll < 76) {
    AddBackspaces(s, t);
  } else if (roll < 82) {
    AddControllerKey(s, t);
  } else if (roll < 90) {
    s.Tap(t, s.Pick(kOtherKeys));
  } else if (roll < 94) {
    AddPadEvent(s, t);
  } else {
    // A quarter of these 6 in 100 hold esc, which with the single taps makes about 2.5 in 100. A
    // larger share would end more rides before a crash or the finish.
    s.Hold(t, s.Between(1, 300), s.Below(4) ? "enter" : "esc");
  }
}

}  // namespace

RandomGame MakeRandomGame(uint64_t seed) {
  Script s(seed);
  RandomGame game;
  game.seed = seed;
  game.frames = s.Between(1500, 9000);
  const uint64_t kind = s.Below(12);
  if (kind < 2) {
    // Long enough to reach the finish when the player never presses Esc.
    game.gameArgs = {"/Radfahrt"};
    // Replaces the length drawn above.
    game.frames = s.Between(12000, 16000);
  } else if (kind == 2) {
    game.gameArgs = {"/v"};
  }
  const uint64_t hundredths = s.Below(100);
  // Draws of 7, 3, 5 and 4 give "07:13:25.04"; the added zero keeps the hundredths at two digits.
  game.clock = "0" + std::to_string(s.Below(10)) + ":1" + std::to_string(s.Below(10)) + ":2" +
               std::to_string(s.Below(10)) + "." + (hundredths < 10 ? "0" : "") +
               std::to_string(hundredths);
  // Some players fiddle every few frames, others wait for the screens to pass.
  const uint64_t longestGap = s.Below(3) == 0 ? 30 : 400;
  // Each step is at least one frame, so the loop ends. Only the start of an action is kept below
  // the frame limit; its later events may fall beyond it.
  for (uint64_t t = s.Below(150); t < game.frames; t += s.Between(1, longestGap)) AddAction(s, t);
  if (s.Below(6) == 0) {
    // The length runs from 0 to 259, on both sides of a whole table's 184. Even at length 0
    // damagedTable is set, and the soak then treats the game as one with a damaged table.
    std::string bytes(s.Below(260), '\0');
    for (char& b : bytes) b = static_cast<char>(s.Below(3) == 0 ? 0 : s.Below(256));
    game.damagedTable = bytes;
  }
  game.input = s.Text();
  return game;
}

}  // namespace soak
