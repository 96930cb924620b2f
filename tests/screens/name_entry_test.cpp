// The name entry: typed characters through DOS, one per frame, into the
// table and the file DIE_ZEPO.HI.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/flow_status.h"
#include "input/keyboard_handler.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"
#include "screens_pc.h"
#include "support/file_bytes.h"

namespace screens_test {
namespace {

// These are character codes as DOS delivers them, not the scan codes used with
// KeyboardSendScanCode.
constexpr char kBackspace = 8, kEnter = 13, kEsc = 27;

class NameEntryScreen : public ScreensPc {
 protected:
  // Types the keys one per frame once the window has faded in, then runs the entry.
  int16_t TypeAndEnter(const std::string& keys) {
    size_t next = 0;
    int framesOnScreen = 0;
    // The counters are captured by value and live on in the mutable lambda, so they keep counting
    // from one retrace to the next. The first key goes out in frame 41 of the name entry.
    EveryRetrace([keys, next, framesOnScreen]() mutable {
      if (currentScreen != GameScreen::kNameEntry) return;
      if (++framesOnScreen > 40 && next < keys.size()) {
        pc::KeyboardTypeCharacter(static_cast<uint8_t>(keys[next++]));
      }
    });
    const int16_t result = EnterHighscoreName();
    host.onRetrace = nullptr;
    return result;
  }

  // Reads the saved file as raw bytes, so the tests can check the layout and not just the names.
  std::string FileBytes() { return testing_files::ReadWholeFile(dir / "DIE_ZEPO.HI"); }
};

struct EntryCase {
  const char* what;
  std::string keys;
  std::string name;
  int16_t result;
};

TEST_F(NameEntryScreen, StoresTheTypedNameWithinTheFieldsLimits) {
  // Two limits apply: 20 characters and the width of the field. Of twelve W eleven are kept; a
  // backspace leaves ten, and then one i fits but the second does not. The literal with \x84 is
  // split because the c and 9 after it are hex digits and would be read as part of the escape.
  const EntryCase cases[] = {
      {"empty name", std::string(1, kEnter), "Die Zepo", kScreenAnswered},
      {"Esc keeps the name", std::string("Anna") + kEsc, "Anna", kScreenEscape},
      {"twenty narrow characters", std::string(21, 'i') + kEnter, std::string(20, 'i'),
       kScreenAnswered},
      {"the eleventh W reaches 110 pixels", std::string(12, 'W') + kEnter, std::string(11, 'W'),
       kScreenAnswered},
      {"digits and umlauts are ignored",
       std::string("Ab1\x84"
                   "c9 -.") +
           kEnter,
       "Abc -.", kScreenAnswered},
      {"backspace", std::string("Max") + kBackspace + kBackspace + "ia" + kEnter, "Mia",
       kScreenAnswered},
      {"backspace makes room again", std::string(12, 'W') + kBackspace + "ii" + kEnter,
       std::string(10, 'W') + "i", kScreenAnswered},
      {"backspace on an empty name", std::string(1, kBackspace) + "x" + kEnter, "x",
       kScreenAnswered},
  };
  for (const EntryCase& c : cases) {
    SetUp();
    // Any score above 0 takes the first place of an empty table, which is why the checks look at
    // entry 0.
    score = 7;
    EXPECT_EQ(TypeAndEnter(c.keys), c.result) << c.what;
    EXPECT_EQ(std::string(HighscoreTable[0].name), c.name) << c.what;
    EXPECT_EQ(uint16_t{HighscoreTable[0].score}, 7) << c.what;
    TearDown();
  }
}

// Each cursor key is pressed in one frame and released in the next, between the two letters. A key
// wrongly taken as a character would show up between o and k.
TEST_F(NameEntryScreen, CursorKeysAreIgnored) {
  EveryRetrace([frames = 0]() mutable {
    if (currentScreen != GameScreen::kNameEntry) return;
    ++frames;
    if (frames == 41) pc::KeyboardTypeCharacter('o');
    if (frames == 43) pc::KeyboardSendScanCode(0x4B);
    // A release code is the press code plus 0x80: 0x4B becomes 0xCB.
    if (frames == 44) pc::KeyboardSendScanCode(0xCB);
    if (frames == 46) pc::KeyboardSendScanCode(0x48);
    if (frames == 47) pc::KeyboardSendScanCode(0xC8);
    if (frames == 49) pc::KeyboardTypeCharacter('k');
    if (frames == 51) pc::KeyboardTypeCharacter(kEnter);
  });
  score = 3;
  EXPECT_EQ(EnterHighscoreName(), kScreenAnswered);
  EXPECT_EQ(std::string(HighscoreTable[0].name), "ok");
}

// DOS hands over an extended key as 0 and then its scan code; typed
// characters come as they are.
TEST_F(NameEntryScreen, ConsoleKeysNameTheCursorKeysAndNothingWhenNoKeyIsReady) {
  // The game's own handler is removed so that the scan codes reach DOS, where ReadConsoleKey picks
  // them up. It is put back at the end; the checks in between are EXPECTs, which do not leave the
  // test early.
  RemoveKeyboardHandler();
  struct Case {
    std::vector<uint8_t> scanCodes;
    uint8_t typed;  // 0: none
    uint16_t key;
  };
  const Case cases[] = {
      {{0x4B, 0xCB}, 0, kConsoleKeyLeft},
      {{0x4D, 0xCD}, 0, kConsoleKeyRight},
      {{0x48, 0xC8}, 0, kConsoleKeyUp},
      {{0x50, 0xD0}, 0, kConsoleKeyDown},
      {{0xE0, 0x4B, 0xE0, 0xCB}, 0, kConsoleKeyLeft},
      {{0x1C, 0x9C}, 0, 13},
      {{0x0E, 0x8E}, 0, 8},
      {{}, 'a', 'a'},
      {{}, 0x84, 0x84},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    for (uint8_t code : c.scanCodes) SendScanCode(code);
    if (c.typed != 0) {
      pc::KeyboardTypeCharacter(c.typed);
      pc::Idle();
    }
    EXPECT_EQ(ReadConsoleKey(), c.key) << "wanted " << c.key;
    // The second read proves that both bytes of an extended key were used up as one key, and that
    // a release leaves nothing behind.
    EXPECT_EQ(ReadConsoleKey(), 0) << "after " << c.key;
  }
  InstallKeyboardHandler();
}

TEST_F(NameEntryScreen, WritesTheWholeTableWithTheNewEntryAboveOlderEqualScores) {
  std::string old(184, '\0');
  const std::pair<const char*, uint16_t> entries[] = {
      {"Ute", 90}, {"Bert", 80}, {"Cem", 80}, {"Dora", 70}};
  for (int i = 0; i < 4; ++i) {
    // Replaces as many zero bytes as the name has letters, so the string keeps its 184 bytes and
    // the name stays terminated.
    old.replace(23 * i, std::strlen(entries[i].first), entries[i].first);
    // Place i starts at byte 23 * i and has its score at bytes 21 and 22, low byte first. For
    // place 1 these are bytes 44 and 45 of the file.
    old[23 * i + 21] = static_cast<char>(entries[i].second & 0xFF);
    old[23 * i + 22] = static_cast<char>(entries[i].second >> 8);
  }
  std::ofstream(dir / "DIE_ZEPO.HI", std::ios::binary) << old;
  LoadHighscores();
  // Equals the scores of Bert and Cem, so Eva must go in above both and push them and Dora down by
  // one.
  score = 80;
  TypeAndEnter(std::string("Eva") + kEnter);

  std::string expected(184, '\0');
  const std::pair<const char*, uint16_t> now[] = {
      {"Ute", 90}, {"Eva", 80}, {"Bert", 80}, {"Cem", 80}, {"Dora", 70}};
  for (int i = 0; i < 5; ++i) {
    expected.replace(23 * i, std::strlen(now[i].first), now[i].first);
    expected[23 * i + 21] = static_cast<char>(now[i].second & 0xFF);
    expected[23 * i + 22] = static_cast<char>(now[i].second >> 8);
  }
  // Compares the whole file, including the bytes behind each terminator. A t left over from Bert
  // behind Eva would fail here, though it could not be seen on the screen.
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(NameEntryScreen, FirstEntryCreatesTheFile) {
  // The fixture's directory must start without the file, or the test would not show that it gets
  // created.
  ASSERT_FALSE(std::filesystem::exists(dir / "DIE_ZEPO.HI"));
  score = 300;
  TypeAndEnter(std::string("Zoe") + kEnter);
  std::string expected(184, '\0');
  expected.replace(0, 3, "Zoe");
  // 300 needs both score bytes: 44 in the low one and 1 in the high one.
  expected[21] = static_cast<char>(300 & 0xFF);
  expected[22] = static_cast<char>(300 >> 8);
  EXPECT_EQ(FileBytes(), expected);
}

}  // namespace
}  // namespace screens_test
