// The end of a ride: test-ride counting and the end sequence of screens.
#pragma once

void CountTestRideHits();  // frame loop step 15
void RunEndSequence();
