// The server's HTTP/1.1 layer (Boost.Beast on Asio): every request is held to
// its limits while it arrives, before anything is kept beyond them. A request
// must begin within the idle wait and arrive whole within its deadline;
// headers and body (whatever their transfer encoding) have a largest size;
// connections are capped per address and in all. The routes' answers are
// computed on a pool of threads of their own, so a slow database or a slow
// client never stops the others.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/http_message.h"

struct HttpLimits {
  size_t largestHeader = 16u << 10;  // request line and header fields
  size_t largestBody = 4u << 20;
  std::chrono::seconds idleWait{10};         // for a request's first byte
  std::chrono::seconds requestDeadline{15};  // from its first byte to its last
  std::chrono::seconds answerDeadline{60};   // to send the answer
  int mostConnections = 1024;
  int mostPerAddress = 64;
  int networkThreads = 2;
  int answerThreads = 16;
  // The reverse proxy in front, whose X-Forwarded-For names the client; ""
  // for none.
  std::string trustedProxy;
};

struct HttpHandlers {
  // Called when a request's header has arrived: an answer here is sent
  // without reading the body (a rate limit, a route that takes none).
  std::function<std::optional<HttpResponse>(const HttpRequest&)> beforeBody;
  // The answer to the whole request. An exception thrown is answered 503
  // (memory) or 500 and the server goes on.
  std::function<HttpResponse(const HttpRequest&)> answer;
  // Told of every answer sent, the server's own refusals too, with the
  // seconds from the request's first byte (may be left empty).
  std::function<void(const HttpRequest&, int status, double seconds)> answered;
};

class HttpServer {
 public:
  HttpServer(const HttpLimits& limits, HttpHandlers handlers);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on address:port (0 = any free port); the port, or -1 with the
  // reason in error.
  int Listen(const std::string& address, int port, std::string& error);
  // Serves until Stop is called.
  void Run();
  // Takes no new connection, lets the answers being computed go out (for a
  // few seconds at most), then ends Run; what is still arriving is dropped.
  void Stop();

  struct Engine;  // the network's side, shared with the connections

 private:
  std::unique_ptr<Engine> engine_;
};
