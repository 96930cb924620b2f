#pragma once

// Ride state, pools and the level map to power-on values.
void ResetRideSubsystem();
