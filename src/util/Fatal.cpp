#include "util/Fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace ovrin {

void fatal(std::string_view message) {
  std::cout.flush();
  std::fflush(stdout);
  std::string text = "ovrin: ";
  text += message;
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  // _Exit skips the destructors of whatever the run has built: freeing deep
  // shared structures is wasted work at this point.
  std::_Exit(1);
}

}  // namespace ovrin
