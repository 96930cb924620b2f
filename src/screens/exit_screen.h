/*
 * Declares the exit screen, whose result says how its wait ended.
 */
#pragma once

#include <cstdint>

int16_t ShowExitScreen();
