// A powered PC with the input subsystem at its start values.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "input/input_reset.h"
#include "platform/pc.h"
#include "support/test_pc.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_pc::ScratchDirectory("input");
    testing_pc::PowerOnTestPc(host_, dir_);
    ResetInputSubsystem();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The keyboard raises one interrupt per byte; each idle pass is a window.
  static void Press(std::initializer_list<uint8_t> bytes) {
    for (uint8_t byte : bytes) pc::KeyboardSendScanCode(byte);
    for (size_t i = 0; i < bytes.size(); ++i) pc::Idle();
  }

  testing_pc::TestHost host_;
  std::filesystem::path dir_;
};
