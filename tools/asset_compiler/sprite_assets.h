// The sprites: palette colours 0..47, the sprite sheet and its info table, and
// the compiled images 0..151 as C++ tables.
#pragma once

#include "asset_paths.h"

// Writes OBJECTSB.PAL, DIE_ZEPO.SPR, DIE_ZEPO.INF, compiled_images.cpp and
// their previews. Runs after CompileRoadAssets, whose palette file it may read.
// Reports a broken source as "file:line: message" and returns false.
bool CompileSpriteAssets(const AssetPaths& paths);
