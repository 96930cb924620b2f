/*
 * Fills the block store, the staged palette and the level map; the DAC is not written here.
 */
#include "display/playfield_data.h"

#include <cstdint>

#include "base/file_io.h"
#include "base/level_map.h"
#include "base/staging_buffer.h"
#include "display/block_store.h"
#include "display/page_set.h"
#include "display/palette.h"

namespace {

constexpr uint32_t kBlockPaletteStart = 48 * 3;

}  // namespace

void LoadPlayfieldData() {
  ResetPageLayout();
  LoadFile("DATA\\BLOCKS.PIC", kBlockPictureSize, StagingBuffer);
  CopyBlocksToVideo();
  LoadFile("DATA\\BLOCKS.PAL", kBlockPaletteSize, PaletteStaging + kBlockPaletteStart);
  LoadFile("DATA\\OBJECTSB.PAL", kObjectPaletteSize, PaletteStaging);
  // LoadLevel reads into StagingBuffer as well, so the block picture must already have been copied
  // out.
  LoadLevel();
}
