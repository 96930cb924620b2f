// The trace the hosts write with --trace: one flat JSON object a frame, of
// string and integer fields, read back as the tests check it.
#pragma once

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace testing_trace {

// One line of the trace: a flat JSON object of string and integer fields.
struct TraceLine {
  std::map<std::string, std::string> texts;
  std::map<std::string, long long> numbers;

  bool Has(const std::string& field) const {
    return texts.count(field) != 0 || numbers.count(field) != 0;
  }
  // The string field, or "" when it is missing.
  std::string Text(const std::string& field) const {
    auto it = texts.find(field);
    return it == texts.end() ? std::string() : it->second;
  }
  // The integer field, or fallback when it is missing.
  long long Number(const std::string& field, long long fallback = -999999) const {
    auto it = numbers.find(field);
    return it == numbers.end() ? fallback : it->second;
  }
};

namespace detail {

inline void SkipBlanks(const std::string& s, size_t& i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
}

inline bool ParseString(const std::string& s, size_t& i, std::string& out) {
  if (i >= s.size() || s[i] != '"') return false;
  ++i;
  out.clear();
  while (i < s.size() && s[i] != '"') {
    char c = s[i++];
    if (c == '\\') {
      if (i >= s.size()) return false;
      char e = s[i++];
      switch (e) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        case 'u': {
          if (i + 4 > s.size()) return false;
          out += static_cast<char>(std::stoi(s.substr(i, 4), nullptr, 16) & 0xFF);
          i += 4;
          break;
        }
        default:
          out += e;
          break;
      }
    } else {
      out += c;
    }
  }
  if (i >= s.size()) return false;
  ++i;
  return true;
}

inline bool ParseInteger(const std::string& s, size_t& i, long long& out) {
  size_t start = i;
  if (i < s.size() && s[i] == '-') ++i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  if (i == start || (i == start + 1 && s[start] == '-')) return false;
  out = std::stoll(s.substr(start, i - start));
  return true;
}

}  // namespace detail

// Parses {"a":1,"b":"x"}; returns nothing when the line is not such an object.
inline std::optional<TraceLine> ParseTraceLine(const std::string& line) {
  TraceLine parsed;
  size_t i = 0;
  detail::SkipBlanks(line, i);
  if (i >= line.size() || line[i] != '{') return std::nullopt;
  ++i;
  detail::SkipBlanks(line, i);
  if (i < line.size() && line[i] == '}') return parsed;
  while (true) {
    std::string key;
    detail::SkipBlanks(line, i);
    if (!detail::ParseString(line, i, key)) return std::nullopt;
    detail::SkipBlanks(line, i);
    if (i >= line.size() || line[i] != ':') return std::nullopt;
    ++i;
    detail::SkipBlanks(line, i);
    if (i < line.size() && line[i] == '"') {
      std::string value;
      if (!detail::ParseString(line, i, value)) return std::nullopt;
      parsed.texts[key] = value;
    } else {
      long long value = 0;
      if (!detail::ParseInteger(line, i, value)) return std::nullopt;
      parsed.numbers[key] = value;
    }
    detail::SkipBlanks(line, i);
    if (i < line.size() && line[i] == ',') {
      ++i;
      continue;
    }
    if (i < line.size() && line[i] == '}') break;
    return std::nullopt;
  }
  ++i;
  detail::SkipBlanks(line, i);
  if (i != line.size()) return std::nullopt;
  return parsed;
}

struct Trace {
  std::vector<TraceLine> lines;  // one a frame
  std::vector<std::string> bad;  // lines the parser could not read
};

// The trace file's lines (blank lines passed over); empty when there is no file.
inline Trace ReadTrace(const std::filesystem::path& path) {
  Trace trace;
  std::istringstream lines(testing_files::ReadWholeFile(path));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (auto parsed = ParseTraceLine(line)) {
      trace.lines.push_back(std::move(*parsed));
    } else {
      trace.bad.push_back(line);
    }
  }
  return trace;
}

}  // namespace testing_trace
