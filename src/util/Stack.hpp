#pragma once

#include <functional>

namespace ovrin {

// Deep input (terms nested hundreds of thousands of levels, formulas built
// from them) is handled by plain recursive code. To make that safe the whole
// work of the program runs on a thread with a very large stack (reserved, not
// committed: untouched pages cost nothing), and recursive functions whose
// depth follows the input call checkStack(), which ends the run with a clear
// message instead of a crash when even that stack would not suffice.
int runWithLargeStack(const std::function<int()>& work);

namespace detail {
extern thread_local const char* stackLimit;
[[noreturn]] void stackExhausted();
}  // namespace detail

inline void checkStack() {
  const char* here = static_cast<const char*>(__builtin_frame_address(0));
  if (here < detail::stackLimit) detail::stackExhausted();
}

}  // namespace ovrin
