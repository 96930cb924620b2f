/*
 * Maps a request's path to a file below one root folder and builds the answer from it. Open must
 * have succeeded first, since Answer puts the resolved root in front of each path. The path is
 * checked twice, as text before the disk is touched and again once links are resolved, because a
 * link can lead elsewhere.
 */
#include "server/web_files.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "host/system/regular_file.h"

namespace {

// The largest file served: the game's program and data are a few MiB.
constexpr uint64_t kLargestFile = 256 << 20;

struct ContentType {
  const char* extension;
  const char* type;
};

constexpr ContentType kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".ico", "image/x-icon"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
};

// The ending is compared with case, so "a.PNG" goes out as plain bytes.
std::string TypeOf(const std::string& path) {
  for (const ContentType& type : kContentTypes) {
    const std::string extension = type.extension;
    if (path.size() >= extension.size() &&
        path.compare(path.size() - extension.size(), extension.size(), extension) == 0) {
      return type.type;
    }
  }
  return "application/octet-stream";
}

// The path with every link resolved, "" when it leads nowhere.
std::string Resolved(const std::string& path) {
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  return error ? "" : real.string();
}

// No segment may be empty-dotted: ".", "..", ".git", ".env" are all refused.
bool HasDotSegment(const std::string& path) {
  for (size_t start = 0; start < path.size();) {
    // The last segment has no '/' after it: find gives npos, cut to the path's size, and the next
    // start ends the loop.
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start && path[start] == '.') return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool WebFiles::Open(const std::string& folder) {
  const std::string root = Resolved(folder);
  std::error_code error;
  // On failure root_ keeps what it held before.
  if (root.empty() || !std::filesystem::is_directory(root, error)) return false;
  root_ = root;
  return true;
}

void WebFiles::AddHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

HttpResponse WebFiles::Answer(const HttpRequest& request) const {
  HttpResponse missing = ErrorResponse(kNotFound, "no such page");
  if (HasDotSegment(request.path) || request.path.find('\\') != std::string::npos) return missing;
  // With "/" as root, the base must be empty, or the separator test below would look one character
  // too far.
  const std::string base = root_ == "/" ? "" : root_;
  std::string path = base + request.path;
  if (path.back() == '/') path += "index.html";
  std::string resolved = Resolved(path);
  std::error_code error;
  if (!resolved.empty() && std::filesystem::is_directory(resolved, error)) {
    // The index may itself be a link, so it is resolved again before the test below.
    resolved = Resolved(resolved + "/index.html");
  }
  // The '/' after the base matters: with base "/srv/web", "/srv/website/a" shares the prefix but
  // has 's' at index 8. An unresolved path is empty and fails on size.
  const bool inside = resolved.size() > base.size() &&
                      resolved.compare(0, base.size(), base) == 0 && resolved[base.size()] == '/' &&
                      !HasDotSegment(resolved.substr(base.size()));
  if (!inside) return missing;
  if (request.method != "GET" && request.method != "HEAD") {
    HttpResponse refused =
        ErrorResponse(kNotAllowed, "a file of the page is only read (GET, HEAD)");
    refused.headers.emplace_back("Allow", "GET, HEAD");
    return refused;
  }
  HttpResponse response;
  std::string why;
  if (!ReadRegularFile(resolved, kLargestFile, response.body, why)) return missing;
  // The type follows the resolved name, so a link is served as the type of its target.
  response.contentType = TypeOf(resolved);
  response.headers = headers_;
  return response;
}
