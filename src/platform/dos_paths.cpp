// DOS paths below the game directory. Components are separated by
// backslashes and matched against the host's names without regard to letter
// case; a new file takes its name as written. "DATA\..." is found in the data
// directory when one is mounted. No path can leave the game directory: there
// is no "..", and a link is never followed, to a directory or to a file.
#include "platform/dos_paths.h"

#include <vector>

#include "platform/host_files.h"
#include "platform/machine.h"

namespace pc::machine {
namespace {

constexpr int kPathNotFound = 3;
constexpr char kDataDirectoryName[] = "DATA";

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

bool AllowedCharacter(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte != 0x7F && c != '/' && c != ':';
}

bool SplitDosPath(const char* dosPath, std::vector<std::string>& components) {
  std::string component;
  for (const char* c = dosPath;; ++c) {
    if (*c == '\\' || *c == '\0') {
      if (component.empty() || component == "." || component == "..") return false;
      components.push_back(component);
      component.clear();
      if (*c == '\0') return true;
    } else if (!AllowedCharacter(*c)) {
      return false;
    } else {
      component += *c;
    }
  }
}

// The entry of directory that is called name in some letter case: the exact
// spelling if there is one, else the first in byte order.
bool FindEntry(const std::string& directory, const std::string& name, std::string& found) {
  if (HostEntryAt(directory + "/" + name) != HostEntry::kMissing) {
    found = name;
    return true;
  }
  std::vector<std::string> names;
  if (!HostDirectoryNames(directory, names)) return false;
  bool any = false;
  for (const std::string& entryName : names) {
    if (SameName(entryName, name) && (!any || entryName < found)) {
      found = entryName;
      any = true;
    }
  }
  return any;
}

bool IsDirectory(const std::string& path) { return HostEntryAt(path) == HostEntry::kDirectory; }

bool EnterDirectory(std::string& directory, const std::string& name) {
  std::string found;
  if (!FindEntry(directory, name, found)) return false;
  directory += "/" + found;
  return IsDirectory(directory);
}

}  // namespace

int ResolveDosPath(const char* dosPath, HostPath& hostPath) {
  std::vector<std::string> components;
  if (dosPath == nullptr || !SplitDosPath(dosPath, components)) return -kPathNotFound;
  std::string directory = PcState.dos.currentDirectory;
  if (components.size() > 1 && SameName(components[0], kDataDirectoryName) &&
      !PcState.dos.dataDirectory.empty()) {
    directory = PcState.dos.dataDirectory;
  }
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    if (!EnterDirectory(directory, components[i])) return -kPathNotFound;
  }
  const std::string& name = components.back();
  std::string found;
  hostPath = HostPath{};
  hostPath.exists = FindEntry(directory, name, found);
  hostPath.path = directory + "/" + (hostPath.exists ? found : name);
  const HostEntry entry = hostPath.exists ? HostEntryAt(hostPath.path) : HostEntry::kMissing;
  hostPath.isDirectory = entry == HostEntry::kDirectory;
  hostPath.isFile = entry == HostEntry::kFile;
  hostPath.readOnly = hostPath.isFile && HostFileReadOnly(hostPath.path);
  return 0;
}

}  // namespace pc::machine
