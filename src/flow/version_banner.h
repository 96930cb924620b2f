// The version banner that "/v" prints on the text screen before the game starts.
#pragma once

extern const char kVersionBanner[];

// Prints the banner through DOS, a carriage return after every line feed,
// then waits three seconds of retraces.
void ShowVersionBanner();
