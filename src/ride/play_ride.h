// One ride: start, frame loop, end wait and end sequence.
#pragma once

void PlayRide();

// Whether the ride stands in its pause (P), waiting for a key to go on.
extern bool ridePaused;
