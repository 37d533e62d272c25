#include <gtest/gtest.h>

#include "util/Stack.hpp"

// The tests run on the same large stack as the program, so deep inputs are
// exercised under the conditions of a real run.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Death tests re-run the test binary instead of forking a threaded process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  return ovrin::runWithLargeStack([] { return RUN_ALL_TESTS(); });
}
