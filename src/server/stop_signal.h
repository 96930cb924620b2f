// SIGTERM (systemctl stop) and SIGINT (Ctrl-C) as a request to stop: taken
// by a thread of their own, never in a signal handler, so that stopping may
// lock, log and wait like any other code.
#pragma once

#include <functional>
#include <thread>

class StopSignal {
 public:
  // Blocks the signals in the calling thread and in every thread started
  // after it; call first in main.
  StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;
  ~StopSignal();
  // onStop runs once, on the signal's thread, when the first signal comes.
  void Watch(std::function<void()> onStop);
  // Returns once the watcher has ended, its onStop run to the end: call it
  // before destroying what onStop uses.
  void EndWatch();

 private:
  std::thread watcher_;
};
