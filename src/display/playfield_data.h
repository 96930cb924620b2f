// The road's blocks and palettes and the level, read from the data files:
// at start-up, and again after any screen that overwrote them.
#pragma once

void LoadPlayfieldData();
