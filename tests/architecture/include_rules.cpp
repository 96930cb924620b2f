#include "include_rules.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace architecture {
namespace {

// The game's layers from the bottom up; folders of the same rank stand side
// by side and include nothing of each other.
const std::map<std::string, int> kRanks = {
    {"platform", 0}, {"base", 1},    {"display", 2}, {"sprites", 3},
    {"input", 3},    {"screens", 4}, {"ride", 5},    {"flow", 6},
};
// What a host or the server may include of the PC and the game: the PC's one
// header and the game's entry point, which also shows what a host may read.
const std::set<std::string> kGameFacade = {"platform/pc.h", "flow/game.h"};

// The hosts' rooms, each with the rooms it may include besides itself. The
// core is every host's; the hosts of the desktop stand side by side on it and
// never include each other; the program chooses among them; the server takes
// only what replays a ride.
const std::set<std::string> kDesktopBelow = {"host/core", "host/system", "host/image",
                                             "host/desktop"};
const std::map<std::string, std::set<std::string>> kHostRooms = {
    {"host/core", {}},
    {"host/system", {}},
    {"host/image", {}},
    {"host/desktop", {"host/core", "host/system", "host/image"}},
    {"host/headless", kDesktopBelow},
    {"host/sdl", kDesktopBelow},
    {"host/windows", kDesktopBelow},
    {"host/web", {"host/core"}},
    {"host/program",
     {"host/core", "host/system", "host/image", "host/desktop", "host/headless", "host/sdl",
      "host/windows"}},
    {"server", {"host/core", "host/system", "host/desktop", "host/headless"}},
};

// Where a host library's own headers may be included: SDL in its window
// host, Emscripten in the browser's, Windows in the Win32 host and in a file
// of that system (*_win32.cpp).
const std::regex kSdlHeader(R"(^SDL)");
const std::regex kEmscriptenHeader(R"(^emscripten)");
const std::regex kWindowsHeader(R"(^(windows\.h|winuser\.h|xinput|shlobj\.h|shellapi\.h))",
                                std::regex::icase);
const std::regex kWindowsFile(R"(_win32\.cpp$)");

const std::regex kQuotedInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
const std::regex kSystemInclude(R"(^\s*#\s*include\s*<([^>]+)>)");

bool IsSource(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".cpp" || extension == ".h";
}

// The room a source file lies in: a game layer, platform, server, or a
// host's room (host/<room>); a file loose in host/ is a room of its own.
std::string RoomOf(const std::string& relative) {
  const std::string top = relative.substr(0, relative.find('/'));
  if (top != "host") return top;
  const size_t second = relative.find('/', top.size() + 1);
  return second == std::string::npos ? "host/" : relative.substr(0, second);
}

// The include as a path below the source root: relative to the including
// file when such a file is there or the name has no folder, else as written
// (a path from src/).
std::string ResolvedInclude(const fs::path& root, const fs::path& file,
                            const std::string& written) {
  const fs::path beside = (file.parent_path() / written).lexically_normal();
  if (fs::exists(beside) || written.find('/') == std::string::npos) {
    return beside.lexically_relative(root).generic_string();
  }
  return fs::path(written).lexically_normal().generic_string();
}

// Why a file of room including target breaks the order, or "".
std::string Breach(const std::string& room, const std::string& target) {
  const std::string targetRoom = RoomOf(target);
  if (targetRoom == room) return "";
  const auto fromLayer = kRanks.find(room);
  const auto toLayer = kRanks.find(targetRoom);
  if (fromLayer != kRanks.end()) {
    if (toLayer == kRanks.end())
      return room + "/ includes " + targetRoom + "/, which is no layer below it";
    if (toLayer->second > fromLayer->second)
      return room + "/ includes " + targetRoom + "/, a layer above it";
    if (toLayer->second == fromLayer->second)
      return room + "/ includes " + targetRoom + "/, a layer beside it";
    return "";
  }
  const auto host = kHostRooms.find(room);
  if (host == kHostRooms.end()) return room + " is no room of the source tree";
  if (toLayer != kRanks.end()) {
    if (kGameFacade.count(target) != 0) return "";
    return room + "/ includes " + target + " instead of platform/pc.h and flow/game.h";
  }
  if (host->second.count(targetRoom) != 0) return "";
  if (kHostRooms.count(targetRoom) == 0)
    return room + "/ includes " + target + ", which is in no room";
  return room + "/ includes " + targetRoom + "/, which it stands beside or below";
}

// Why a file of room including the system header breaks the order, or "".
std::string SystemBreach(const std::string& room, const std::string& name,
                         const std::string& header) {
  if (std::regex_search(header, kSdlHeader) && room != "host/sdl") {
    return room + "/ includes the system header <" + header + "> of the SDL window host";
  }
  if (std::regex_search(header, kEmscriptenHeader) && room != "host/web") {
    return room + "/ includes the system header <" + header + "> of the browser host";
  }
  if (std::regex_search(header, kWindowsHeader) && room != "host/windows") {
    const bool systemsOwn =
        std::regex_search(name, kWindowsFile) &&
        std::regex_search(header, std::regex(R"(^(windows\.h|shlobj\.h)$)", std::regex::icase));
    if (!systemsOwn)
      return room + "/ includes the system header <" + header + "> of the Win32 host";
  }
  return "";
}

void CheckFile(const fs::path& file, const fs::path& root, std::vector<std::string>& violations) {
  std::ifstream in(file);
  std::string line;
  const std::string name = fs::relative(file, root).generic_string();
  const std::string room = RoomOf(name);
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch match;
    std::string reason;
    if (std::regex_search(line, match, kQuotedInclude)) {
      reason = Breach(room, ResolvedInclude(root, file, match[1]));
    } else if (std::regex_search(line, match, kSystemInclude)) {
      reason = SystemBreach(room, name, match[1]);
    }
    if (!reason.empty()) violations.push_back(name + ":" + std::to_string(number) + ": " + reason);
  }
}

}  // namespace

std::vector<std::string> LayeringViolations(const fs::path& root) {
  std::vector<std::string> violations;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    CheckFile(entry.path(), root, violations);
  }
  return violations;
}

}  // namespace architecture
