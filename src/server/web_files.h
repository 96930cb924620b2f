// The page's files (--web DIR) as the server hands them out: only regular
// files that lie inside DIR once every link is resolved, never a dotfile or
// anything under a dot folder. A path that is not a file of DIR is 404; a
// method other than GET or HEAD on a file is 405.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server/http_message.h"

class WebFiles {
 public:
  // false when folder is not a folder.
  bool Open(const std::string& folder);
  bool open() const { return !root_.empty(); }
  // Every answer carries this header as well (name, value).
  void AddHeader(std::string name, std::string value);
  HttpResponse Answer(const HttpRequest& request) const;

 private:
  std::string root_;  // resolved, without a trailing '/'
  std::vector<std::pair<std::string, std::string>> headers_;
};
