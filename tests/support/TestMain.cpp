/*
 * Runs the tests under GoogleTest with the shared environment registered beforehand.
 */
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new vestrel::test::TestEnvironment());  // gtest takes ownership
  return RUN_ALL_TESTS();
}
