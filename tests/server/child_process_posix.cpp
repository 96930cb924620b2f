/*
 * Starts programs with fork and execv and collects their exit codes with waitpid. Both RunProgram
 * and the ChildProcess constructor go through Start; the first waits at once, the second keeps the
 * pid until Kill, Stop or the destructor.
 */
#include "server/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace server_test {

namespace {

// The pointers lead into words, which must stay unchanged until execv; execv needs the closing
// null.
std::vector<char*> ArgumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Null means that the user stays as it is: no name given, not root, or no such user.
const passwd* UserToBecome(const std::string& user) {
  if (user.empty() || geteuid() != 0) return nullptr;
  return getpwnam(user.c_str());
}

int Start(const std::string& program, const std::vector<std::string>& arguments,
          const std::string& outputPath, const std::string& asUser) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // Prepared before the fork, since a child forked from a process with several threads should not
  // allocate memory.
  std::vector<char*> argv = ArgumentVector(words);
  const passwd* user = UserToBecome(asUser);
  const uid_t uid = user != nullptr ? user->pw_uid : 0;
  const gid_t gid = user != nullptr ? user->pw_gid : 0;
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  const int nothing = open("/dev/null", O_RDONLY);
  dup2(nothing, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  // setuid comes last, because it gives up the root rights the other two calls need.
  if (user != nullptr && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
    _exit(126);
  }
  execv(program.c_str(), argv.data());
  // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied from
  // the parent.
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& outputPath)
    : pid_(Start(program, arguments, outputPath, "")) {}

ChildProcess::~ChildProcess() { Stop(); }

int ChildProcess::Signal(int signal) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // The pid is free for reuse once waited for, so a later Stop must not signal it.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() { Signal(SIGKILL); }
int ChildProcess::Stop() { return Signal(SIGTERM); }

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputPath, const std::string& asUser) {
  const int pid = Start(program, arguments, outputPath, asUser);
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void GiveToUser(const std::string& path, const std::string& user) {
  const passwd* owner = UserToBecome(user);
  if (owner != nullptr && chown(path.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
    perror(path.c_str());
  }
}

}  // namespace server_test
