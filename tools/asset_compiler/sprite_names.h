// The sprites the game calls by name (assets/sprites/names.txt), written as
// the constants of sprites/sprite_numbers.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sprite_picture.h"

using SpriteNames = std::vector<std::pair<std::string, int>>;  // in the source's order

// Reads `name NAME NUMBER` lines; every NAME is a word of letters and digits
// starting with a capital, given once, and every NUMBER a sprite in pictures.
bool ReadSpriteNames(const std::string& path, const SpritePictures& pictures, SpriteNames* names);
bool WriteSpriteNumbers(const SpriteNames& names, const std::string& path);
