// What the desktop hosts say on standard error when the PC's DOS kept a file
// of the game directory the game meant to replace: the game itself stays
// silent, as it would on a real PC.
#pragma once

#include <string>

std::string FileKeptNotice(const std::string& path, const std::string& reason);
void TellFileKept(const std::string& path, const std::string& reason);
