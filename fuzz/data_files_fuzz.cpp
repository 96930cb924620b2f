// Every other data file with arbitrary bytes: the block picture, both
// palettes, the level and the highscore table are loaded, the road is drawn
// and scrolled, and the table is consulted and updated.
#include <cstddef>
#include <cstdint>

#include "base/file_io.h"
#include "base/level_map.h"
#include "display/display_reset.h"
#include "display/page_set.h"
#include "display/playfield_data.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"
#include "flow/start_up.h"
#include "fuzz_pc.h"
#include "ride/ride_state.h"
#include "screens/highscores.h"
#include "sprites/erase_latch.h"

namespace {

constexpr int kScrollFrames = 12;

}  // namespace

// Input: one word of scroll position and one of a score, then the bytes of
// every file (each file is the same bytes, cut to its own size on loading).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_pc::Reader reader(data, size);
  const uint16_t startViewY = static_cast<uint16_t>(reader.Word());
  const uint16_t score = static_cast<uint16_t>(reader.Word());
  for (const char* name : {"DATA/BLOCKS.PIC", "DATA/BLOCKS.PAL", "DATA/OBJECTSB.PAL",
                           "DATA/DIE_ZEPO.LEV", "DIE_ZEPO.HI"}) {
    fuzz_pc::PutFile(name, reader.Rest(), reader.RestSize());
  }

  fuzz_pc::PowerOn();
  ResetDisplaySubsystem();
  EnterGameVideoMode();
  LoadPlayfieldData();
  LoadHighscores();

  SetMapStride(kMapColumns);
  // The renderer's callers keep the position between 8 and the start; the
  // far end of the road and the start are the two limits.
  viewY = static_cast<uint16_t>(8 + startViewY % (kStartViewY - 7));
  RenderFullView();
  for (int frame = 0; frame < kScrollFrames && viewY >= 16; ++frame) {
    LatchPageState();
    scrollDelta = static_cast<int16_t>(-(frame % 6));
    ScrollStep();
  }

  const int16_t place = HighscorePlaceIndex(score);
  const char name[kHighscoreNameLength + 1] = "FUZZ";
  if (place >= 0) InsertHighscore(score, name);
  uint8_t buffer[kHighscoreEntries * sizeof(HighscoreEntry)];
  LoadFile("DIE_ZEPO.HI", sizeof buffer, buffer);
  SaveFile("DIE_ZEPO.HI", sizeof HighscoreTable, HighscoreTable);
  return 0;
}
