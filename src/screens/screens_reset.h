#pragma once

// Text cursor, score and highscore table to power-on values.
void ResetScreensSubsystem();
