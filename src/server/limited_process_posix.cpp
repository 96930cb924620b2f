/*
 * Starts a program in a forked child, waits for it and tells how it ended. The argument and
 * environment arrays are built before the fork, so that the child need not allocate: it takes a
 * process group of its own, redirects its standard three, closes the rest, sets its limits and
 * execs. The parent polls, kills the group when time is up or the caller gives up, then sorts the
 * wait status into a ProcessEnd. Two helpers make a private temporary folder and raise the
 * server's own descriptor limit.
 */
#include "server/limited_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(5);
// The child's exit code when the program could not be run; a program's own 127 reads the same.
constexpr int kNotStarted = 127;

// Everything above standard error: the server's sockets and files stay its own.
void CloseInheritedDescriptors() {
  // One call does it where the kernel has close_range; otherwise the numbers below the soft limit
  // are closed one by one.
  if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
  rlimit open{};
  getrlimit(RLIMIT_NOFILE, &open);
  for (rlim_t fd = 3; fd < open.rlim_cur; ++fd) close(static_cast<int>(fd));
}

void Limit(int resource, rlim_t value, rlim_t hard) {
  const rlimit limit{value, hard};
  setrlimit(resource, &limit);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(const char* program, char* const* argv, char* const* envp,
                             const char* outputPath, const ProcessLimits& limits, pid_t parent) {
  // A group of its own lets the parent kill the program together with what it starts.
  setpgid(0, 0);
  // The server's threads keep its stop signals blocked; the program gets none of that.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before prctl took effect, and then no signal would come.
  if (getppid() != parent) _exit(kNotStarted);
  const int nowhere = open("/dev/null", O_RDWR);
  const int output =
      outputPath[0] != '\0' ? open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0600) : nowhere;
  dup2(nowhere, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  CloseInheritedDescriptors();
  // SIGXCPU at the processor limit, SIGKILL a second later.
  Limit(RLIMIT_CPU, static_cast<rlim_t>(limits.processorSeconds),
        static_cast<rlim_t>(limits.processorSeconds) + 1);
  Limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes),
        static_cast<rlim_t>(limits.memoryBytes));
  Limit(RLIMIT_FSIZE, static_cast<rlim_t>(limits.fileBytes), static_cast<rlim_t>(limits.fileBytes));
  Limit(RLIMIT_CORE, 0, 0);
  execve(program, argv, envp);
  _exit(kNotStarted);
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
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings = environment;
  std::vector<char*> envp;
  envp.reserve(settings.size());
  for (std::string& setting : settings) envp.push_back(setting.data());
  for (char** inherited = environ; *inherited != nullptr; ++inherited) {
    // The name is kept with its '=', so that a setting "A=1" replaces an inherited "A=2" but not
    // "AB=2".
    const std::string name(*inherited, std::string(*inherited).find('=') + 1);
    bool replaced = false;
    for (const std::string& setting : environment)
      replaced = replaced || setting.rfind(name, 0) == 0;
    if (!replaced) envp.push_back(*inherited);
  }
  envp.push_back(nullptr);

  ProcessOutcome outcome;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) return outcome;
  if (child == 0) {
    StartChild(program.c_str(), argv.data(), envp.data(), outputPath.c_str(), limits, parent);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.realSeconds);
  int status = 0;
  bool overTime = false;
  bool abandoned = false;
  rusage usage{};
  for (;;) {
    const pid_t ended = wait4(child, &status, WNOHANG, &usage);
    if (ended == child) break;
    if (ended < 0) return outcome;
    const bool givenUp = abandon != nullptr && *abandon;
    // Kills once only; the loop then goes on until wait4 has reaped the child, so that no zombie
    // stays.
    if (!overTime && !abandoned && (givenUp || std::chrono::steady_clock::now() > deadline)) {
      kill(-child, SIGKILL);
      // Reaches a child that has not yet made its group, which the call above would miss.
      kill(child, SIGKILL);
      (givenUp ? abandoned : overTime) = true;
    }
    std::this_thread::sleep_for(kWaitStep);
  }
  if (abandoned) {
    outcome.end = ProcessEnd::kAbandoned;
    return outcome;
  }
  // A child that managed to exit by itself after the time ran out still counts as over its limit,
  // so overTime leads past this branch.
  if (WIFEXITED(status) && !overTime) {
    outcome.end =
        WEXITSTATUS(status) == kNotStarted ? ProcessEnd::kNotStarted : ProcessEnd::kExited;
    outcome.exitCode = WEXITSTATUS(status);
    return outcome;
  }
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : SIGKILL;
  // The kernel's SIGKILL at the hard processor limit, or one from outside.
  const bool usedAllItsTime =
      usage.ru_utime.tv_sec + usage.ru_stime.tv_sec >= limits.processorSeconds;
  // A SIGKILL is put down to the processor limit when the whole seconds used reach it. The hard
  // limit lies one second higher to make up for the cut fractions: with a limit of 30, a kill at
  // 31 seconds made of 15.9 user and 15.1 system still gives 15 + 15 = 30.
  const bool atALimit =
      overTime || signal == SIGXCPU || signal == SIGXFSZ || (signal == SIGKILL && usedAllItsTime);
  outcome.end = atALimit ? ProcessEnd::kOverLimit : ProcessEnd::kKilled;
  return outcome;
}

std::string MakePrivateFolder(const std::string& prefix) {
  const char* temporary = getenv("TMPDIR");
  std::string pattern =
      std::string(temporary != nullptr && temporary[0] != '\0' ? temporary : "/tmp") + "/" +
      prefix + "XXXXXX";
  // mkdtemp writes the name it chose over the X's in pattern and makes the folder for its owner
  // alone.
  if (mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

void RaiseDescriptorLimit() {
  rlimit open{};
  if (getrlimit(RLIMIT_NOFILE, &open) != 0) return;
  open.rlim_cur = open.rlim_max;
  setrlimit(RLIMIT_NOFILE, &open);
}
