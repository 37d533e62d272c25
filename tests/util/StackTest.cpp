#include "util/Stack.hpp"

#include <gtest/gtest.h>

#include "rewriting/Term.hpp"

namespace ovrin {
namespace {

// When the stack runs out, a recursive operation ends the run with a clear
// message rather than a crash. The limit is moved up to just below the test's
// own frame so that a modest recursion reaches it.
TEST(StackDeathTest, ExhaustionIsAFatalError) {
  Term::Term t = Term::V("x");
  for (int i = 0; i < 100000; ++i) t = Term::F("f", {t});
  EXPECT_EXIT(
      {
        detail::stackLimit = static_cast<const char*>(__builtin_frame_address(0)) - 64 * 1024;
        Term::size(t);
      },
      ::testing::ExitedWithCode(1), "^ovrin: the input is nested too deeply to be processed\n$");
}

}  // namespace
}  // namespace ovrin
