/*
 * Plays all candidate futures at the same time, one child process each, and collects a fixed-size
 * report from every child through its own pipe, in the order of the candidates.
 */
#include "candidate_forks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "pipe_reads.h"

int ForkCandidates(size_t count, std::vector<Outcome>& outcomes, int& reportPipe) {
  std::fflush(nullptr);  // nothing buffered may be written twice
  std::vector<int> pipes;
  std::vector<pid_t> children;
  for (size_t i = 0; i < count; ++i) {
    int ends[2];
    if (pipe(ends) != 0) {
      std::perror("zepo_autopilot: pipe");
      std::exit(1);
    }
    pid_t pid = fork();
    if (pid < 0) {
      std::perror("zepo_autopilot: fork");
      std::exit(1);
    }
    if (pid == 0) {
      close(ends[0]);
      for (int earlier : pipes) close(earlier);
      reportPipe = ends[1];
      return static_cast<int>(i);
    }
    // The child now holds the only write end, so if it dies the parent's read meets end of file
    // instead of waiting for ever.
    close(ends[1]);
    pipes.push_back(ends[0]);
    children.push_back(pid);
  }
  outcomes.assign(count, Outcome{});
  for (size_t i = 0; i < count; ++i) {
    if (!ReadWhole(pipes[i], &outcomes[i], sizeof(Outcome))) {
      outcomes[i] = Outcome{};  // a child that died reports a crash at once
      outcomes[i].crashed = 1;
    }
    close(pipes[i]);
    while (waitpid(children[i], nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  return -1;
}

void ReportAndExit(int reportPipe, const Outcome& outcome) {
  ssize_t written = write(reportPipe, &outcome, sizeof outcome);
  // _exit runs no exit handlers and flushes no stdio buffers, so nothing inherited from the parent
  // is written or torn down twice.
  _exit(written == static_cast<ssize_t>(sizeof outcome) ? 0 : 1);
}
