#include "flow/start_up.h"

#include "display/block_store.h"
#include "display/page_set.h"
#include "display/palette.h"
#include "display/video_mode.h"
#include "flow/file_io.h"
#include "flow/main_loop.h"
#include "flow/random.h"
#include "input/joystick.h"
#include "input/keyboard_handler.h"
#include "platform/pc.h"
#include "ride/level_map.h"
#include "screens/highscores.h"
#include "screens/text_output.h"
#include "sprites/sprite_info.h"

uint8_t testRideMode = 0;
uint8_t StagingBuffer[kStagingBufferSize];

namespace {

constexpr uint32_t kBlockPictureSize = 64000;
constexpr uint32_t kBlockPaletteSize = 624;   // colours 48..255
constexpr uint32_t kObjectPaletteSize = 144;  // colours 0..47
constexpr uint32_t kBlockPaletteStart = 48 * 3;

}  // namespace

void StartUp() {
  SeedRandom(pc::DosGetTime().hundredths);
  DetectJoystick();
  EnterGameVideoMode();
  InstallKeyboardHandler();
  InstallCriticalErrorHandler();
  LoadHighscores();
}

void LoadGameData() {
  SelectFont(0);
  levelSetIndex = 0;
  LoadSpriteFiles();
  LoadPlayfieldData();
}

void LoadPlayfieldData() {
  ResetPageLayout();
  LoadFile("DATA\\BLOCKS.PIC", kBlockPictureSize, StagingBuffer);
  CopyBlocksToVideo();
  LoadFile("DATA\\BLOCKS.PAL", kBlockPaletteSize, PaletteStaging + kBlockPaletteStart);
  LoadFile("DATA\\OBJECTSB.PAL", kObjectPaletteSize, PaletteStaging);
  LoadLevel();
}

void ShutDown() {
  RemoveKeyboardHandler();
  RestoreVideoMode();
}
