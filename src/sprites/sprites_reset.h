#pragma once

// Sprite sheet, info records and the background save to power-on values.
void ResetSpritesSubsystem();
