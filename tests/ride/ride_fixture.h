// A ride at its start position, with the flow and ride state reset.
#pragma once

#include <gtest/gtest.h>

#include "base/base_reset.h"
#include "ride/ride_reset.h"
#include "ride/ride_state.h"

class RideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetBaseSubsystem();
    ResetRideSubsystem();
    SetRideStartValues();
    RideState.roadPosition = kStartRoadPosition;
  }
};
