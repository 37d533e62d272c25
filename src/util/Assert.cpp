/*
 * Ends the run through fatal when an internal check fails or unreachable code runs, naming the
 * check or place with its file and line.
 */
#include "util/Assert.hpp"

#include <string>

#include "util/Fatal.hpp"

namespace ovrin::detail {

void assertionFailed(const char* condition, const char* file, int line) {
  fatal(std::string("internal error: check failed: ") + condition + " (" + file + ":" + std::to_string(line) +
        ")");
}

void unreachable(const char* file, int line) {
  fatal(std::string("internal error: unreachable code reached (") + file + ":" + std::to_string(line) + ")");
}

}  // namespace ovrin::detail
