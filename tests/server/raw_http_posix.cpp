/*
 * Talks to the server over plain loopback TCP sockets, with no HTTP library between, and reads a
 * process's memory figures from /proc. PostRequest builds the bytes; Exchange opens a
 * RawConnection, sends them, reads until the server closes or ten seconds pass, then cuts status
 * and body out of the text. A connection that failed to open holds -1, so check connected() before
 * sending or reading.
 */
#include "server/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <regex>

namespace server_test {

RawConnection::RawConnection(int port, const std::string& source) {
  // SOCK_CLOEXEC keeps a program started meanwhile from inheriting the socket and holding the
  // connection open.
  socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  // The source port stays 0, so the kernel picks a free one; binding before connecting is what
  // fixes the source address.
  if (bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      connect(socket_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(socket_);
    socket_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (socket_ >= 0) close(socket_);
}

bool RawConnection::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // MSG_NOSIGNAL turns a closed peer into an error return; SIGPIPE would end the whole test
    // program.
    const ssize_t sent = send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

std::string RawConnection::ReadAll(std::chrono::milliseconds wait) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // Worked out anew each round, so a server that trickles bytes cannot stretch the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return text;
    pollfd ready{socket_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return text;
    char buffer[65536];
    const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
    if (got <= 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

bool RawConnection::ClosedByServer() {
  pollfd ready{socket_, POLLIN, 0};
  if (poll(&ready, 1, 0) <= 0) return false;
  char byte;
  // MSG_PEEK leaves the byte for ReadAll. Unread data counts as still open, even if the close
  // follows it.
  const ssize_t got = recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return got <= 0;
}

RawAnswer Exchange(int port, const std::string& request, const std::string& source) {
  RawConnection connection(port, source);
  RawAnswer answer;
  if (!connection.connected()) return answer;
  // The result is ignored because a server may refuse and answer before it has taken the whole
  // request.
  connection.Send(request);
  const std::string text = connection.ReadAll(std::chrono::seconds(10));
  std::smatch match;
  if (std::regex_search(text, match, std::regex(R"(^HTTP/1\.1 (\d{3}))"))) {
    answer.status = std::stoi(match[1]);
  }
  const size_t bodyStart = text.find("\r\n\r\n");
  if (bodyStart != std::string::npos) answer.body = text.substr(bodyStart + 4);
  return answer;
}

std::string PostRequest(const std::string& path, const std::string& body,
                        const std::string& contentType) {
  return "POST " + path +
         " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + contentType +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

namespace {

uint64_t StatusField(int pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives kB: "VmRSS: 2048 kB" becomes 2048 << 10 = 2097152 bytes.
    if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1)) << 10;
  }
  return 0;
}

}  // namespace

uint64_t PeakMemory(int pid) { return StatusField(pid, "VmHWM"); }
uint64_t CurrentMemory(int pid) { return StatusField(pid, "VmRSS"); }

}  // namespace server_test
