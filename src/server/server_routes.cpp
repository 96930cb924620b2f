/*
 * Picks the answer for a request by matching its path against the routes in the order they were
 * added. A request can be looked up twice: BeforeBody sees the head and may answer at once, and
 * Answer runs the route on the request itself. Both rest on Find and fall back to Unrouted, which
 * chooses between 405, 404 and the page's files. RouteName repeats the match to name the request
 * for the metrics.
 */
#include "server/server_routes.h"

namespace {

bool Takes(const std::string& routeMethod, const std::string& method) {
  return method == routeMethod || (routeMethod == "GET" && method == "HEAD");
}

// Under /api/ a path no route takes is not a file of the page either.
bool IsApiPath(const std::string& path) { return path.rfind("/api/", 0) == 0; }

}  // namespace

void ServerRoutes::Add(const std::string& method, const std::string& pattern, RouteAnswer answer,
                       RouteCheck beforeBody) {
  routes_.push_back(
      Route{method, pattern, std::regex(pattern), std::move(answer), std::move(beforeBody)});
}

const ServerRoutes::Route* ServerRoutes::Find(const HttpRequest& request, std::smatch& groups,
                                              bool& wrongMethod) const {
  wrongMethod = false;
  for (const Route& route : routes_) {
    if (!std::regex_match(request.path, groups, route.path)) continue;
    if (Takes(route.method, request.method)) return &route;
    // The search goes on, as a later route may have the same path with the right method.
    // wrongMethod therefore means something only when nullptr comes back.
    wrongMethod = true;
  }
  return nullptr;
}

HttpResponse ServerRoutes::Unrouted(const HttpRequest& request, bool wrongMethod) const {
  if (wrongMethod) {
    std::string allowed;
    for (const Route& route : routes_) {
      if (!std::regex_match(request.path, route.path)) continue;
      allowed += (allowed.empty() ? "" : ", ") + route.method;
    }
    HttpResponse refused = ErrorResponse(kNotAllowed, request.path + " takes " + allowed);
    refused.headers.emplace_back("Allow", allowed);
    return refused;
  }
  if (IsApiPath(request.path) || files_ == nullptr) return ErrorResponse(kNotFound, "no such page");
  return files_->Answer(request);
}

std::optional<HttpResponse> ServerRoutes::BeforeBody(const HttpRequest& head) const {
  std::smatch groups;
  bool wrongMethod = false;
  const Route* route = Find(head, groups, wrongMethod);
  if (route) return route->beforeBody ? route->beforeBody(head) : std::nullopt;
  // nullopt lets the request go on to Answer, which can still serve a file of the page.
  if (head.method == "GET" || head.method == "HEAD") return std::nullopt;
  return Unrouted(head, wrongMethod);
}

HttpResponse ServerRoutes::Answer(const HttpRequest& request) const {
  std::smatch groups;
  bool wrongMethod = false;
  const Route* route = Find(request, groups, wrongMethod);
  return route ? route->answer(request, groups) : Unrouted(request, wrongMethod);
}

std::string ServerRoutes::RouteName(const HttpRequest& request) const {
  std::smatch groups;
  bool wrongMethod = false;
  if (const Route* route = Find(request, groups, wrongMethod)) {
    std::string name = route->pattern;
    const std::string number = R"((\d+))";
    // A pattern /x/(\d+)/y is named /x/:id/y. The loop ends because :id does not contain the text
    // searched for.
    for (size_t at = name.find(number); at != std::string::npos; at = name.find(number)) {
      name.replace(at, number.size(), ":id");
    }
    return name;
  }
  return !IsApiPath(request.path) && !wrongMethod && files_ != nullptr ? "page" : "none";
}

HttpHandlers ServerRoutes::Handlers() const {
  // The handlers hold this, so the object must outlive them and stay where it is.
  return HttpHandlers{[this](const HttpRequest& head) { return BeforeBody(head); },
                      [this](const HttpRequest& request) { return Answer(request); },
                      {}};
}
