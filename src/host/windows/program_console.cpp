// die-zepo.exe is a program of the desktop: double-clicked, it opens its
// window and no console beside it. Started from a command prompt, its text
// (the usage, the game's own output) goes to that prompt's console; sent to
// a file or a pipe, it goes there. The bytes leave as written, no line end
// turned into CR LF. Linked into the program itself, so this runs before main.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

bool HasStream(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

struct ProgramConsole {
  ProgramConsole() {
    if (!HasStream(STD_OUTPUT_HANDLE) && !HasStream(STD_ERROR_HANDLE) &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
      std::freopen("CONOUT$", "w", stdout);
      std::freopen("CONOUT$", "w", stderr);
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
  }
};

const ProgramConsole console;

}  // namespace
