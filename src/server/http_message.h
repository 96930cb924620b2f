// A request as the server's routes see it, already within the server's
// limits, and the answer they give.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
  std::string method;                          // "GET", "POST", ...
  std::string path;                            // percent-decoded, without the query
  std::map<std::string, std::string> query;    // decoded names and values
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;                            // empty until the body is read
  std::string address;                         // the client's IP address
  std::string id;                              // the request's id in the log and X-Request-Id

  // The header's value, "" when it was not sent.
  std::string Header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  bool close = false;  // close the connection after this answer
};

// The statuses the server answers with besides 200.
constexpr int kAccepted = 202;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kNotAllowed = 405;
constexpr int kTooLarge = 413;
constexpr int kUnprocessable = 422;
constexpr int kTooManyRequests = 429;
constexpr int kHeaderTooLarge = 431;
constexpr int kServerError = 500;
constexpr int kUnavailable = 503;

// {"error": text} with the status.
HttpResponse ErrorResponse(int status, const std::string& error);

// Splits a request target into its decoded path and query. False when the
// target is not one a file or route could have: not starting with '/', a
// malformed or NUL escape, or an encoded '/' or '\' that would hide a
// separator in a path segment.
bool ParseRequestTarget(const std::string& target, std::string& path,
                        std::map<std::string, std::string>& query);
