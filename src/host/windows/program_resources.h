// The resources compiled into die-zepo.exe (die-zepo.rc), shared by the
// resource script and the code.
#pragma once

#define ZEPO_PROGRAM_ICON 1
