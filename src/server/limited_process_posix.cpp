#include "server/limited_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(5);

void Limit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const char* program, char* const* argv, char* const* envp,
                             const char* outputPath, const ProcessLimits& limits) {
  setpgid(0, 0);
  // The server's threads keep its stop signals blocked; the program gets none of that.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const int nowhere = open("/dev/null", O_RDWR);
  const int output =
      outputPath[0] != '\0' ? open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0600) : nowhere;
  dup2(nowhere, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  Limit(RLIMIT_CPU, static_cast<rlim_t>(limits.processorSeconds));
  Limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes));
  Limit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.fileBytes));
  Limit(RLIMIT_CORE, 0);
  execve(program, argv, envp);
  _exit(127);
}

}  // namespace

ProcessOutcome RunLimitedProcess(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment,
                                 const std::string& outputPath, const ProcessLimits& limits,
                                 const std::atomic<bool>* abandon) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings = environment;
  std::vector<char*> envp;
  for (std::string& setting : settings) envp.push_back(setting.data());
  for (char** inherited = environ; *inherited != nullptr; ++inherited) {
    const std::string name(*inherited, std::string(*inherited).find('=') + 1);
    bool replaced = false;
    for (const std::string& setting : environment) replaced = replaced || setting.rfind(name, 0) == 0;
    if (!replaced) envp.push_back(*inherited);
  }
  envp.push_back(nullptr);

  ProcessOutcome outcome;
  const pid_t child = fork();
  if (child < 0) return outcome;
  if (child == 0) StartChild(program.c_str(), argv.data(), envp.data(), outputPath.c_str(), limits);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.realSeconds);
  int status = 0;
  bool overTime = false;
  bool abandoned = false;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0) return outcome;
    const bool givenUp = abandon != nullptr && *abandon;
    if (!overTime && !abandoned && (givenUp || std::chrono::steady_clock::now() > deadline)) {
      kill(-child, SIGKILL);
      kill(child, SIGKILL);
      (givenUp ? abandoned : overTime) = true;
    }
    std::this_thread::sleep_for(kWaitStep);
  }
  if (abandoned) {
    outcome.end = ProcessEnd::kAbandoned;
    return outcome;
  }
  if (WIFEXITED(status) && !overTime) {
    outcome.end = WEXITSTATUS(status) == 127 ? ProcessEnd::kNotStarted : ProcessEnd::kExited;
    outcome.exitCode = WEXITSTATUS(status);
    return outcome;
  }
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL;
  outcome.end = overTime || signal == SIGXCPU || signal == SIGKILL || signal == SIGXFSZ
                    ? ProcessEnd::kOverLimit
                    : ProcessEnd::kCrashed;
  return outcome;
}

std::string MakePrivateFolder(const std::string& prefix) {
  const char* temporary = getenv("TMPDIR");
  std::string pattern = std::string(temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp") +
                        "/" + prefix + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}
