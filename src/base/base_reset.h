#pragma once

// The status word, the switches, the random generator, the staging buffer,
// the current screen and the level map back to their power-on values.
void ResetBaseSubsystem();
