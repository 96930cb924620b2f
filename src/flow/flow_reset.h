#pragma once

// Status word, switches, random generator, staging buffer and the level set
// to power-on values.
void ResetFlowSubsystem();
