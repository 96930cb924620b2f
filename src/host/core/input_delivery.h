// Handing scripted, recorded and live input to the PC.
#pragma once

#include "host/core/input_script.h"

// The keyboard controller gets the scan code bytes, the BIOS the typed
// characters, the game port the stick and its buttons.
void DeliverInputEvent(const InputEvent& event);
