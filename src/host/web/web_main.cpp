// The game in the browser. The page (die-zepo-page.js) mounts the player's
// storage, may pass an input script, picture frames to hand back and a clock
// (for tests that compare with the headless host) and, to watch a ride of the
// online table, a folder of its own for the game, then starts this.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "flow/game.h"
#include "host/input_script.h"
#include "platform/pc.h"
#include "web_files.h"
#include "web_host.h"
#include "web_recording.h"

namespace {

// A string the page keeps in Module[name] ("" when it has none).
std::string PageSetting(const char* name) {
  const int length = EM_ASM_INT({ return lengthBytesUTF8(Module[UTF8ToString($0)] || "") + 1; }, name);
  std::vector<char> text(static_cast<size_t>(length));
  EM_ASM({ stringToUTF8(Module[UTF8ToString($0)] || "", $1, $2); }, name, text.data(), length);
  return std::string(text.data());
}

std::vector<uint64_t> Frames(const std::string& list) {
  std::vector<uint64_t> frames;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (!item.empty()) frames.push_back(std::stoull(item));
  }
  return frames;
}

pc::DosTime Clock(const std::string& text) {
  unsigned h = 0, m = 0, s = 0, c = 0;
  if (std::sscanf(text.c_str(), "%u:%u:%u.%u", &h, &m, &s, &c) == 4 && h < 24 && m < 60 &&
      s < 60 && c < 100) {
    return {static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s),
            static_cast<uint8_t>(c)};
  }
  return {0, 0, 0, 0};
}

}  // namespace

int main() {
  InputScript script = ParseInputScript(PageSetting("zepoInput"), "input");
  if (!script.error.empty()) {
    EM_ASM({ console.error(UTF8ToString($0)); }, script.error.c_str());
    script.events.clear();
  }
  WebHost host(script.events, Frames(PageSetting("zepoShots")));

  pc::Config config;
  const std::string folder = PageSetting("zepoFolder");
  config.currentDirectory = folder.empty() ? kPersistentFolder : folder;
  config.dataDirectory = "/game";
  config.clock = Clock(PageSetting("zepoClock"));
  StartWebRecording(config.clock, config.currentDirectory, config.dataDirectory);
  pc::PowerOn(config, host);
  char program[] = "DIE_ZEPO";
  char* argv[] = {program, nullptr};
  try {
    GameMain(1, argv);
  } catch (const pc::PowerOff&) {
  }
  EM_ASM({ Module.zepoEnded(); });
  return 0;
}
