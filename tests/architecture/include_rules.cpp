#include "include_rules.h"

#include <fstream>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace architecture {
namespace {

// The game's layers from the bottom up; folders of the same rank stand side
// by side and include nothing of each other.
const std::map<std::string, int> kRanks = {
    {"platform", 0}, {"base", 1},    {"display", 2}, {"sprites", 3},
    {"input", 3},    {"screens", 4}, {"ride", 5},    {"flow", 6},
};
// What a host may include of the game: its entry point and what it shows of itself.
const char kGameEntryHeader[] = "flow/game.h";

const std::regex kProjectInclude(R"(^\s*#\s*include\s*"([a-z_]+)/([^"]+)\")");
const std::regex kSystemInclude(R"(^\s*#\s*include\s*<([^>]+)>)");
const std::regex kForeignSystemHeader(R"(^(SDL|emscripten|windows\.h|winuser\.h|xinput))",
                                      std::regex::icase);

// The PC's and the game's files for one operating system (host_files_win32.cpp)
// may include that system's own header; a host's libraries stay out all the same.
const std::regex kWindowsFile(R"(_win32\.cpp$)");
const std::regex kWindowsHeader(R"(^windows\.h$)", std::regex::icase);

bool IsSystemsOwnHeader(const std::string& name, const std::string& header) {
  return std::regex_search(name, kWindowsFile) && std::regex_search(header, kWindowsHeader);
}

bool IsSource(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".cpp" || extension == ".h";
}

// Why an include of target from a file of folder breaks the order, or "".
std::string Breach(const std::string& folder, const std::string& target, const std::string& header) {
  const auto from = kRanks.find(folder);
  const auto to = kRanks.find(target);
  if (from == kRanks.end()) {
    if (to == kRanks.end() || to->second == 0 || target + "/" + header == kGameEntryHeader) return "";
    return "a host includes the game's " + target + "/ instead of " + kGameEntryHeader;
  }
  if (target == folder) return "";
  if (to == kRanks.end()) return folder + "/ includes " + target + "/, which is no layer below it";
  if (to->second > from->second) return folder + "/ includes " + target + "/, a layer above it";
  if (to->second == from->second) return folder + "/ includes " + target + "/, a layer beside it";
  return "";
}

void CheckFile(const fs::path& file, const std::string& folder, const fs::path& root,
               std::vector<std::string>& violations) {
  std::ifstream in(file);
  std::string line;
  const std::string name = fs::relative(file, root).generic_string();
  const bool inLayer = kRanks.count(folder) != 0;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch match;
    std::string reason;
    if (std::regex_search(line, match, kProjectInclude)) {
      reason = Breach(folder, match[1], match[2]);
    } else if (inLayer && std::regex_search(line, match, kSystemInclude) &&
               std::regex_search(match[1].str(), kForeignSystemHeader) &&
               !IsSystemsOwnHeader(name, match[1].str())) {
      reason = folder + "/ includes the system header <" + match[1].str() + "> of a host";
    }
    if (!reason.empty()) violations.push_back(name + ":" + std::to_string(number) + ": " + reason);
  }
}

}  // namespace

std::vector<std::string> LayeringViolations(const fs::path& root) {
  std::vector<std::string> violations;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
    const std::string folder = fs::relative(entry.path(), root).begin()->string();
    CheckFile(entry.path(), folder, root, violations);
  }
  return violations;
}

}  // namespace architecture
