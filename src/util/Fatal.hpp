#pragma once

#include <string_view>

namespace ovrin {

// The program's one way to give up: standard output is flushed, the message
// goes to standard error prefixed by "ovrin: ", and the run ends with exit
// status 1. Nothing is unwound or caught on the way out.
[[noreturn]] void fatal(std::string_view message);

}  // namespace ovrin
