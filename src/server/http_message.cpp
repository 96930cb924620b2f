/*
 * Turns a raw request target into a decoded path and query map, and builds JSON error answers.
 * ParseRequestTarget cuts the text at '?', '&' and '=' first and has Decode undo the escapes in
 * the parts afterwards, so an escaped '&' or '=' in a query stays part of its name or value.
 */
#include "server/http_message.h"

#include <nlohmann/json.hpp>

#include "host/core/hex_digit.h"

namespace {

// Percent-decodes text; false on a malformed escape, an escaped NUL, or (for a
// path) an escaped separator.
bool Decode(const std::string& text, bool path, std::string& decoded) {
  decoded.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%4" has length 2 and fails, while "%41" gives 4 *
      // 16 + 1 = 65, an 'A'.
      if (i + 2 >= text.size()) return false;
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) return false;
      c = static_cast<char>(high * 16 + low);
      if (c == '\0' || (path && (c == '/' || c == '\\'))) return false;
      i += 2;
    } else if (c == '+' && !path) {
      c = ' ';
    } else if (c == '\0') {
      return false;
    }
    decoded += c;
  }
  return true;
}

}  // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
  const auto found = headers.find(lowerCaseName);
  return found == headers.end() ? "" : found->second;
}

HttpResponse ErrorResponse(int status, const std::string& error) {
  HttpResponse response;
  response.status = status;
  response.body = nlohmann::json{{"error", error}}.dump();
  return response;
}

bool ParseRequestTarget(const std::string& target, std::string& path,
                        std::map<std::string, std::string>& query) {
  if (target.empty() || target[0] != '/') return false;
  const size_t mark = target.find('?');
  // Without a '?' mark is npos, and substr takes the whole target.
  if (!Decode(target.substr(0, mark), true, path)) return false;
  query.clear();
  if (mark == std::string::npos) return true;
  const std::string text = target.substr(mark + 1);
  size_t start = 0;
  // The last pair ends at text.size(), which puts start one past it and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string pair = text.substr(start, end - start);
    if (!pair.empty()) {
      const size_t equals = pair.find('=');
      std::string name, value;
      if (!Decode(pair.substr(0, equals), false, name) ||
          !Decode(equals == std::string::npos ? "" : pair.substr(equals + 1), false, value)) {
        return false;
      }
      // emplace keeps the first value of a repeated name: "a=1&a=2" gives "1".
      query.emplace(name, value);
    }
    start = end + 1;
  }
  return true;
}
