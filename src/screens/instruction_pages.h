/*
 * Declares the call that shows one instruction page, counted from 0.
 */
#pragma once

#include <cstdint>

int16_t ShowInstructionPage(int16_t page);
