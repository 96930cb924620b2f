/*
 * Builds a C-style argument list, then runs GameMain between PowerOn and SwitchOff; a PowerOff
 * exception ends the run with exit code 0.
 */
#include "host/core/game_start.h"

#include "flow/game.h"

namespace {

constexpr const char* kGameProgramName = "DIE_ZEPO.EXE";

}  // namespace

int StartGame(const pc::Config& config, const std::vector<std::string>& gameArguments,
              pc::Host& host) {
  std::vector<std::string> arguments = {kGameProgramName};
  arguments.insert(arguments.end(), gameArguments.begin(), gameArguments.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // These pointers lead into the strings of arguments, which must stay unchanged until GameMain is
  // done.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pc::PowerOn(config, host);
  int exitCode = 0;
  try {
    exitCode = GameMain(static_cast<int>(arguments.size()), argv.data());
  } catch (const pc::PowerOff&) {
    exitCode = 0;
  }
  pc::SwitchOff();
  return exitCode;
}
