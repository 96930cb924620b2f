// The order of the source folders, read from their includes: the game calls
// the PC, the PC knows no game and no host, the hosts reach the game only
// through its entry point, and inside the game a folder includes only
// folders below it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace architecture {

// Every include below root (the src folder) that breaks the order, as
// "file:line: reason".
std::vector<std::string> LayeringViolations(const std::filesystem::path& root);

}  // namespace architecture
