#include "util/Stack.hpp"

#include <gtest/gtest.h>

#include "rewriting/Term.hpp"
#include "support/Run.hpp"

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

TEST(StackDeathTest, FailedAllocationIsAFatalError) {
  EXPECT_EXIT(
      {
        std::vector<char> huge(std::size_t{1} << 50);
        (void)huge;
      },
      ::testing::ExitedWithCode(1), "^ovrin: out of memory\n$");
}

// Under a limit on the address space the program still starts, with a smaller
// stack.
TEST(Stack, RunsUnderAnAddressSpaceLimit) {
  ovrin::testing::RunResult r =
      ovrin::testing::runProgram("sh", {"-c", "ulimit -v 2000000 && exec \"$0\" --help", OVRIN_BINARY});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Ovrin --- an infeasibility prover", 0), 0u);
}

}  // namespace
}  // namespace ovrin
