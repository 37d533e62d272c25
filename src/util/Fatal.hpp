#pragma once

#include <string_view>

namespace ovrin {

// The program's one way to give up: standard output is flushed, the message
// goes to standard error prefixed by "ovrin: ", and the run ends with exit
// status 1. Nothing is unwound or caught on the way out, and nothing is
// allocated: the message is written as it is, so a run that gives up for lack
// of memory still says why.
[[noreturn]] void fatal(std::string_view message);

// The same exit for a failed allocation (installed as the new-handler by
// runWithLargeStack): "ovrin: out of memory" on standard error and status 1.
// Unlike fatal it does not flush standard output; what is still buffered there
// is dropped (see Fatal.cpp).
[[noreturn]] void outOfMemory() noexcept;

}  // namespace ovrin
