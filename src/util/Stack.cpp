#include "util/Stack.hpp"

#include <pthread.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "util/Fatal.hpp"

namespace ovrin {

namespace {

// 8 GiB reserved where the address space allows it; under a limit on the
// address space (ulimit -v) the largest power of two down to 64 MiB that fits
// together with the guard.
constexpr std::size_t kStackSize = std::size_t{8} << 30;
constexpr std::size_t kSmallestStack = std::size_t{64} << 20;
// An inaccessible region right below the stack: a frame that runs past the
// bottom faults there instead of writing over whatever the system mapped next
// (heap arenas, the large allocations of malloc). As large as the gap the
// kernel keeps below the main stack, so that no ordinary frame steps over it.
constexpr std::size_t kGuard = std::size_t{1} << 20;
// Room kept free below the limit. A check passes anywhere above the limit, so
// this room takes whatever runs until the next check or the exit: the frames
// between two checks, then fatal or the new-handler, which make one system
// call each. Measured on deep inputs, no access went further than 16 KiB
// below the last check, under AddressSanitizer (whose frames carry red zones)
// too; the largest gaps are one level of the term reader (4 to 7 KiB) and the
// solver round between printing a formula and reading back its model (13 KiB
// under the sanitizer). 1 MiB leaves ample room for frames that grow with new
// code. Not covered: releasing a deep term or formula recurses without
// checks, 50 to 80 bytes a level (about 200 under the sanitizer), far less
// than the checked work on the same structure; should it ever reach the
// bottom, it meets the guard.
constexpr std::size_t kReserve = std::size_t{1} << 20;

struct Job {
  const std::function<int()>* work;
  char* base;
  int result;
};

void* runJob(void* arg) {
  auto* job = static_cast<Job*>(arg);
  detail::stackLimit = job->base + kReserve;
  job->result = (*job->work)();
  return nullptr;
}

}  // namespace

namespace detail {
thread_local const char* stackLimit = nullptr;

void stackExhausted() { fatal("the input is nested too deeply to be processed"); }
}  // namespace detail

int runWithLargeStack(const std::function<int()>& work) {
  // An allocation that fails is a clear error like any other, not an abort.
  std::set_new_handler(outOfMemory);
  // MAP_NORESERVE: the reservation is address space only, so it succeeds
  // whatever the overcommit heuristics think of its size.
  std::size_t size = kStackSize;
  void* mem = MAP_FAILED;
  for (; size >= kSmallestStack; size /= 2) {
    mem = mmap(nullptr, kGuard + size, PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mem != MAP_FAILED) break;
  }
  if (mem == MAP_FAILED) fatal(std::string("cannot reserve the stack: ") + std::strerror(errno));
  if (mprotect(mem, kGuard, PROT_NONE) != 0)
    fatal(std::string("cannot protect the end of the stack: ") + std::strerror(errno));
  char* base = static_cast<char*>(mem) + kGuard;
  Job job{&work, base, 1};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, base, size);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, runJob, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) fatal(std::string("cannot start the worker thread: ") + std::strerror(rc));
  pthread_join(thread, nullptr);
  munmap(mem, kGuard + size);
  return job.result;
}

}  // namespace ovrin
