// The highscore table from a file of arbitrary bytes and length, a name
// typed from arbitrary characters, the entry inserted, the table saved and
// shown: no read past a name, no write outside the table or video memory.
#include <cstddef>
#include <cstdint>

#include "base/current_screen.h"
#include "flow/game.h"
#include "flow/start_up.h"
#include "fuzz_pc.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"

namespace {

constexpr uint8_t kEnterCharacter = 13;
constexpr uint8_t kEnterMake = 0x1C, kEnterBreak = 0x9C;
constexpr uint64_t kFrameLimit = 3000;
constexpr int kFadeInFrames = 40;

// Types one character a frame once the name entry has faded in and presses
// Enter on every other screen; switches the PC off should the game not come
// to an end.
class TypingHost : public pc::Host {
 public:
  TypingHost(const uint8_t* typed, size_t count) : typed_(typed), count_(count) {}
  void OnRetrace(uint64_t frame, const pc::Screen&) override {
    if (frame >= kFrameLimit) pc::SwitchOff();
    if (currentScreen == GameScreen::kNameEntry) {
      if (++framesOnEntry_ > kFadeInFrames) {
        pc::KeyboardTypeCharacter(next_ < count_ ? typed_[next_++] : kEnterCharacter);
      }
    } else {
      pc::KeyboardSendScanCode(frame % 2 == 0 ? kEnterMake : kEnterBreak);
    }
  }
  void OnConsoleOutput(char) override {}

 private:
  const uint8_t* typed_;
  size_t count_;
  size_t next_ = 0;
  int framesOnEntry_ = 0;
};

}  // namespace

// Input: a word of score, a word of the file's length, the file's bytes,
// then the typed characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_pc::Reader reader(data, size);
  const uint16_t rideScore = static_cast<uint16_t>(reader.Word());
  const size_t fileSize = static_cast<uint16_t>(reader.Word()) % (2 * sizeof HighscoreTable);
  const size_t stored = fileSize < reader.RestSize() ? fileSize : reader.RestSize();
  fuzz_pc::PutFile("DIE_ZEPO.HI", reader.Rest(), stored);
  reader.Skip(stored);

  TypingHost host(reader.Rest(), reader.RestSize());
  pc::Config config;
  config.currentDirectory = fuzz_pc::GameDirectory().string();
  pc::PowerOn(config, host);
  try {
    ResetGame();
    StartUp();
    score = rideScore;
    if (HighscorePlaceIndex(score) >= 0) EnterHighscoreName();
    ShowHighscoreTable();
  } catch (const pc::PowerOff&) {
  }
  pc::SwitchOff();
  return 0;
}
