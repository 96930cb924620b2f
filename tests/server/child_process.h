// Programs the server tests start: the server itself, which they kill as a
// power cut would, and PostgreSQL's tools.
#pragma once

#include <string>
#include <vector>

namespace server_test {

class ChildProcess {
 public:
  // Starts program with arguments; its standard output and error go to
  // outputPath.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputPath);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  bool running() const { return pid_ > 0; }
  int pid() const { return pid_; }
  // SIGKILL, then waits for it.
  void Kill();
  // SIGTERM, then waits for it; its exit code, -1 when a signal ended it.
  int Stop();

 private:
  int Signal(int signal);
  int pid_ = -1;
};

// Runs a program to its end; returns its exit code (-1 when it could not run
// or was killed). When asUser is not empty and this test runs as root, the
// program runs as that user (PostgreSQL refuses to run as root).
int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputPath, const std::string& asUser = "");

// Makes path belong to user when this test runs as root.
void GiveToUser(const std::string& path, const std::string& user);

}  // namespace server_test
