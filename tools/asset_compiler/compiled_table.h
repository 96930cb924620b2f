// Writes the compiled images 0..151 as the C++ tables the game draws them from.
#pragma once

#include <string>

#include "sprite_picture.h"

bool WriteCompiledTable(const SpritePictures& pictures, const std::string& path);
