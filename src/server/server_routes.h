// Every route of the server in one place: the API's routes are added by
// their owners, what no route takes goes to the page's files (--web) or is
// 404. A route may check a request before its body is read (the rate limit
// of submissions); a path that a route has, asked with another method, is
// 405 without reading a body.
#pragma once

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "server/http_message.h"
#include "server/http_server.h"
#include "server/web_files.h"

using RouteAnswer = std::function<HttpResponse(const HttpRequest&, const std::smatch&)>;
using RouteCheck = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

class ServerRoutes {
 public:
  // method "GET" takes HEAD as well. pattern: a regular expression for the
  // whole path; its groups are handed to answer.
  void Add(const std::string& method, const std::string& pattern, RouteAnswer answer,
           RouteCheck beforeBody = {});
  // Paths no route has are files of the page; without, they are 404.
  void ServeFiles(const WebFiles* files) { files_ = files; }

  std::optional<HttpResponse> BeforeBody(const HttpRequest& head) const;
  HttpResponse Answer(const HttpRequest& request) const;
  HttpHandlers Handlers() const;
  // The route as the metrics name it: its pattern with ":id" for a number,
  // "page" for the page's files, "none" for what no route takes.
  std::string RouteName(const HttpRequest& request) const;

 private:
  struct Route {
    std::string method;
    std::string pattern;
    std::regex path;
    RouteAnswer answer;
    RouteCheck beforeBody;
  };
  // The route for the request, nullptr with wrongMethod set when only the
  // method differs.
  const Route* Find(const HttpRequest& request, std::smatch& groups, bool& wrongMethod) const;
  HttpResponse Unrouted(const HttpRequest& request, bool wrongMethod) const;

  std::vector<Route> routes_;
  const WebFiles* files_ = nullptr;
};
