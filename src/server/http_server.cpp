/*
 * Serves HTTP/1.1 over Asio. Each accepted connection becomes a session that goes round one loop:
 * wait for a first byte, read the header, ask beforeBody, read the body, compute the answer on the
 * thread pool, send it, wait again. Once started, a session uses its stream on the connection's
 * own strand, and the pool hands its result back there, so its fields need no lock. The engine
 * holds what the sessions share: limits, handlers, the census and the count of answers under way.
 * Listen comes before Run, and Stop, called from another thread, ends Run.
 */
#include "server/http_server.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <new>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/connection_census.h"
#include "server/proxy_headers.h"
#include "server/server_log.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Connections waiting to be accepted: a burst of players submitting at once
// is taken without dropped connections and retries.
constexpr int kListenBacklog = 1024;
// Bytes read for a request's start. After an answer that leaves the rest of
// a request unread, what the client still sends is read and dropped for a
// while (through a buffer of this size), so that a client that sends its
// whole body before it reads gets to read the answer.
constexpr size_t kFirstRead = 4096;
constexpr size_t kMostDrained = 256u << 20;
// Covers the whole drain, not each read: Linger sets it once and Drain does not renew it.
constexpr auto kDrainTime = std::chrono::seconds(3);
// On Stop, how long the answers being computed may take to go out.
constexpr auto kStopGrace = std::chrono::seconds(5);
constexpr auto kStopLook = std::chrono::milliseconds(10);
constexpr const char* kShortOfMemory = "the server is short of memory; try again later";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Member order matters: network comes before the strand and the acceptor built on it, and census
// before network, because sessions still held by unrun handlers are destroyed with network and
// leave the census then.
struct HttpServer::Engine {
  Engine(const HttpLimits& l, HttpHandlers h)
      : limits(l),
        handlers(std::move(h)),
        census(l.mostConnections, l.mostPerAddress),
        answers(static_cast<size_t>(l.answerThreads)),
        accepting(asio::make_strand(network)),
        acceptor(accepting) {}

  void Accept();

  HttpLimits limits;
  HttpHandlers handlers;
  ConnectionCensus census;
  asio::io_context network;
  asio::thread_pool answers;
  // The acceptor's accepts and its close at the stop run one after another.
  asio::strand<asio::io_context::executor_type> accepting;
  tcp::acceptor acceptor;
  std::atomic<int> answering{0};  // requests read whole whose answers are not sent yet
};

namespace {

// One connection, serving one request at a time. The handler of each pending operation holds a
// shared_ptr to it; when a handler starts nothing new, the last reference goes and the destructor
// gives back the place in the census.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, HttpServer::Engine& engine)
      : stream_(std::move(socket)), engine_(engine) {
    beast::error_code ignored;
    address_ = stream_.socket().remote_endpoint(ignored).address().to_string();
  }
  ~Session() {
    if (number_ != 0) engine_.census.Leave(number_);
    // Covers a session dropped before its answer was sent, so that the engine's count still comes
    // down.
    Answered();
  }

  // Not part of the constructor, because weak_from_this works only once a shared_ptr owns the
  // session.
  void Start() {
    std::weak_ptr<Session> weak = weak_from_this();
    // The census gets a weak pointer so that it does not keep the session alive; the close is
    // posted because the callback may run on another thread.
    number_ = engine_.census.Admit(address_, [weak] {
      if (auto self = weak.lock()) {
        asio::post(self->stream_.get_executor(), [self] { self->Close(); });
      }
    });
    if (number_ == 0) return Close();
    AwaitRequest();
  }

 private:
  // Between requests the connection is idle: the first to be closed when
  // the server is full.
  void AwaitRequest() {
    engine_.census.MarkIdle(number_, true);
    stream_.expires_after(engine_.limits.idleWait);
    // Bytes read past the end of the last request already begin the next one (a client may send
    // two at once); waiting for more could wait in vain.
    if (buffer_.size() > 0) return ReadHeader();
    stream_.async_read_some(buffer_.prepare(kFirstRead),
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                              self->buffer_.commit(bytes);
                              if (error) return self->Close();
                              self->ReadHeader();
                            });
  }

  void ReadHeader() {
    engine_.census.MarkIdle(number_, false);
    started_ = std::chrono::steady_clock::now();
    request_ = HttpRequest{};
    request_.address = address_;
    // A provisional id, so that the refusal of an unreadable header carries one too; OnHeader sets
    // the final one.
    request_.id = RequestId(address_, "", "");
    // One deadline for header and body together: a header that takes 10 of the default 15 seconds
    // leaves 5 for the body.
    stream_.expires_after(engine_.limits.requestDeadline);
    // A parser reads one message only, so each request gets a new one, with its limits set before
    // the first read.
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(engine_.limits.largestHeader));
    parser_->body_limit(engine_.limits.largestBody);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              if (error) return self->Fail(error);
                              self->OnHeader();
                            });
  }

  void OnHeader() {
    const auto& head = parser_->get();
    request_.method = std::string(head.method_string());
    for (const auto& field : head) {
      request_.headers[Lower(std::string(field.name_string()))] = std::string(field.value());
    }
    request_.address =
        ClientAddress(address_, request_.Header(kForwardedFor), engine_.limits.trustedProxy);
    request_.id =
        RequestId(address_, request_.Header(kRequestIdHeader), engine_.limits.trustedProxy);
    // Taken now, because Dispatch drops the parser before Send needs to know.
    keepAlive_ = head.keep_alive();
    if (!ParseRequestTarget(std::string(head.target()), request_.path, request_.query)) {
      return Refuse(kBadRequest, "the request's path is malformed or hides a separator");
    }
    std::optional<HttpResponse> early;
    // An exception leaving this handler would come out of network.run() and break off the serving,
    // so it becomes an answer here.
    try {
      early = engine_.handlers.beforeBody(request_);
    } catch (const std::exception&) {
      early = ErrorResponse(kUnavailable, kShortOfMemory);
    }
    if (early) {
      // An unread body would be taken for the next request, so the connection may stay open only
      // when nothing of this one is left to read.
      if (!parser_->is_done()) early->close = true;
      return Send(std::move(*early));
    }
    // Such a client holds its body back until it is told to go on.
    if (Lower(request_.Header("expect")) == "100-continue" && !parser_->is_done()) {
      auto proceed =
          std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
      return http::async_write(
          stream_, *proceed, [self = shared_from_this(), proceed](beast::error_code error, size_t) {
            if (error) return self->Close();
            self->ReadBody();
          });
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) {
                       if (error) return self->Fail(error);
                       self->Dispatch();
                     });
  }

  // Hands the request to the pool. The body is moved out before the parser goes, and no read is
  // pending meanwhile, so the pool thread has request_ to itself.
  void Dispatch() {
    answering_ = true;
    ++engine_.answering;
    request_.body = std::move(parser_->get().body());
    parser_.reset();
    asio::post(engine_.answers, [self = shared_from_this()] {
      HttpResponse response = self->Answer();
      asio::post(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
        self->Send(std::move(response));
      });
    });
  }

  // Runs on a pool thread, where an escaping exception would end the process. bad_alloc is caught
  // first because it is a std::exception too.
  HttpResponse Answer() {
    try {
      return engine_.handlers.answer(request_);
    } catch (const std::bad_alloc&) {
      LogLine("error", "out of memory answering " + request_.method + " " + request_.path,
              {{"request", request_.id}});
      return ErrorResponse(kUnavailable, kShortOfMemory);
    } catch (const std::exception& error) {
      LogLine("error", request_.method + " " + request_.path + ": " + error.what(),
              {{"request", request_.id}});
      return ErrorResponse(kServerError, "the server failed to answer");
    }
  }

  // Answers the errors a client can be told about and closes on the rest. Limits are shifted into
  // units for the text: 4u << 20 bytes reads as 4 MiB, 16u << 10 as 16 KiB.
  void Fail(beast::error_code error) {
    if (error == http::error::body_limit) {
      return Refuse(kTooLarge, "the request is larger than " +
                                   std::to_string(engine_.limits.largestBody >> 20) + " MiB");
    }
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
      return Refuse(kHeaderTooLarge, "the request's header is larger than " +
                                         std::to_string(engine_.limits.largestHeader >> 10) +
                                         " KiB");
    }
    // end_of_stream (closed between requests) and partial_message (cut off midway) share the
    // parser's error category but are no fault of syntax; they are closed without an answer, like
    // timeouts and socket errors.
    const bool malformed =
        error.category() == http::make_error_code(http::error::end_of_stream).category() &&
        error != http::error::end_of_stream && error != http::error::partial_message;
    if (malformed) {
      return Refuse(kBadRequest, "the request is not HTTP/1.1 as it should be");
    }
    Close();
  }

  // Closes after the answer, since what is left of the request is not read and the start of a next
  // one cannot be found.
  void Refuse(int status, const std::string& error) {
    HttpResponse response = ErrorResponse(status, error);
    response.close = true;
    Send(std::move(response));
  }

  // Sends computed answers, early ones and refusals alike. The write's handler shares the response
  // because async_write needs it alive until it is done.
  void Send(HttpResponse answer) {
    auto response = std::make_shared<http::response<http::string_body>>();
    response->result(static_cast<unsigned>(answer.status));
    response->version(11);
    response->set(http::field::server, "die-zepo-server");
    if (!answer.contentType.empty()) response->set(http::field::content_type, answer.contentType);
    for (const auto& [name, value] : answer.headers) response->set(name, value);
    if (!request_.id.empty()) response->set("X-Request-Id", request_.id);
    // Called before the write begins, so the seconds leave out the sending, and on a network
    // thread, where a slow callback would hold up other connections.
    if (engine_.handlers.answered) {
      engine_.handlers.answered(
          request_, answer.status,
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
    }
    // A HEAD answer states the length its body would have but sends none; the length is taken
    // before the body is moved away.
    const bool head = request_.method == "HEAD";
    const size_t length = answer.body.size();
    if (!head) response->body() = std::move(answer.body);
    response->content_length(length);
    const bool close = answer.close || !keepAlive_;
    response->keep_alive(!close);
    stream_.expires_after(engine_.limits.answerDeadline);
    http::async_write(
        stream_, *response,
        [self = shared_from_this(), response, close](beast::error_code error, size_t) {
          // Comes first, whatever the outcome, so that Stop does not go on waiting for this
          // answer.
          self->Answered();
          if (error) return self->Close();
          if (close) return self->Linger();
          self->AwaitRequest();
        });
  }

  // After a last answer: what the client still sends is read and dropped for
  // a moment, so that closing does not reset the answer away.
  void Linger() {
    beast::error_code ignored;
    // Ends only the sending side: the client sees that the answer is complete while its own bytes
    // can still be read.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTime);
    Drain();
  }

  // Each round reuses the same small buffer; the rounds end when the client closes, the time is up
  // or more than kMostDrained has come.
  void Drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(kFirstRead),
                            [self = shared_from_this()](beast::error_code error, size_t bytes) {
                              self->drained_ += bytes;
                              if (error || self->drained_ > kMostDrained) return self->Close();
                              self->Drain();
                            });
  }

  // The flag counts each dispatched request down once, though both Send's handler and the
  // destructor call this; early answers were never counted and change nothing.
  void Answered() {
    if (!answering_) return;
    answering_ = false;
    --engine_.answering;
  }

  // Pending operations end with an error and let go of the session. If an answer is still being
  // computed, its Send fails on the closed stream and comes back here, so this must bear being
  // called twice.
  void Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  HttpServer::Engine& engine_;
  // The connection's peer, perhaps the proxy; the client's address is in request_.address.
  std::string address_;
  // The census's number for this connection; 0 when it was not admitted.
  uint64_t number_ = 0;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  HttpRequest request_;
  std::chrono::steady_clock::time_point started_;
  bool keepAlive_ = true;
  bool answering_ = false;
  size_t drained_ = 0;
};

}  // namespace

// Takes one connection, then starts itself again. The abort caused by Stop's close ends the chain;
// after other errors it goes on. Each socket gets a strand of its own, so its handlers run one at
// a time on whichever network thread is free.
void HttpServer::Engine::Accept() {
  acceptor.async_accept(asio::make_strand(network),
                        [this](beast::error_code error, tcp::socket socket) {
                          if (error == asio::error::operation_aborted) return;
                          if (!error) std::make_shared<Session>(std::move(socket), *this)->Start();
                          Accept();
                        });
}

HttpServer::HttpServer(const HttpLimits& limits, HttpHandlers handlers)
    : engine_(std::make_unique<Engine>(limits, std::move(handlers))) {}

// The pool is joined before the engine goes, as its tasks use the handlers and the sessions; what
// they post to the stopped network is destroyed unrun.
HttpServer::~HttpServer() {
  Stop();
  engine_->answers.join();
}

int HttpServer::Listen(const std::string& address, int port, std::string& error) {
  beast::error_code failure;
  const auto ip = asio::ip::make_address(address, failure);
  if (failure) {
    error = "'" + address + "' is not an IP address";
    return -1;
  }
  const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
  tcp::acceptor& acceptor = engine_->acceptor;
  // Each step runs only if those before it succeeded, so error tells of the first failure. Address
  // reuse must be set before bind to have an effect.
  acceptor.open(endpoint.protocol(), failure);
  if (!failure) acceptor.set_option(asio::socket_base::reuse_address(true), failure);
  if (!failure) acceptor.bind(endpoint, failure);
  if (!failure) acceptor.listen(kListenBacklog, failure);
  if (failure) {
    error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + failure.message();
    return -1;
  }
  // Asked of the socket, since with port 0 the system chooses.
  return acceptor.local_endpoint().port();
}

void HttpServer::Run() {
  // Accepting starts first, because run() returns at once when it has no work.
  engine_->Accept();
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread serves too: 2 network threads mean one started here.
  for (int i = 1; i < engine_->limits.networkThreads; ++i) {
    threads.emplace_back([this] { engine_->network.run(); });
  }
  engine_->network.run();
  for (std::thread& thread : threads) thread.join();
}

// Waits on the calling thread, so that must not be a network thread the answers need. Called
// again, as by the destructor, it finds the network stopped and does not wait.
void HttpServer::Stop() {
  // Closed on the acceptor's strand, because a network thread may be in the accept handler.
  asio::post(engine_->accepting, [this] {
    beast::error_code ignored;
    engine_->acceptor.close(ignored);
  });
  const auto until = std::chrono::steady_clock::now() + kStopGrace;
  while (!engine_->network.stopped() && engine_->answering > 0 &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(kStopLook);
  }
  engine_->network.stop();
}
