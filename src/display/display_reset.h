#pragma once

// Page set, scroll state, palettes and the saved video mode to power-on values.
void ResetDisplaySubsystem();
