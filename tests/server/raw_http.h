// HTTP as an attacker sends it: raw bytes over a socket of its own, from any
// loopback address (127.0.0.2 is another client to the server than
// 127.0.0.1), written as fast or as slowly as the test likes.
#pragma once

#include <chrono>
#include <string>

namespace server_test {

class RawConnection {
 public:
  // Connects to 127.0.0.1:port from source; connected() tells.
  RawConnection(int port, const std::string& source = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return socket_ >= 0; }
  // False once the server no longer takes bytes.
  bool Send(const std::string& bytes);
  // Whatever arrives until the server closes or wait passes.
  std::string ReadAll(std::chrono::milliseconds wait);
  // The server closed the connection (without waiting).
  bool ClosedByServer();

 private:
  int socket_ = -1;
};

struct RawAnswer {
  int status = 0;  // 0: no answer
  std::string body;
};

// Sends request whole (as far as the server takes it) and reads the answer.
RawAnswer Exchange(int port, const std::string& request, const std::string& source = "127.0.0.1");
// A POST of body to path with a Content-Length.
std::string PostRequest(const std::string& path, const std::string& body,
                        const std::string& contentType = "application/json");

// The peak resident memory of the process (VmHWM), in bytes; 0 when unknown.
uint64_t PeakMemory(int pid);
uint64_t CurrentMemory(int pid);

}  // namespace server_test
