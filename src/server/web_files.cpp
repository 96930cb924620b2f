#include "server/web_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// The largest file served: the game's program and data are a few MiB.
constexpr off_t kLargestFile = 256 << 20;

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

std::string Resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : "";
}

// No segment may be empty-dotted: ".", "..", ".git", ".env" are all refused.
bool HasDotSegment(const std::string& path) {
  for (size_t start = 0; start < path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start && path[start] == '.') return true;
    start = end + 1;
  }
  return false;
}

bool ReadRegularFile(const std::string& path, std::string& bytes) {
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return false;
  struct stat info {};
  bool good = fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestFile;
  if (good) {
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (good && done < bytes.size()) {
      const ssize_t got = read(file, bytes.data() + done, bytes.size() - done);
      good = got > 0;
      if (good) done += static_cast<size_t>(got);
    }
  }
  close(file);
  return good;
}

}  // namespace

bool WebFiles::Open(const std::string& folder) {
  const std::string root = Resolved(folder);
  struct stat info {};
  if (root.empty() || stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  root_ = root;
  return true;
}

void WebFiles::AddHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

HttpResponse WebFiles::Answer(const HttpRequest& request) const {
  HttpResponse missing = ErrorResponse(kNotFound, "no such page");
  if (HasDotSegment(request.path) || request.path.find('\\') != std::string::npos) return missing;
  const std::string base = root_ == "/" ? "" : root_;
  std::string path = base + request.path;
  if (path.back() == '/') path += "index.html";
  std::string resolved = Resolved(path);
  struct stat info {};
  if (!resolved.empty() && stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    resolved = Resolved(resolved + "/index.html");
  }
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
  if (!ReadRegularFile(resolved, response.body)) return missing;
  response.contentType = TypeOf(resolved);
  response.headers = headers_;
  return response;
}
