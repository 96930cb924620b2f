// One ride: start, frame loop, end wait and end sequence.
#pragma once

void PlayRide();
