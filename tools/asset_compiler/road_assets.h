// The road: palette colours 48..255, the block picture and the level.
#pragma once

#include "asset_paths.h"

// Writes BLOCKS.PAL, BLOCKS.PIC and DIE_ZEPO.LEV and their previews. Reports a
// broken source on standard error as "file:line: message" and returns false.
bool CompileRoadAssets(const AssetPaths& paths);
