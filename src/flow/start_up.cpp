/*
 * Brings the machine into the game's state, loads the data and undoes the mode and keyboard
 * changes at the end. StartUp must precede LoadGameData, since setting the video mode clears the
 * video memory that receives the blocks.
 */
#include "flow/start_up.h"

#include "base/level_map.h"
#include "base/random.h"
#include "display/playfield_data.h"
#include "display/video_mode.h"
#include "input/joystick.h"
#include "input/keyboard_handler.h"
#include "platform/pc.h"
#include "screens/highscores.h"
#include "screens/text_output.h"
#include "sprites/sprite_info.h"

void StartUp() {
  // Hundredths run from 0 to 99, so at most 100 different sequences can follow.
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

void ShutDown() {
  RemoveKeyboardHandler();
  RestoreVideoMode();
}
