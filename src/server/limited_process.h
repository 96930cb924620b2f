// Running a program in a process of its own under hard limits, as the server
// runs its verifiers: processor time and memory through the kernel's resource
// limits, real time by killing the process, no core files, and files it
// writes kept small. It inherits no descriptor but its standard three, and
// is killed when the thread that started it (and so the server) ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct ProcessLimits {
  int processorSeconds = 30;
  int realSeconds = 45;
  uint64_t memoryBytes = 512ull << 20;
  uint64_t fileBytes = 64ull << 20;
};

// kOverLimit: stopped at one of its limits (processor time, file size, or
// killed at the real-time limit). kKilled: ended by a signal nobody here
// sent (killed from outside, or it crashed). kAbandoned: killed because the
// caller gave it up (the server is stopping).
enum class ProcessEnd { kExited, kOverLimit, kKilled, kNotStarted, kAbandoned };

struct ProcessOutcome {
  ProcessEnd end = ProcessEnd::kNotStarted;
  int exitCode = 0;
};

// Runs program with arguments and the server's environment plus
// environment ("NAME=value" each); its standard output goes to outputPath
// ("" = nowhere), standard input and error to nowhere. Waits until it ends,
// or kills it as soon as abandon (when given) turns true.
ProcessOutcome RunLimitedProcess(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment,
                                 const std::string& outputPath, const ProcessLimits& limits,
                                 const std::atomic<bool>* abandon = nullptr);

// A new private folder under the system's temporary folder; "" when none can
// be made.
std::string MakePrivateFolder(const std::string& prefix);

// Every connection is a descriptor: the server itself may hold as many as
// the system lets it (the soft limit raised to the hard one).
void RaiseDescriptorLimit();
