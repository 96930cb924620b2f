// Where the running program lives, for finding the data installed beside it.
#pragma once

#include <string>

// The folder of the program's executable; the current folder when the
// system cannot say.
std::string ProgramFolder();
