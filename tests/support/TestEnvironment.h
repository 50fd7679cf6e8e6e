#pragma once

#include <gtest/gtest.h>

namespace vestrel::test {

// Process-wide set-up shared by every test program: quiet logging to a capturable sink.
class TestEnvironment : public testing::Environment {
public:
  void SetUp() override;
};

}  // namespace vestrel::test
