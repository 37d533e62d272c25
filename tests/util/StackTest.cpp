#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <new>
#include <string>

#include "rewriting/Term.hpp"
#include "support/Run.hpp"
#include "support/Sanitizer.hpp"
#include "util/Fatal.hpp"
#include "util/Stack.hpp"

namespace ovrin {
namespace {

using ovrin::testing::kSanitized;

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

// The room right below the stack is taken and inaccessible: nothing else gets
// mapped there (as a heap arena would be when the room is free), and a frame
// that runs past the bottom anyway faults instead of writing over memory.
TEST(StackDeathTest, BelowTheStackIsAGuard) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer turns the fault into a report of its own";
  pthread_attr_t attr;
  ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
  void* stack = nullptr;
  std::size_t size = 0;
  pthread_attr_getstack(&attr, &stack, &size);
  pthread_attr_destroy(&attr);
  char* bottom = static_cast<char*>(stack);
  ASSERT_TRUE(bottom < detail::stackLimit && detail::stackLimit < bottom + size) << "not the large stack";
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  EXPECT_EXIT(
      {
        mmap(bottom - page, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1,
             0);
        static_cast<volatile char*>(bottom)[-1] = 1;
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

TEST(StackDeathTest, FailedAllocationIsAFatalError) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator reports the failed allocation itself";
  // operator new called directly: an allocation by a new-expression whose
  // memory goes unused may be left out by the compiler (clang does so).
  EXPECT_EXIT(::operator delete(::operator new (std::size_t{1} << 50)), ::testing::ExitedWithCode(1),
              "^ovrin: out of memory\n$");
}

// Caps the address space at what is mapped now, uses up the free chunks of
// the heap, and only then gives up with the message. Every small size is used
// up in turn: the allocator keeps recently freed chunks per size, out of reach
// of requests of other sizes.
[[noreturn]] void fatalWithNoMemoryLeft(const std::string& message) {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit cap{};
  cap.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  cap.rlim_max = RLIM_INFINITY;
  setrlimit(RLIMIT_AS, &cap);
  std::set_new_handler(nullptr);
  char* volatile last = nullptr;
  for (std::size_t size = 4096; size > 0; size -= 8) {
    try {
      for (;;) last = new char[size];
    } catch (const std::bad_alloc&) {
    }
  }
  (void)last;
  fatal(message);
}

// The fatal message gets out when not a byte can be allocated any more, even
// one too long to be kept inside a string object.
TEST(StackDeathTest, FatalNeedsNoMemory) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator reports the failed allocation itself";
  const std::string message(200, 'm');
  EXPECT_EXIT(fatalWithNoMemoryLeft(message), ::testing::ExitedWithCode(1), "^ovrin: " + message + "\n$");
}

// Under a limit on the address space the program still starts, with a smaller
// stack.
TEST(Stack, RunsUnderAnAddressSpaceLimit) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
  ovrin::testing::RunResult r =
      ovrin::testing::runProgram("sh", {"-c", "ulimit -v 2000000 && exec \"$0\" --help", OVRIN_BINARY});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("Ovrin --- an infeasibility prover", 0), 0u);
}

// A problem whose encoding needs far more memory than the limits below allow
// (an interpretation of a 19-ary symbol on {0,1} is a table of 2^19 entries).
// The run ends in the encoder, before any solver is started, with the one-line
// message and nothing on standard output. The limits leave the heap well
// under 200 MB once the stack is reserved, so it runs out quickly, and in both
// the last allocations to fail are small ones: the kind that made the handler
// itself fail when it needed memory to print.
TEST(Stack, RunningOutOfMemoryEndsWithAMessage) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
  const std::string dir = ovrin::testing::temporaryDirectory();
  const std::string path =
      ovrin::testing::writeFile(dir + "/huge.ari",
                                "(format CTRS oriented :problem infeasibility)\n"
                                "(fun a 0)\n"
                                "(fun g 19)\n"
                                "(infeasible? (= (g a a a a a a a a a a a a a a a a a a a) a))\n");
  for (const char* kib : {"300000", "600000"}) {
    SCOPED_TRACE(std::string("ulimit -v ") + kib);
    ovrin::testing::RunResult r = ovrin::testing::runProgram(
        "sh", {"-c", std::string("ulimit -v ") + kib + " && exec \"$0\" -o F \"$1\"", OVRIN_BINARY, path});
    EXPECT_EQ(r.err, "ovrin: out of memory\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 1);
  }
}

}  // namespace
}  // namespace ovrin
