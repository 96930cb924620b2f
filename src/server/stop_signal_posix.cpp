#include "server/stop_signal.h"

#include <pthread.h>
#include <signal.h>

namespace {

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

StopSignal::StopSignal() {
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void StopSignal::Watch(std::function<void()> onStop) {
  watcher_ = std::thread([onStop = std::move(onStop)] {
    const sigset_t signals = StopSignals();
    int signal = 0;
    sigwait(&signals, &signal);
    onStop();
  });
}

StopSignal::~StopSignal() { EndWatch(); }

// A server that ends without a signal sends itself one to end the watcher;
// after a signal the watcher is waited for until its onStop has returned.
void StopSignal::EndWatch() {
  if (!watcher_.joinable()) return;
  // Not a kill: the watcher takes SIGTERM in sigwait, as it takes the operator's.
  pthread_kill(watcher_.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  watcher_.join();
}
