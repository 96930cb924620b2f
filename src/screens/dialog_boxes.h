// The windows of every screen, with their fixed texts.
#pragma once

#include "screens/dialog.h"

extern const DialogBox kTitleBox;
extern const DialogBox kInstructionBoxes[3];
extern const DialogBox kExitBox;
extern const DialogBox kCrashBox;
extern const DialogBox kResultBox;
extern const DialogBox kNameEntryBox;
extern const DialogBox kHighscoreBox;
