// The 224 road blocks, copied from the block picture into video memory.
#pragma once

void CopyBlocksToVideo();
