// What the game demands of every picture: boxes, pixel counts, sensor counts,
// colours and frames of the compiled images 89..151 (the glyphs are checked
// as the font is read) and of the sheet sprites 152..213.
#pragma once

#include "sprite_picture.h"

// Every picture 0..213 must be made; reports the first one that breaks a rule.
bool CheckSpritePictures(const SpritePictures& pictures);
