// PNG previews of the sprites for people to judge: the contact sheet, the
// font with every text of the game, the rider with its sensors, the two
// animations as strips, and the screens as the game composes them.
#pragma once

#include <string>

#include "sprite_palette.h"
#include "sprite_picture.h"

bool WriteSpritePreviews(const SpritePictures& pictures, const SpritePalette& palette,
                         const std::string& textsPath, const std::string& directory);
