// The game in the browser, in a worker of its page. The worker's side
// (game-worker.js) mounts the player's storage and hands on what the page
// (die-zepo-page.js) sends: maybe an input script, picture frames to hand
// back and a clock (for tests that compare with the headless host), the
// game's arguments (?args=/v), to watch a ride of the online table, a folder
// of its own for the game, and the ghost to ride against; then it starts this.
#include <emscripten/emscripten.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/game_start.h"
#include "host/core/host_options.h"
#include "host/core/input_script.h"
#include "platform/pc.h"
#include "web_files.h"
#include "web_ghost.h"
#include "web_host.h"
#include "web_recording.h"

namespace {

// A string the page keeps in Module[name] ("" when it has none).
std::string PageSetting(const char* name) {
  const int length =
      EM_ASM_INT({ return lengthBytesUTF8(Module[UTF8ToString($0)] || "") + 1; }, name);
  std::vector<char> text(static_cast<size_t>(length));
  EM_ASM({ stringToUTF8(Module[UTF8ToString($0)] || "", $1, $2); }, name, text.data(), length);
  return std::string(text.data());
}

// The frames of a comma-separated list; an item that is no frame number is
// left out and named on the console.
std::vector<uint64_t> Frames(const std::string& list) {
  std::vector<uint64_t> frames;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long frame = std::strtoull(item.c_str(), &end, 10);
    if (!item.empty() && std::isdigit(static_cast<unsigned char>(item[0])) && *end == '\0' &&
        errno == 0) {
      frames.push_back(frame);
    } else {
      EM_ASM({ console.error("zepoShots: not a frame: " + UTF8ToString($0)); }, item.c_str());
    }
  }
  return frames;
}

// The game's arguments, as DOS splits a command line: at blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::stringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

int main() {
  InputScript script = ParseInputScript(PageSetting("zepoInput"), "input");
  if (!script.error.empty()) {
    EM_ASM({ console.error(UTF8ToString($0)); }, script.error.c_str());
    script.events.clear();
  }
  pc::Config config;
  const std::string folder = PageSetting("zepoFolder");
  config.currentDirectory = folder.empty() ? kPersistentFolder : folder;
  config.dataDirectory = "/game";
  config.clock = ParseClock(PageSetting("zepoClock")).value_or(pc::DosTime{0, 0, 0, 0});
  const std::vector<std::string> arguments = Words(PageSetting("zepoArguments"));
  WebHost host(script.events, Frames(PageSetting("zepoShots")),
               LoadWebGhost(PageSetting("zepoGhost")));
  StartWebRecording(config.clock, arguments, config.currentDirectory, config.dataDirectory);
  StartGame(config, arguments, host);
  EM_ASM({ Module.zepoEnded(); });
  return 0;
}
