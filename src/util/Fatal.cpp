#include "util/Fatal.hpp"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace ovrin {

namespace {

// Writes the pieces to standard error in one go where the system allows it,
// resuming after a partial write or an interruption. Any other failure is
// ignored: there is nobody left to tell.
void writeToStandardError(iovec* pieces, int count) {
  while (count > 0) {
    ssize_t written = writev(STDERR_FILENO, pieces, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    auto left = static_cast<std::size_t>(written);
    for (; count > 0 && left >= pieces->iov_len; ++pieces, --count) left -= pieces->iov_len;
    if (count > 0) {
      pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
      pieces->iov_len -= left;
    }
  }
}

}  // namespace

void fatal(std::string_view message) {
  std::cout.flush();
  std::fflush(stdout);
  char prefix[] = "ovrin: ";
  char newline[] = "\n";
  iovec pieces[] = {{prefix, sizeof prefix - 1},
                    {const_cast<char*>(message.data()), message.size()},
                    {newline, sizeof newline - 1}};
  writeToStandardError(pieces, 3);
  // _Exit skips the destructors of whatever the run has built: freeing deep
  // shared structures is wasted work at this point.
  std::_Exit(1);
}

void outOfMemory() noexcept {
  // Standard output is not flushed: what is still buffered is dropped. The
  // answer is produced while it is being written, so an allocation can fail
  // with its start in the buffer ("YES" without the proof), and a reader that
  // compares standard output must see no answer rather than half of one.
  // Skipping the flush also keeps this path free of anything that could
  // allocate or wait. Output that already left the buffer (each line, on a
  // terminal; the first blocks of a long answer) cannot be taken back; the
  // status still tells.
  char text[] = "ovrin: out of memory\n";
  iovec pieces[] = {{text, sizeof text - 1}};
  writeToStandardError(pieces, 1);
  _exit(1);
}

}  // namespace ovrin
